#pragma once

#include "model/Shortcut.h"

#include <optional>
#include <string>
#include <string_view>

namespace marlume {

// Reads a stored shortcut record member by member, in the order a JSON reader meets them: each
// member is announced by name, then its value is given if it is a string. A repeated name counts
// with its last value; a member whose value is not a string is absent. Text is brought into NFC.
class ShortcutRecordReader {
public:
    void member(std::string_view name);
    void text(std::string value);
    // The record read since the last finish (nullopt without string "id", "title" and "keys");
    // the reader is then ready for the next record.
    std::optional<Shortcut> finish();

private:
    using Field = std::optional<std::string> ShortcutRecordReader::*;

    std::optional<std::string> id_, category_, title_, keys_, aliases_, collection_;
    Field selected_ = nullptr;
};

// Reads stored preferences the same way: a member that is absent or of the wrong type keeps its
// default; numbers of every JSON kind count as doubles.
class PreferencesRecordReader {
public:
    void member(std::string_view name);
    void number(double value);
    void boolean(bool value);
    // The preferences read since the last finish; the reader is then ready for the next record.
    AppPreferences finish();

private:
    AppPreferences preferences_;
    double AppPreferences::*selectedNumber_ = nullptr;
    bool AppPreferences::*selectedBoolean_ = nullptr;
    bool selectsMenuBarIcon_ = false;
};

} // namespace marlume
