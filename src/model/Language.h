#pragma once

#include <string>
#include <vector>

namespace marlume {

// The interface language for the whole run: true for Korean, false (the default) for English.
bool isKorean();

// Set once at start-up by the shell from the user's preferred languages; tests switch it freely.
void setInterfaceLanguage(bool korean);

// Korean exactly when a Korean tag ("ko", "ko-KR", "ko_KR") ranks above every English tag
// ("en", "en-US", "en_GB"); the primary subtag is compared case-insensitively. An empty list or a
// list naming neither language gives English.
bool prefersKorean(const std::vector<std::string>& uiLanguages);

// Picks the literal of the current interface language.
inline const char* localized(const char* english, const char* korean) {
    return isKorean() ? korean : english;
}

} // namespace marlume
