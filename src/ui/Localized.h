#pragma once

#include "model/Language.h"

#include <QString>

#include <string_view>

namespace marlume {

// The text of the interface language, from UTF-8 literals.
inline QString localizedText(const char* english, const char* korean) {
    return QString::fromUtf8(localized(english, korean));
}

inline QString qtText(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace marlume
