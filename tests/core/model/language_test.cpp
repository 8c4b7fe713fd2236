/*
 * Checks how a ranked list of language tags decides between Korean and English, and how the
 * interface language picks one of two texts.
 */
#include "model/Language.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace marlume {
namespace {

struct LanguageCase {
    std::vector<std::string> tags;
    bool korean;
};

TEST(LanguageTest, KoreanOnlyWhenItRanksAboveEnglish) {
    const std::vector<LanguageCase> cases = {
        {{"ko-KR", "en-US"}, true},
        {{"en-US", "ko-KR"}, false},
        {{}, false},
        {{"ko"}, true},
        {{"en"}, false},
        {{"fr-FR", "de"}, false},
        {{"fr-FR", "ko_KR", "en"}, true},
        {{"ja", "en_GB", "ko"}, false},
        {{"KO-kr"}, true},
        {{"EN_us", "ko"}, false},
        {{"ko_KR.UTF-8"}, true},
        {{"kok", "en"}, false}, // Konkani is not Korean
        {{"", "ko"}, true},
    };
    // The first tag that is Korean or English decides and others are skipped: "fr-FR", "ko_KR",
    // "en" gives true. Without either the answer is false.
    for (const auto& [tags, korean] : cases) {
        std::string joined;
        for (const auto& tag : tags) {
            joined += tag + ",";
        }
        EXPECT_EQ(prefersKorean(tags), korean) << joined;
    }
}

// The flag outlives the calls that set it, so this test ends on false for whatever runs next in
// the process.
TEST(LanguageTest, FlagAndLocalizedFollowTheSetLanguage) {
    setInterfaceLanguage(true);
    EXPECT_TRUE(isKorean());
    EXPECT_STREQ(localized("Save", "저장"), "저장");
    setInterfaceLanguage(false);
    EXPECT_FALSE(isKorean());
    EXPECT_STREQ(localized("Save", "저장"), "Save");
}

} // namespace
} // namespace marlume
