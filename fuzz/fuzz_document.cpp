// Feeds arbitrary bytes to the configuration document reader. Reading must never fail hard, and a
// configuration read from any bytes must survive normalizing, writing and reading back unchanged.
#include "store/ShortcutStore.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace marlume;
    const auto decoded = decodeDocument(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!decoded) {
        return 0;
    }
    const ShortcutConfiguration normalized = normalizedConfiguration(*decoded);
    check(normalizedConfiguration(normalized) == normalized);
    const auto encoded = encodeDocument(normalized);
    if (!encoded) {
        return 0;
    }
    const auto reread = decodeDocument(*encoded);
    check(reread.has_value());
    check(normalizedConfiguration(*reread) == normalized);
    return 0;
}
