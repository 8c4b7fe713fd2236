/*
 * Collects one record at a time from a stream of member names and values. member() looks the name
 * up in a table of member pointers and keeps the matching target; the value call that follows
 * writes through it and clears it, and finish() hands over the result and resets the reader. A
 * value that arrives with no target selected is dropped, so callers can pass on unknown names
 * without filtering them.
 */
#include "model/RecordReaders.h"

#include "model/Text.h"

#include <utility>

namespace marlume {

namespace {

template <typename Field>
struct NamedField {
    std::string_view name;
    Field field;
};

constexpr NamedField<double AppPreferences::*> numberPreferences[] = {
    {"fontSize", &AppPreferences::fontSize},
    {"columnWidthDelta", &AppPreferences::columnWidthDelta},
    {"rowSpacing", &AppPreferences::rowSpacing},
    {"opacity", &AppPreferences::opacity},
};

constexpr NamedField<bool AppPreferences::*> booleanPreferences[] = {
    {"hoverHighlight", &AppPreferences::hoverHighlight},
    {"shortcutEnabled", &AppPreferences::shortcutEnabled},
};

// Searches the table in order and returns a null member pointer for an unknown name, which the
// callers test before they dereference it.
template <typename Field, std::size_t count>
Field fieldNamed(const NamedField<Field> (&fields)[count], std::string_view name) {
    for (const auto& entry : fields) {
        if (entry.name == name) {
            return entry.field;
        }
    }
    return nullptr;
}

} // namespace

void ShortcutRecordReader::member(std::string_view name) {
    static constexpr NamedField<Field> fields[] = {
        {"id", &ShortcutRecordReader::id_},           {"title", &ShortcutRecordReader::title_},
        {"keys", &ShortcutRecordReader::keys_},       {"category", &ShortcutRecordReader::category_},
        {"aliases", &ShortcutRecordReader::aliases_}, {"collection", &ShortcutRecordReader::collection_},
    };
    selected_ = fieldNamed(fields, name);
    // Emptied here, not in text(), so that a repeated name loses its earlier value even if no
    // string follows: a title "A" and then a title of 5 leaves title_ empty.
    if (selected_ != nullptr) {
        (this->*selected_).reset();
    }
}

void ShortcutRecordReader::text(std::string value) {
    if (selected_ != nullptr) {
        makeNFC(value);
        this->*selected_ = std::move(value);
        selected_ = nullptr;
    }
}

std::optional<Shortcut> ShortcutRecordReader::finish() {
    std::optional<Shortcut> record;
    // Tests presence, not content: an empty title still yields a record here and is only turned
    // down by normalization.
    if (id_ && title_ && keys_) {
        record = Shortcut{std::move(*id_),
                          category_ ? std::move(*category_) : std::string(defaultCategory),
                          std::move(*title_),
                          std::move(*keys_),
                          aliases_ ? std::move(*aliases_) : std::string(),
                          std::move(collection_)};
    }
    *this = ShortcutRecordReader();
    return record;
}

void PreferencesRecordReader::member(std::string_view name) {
    // A repeated name forgets the earlier value, even when the later one is of the wrong type.
    static const AppPreferences defaults;
    // A name stands in at most one of the tables, so at most one of the three selections is set
    // after this call.
    selectedNumber_ = fieldNamed(numberPreferences, name);
    if (selectedNumber_ != nullptr) {
        preferences_.*selectedNumber_ = defaults.*selectedNumber_;
    }
    selectedBoolean_ = fieldNamed(booleanPreferences, name);
    if (selectedBoolean_ != nullptr) {
        preferences_.*selectedBoolean_ = defaults.*selectedBoolean_;
    }
    selectsMenuBarIcon_ = name == "showMenuBarIcon";
    if (selectsMenuBarIcon_) {
        preferences_.showMenuBarIcon.reset();
    }
}

void PreferencesRecordReader::number(double value) {
    if (selectedNumber_ != nullptr) {
        preferences_.*selectedNumber_ = value;
    }
    // All three are cleared whatever the type was. A number given for "hoverHighlight" finds no
    // number target, so the default restored by member() stays.
    selectedNumber_ = nullptr;
    selectedBoolean_ = nullptr;
    selectsMenuBarIcon_ = false;
}

void PreferencesRecordReader::boolean(bool value) {
    if (selectedBoolean_ != nullptr) {
        preferences_.*selectedBoolean_ = value;
    }
    if (selectsMenuBarIcon_) {
        preferences_.showMenuBarIcon = value;
    }
    selectedNumber_ = nullptr;
    selectedBoolean_ = nullptr;
    selectsMenuBarIcon_ = false;
}

AppPreferences PreferencesRecordReader::finish() {
    AppPreferences preferences = preferences_;
    *this = PreferencesRecordReader();
    return preferences;
}

} // namespace marlume
