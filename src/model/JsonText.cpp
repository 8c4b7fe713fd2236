/*
 * Scans the UTF-8 text once, copying stretches that need no escape in bulk and writing escapes
 * between them; bytes beyond ASCII are validated but never rewritten.
 */
#include "model/JsonText.h"

#include <unicode/utf8.h>

#include <cstdint>

namespace marlume {

bool appendJsonString(std::string& out, std::string_view text) {
    static constexpr char hexDigits[] = "0123456789abcdef";
    out.push_back('"');
    // Start of the stretch not yet copied to out; everything before it is already written.
    std::size_t plainFrom = 0;
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t index = 0; index < length;) {
        const auto byte = static_cast<unsigned char>(text[static_cast<std::size_t>(index)]);
        if (byte >= 0x80) {
            UChar32 codePoint = 0;
            // Moves index past the whole sequence; codePoint turns negative when it is ill-formed.
            U8_NEXT(text.data(), index, length, codePoint);
            if (codePoint < 0) {
                return false;
            }
            continue;
        }
        if (byte >= 0x20 && byte != '"' && byte != '\\') {
            ++index;
            continue;
        }
        out.append(text.substr(plainFrom, static_cast<std::size_t>(index) - plainFrom));
        switch (byte) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += "\\u00";
            out.push_back(hexDigits[byte >> 4]);
            out.push_back(hexDigits[byte & 0xF]);
            break;
        }
        ++index;
        plainFrom = static_cast<std::size_t>(index);
    }
    // When the last byte was escaped, plainFrom equals text.size() and this appends nothing.
    out.append(text.substr(plainFrom));
    out.push_back('"');
    return true;
}

} // namespace marlume
