#include "store/DocumentReader.h"

#include "model/RecordReaders.h"
#include "model/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <map>
#include <new>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace marlume {

namespace {

// The buffer the parser's lexer collects each string and key in. The lexer appends every
// character through push_back, which the compiler leaves out of line in the lexer's large switch
// for std::string: a call per character, an eighth of reading a large document. This buffer is a
// std::string (the handler reads it as one) whose push_back is built into the lexer's loop.
struct LexerBuffer : std::string {
    using std::string::string;
    [[gnu::flatten, gnu::hot]] void push_back(char c) { std::string::push_back(c); }
};

// The document's JSON, read with that buffer.
using json = nlohmann::basic_json<std::map, std::vector, LexerBuffer>;

// Reads the document straight from the parser's events into the configuration, by the rules of
// reading each member from the parsed tree: a repeated name counts with its last value, a member of
// the wrong type is absent, and content that is not read (however deep) is passed over without
// being kept, so hostile nesting costs neither stack nor memory.
class DocumentReader {
public:
    // What the whole text must be: a configuration document or a bare list of shortcuts.
    enum class Root { Document, ShortcutList };

    // `shortcutsAtMost` bounds how many shortcuts the text holds: the list is reserved once
    // instead of growing through copies, each into memory not touched before.
    DocumentReader(Root root, std::size_t shortcutsAtMost)
        : root_(root)
        , shortcutsAtMost_(shortcutsAtMost) {}

    bool null() { return other(); }
    bool boolean(bool value) {
        if (skipped_ == 0 && slot() == Slot::Preference) {
            preferencesReader_.boolean(value);
        }
        return other();
    }
    bool number_integer(json::number_integer_t value) { return number(static_cast<double>(value)); }
    bool number_unsigned(json::number_unsigned_t value) { return number(static_cast<double>(value)); }
    bool number_float(json::number_float_t value, const std::string&) { return number(value); }
    bool binary(json::binary_t&) { return other(); }
    bool string(std::string& value);
    bool key(std::string& name);
    bool start_object(std::size_t);
    bool start_array(std::size_t);
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    template <typename Exception>
    bool parse_error(std::size_t, const std::string&, const Exception&) {
        return false;
    }

    // After a successful parse: whether the text was of the expected kind, and what it held.
    bool foundRoot() const { return foundRoot_; }
    ShortcutConfiguration takeConfiguration();
    std::vector<Shortcut> takeShortcuts() { return std::move(shortcuts_).value_or(std::vector<Shortcut>{}); }

private:
    // The arrays and objects that are read.
    enum class Container {
        Document,
        Profiles,
        Profile,
        Shortcuts,
        Shortcut,
        ProfileNames,
        CollectionNames,
        Preferences
    };
    // Where the next value lands.
    enum class Slot {
        Root,
        ProfilesMember,
        CustomizationsMember,
        ProfileNamesMember,
        CollectionNamesMember,
        PreferencesMember,
        UnknownMember,
        ProfileEntry,
        ProfileId,
        ShortcutEntry,
        ShortcutMember,
        ProfileName,
        CollectionName,
        Preference,
    };

    Slot slot() const;
    bool number(double value) {
        if (skipped_ == 0 && slot() == Slot::Preference) {
            preferencesReader_.number(value);
        }
        return other();
    }
    // Any value that is not read as it is: entries of the profile and name arrays keep their
    // positions even then.
    bool other();
    bool open(Container container) {
        open_.push_back(container);
        return true;
    }
    bool skip() {
        other();
        ++skipped_;
        return true;
    }
    bool close();
    void startShortcuts() {
        shortcuts_.emplace();
        try {
            shortcuts_->reserve(shortcutsAtMost_);
        } catch (const std::bad_alloc&) {
            // Only a bound, which a huge text of braces can make far too large: the list then grows
            // as it is read.
        }
    }

    Root root_;
    std::size_t shortcutsAtMost_;
    bool foundRoot_ = false;
    // The arrays and objects being read, outermost first; at most three deep.
    std::vector<Container> open_;
    // How deep the content that is passed over is nested (0 outside it).
    std::size_t skipped_ = 0;
    // The document member whose value comes next.
    Slot member_ = Slot::UnknownMember;
    ShortcutRecordReader shortcutReader_;
    PreferencesRecordReader preferencesReader_;

