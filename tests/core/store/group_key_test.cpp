#include "support/GroupSeparator.h"
#include "support/LanguageScope.h"

#include "model/Language.h"
#include "store/CatalogueIndex.h"

#include <gtest/gtest.h>

namespace marlume {
namespace {

using test::sep;

struct GroupKeyCase {
    std::string collection;
    std::string category;
    std::string key;
    // What the key splits back into.
    std::string keyCollection;
    std::string keyCategory;
};

class GroupKeyTest : public ::testing::TestWithParam<GroupKeyCase> {};

TEST_P(GroupKeyTest, FormsAndSplitsKeys) {
    const auto& c = GetParam();
    EXPECT_EQ(groupKey(c.collection, c.category), c.key);
    EXPECT_EQ(groupCollection(c.key), c.keyCollection);
    EXPECT_EQ(groupCategory(c.key), c.keyCategory);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, GroupKeyTest,
    ::testing::Values(
        // Built-in group: the plain category.
        GroupKeyCase{"기본", "화면 캡처", "화면 캡처", "기본", "화면 캡처"},
        // Default custom group with its own category: plain too.
        GroupKeyCase{"커스텀", "Tools", "Tools", "커스텀", "Tools"},
        // Default custom group with a built-in category name: three parts, so it is not merged
        // into the built-in group.
        GroupKeyCase{"커스텀", "화면 캡처", sep + "커스텀" + sep + "화면 캡처", "커스텀", "화면 캡처"},
        GroupKeyCase{"Photo", "Tools", sep + "Photo" + sep + "Tools", "Photo", "Tools"},
        GroupKeyCase{"Photo", "화면 캡처", sep + "Photo" + sep + "화면 캡처", "Photo", "화면 캡처"},
        // A separator inside a custom category: more than three parts, read as the whole key.
        GroupKeyCase{"커스텀", "a" + sep + "b", sep + "커스텀" + sep + "a" + sep + "b", "커스텀",
                     sep + "커스텀" + sep + "a" + sep + "b"}));

TEST(GroupDisplayNameTest, TranslatesOnlyBuiltInGroups) {
    {
        const test::LanguageScope english(false);
        EXPECT_EQ(groupDisplayName("화면 캡처"), "Screenshots");
        EXPECT_EQ(groupDisplayName(groupKey("Photo", "화면 캡처")), "화면 캡처");
        EXPECT_EQ(groupDisplayName("Tools"), "Tools");
    }
    const test::LanguageScope korean(true);
    EXPECT_EQ(groupDisplayName("화면 캡처"), "화면 캡처");
}

} // namespace
} // namespace marlume
