#pragma once

#include <thread>

namespace marlume {

// Loads fontconfig's configuration on a second thread while the application connects to the
// display: parsing the system's font configuration files is the largest single cost before the
// panel can be measured, and nothing else needs it until the first font is asked for.
class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

    // Waits until the configuration is loaded. Call before anything asks for a font, so Qt finds
    // it loaded instead of loading a second copy alongside.
    void finish();

private:
    std::thread thread_;
};

} // namespace marlume
