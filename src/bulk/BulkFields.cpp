/*
 * Reads and writes the fields of a bulk text line. splitNameAndShortcut finds the separating comma
 * and hands both sides to unquoteField, which trims, checks the quoting and strips it; quoteField
 * goes the other way. No state is kept, and broken quoting comes back as an absent value for the
 * caller to report.
 */
#include "bulk/BulkFields.h"

#include "model/Text.h"

#include <unicode/uchar.h>

namespace marlume::bulk {

namespace {

// ASCII is settled without ICU; the tab has to be named because its category is control, not Zs.
bool isSpaceOrTab(char32_t c) {
    if (c < 0x80) {
        return c == U' ' || c == U'\t';
    }
    return u_charType(static_cast<UChar32>(c)) == U_SPACE_SEPARATOR;
}

} // namespace

std::string_view trimSpacesAndTabs(std::string_view text) {
    return trimView(text, isSpaceOrTab);
}

std::optional<std::string> unquoteField(std::string_view field) {
    const std::string_view trimmed = trimSpacesAndTabs(field);
    if (!trimmed.starts_with('"')) {
        if (trimmed.find('"') != std::string_view::npos) {
            return std::nullopt;
        }
        return std::string(trimmed);
    }
    // A lone quote both starts and ends with a quote, so the size test is what rejects it;
    // otherwise it would pass as an empty field.
    if (trimmed.size() < 2 || !trimmed.ends_with('"')) {
        return std::nullopt;
    }
    const std::string_view inner = trimmed.substr(1, trimmed.size() - 2);
    std::string result;
    result.reserve(inner.size());
    for (std::size_t i = 0; i < inner.size(); ++i) {
        if (inner[i] == '"') {
            // A quote inside must be paired: "a""b" gives a"b, while "a"b" is refused.
            if (i + 1 >= inner.size() || inner[i + 1] != '"') {
                return std::nullopt;
            }
            ++i;
        }
        result.push_back(inner[i]);
    }
    // Blanks just inside the quotes go too, so " Copy " in quotes gives Copy.
    return std::string(trimSpacesAndTabs(result));
}

std::optional<std::pair<std::string, std::string>> splitNameAndShortcut(std::string_view line) {
    // Quotes and commas are ASCII and never occur inside a multi-byte UTF-8 sequence, so a byte
    // walk sees exactly the characters that matter here.
    bool inQuotes = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            if (inQuotes && i + 1 < line.size() && line[i + 1] == '"') {
                ++i;
            } else {
                inQuotes = !inQuotes;
            }
        } else if (c == ',' && !inQuotes) {
            auto name = unquoteField(line.substr(0, i));
            // Later commas belong to the shortcut: Settings, ⌘, splits into Settings and ⌘,.
            auto shortcut = unquoteField(line.substr(i + 1));
            if (!name || !shortcut) {
                return std::nullopt;
            }
            return std::pair{std::move(*name), std::move(*shortcut)};
        }
    }
    return std::nullopt;
}

std::string quoteField(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.push_back('"');
    for (const char c : text) {
        if (c == '"') {
            quoted.push_back('"');
        }
        quoted.push_back(c);
    }
    quoted.push_back('"');
    return quoted;
}

} // namespace marlume::bulk
