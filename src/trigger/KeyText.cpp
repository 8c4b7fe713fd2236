/*
 * Builds the text of a key press by choosing a name for the key and putting the symbols of the
 * held modifiers before it. Keys in the special set take their name straight from the position
 * table; for the others the typed characters are tried first and the table is the fallback. Both
 * tables are built once and then shared as constants.
 */
#include "trigger/KeyText.h"

#include "model/KeyNotation.h"
#include "model/Text.h"
#include "model/Utf8.h"
#include "trigger/ModifierFlags.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace marlume {

const std::unordered_map<std::uint16_t, std::string>& keyNames() {
    static const std::unordered_map<std::uint16_t, std::string> names = [] {
        std::unordered_map<std::uint16_t, std::string> table;
        // Names consecutive codes starting at first, so a list must not skip a code: run(11, ...)
        // gives 11 = B up to 17 = T. A gap needs a new run.
        const auto run = [&table](std::uint16_t first, std::initializer_list<const char*> list) {
            for (const char* name : list) {
                table.emplace(first++, name);
            }
        };
        run(0, {"A", "S", "D", "F", "H", "G", "Z", "X", "C", "V"});
        run(11, {"B", "Q", "W", "E", "R", "Y", "T"});
        run(18, {"1", "2", "3", "4", "6", "5", "=", "9", "7", "-", "8", "0"});
        run(30, {"]", "O", "U", "[", "I", "P", "↩", "L", "J", "'", "K", ";", "\\", ",", "/", "N", "M", "."});
        run(48, {"Tab", "Space", "`", "⌫"});
        run(53, {"Esc"});
        run(64, {"F17"});
        run(71, {"Clear"});
        run(76, {"Enter"});
        run(79, {"F18", "F19"});
        run(90, {"F20"});
        run(96, {"F5", "F6", "F7", "F3", "F8", "F9"});
        run(103, {"F11"});
        run(105, {"F13", "F16", "F14"});
        run(109, {"F10"});
        run(111, {"F12"});
        run(113, {"F15", "Help", "Home", "Page Up", "⌦", "F4", "End", "F2", "Page Down", "F1", "←", "→", "↓",
                  "↑"});
        return table;
    }();
    return names;
}

const std::unordered_set<std::uint16_t>& specialKeyCodes() {
    // Each code in this set must also have a name in keyNames, because keyText uses the looked-up
    // entry of a special key without testing for a miss.
    static const std::unordered_set<std::uint16_t> codes = [] {
        std::unordered_set<std::uint16_t> set{36, 48, 49,  51,  53,  64,  71,  76, 79,
                                              80, 90, 103, 105, 106, 107, 109, 111};
        for (std::uint16_t code = 96; code <= 101; ++code) {
            set.insert(code);
        }
        for (std::uint16_t code = 113; code <= 126; ++code) {
            set.insert(code);
        }
        return set;
    }();
    return codes;
}

namespace {

bool isAcceptableKeyCharacter(char32_t c) {
    // Symbols and punctuation pass in any script, but letters only in ASCII and the Latin ranges:
    // é (U+00E9) is accepted, я (U+044F) is not. ASCII starts at 0x21 to leave out the space.
    const bool symbolOrPunctuation = (U_GET_GC_MASK(c) & (U_GC_S_MASK | U_GC_P_MASK)) != 0;
    const bool printableAscii = c >= 0x21 && c <= 0x7E;
    const bool latinExtended = (c >= 0xC0 && c <= 0x24F) || (c >= 0x1E00 && c <= 0x1EFF);
    return symbolOrPunctuation || printableAscii || latinExtended;
}

bool isLetter(char32_t c) {
    return (U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_M_MASK)) != 0;
}

std::string toUpperText(const std::string& text) {
    icu::UnicodeString upper = icu::UnicodeString::fromUTF8(text);
    // The root locale keeps the result independent of the user's language; Turkish rules would
    // turn i into İ.
    upper.toUpper(icu::Locale::getRoot());
    std::string out;
    upper.toUTF8String(out);
    return out;
}

} // namespace

std::optional<std::string> keyCharacter(const std::optional<std::string>& characters, bool letterRequired) {
    if (!characters) {
        return std::nullopt;
    }
    // Composing first lets e followed by a combining acute accent count as one character and be
    // tested as the single code point é.
    std::string composed = toNFC(*characters);
    if (characterCount(composed) != 1) {
        return std::nullopt;
    }
    std::size_t offset = 0;
    const char32_t first = nextCodePoint(composed, offset);
    if (!isAcceptableKeyCharacter(first) || (letterRequired && !isLetter(first))) {
        return std::nullopt;
    }
    std::string upper = toUpperText(composed);
    // Upper-casing can lengthen the text: ß becomes SS, so ß itself is kept.
    return characterCount(upper) == 1 ? upper : composed;
}

std::optional<std::string> keyText(std::uint16_t keyCode, std::uint64_t modifiers,
                                   const std::optional<std::string>& charactersIgnoringModifiers,
                                   const std::optional<std::string>& commandCharacters) {
    std::optional<std::string> name;
    const auto& names = keyNames();
    const auto entry = names.find(keyCode);
    if (specialKeyCodes().contains(keyCode)) {
        name = entry->second;
    } else {
        name = keyCharacter(commandCharacters, false);
        if (!name) {
            // With Shift held, a ! from code 18 is rejected as a non-letter and the table supplies
            // 1, so the result names the key and not its shifted symbol.
            name = keyCharacter(charactersIgnoringModifiers, (modifiers & shiftFlag) != 0);
        }
        if (!name && entry != names.end()) {
            name = entry->second;
        }
    }
    if (!name || name->empty()) {
        return std::nullopt;
    }
    std::string text;
    for (const auto& [flag, symbol] :
         {std::pair{controlFlag, controlSymbol}, std::pair{optionFlag, optionSymbol},
          std::pair{shiftFlag, shiftSymbol}, std::pair{commandFlag, commandSymbol}}) {
        if ((modifiers & flag) != 0) {
            text += symbol;
        }
    }
    return text + *name;
}

} // namespace marlume
