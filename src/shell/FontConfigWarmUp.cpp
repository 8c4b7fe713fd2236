#include "shell/FontConfigWarmUp.h"

#include "shell/ShellLog.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace marlume {

FontConfigWarmUp::FontConfigWarmUp() {
    try {
        thread_ = std::thread([] { FcInit(); });
    } catch (const std::system_error& error) {
        // Qt loads the configuration itself when the first font is asked for.
        qCInfo(lcShell) << "loading the font configuration at first use:" << error.what();
    }
}

FontConfigWarmUp::~FontConfigWarmUp() {
    finish();
}

void FontConfigWarmUp::finish() {
    if (thread_.joinable())
        thread_.join();
}

} // namespace marlume
