/*
 * Exports lists of rows with exportBulkText and compares the complete text, once in English and
 * once in Korean. Each case holds both expected texts because predefined groups and categories are
 * written in the interface language, while user names stay as they are. The language is global
 * state, so the LanguageScope has to stay alive while the cases of its pass run.
 */
#include "bulk/BulkText.h"
#include "support/LanguageScope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace marlume {
namespace {

using test::LanguageScope;

struct ExportCase {
    const char* name;
    std::vector<BulkImportRow> rows;
    std::string english;
    std::string korean;
};

TEST(BulkWriter, WritesGroupsCategoriesAndQuotedFields) {
    // Groups and categories sort by their stored names in byte order, so "Zeta" precedes "alpha"
    // and "B" precedes "a"; the alpha rows 2, 4, 5 come out as 4, 2, 5. A category is translated
    // only under 기본: below 커스텀, 텍스트 편집 stays Korean. A user group called Custom is written in
    // quotes, which keeps it apart from the predefined heading.
    const std::vector<ExportCase> cases = {
        {"no rows", {}, "", ""},
        {"one row",
         {{"Photoshop", "Tools", "Move tool", "v"}},
         "# Photoshop\n## Tools\n\"Move tool\", \"v\"",
         "# Photoshop\n## Tools\n\"Move tool\", \"v\""},
        {"app groups and categories in text order, rows in input order",
         {{"사진", "b", "1", "k"},
          {"alpha", "a", "2", "k"},
          {"Zeta", "a", "3", "k"},
          {"alpha", "B", "4", "k"},
          {"alpha", "a", "5", "k"}},
         "# Zeta\n## a\n\"3\", \"k\"\n# alpha\n## B\n\"4\", \"k\"\n## a\n\"2\", \"k\"\n\"5\", \"k\"\n# "
         "사진\n## b\n\"1\", \"k\"",
         "# Zeta\n## a\n\"3\", \"k\"\n# alpha\n## B\n\"4\", \"k\"\n## a\n\"2\", \"k\"\n\"5\", \"k\"\n# "
         "사진\n## b\n\"1\", \"k\""},
        {"predefined groups",
         {{"기본", "텍스트 편집", "Undo", "⌘z"}, {"커스텀", "텍스트 편집", "Mine", "m"}},
         "# Built-in\n## Text Editing\n\"Undo\", \"⌘z\"\n# Custom\n## 텍스트 편집\n\"Mine\", \"m\"",
         "# 기본\n## 텍스트 편집\n\"Undo\", \"⌘z\"\n# 커스텀\n## 텍스트 편집\n\"Mine\", \"m\""},
        {"user groups named like display names or starting with a quote",
         {{"Custom", "c", "t", "k"}, {"Built-in", "c", "t", "k"}, {"\"Q", "c", "t", "k"}},
         "# \"\"\"Q\"\n## c\n\"t\", \"k\"\n# \"Built-in\"\n## c\n\"t\", \"k\"\n# \"Custom\"\n## c\n\"t\", "
         "\"k\"",
         "# \"\"\"Q\"\n## c\n\"t\", \"k\"\n# \"Built-in\"\n## c\n\"t\", \"k\"\n# \"Custom\"\n## c\n\"t\", "
         "\"k\""},
        {"quotes inside names and keys",
         {{"W", "C", "\"Go\" home", "⌘\""}},
         "# W\n## C\n\"\"\"Go\"\" home\", \"⌘\"\"\"",
         "# W\n## C\n\"\"\"Go\"\" home\", \"⌘\"\"\""},
    };
    for (const bool korean : {false, true}) {
        const LanguageScope language(korean);
        for (const auto& c : cases) {
            EXPECT_EQ(exportBulkText(c.rows), korean ? c.korean : c.english) << c.name;
        }
    }
}

} // namespace
} // namespace marlume
