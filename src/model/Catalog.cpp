/*
 * Holds the built-in shortcuts and translates between stored Korean names and what the interface
 * shows. The constant tables are the single source: the shortcut list, the category lists and the
 * id lookup are each built from them on first use and then shared by reference. Titles are looked
 * up by id, categories by their position in two parallel lists. Display functions follow the
 * interface language, while storedCategory turns an English category name back into the stored one
 * whatever the language.
 */
#include "model/Catalog.h"

#include "model/Language.h"

#include <unordered_map>

namespace marlume {

namespace {

// One row of the table. The views point at string literals, which live as long as the program, so
// they can be handed out without copying.
struct BuiltInEntry {
    // Must be unique: entriesById keeps the first entry for an id, and a repeat could not be
    // looked up.
    std::string_view id;
    std::size_t category; // index into the category tables
    std::string_view title;
    std::string_view englishTitle;
    std::string_view keys;
    std::string_view aliases;
};

// Position is the contract here. BuiltInEntry::category and englishCategoryNameList both index by
// it, so inserting or moving a name means changing the other list and the numbers in the table
// too. Built-in rows are also matched against these exact strings.
constexpr std::string_view storedCategoryNames[] = {
    "화면 캡처", "복사·붙여넣기", "텍스트 편집", "창·앱", "Finder · 파일", "Finder · 보기", "시스템·검색",
};

// Must stay as long as storedCategoryNames and in the same order, since an index found in one list
// is used unchecked in the other.
constexpr std::string_view englishCategoryNameList[] = {
    "Screenshots",    "Copy and Paste", "Text Editing",      "Windows and Apps",
    "Finder · Files", "Finder · View",  "System and Search",
};

// The order here is the order of builtInShortcuts. The category number is used as an array index
// without a check, so it must stay within 0 to 6. The Korean title also serves displayTitleView as
// the mark of an unchanged record, so editing one here makes records that hold the old title show
// it as their own.
constexpr BuiltInEntry builtInEntries[] = {
    {"capture.full", 0, "전체 화면 캡처", "Capture Entire Screen", "⇧⌘3", "스크린샷 screenshot"},
    {"capture.area", 0, "선택 영역 캡처", "Capture Selected Area", "⇧⌘4", "스크린샷 screenshot"},
    {"capture.window", 0, "창 캡처", "Capture Window", "⇧⌘4 → Space", "스크린샷 screenshot 창을 클릭"},
    {"capture.tools", 0, "캡처·화면 기록 도구", "Screenshot and Recording Tools", "⇧⌘5",
     "녹화 스크린샷 screenshot"},
    {"capture.clipboard.full", 0, "전체 화면을 클립보드로", "Copy Entire Screen to Clipboard", "⌃⇧⌘3",
     "스크린샷 복사 screenshot"},
    {"capture.clipboard.area", 0, "선택 영역을 클립보드로", "Copy Selected Area to Clipboard", "⌃⇧⌘4",
     "스크린샷 복사 screenshot"},
    {"copy", 1, "복사", "Copy", "⌘C", "copy"},
    {"paste", 1, "붙여넣기", "Paste", "⌘V", "paste"},
    {"cut", 1, "잘라내기", "Cut", "⌘X", "cut 텍스트"},
    {"select.all", 1, "전체 선택", "Select All", "⌘A", "select all"},
    {"paste.style", 1, "스타일에 맞춰 붙여넣기", "Paste and Match Style", "⌥⇧⌘V", "paste match style"},
    {"undo", 2, "실행 취소", "Undo", "⌘Z", "undo"},
    {"redo", 2, "다시 실행", "Redo", "⇧⌘Z", "redo"},
    {"find", 2, "찾기", "Find", "⌘F", "find search 검색"},
    {"find.next", 2, "다음 항목 찾기", "Find Next", "⌘G", ""},
    {"find.previous", 2, "이전 항목 찾기", "Find Previous", "⇧⌘G", ""},
    {"line.start", 2, "줄의 시작으로 이동", "Move to Beginning of Line", "⌘←", ""},
    {"line.end", 2, "줄의 끝으로 이동", "Move to End of Line", "⌘→", ""},
    {"word.delete", 2, "앞 단어 삭제", "Delete Previous Word", "⌥⌫", ""},
    {"app.switch", 3, "다른 앱으로 전환", "Switch Apps", "⌘Tab", ""},
    {"window.close", 3, "앞쪽 창 닫기", "Close Front Window", "⌘W", ""},
    {"window.minimize", 3, "창 최소화", "Minimize Window", "⌘M", ""},
    {"app.hide", 3, "현재 앱 가리기", "Hide Current App", "⌘H", ""},
    {"app.hide.others", 3, "다른 앱 가리기", "Hide Other Apps", "⌥⌘H", ""},
    {"app.quit", 3, "앱 종료", "Quit App", "⌘Q", ""},
    {"app.force", 3, "강제 종료 창", "Force Quit Applications", "⌥⌘Esc", ""},
    {"window.fullscreen", 3, "전체 화면 전환", "Toggle Full Screen", "⌃⌘F", ""},
    {"finder.new", 4, "새 Finder 창", "New Finder Window", "⌘N", ""},
    {"finder.folder", 4, "새 폴더", "New Folder", "⇧⌘N", ""},
    {"finder.open", 4, "선택한 항목 열기", "Open Selected Item", "⌘O", ""},
    {"finder.info", 4, "정보 가져오기", "Get Info", "⌘I", ""},
    {"finder.duplicate", 4, "복제", "Duplicate", "⌘D", ""},
    {"finder.quicklook", 4, "훑어보기", "Quick Look", "Space", ""},
    {"finder.trash", 4, "휴지통으로 이동", "Move to Trash", "⌘⌫", ""},
    {"finder.move", 4, "복사한 파일 이동", "Move Copied Files", "⌥⌘V", ""},
    {"finder.goto", 4, "폴더로 이동", "Go to Folder", "⇧⌘G", ""},
    {"finder.icons", 5, "아이콘 보기", "View as Icons", "⌘1", ""},
    {"finder.list", 5, "목록 보기", "View as List", "⌘2", ""},
    {"finder.columns", 5, "계층 보기", "View as Columns", "⌘3", ""},
    {"finder.gallery", 5, "갤러리 보기", "View as Gallery", "⌘4", ""},
    {"finder.hidden", 5, "숨김 파일 표시·숨기기", "Show or Hide Hidden Files", "⇧⌘.", ""},
    {"finder.path", 5, "경로 막대 표시·숨기기", "Show or Hide Path Bar", "⌥⌘P", ""},
    {"finder.sidebar", 5, "사이드바 표시·숨기기", "Show or Hide Sidebar", "⌃⌘S", ""},
    {"spotlight", 6, "Spotlight 검색", "Search Spotlight", "⌘Space", "스포트라이트"},
    {"lock", 6, "화면 잠금", "Lock Screen", "⌃⌘Q", ""},
    {"emoji", 6, "이모티콘 및 기호", "Emoji and Symbols", "⌃⌘Space", "emoji 문자"},
    {"settings", 6, "현재 앱 설정", "Current App Settings", "⌘,", "환경설정 preferences"},
};

// Built once on first use (a function-local static), immutable afterwards.
const std::unordered_map<std::string_view, const BuiltInEntry*>& entriesById() {
    static const auto map = [] {
        // Keys and values refer into the constant table instead of copying it, so they stay valid
        // for as long as the map exists.
        std::unordered_map<std::string_view, const BuiltInEntry*> byId;
        for (const BuiltInEntry& entry : builtInEntries) {
            byId.emplace(entry.id, &entry);
        }
        return byId;
    }();
    return map;
}

// Returns null for an unknown id, such as that of a user's own shortcut, so callers test the
// pointer before reading from it.
const BuiltInEntry* findEntry(std::string_view id) {
    const auto& map = entriesById();
    auto found = map.find(id);
    return found == map.end() ? nullptr : found->second;
}

// Compares whole strings byte by byte, so case and spacing must match. A linear scan is enough for
// lists of seven names.
std::optional<std::size_t> indexIn(const std::vector<std::string>& names, std::string_view name) {
    for (std::size_t index = 0; index < names.size(); ++index) {
        if (names[index] == name) {
            return index;
        }
    }
    return std::nullopt;
}

} // namespace

const std::vector<Shortcut>& builtInShortcuts() {
    static const std::vector<Shortcut> shortcuts = [] {
        std::vector<Shortcut> list;
        list.reserve(std::size(builtInEntries));
        for (const BuiltInEntry& entry : builtInEntries) {
            // The values are given by position and have to follow the field order of Shortcut. The
            // English title is left out; it is looked up by id when a title is shown.
            list.push_back(Shortcut{std::string(entry.id), std::string(storedCategoryNames[entry.category]),
                                    std::string(entry.title), std::string(entry.keys),
                                    std::string(entry.aliases), std::nullopt});
        }
        return list;
    }();
    return shortcuts;
}

const std::vector<std::string>& builtInCategories() {
    static const std::vector<std::string> names(std::begin(storedCategoryNames),
                                                std::end(storedCategoryNames));
    return names;
}

const std::vector<std::string>& englishCategoryNames() {
    static const std::vector<std::string> names(std::begin(englishCategoryNameList),
                                                std::end(englishCategoryNameList));
    return names;
}

bool isBuiltInId(std::string_view id) {
    return findEntry(id) != nullptr;
}

// Names typed by a user go through storedCategory first, as the bulk parser does, since an English
// name fails here.
bool isBuiltInCategory(std::string_view name) {
    return builtInCategoryIndex(name).has_value();
}

std::optional<std::size_t> builtInCategoryIndex(std::string_view name) {
    return indexIn(builtInCategories(), name);
}

// Gives the English title whatever the interface language and whether or not the user renamed the
// record; displayTitleView weighs both.
std::optional<std::string> englishTitle(std::string_view id) {
    const BuiltInEntry* entry = findEntry(id);
    return entry ? std::optional<std::string>(entry->englishTitle) : std::nullopt;
}

std::optional<std::string> builtInTitle(std::string_view id) {
    const BuiltInEntry* entry = findEntry(id);
    return entry ? std::optional<std::string>(entry->title) : std::nullopt;
}

// The id alone is not enough, because a renamed built-in keeps its id. With id "copy" and title
// "복사" the English interface shows "Copy", but with any other title it shows that title. The
// result may point into shortcut.title, so do not call this on a temporary and keep the view.
std::string_view displayTitleView(const Shortcut& shortcut) {
    if (!isKorean()) {
        const BuiltInEntry* entry = findEntry(shortcut.id);
        if (entry != nullptr && entry->title == shortcut.title) {
            return entry->englishTitle;
        }
    }
    return shortcut.title;
}

std::string displayTitle(const Shortcut& shortcut) {
    return std::string(displayTitleView(shortcut));
}

// In the English interface "텍스트 편집" is found at index 2 and becomes englishCategoryNames()[2],
// "Text Editing". storedCategory makes the same trip backwards.
std::string displayCategory(std::string_view name) {
    if (!isKorean()) {
        if (auto index = builtInCategoryIndex(name)) {
            return englishCategoryNames()[*index];
        }
    }
    return std::string(name);
}

// These two English names are also spelled out in the bulk parser, which maps them back, and in
// the bulk writer, which quotes user groups that share them. Change them together, or exported
// text will not read back into the same group.
std::string displayCollection(std::string_view name) {
    if (!isKorean()) {
        if (name == builtInCollection) {
            return "Built-in";
        }
        if (name == customCollection) {
            return "Custom";
        }
    }
    return std::string(name);
}

// Leaves the interface language out of it, so text exported in English can be read in the Korean
// interface. A stored Korean name is not in the English list and passes through, so calling this
// twice does no harm.
std::string storedCategory(std::string_view name) {
    if (auto index = indexIn(englishCategoryNames(), name)) {
        return builtInCategories()[*index];
    }
    return std::string(name);
}

} // namespace marlume
