#include "store/ConfigurationDocument.h"

#include "model/JsonText.h"
#include "model/Text.h"
#include "store/DocumentReader.h"

#include <nlohmann/json.hpp>

namespace marlume {

namespace {

using nlohmann::json;

// Parses JSON leniently. Text with ill-formed UTF-8 is read with each bad sequence as U+FFFD, so
// one damaged byte does not make the rest unreadable.
template <typename Parse>
auto parseLeniently(std::string_view bytes, Parse parse) -> decltype(parse(bytes)) {
    if (auto value = parse(bytes)) {
        return value;
    }
    const std::string repaired = toNFC(bytes);
    if (repaired == bytes) {
        return {};
    }
    return parse(repaired);
}

// The first character of the JSON text after an optional byte order mark and white space.
char firstSignificant(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
    }
    const std::size_t start = bytes.find_first_not_of(" \t\n\r");
    return start == std::string_view::npos ? '\0' : bytes[start];
}

bool isJsonObject(std::string_view bytes) {
    return firstSignificant(bytes) == '{' && json::accept(bytes.begin(), bytes.end());
}

} // namespace

std::optional<std::string> encodeDocument(const ShortcutConfiguration& configuration) {
    // Written straight into the text, without a tree: the same bytes as a dump of the whole
    // document (members sorted by name), at a fraction of the cost. Text that is not valid UTF-8
    // cannot be expressed and fails the encoding.
    std::string out;
    out.reserve(256 + 160 * configuration.customizations.size());
    bool expressed = true;
    const auto strings = [&](const auto& texts) {
        out.push_back('[');
        bool first = true;
        for (const std::string& text : texts) {
            if (!first) {
                out.push_back(',');
            }
            first = false;
            expressed = appendJsonString(out, text) && expressed;
        }
        out.push_back(']');
    };
    out.push_back('{');
    if (configuration.collectionNames) {
        out += R"("collectionNames":)";
        strings(*configuration.collectionNames);
        out.push_back(',');
    }
    out += R"("customizations":[)";
    for (std::size_t index = 0; index < configuration.customizations.size(); ++index) {
        if (index > 0) {
            out.push_back(',');
        }
        expressed = appendJson(out, configuration.customizations[index]) && expressed;
    }
    out.push_back(']');
    if (configuration.preferences) {
        out += R"(,"preferences":)";
        out += toJson(*configuration.preferences).dump();
    }
    if (configuration.profileNames) {
        out += R"(,"profileNames":)";
        strings(*configuration.profileNames);
    }
    out += R"(,"profiles":[)";
    for (std::size_t index = 0; index < configuration.profiles.size(); ++index) {
        if (index > 0) {
            out.push_back(',');
        }
        strings(configuration.profiles[index]);
    }
    out += "]}";
    if (!expressed) {
        return std::nullopt;
    }
    return out;
}

std::optional<ShortcutConfiguration> decodeDocument(std::string_view bytes) {
    return parseLeniently(bytes, readDocumentOnce);
}

bool isReadableDocument(std::string_view bytes) {
    return parseLeniently(bytes, isJsonObject);
}

std::optional<std::vector<Shortcut>> decodeShortcutList(std::string_view bytes) {
    return parseLeniently(bytes, readShortcutListOnce);
}

} // namespace marlume
