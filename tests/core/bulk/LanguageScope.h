#pragma once

#include "model/Language.h"

namespace marlume::testing {

// Switches the interface language for one test and back to English afterwards.
class LanguageScope {
public:
    explicit LanguageScope(bool korean) { setInterfaceLanguage(korean); }
    ~LanguageScope() { setInterfaceLanguage(false); }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;
};

} // namespace marlume::testing
