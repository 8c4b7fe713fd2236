#pragma once

#include <optional>
#include <string>

namespace marlume {

// Whether the desktop starts the app when the user logs in. The desktop keeps this outside the
// configuration document, so what it says now is the saved value; the store only stages a change
// to it and applies that change on Save.
class LoginStartup {
public:
    virtual ~LoginStartup() = default;

    virtual bool isOn() const = 0;
    // Turns it on or off; the reason, for the user, when that fails.
    virtual std::optional<std::string> turn(bool on) = 0;
};

} // namespace marlume