    std::optional<std::vector<std::set<std::string>>> profiles_;
    std::optional<std::vector<Shortcut>> shortcuts_;
    std::optional<std::vector<std::string>> profileNames_;
    std::optional<std::vector<std::string>> collectionNames_;
    std::optional<AppPreferences> preferences_;
};

DocumentReader::Slot DocumentReader::slot() const {
    if (open_.empty()) {
        return Slot::Root;
    }
    switch (open_.back()) {
    case Container::Document:
        return member_;
    case Container::Profiles:
        return Slot::ProfileEntry;
    case Container::Profile:
        return Slot::ProfileId;
    case Container::Shortcuts:
        return Slot::ShortcutEntry;
    case Container::Shortcut:
        return Slot::ShortcutMember;
    case Container::ProfileNames:
        return Slot::ProfileName;
    case Container::CollectionNames:
        return Slot::CollectionName;
    case Container::Preferences:
        return Slot::Preference;
    }
    return Slot::UnknownMember;
}

bool DocumentReader::key(std::string& name) {
    if (skipped_ > 0) {
        return true;
    }
    switch (open_.back()) {
    case Container::Document:
        // A repeated member replaces the one before, even with a value of the wrong type.
        if (name == "profiles") {
            member_ = Slot::ProfilesMember;
            profiles_.reset();
        } else if (name == "customizations") {
            member_ = Slot::CustomizationsMember;
            shortcuts_.reset();
        } else if (name == "profileNames") {
            member_ = Slot::ProfileNamesMember;
            profileNames_.reset();
        } else if (name == "collectionNames") {
            member_ = Slot::CollectionNamesMember;
            collectionNames_.reset();
        } else if (name == "preferences") {
            member_ = Slot::PreferencesMember;
            preferences_.reset();
        } else {
            member_ = Slot::UnknownMember;
        }
        break;
    case Container::Shortcut:
        shortcutReader_.member(name);
        break;
    case Container::Preferences:
        preferencesReader_.member(name);
        break;
    default:
        break;
    }
    return true;
}

bool DocumentReader::string(std::string& value) {
    if (skipped_ > 0) {
        return true;
    }
    // Texts are copied out of the lexer's buffer rather than moved: the buffer keeps its capacity,
    // so a long text costs one allocation of its own size instead of the buffer growing anew.
    switch (slot()) {
    case Slot::ShortcutMember:
        shortcutReader_.text(value);
        return true;
    case Slot::ProfileId: {
        // Saved profiles list their ids in order: each then goes in at the end without a search.
        makeNFC(value);
        std::set<std::string>& profile = profiles_->back();
        profile.insert(profile.end(), value);
        return true;
    }
    case Slot::ProfileName:
        makeNFC(value);
        profileNames_->push_back(value);
        return true;
    case Slot::CollectionName:
        makeNFC(value);
        collectionNames_->push_back(value);
        return true;
    default:
        return other();
    }
}

bool DocumentReader::other() {
    if (skipped_ > 0) {
        return true;
    }
    switch (slot()) {
    case Slot::ProfileEntry:
        profiles_->emplace_back();
        break;
    case Slot::ProfileName:
        profileNames_->emplace_back();
        break;
    default:
        break;
    }
    return true;
}

bool DocumentReader::start_object(std::size_t) {
    if (skipped_ > 0) {
        ++skipped_;
        return true;
    }
    switch (slot()) {
    case Slot::Root:
        if (root_ != Root::Document) {
            return skip();
        }
        foundRoot_ = true;
        return open(Container::Document);
    case Slot::PreferencesMember:
        return open(Container::Preferences);
    case Slot::ShortcutEntry:
        return open(Container::Shortcut);
    default:
        return skip();
    }
}

bool DocumentReader::start_array(std::size_t) {
    if (skipped_ > 0) {
        ++skipped_;
        return true;
    }
    switch (slot()) {
    case Slot::Root:
        if (root_ != Root::ShortcutList) {
            return skip();
        }
        foundRoot_ = true;
        startShortcuts();
        return open(Container::Shortcuts);
    case Slot::ProfilesMember:
        profiles_.emplace();
        return open(Container::Profiles);
    case Slot::CustomizationsMember:
        startShortcuts();
        return open(Container::Shortcuts);
    case Slot::ProfileNamesMember:
        profileNames_.emplace();
        return open(Container::ProfileNames);
    case Slot::CollectionNamesMember:
        collectionNames_.emplace();
        return open(Container::CollectionNames);
    case Slot::ProfileEntry:
        profiles_->emplace_back();
        return open(Container::Profile);
    default:
        return skip();
    }
}

bool DocumentReader::close() {
    if (skipped_ > 0) {
        --skipped_;
        return true;
    }
    if (open_.back() == Container::Shortcut) {
        if (auto shortcut = shortcutReader_.finish()) {
            shortcuts_->push_back(std::move(*shortcut));
        }
    } else if (open_.back() == Container::Preferences) {
        preferences_ = preferencesReader_.finish();
    }
    open_.pop_back();
    return true;
}

ShortcutConfiguration DocumentReader::takeConfiguration() {
    ShortcutConfiguration configuration;
    configuration.profiles = profiles_ ? std::move(*profiles_) : defaultConfiguration().profiles;
    configuration.customizations = takeShortcuts();
    configuration.profileNames = std::move(profileNames_);
    configuration.collectionNames = std::move(collectionNames_);
    configuration.preferences = preferences_;
    return configuration;
}

// Every shortcut is an object, and the smallest that reads as one is {"id":"","title":"","keys":""}.
std::size_t shortcutsAtMost(std::string_view bytes) {
    constexpr std::string_view smallestShortcut = R"({"id":"","title":"","keys":""})";
    std::size_t objects = 0;
    for (std::size_t at = bytes.find('{'); at != std::string_view::npos; at = bytes.find('{', at + 1)) {
        ++objects;
    }
    return std::min(objects, bytes.size() / smallestShortcut.size());
}

template <typename Result>
std::optional<Result> readOnce(std::string_view bytes, DocumentReader::Root root,
                               Result (DocumentReader::*take)()) {
    DocumentReader reader(root, shortcutsAtMost(bytes));
    if (!json::sax_parse(bytes.begin(), bytes.end(), &reader) || !reader.foundRoot()) {
        return std::nullopt;
    }
    return (reader.*take)();
}

} // namespace

std::optional<ShortcutConfiguration> readDocumentOnce(std::string_view bytes) {
    return readOnce(bytes, DocumentReader::Root::Document, &DocumentReader::takeConfiguration);
}

std::optional<std::vector<Shortcut>> readShortcutListOnce(std::string_view bytes) {
    return readOnce(bytes, DocumentReader::Root::ShortcutList, &DocumentReader::takeShortcuts);
}

} // namespace marlume
