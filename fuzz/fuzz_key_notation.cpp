// Feeds arbitrary bytes to both paths of the key notation: wherever the one-pass plain path
// answers, it must give exactly what the ICU path gives.
#include "model/KeyNotationPaths.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace marlume;

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto fast = detail::normalizePlainText(text)) {
        bool plain = false;
        check(*fast == detail::normalizeAnyText(text, plain));
        check(plain);
    }
    if (auto fast = detail::replaceModifierWordsInPlainText(text)) {
        check(*fast == detail::replaceModifierWordsInAnyText(text));
    }
    return 0;
}
