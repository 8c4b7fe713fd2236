/*
 * Holds the interface language as one atomic flag and, separately, decides from a ranked list of
 * tags whether Korean is preferred.
 */
#include "model/Language.h"

#include <atomic>
#include <string_view>

namespace marlume {

namespace {

// Relaxed access is enough because the flag publishes no other data.
std::atomic<bool> koreanInterface{false};

// The primary language subtag of a BCP-47 or POSIX-style tag, lower-cased.
std::string primarySubtag(std::string_view tag) {
    std::string primary;
    for (char c : tag) {
        // Cuts at the first separator: "ko_KR.UTF-8" gives "ko".
        if (c == '-' || c == '_' || c == '.' || c == '@') {
            break;
        }
        primary.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    return primary;
}

} // namespace

bool isKorean() {
    return koreanInterface.load(std::memory_order_relaxed);
}

void setInterfaceLanguage(bool korean) {
    koreanInterface.store(korean, std::memory_order_relaxed);
}

bool prefersKorean(const std::vector<std::string>& uiLanguages) {
    for (const std::string& tag : uiLanguages) {
        // Other languages are skipped, so "fr", "ko-KR", "en" gives true.
        std::string primary = primarySubtag(tag);
        if (primary == "ko") {
            return true;
        }
        if (primary == "en") {
            return false;
        }
    }
    return false;
}

} // namespace marlume
