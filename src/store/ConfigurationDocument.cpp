#include "store/ConfigurationDocument.h"

#include "model/JsonText.h"
#include "model/Text.h"

#include <nlohmann/json.hpp>

namespace marlume {

namespace {

using nlohmann::json;

// The document is at most a few levels deep; an array or object opening deeper than this is
// unknown content. It is left out while parsing, so hostile nesting costs neither stack nor memory.
constexpr std::size_t maxKeptDepth = 32;

// Builds the parsed value in one pass, as the library's own DOM parser does, except that every
// array or object opening deeper than maxKeptDepth is left out with all it holds.
class DepthLimitedBuilder {
public:
    explicit DepthLimitedBuilder(json& root)
        : root_(root) {}

    bool null() { return add(nullptr); }
    bool boolean(bool value) { return add(value); }
    bool number_integer(json::number_integer_t value) { return add(value); }
    bool number_unsigned(json::number_unsigned_t value) { return add(value); }
    bool number_float(json::number_float_t value, const std::string&) { return add(value); }
    bool string(std::string& value) { return add(std::move(value)); }
    bool binary(json::binary_t& value) { return add(std::move(value)); }
    bool start_object(std::size_t) { return open(json::value_t::object); }
    bool start_array(std::size_t) { return open(json::value_t::array); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(std::string& name) {
        if (skipping_ == 0) {
            key_ = std::move(name);
        }
        return true;
    }
    template <typename Exception>
    bool parse_error(std::size_t, const std::string&, const Exception&) {
        return false;
    }

private:
    template <typename Value>
    json* place(Value&& value) {
        if (open_.empty()) {
            root_ = json(std::forward<Value>(value));
            return &root_;
        }
        json& parent = *open_.back();
        if (parent.is_array()) {
            parent.emplace_back(std::forward<Value>(value));
            return &parent.back();
        }
        json& member = parent[key_];
        member = json(std::forward<Value>(value));
        return &member;
    }

    template <typename Value>
    bool add(Value&& value) {
        if (skipping_ == 0) {
            place(std::forward<Value>(value));
        }
        return true;
    }

    bool open(json::value_t type) {
        if (skipping_ == 0 && open_.size() <= maxKeptDepth) {
            open_.push_back(place(type));
        } else {
            // A left-out member leaves no trace, not even an earlier value under the same name.
            if (skipping_ == 0 && open_.back()->is_object()) {
                open_.back()->erase(key_);
            }
            ++skipping_;
        }
        return true;
    }

    bool close() {
        if (skipping_ > 0) {
            --skipping_;
        } else {
            open_.pop_back();
        }
        return true;
    }

    json& root_;
    // The arrays and objects being filled, outermost first. An element's address stays valid while
    // it is open: its parent takes no new element until it is closed.
    std::vector<json*> open_;
    std::string key_;
    std::size_t skipping_ = 0;
};

std::optional<json> parseOnce(std::string_view bytes) {
    json value;
    DepthLimitedBuilder builder(value);
    if (!json::sax_parse(bytes.begin(), bytes.end(), &builder)) {
        return std::nullopt;
    }
    return value;
}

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

std::optional<json> parseLeniently(std::string_view bytes) {
    return parseLeniently(bytes, parseOnce);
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

std::vector<Shortcut> shortcutsFrom(const json& array) {
    std::vector<Shortcut> shortcuts;
    shortcuts.reserve(array.size());
    for (const json& element : array) {
        if (auto shortcut = shortcutFromJson(element)) {
            shortcuts.push_back(std::move(*shortcut));
        }
    }
    return shortcuts;
}

std::vector<std::string> stringsFrom(const json& array) {
    std::vector<std::string> texts;
    for (const json& element : array) {
        if (element.is_string()) {
            texts.push_back(toNFC(element.get_ref<const std::string&>()));
        }
    }
    return texts;
}

const json* member(const json& object, const char* name) {
    const auto found = object.find(name);
    return found != object.end() ? &*found : nullptr;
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
    const auto parsed = parseLeniently(bytes);
    if (!parsed || !parsed->is_object()) {
        return std::nullopt;
    }
    const json& document = *parsed;
    ShortcutConfiguration configuration;

    const json* profiles = member(document, "profiles");
    if (profiles != nullptr && profiles->is_array()) {
        for (const json& entry : *profiles) {
            std::set<std::string> ids;
            if (entry.is_array()) {
                for (std::string& id : stringsFrom(entry)) {
                    ids.insert(std::move(id));
                }
            }
            configuration.profiles.push_back(std::move(ids));
        }
    } else {
        configuration.profiles = defaultConfiguration().profiles;
    }

    const json* customizations = member(document, "customizations");
    if (customizations != nullptr && customizations->is_array()) {
        configuration.customizations = shortcutsFrom(*customizations);
    }

    const json* profileNames = member(document, "profileNames");
    if (profileNames != nullptr && profileNames->is_array()) {
        std::vector<std::string> names;
        for (const json& entry : *profileNames) {
            names.push_back(entry.is_string() ? toNFC(entry.get_ref<const std::string&>()) : std::string());
        }
        configuration.profileNames = std::move(names);
    }

    const json* collectionNames = member(document, "collectionNames");
    if (collectionNames != nullptr && collectionNames->is_array()) {
        configuration.collectionNames = stringsFrom(*collectionNames);
    }

    const json* preferences = member(document, "preferences");
    if (preferences != nullptr && preferences->is_object()) {
        configuration.preferences = preferencesFromJson(*preferences);
    }
    return configuration;
}

bool isReadableDocument(std::string_view bytes) {
    return parseLeniently(bytes, isJsonObject);
}

std::optional<std::vector<Shortcut>> decodeShortcutList(std::string_view bytes) {
    const auto parsed = parseLeniently(bytes);
    if (!parsed || !parsed->is_array()) {
        return std::nullopt;
    }
    return shortcutsFrom(*parsed);
}

} // namespace marlume
