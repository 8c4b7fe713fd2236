#pragma once

#include "model/Language.h"

namespace marlume::test {

// Switches the interface language for one scope and restores the one before it, so a failing
// check cannot leave the next test in the wrong language.
class LanguageScope {
public:
    explicit LanguageScope(bool korean)
        : previous_(isKorean()) {
        setInterfaceLanguage(korean);
    }
    ~LanguageScope() { setInterfaceLanguage(previous_); }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;

private:
    bool previous_;
};

} // namespace marlume::test
