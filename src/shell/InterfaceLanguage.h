#pragma once

namespace marlume {

// Korean when the user's preferred languages rank Korean above English (no application object
// needed).
bool systemPrefersKorean();

// Sets the interface language for the run: Korean when preferred and some installed font covers
// Hangul, English otherwise (said once on stderr when only the font is missing). Needs the
// application object.
void chooseInterfaceLanguage();

} // namespace marlume
