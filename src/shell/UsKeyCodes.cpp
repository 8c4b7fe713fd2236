/*
 * Translates function key numbers, evdev codes and US characters into one shared key code
 * numbering. The lookups keep no state and read constant tables, scanning them in order or
 * indexing directly. Input without an entry gives nullopt, never a substitute code.
 */
#include "shell/UsKeyCodes.h"

#include <array>
#include <string_view>
#include <utility>

namespace marlume {

namespace {

// Indexed by the key's number minus one: F1 gives 122, F20 gives 90.
constexpr std::array<std::uint16_t, 20> functionKeys{122, 120, 99,  118, 96,  97,  98, 100, 101, 109,
                                                     103, 111, 105, 107, 113, 106, 64, 79,  80,  90};

// Each US key with its unshifted and shifted character.
struct UsKey {
    char plain, shifted;
    std::uint16_t code;
};
// The size has to equal the number of rows: with a larger one, the zero-filled rest would map the
// null character to code 0.
constexpr std::array<UsKey, 47> usKeys{{
    {'a', 'A', 0},  {'s', 'S', 1},   {'d', 'D', 2},  {'f', 'F', 3},  {'h', 'H', 4},   {'g', 'G', 5},
    {'z', 'Z', 6},  {'x', 'X', 7},   {'c', 'C', 8},  {'v', 'V', 9},  {'b', 'B', 11},  {'q', 'Q', 12},
    {'w', 'W', 13}, {'e', 'E', 14},  {'r', 'R', 15}, {'y', 'Y', 16}, {'t', 'T', 17},  {'1', '!', 18},
    {'2', '@', 19}, {'3', '#', 20},  {'4', '$', 21}, {'6', '^', 22}, {'5', '%', 23},  {'=', '+', 24},
    {'9', '(', 25}, {'7', '&', 26},  {'-', '_', 27}, {'8', '*', 28}, {'0', ')', 29},  {']', '}', 30},
    {'o', 'O', 31}, {'u', 'U', 32},  {'[', '{', 33}, {'i', 'I', 34}, {'p', 'P', 35},  {'l', 'L', 37},
    {'j', 'J', 38}, {'\'', '"', 39}, {'k', 'K', 40}, {';', ':', 41}, {'\\', '|', 42}, {',', '<', 43},
    {'/', '?', 44}, {'n', 'N', 45},  {'m', 'M', 46}, {'.', '>', 47}, {'`', '~', 50},
}};

// evdev code -> key code. Letters, digits and punctuation sit where the US layout has them.
constexpr std::pair<std::uint16_t, std::uint16_t> evdevKeys[] = {
    {1, 53},    {2, 18},    {3, 19},    {4, 20},    {5, 21},    {6, 23},    {7, 22},    {8, 26},
    {9, 28},    {10, 25},   {11, 29},   {12, 27},   {13, 24},   {14, 51},   {15, 48},   {16, 12},
    {17, 13},   {18, 14},   {19, 15},   {20, 17},   {21, 16},   {22, 32},   {23, 34},   {24, 31},
    {25, 35},   {26, 33},   {27, 30},   {28, 36},   {30, 0},    {31, 1},    {32, 2},    {33, 3},
    {34, 5},    {35, 4},    {36, 38},   {37, 40},   {38, 37},   {39, 41},   {40, 39},   {41, 50},
    {43, 42},   {44, 6},    {45, 7},    {46, 8},    {47, 9},    {48, 11},   {49, 45},   {50, 46},
    {51, 43},   {52, 47},   {53, 44},   {55, 67},   {57, 49},   {71, 89},   {72, 91},   {73, 92},
    {74, 78},   {75, 86},   {76, 87},   {77, 88},   {78, 69},   {79, 83},   {80, 84},   {81, 85},
    {82, 82},   {83, 65},   {86, 10},   {96, 76},   {98, 75},   {102, 115}, {103, 126}, {104, 116},
    {105, 123}, {106, 124}, {107, 119}, {108, 125}, {109, 121}, {110, 114}, {111, 117}, {117, 81},
    {138, 114},
};

} // namespace

std::optional<std::uint16_t> keyCodeForFunctionKey(int number) {
    // Checked before the cast below, where 0 - 1 would turn into a huge index.
    if (number < 1 || number > static_cast<int>(functionKeys.size())) {
        return std::nullopt;
    }
    return functionKeys[static_cast<std::size_t>(number - 1)];
}

// Code 0 is a real result (evdev 30, the A key), so callers must test whether the optional holds a
// value, not whether the code is nonzero.
std::optional<std::uint16_t> keyCodeForEvdev(std::uint32_t evdevCode) {
    // F1-F10 are 59-68, F11 and F12 87 and 88, F13-F20 183-190.
    if (evdevCode >= 59 && evdevCode <= 68) {
        // 59 - 58 = 1 for F1, up to 68 - 58 = 10 for F10.
        return keyCodeForFunctionKey(static_cast<int>(evdevCode) - 58);
    }
    if (evdevCode == 87 || evdevCode == 88) {
        // 87 - 76 = 11 and 88 - 76 = 12.
        return keyCodeForFunctionKey(static_cast<int>(evdevCode) - 76);
    }
    if (evdevCode >= 183 && evdevCode <= 190) {
        // 183 - 170 = 13, up to 190 - 170 = 20, the last entry of functionKeys.
        return keyCodeForFunctionKey(static_cast<int>(evdevCode) - 170);
    }
    // Compared at the full 32 bits, so a code above 65535 cannot wrap onto an entry. The mapping
    // is not reversible: 110 and 138 both give 114.
    for (const auto& [evdev, code] : evdevKeys) {
        if (evdev == evdevCode) {
            return code;
        }
    }
    return std::nullopt;
}

std::optional<std::uint16_t> keyCodeForUsCharacter(char character) {
    // Space has no row in usKeys; 49 is also what evdev code 57 gives.
    if (character == ' ') {
        return 49;
    }
    for (const UsKey& key : usKeys) {
        // Both characters of a key give the same code, so the Shift state is lost: '1' and '!'
        // both return 18.
        if (key.plain == character || key.shifted == character) {
            return key.code;
        }
    }
    return std::nullopt;
}

} // namespace marlume
