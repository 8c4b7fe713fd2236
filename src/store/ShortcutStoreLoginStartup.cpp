// Start at login: staged in the store, applied by the desktop on Save.
#include "model/Language.h"
#include "store/ShortcutStore.h"

namespace marlume {

bool ShortcutStore::startsAtLogin() const {
    if (stagedStartAtLogin_) {
        return *stagedStartAtLogin_;
    }
    return loginStartup_ != nullptr && loginStartup_->isOn();
}

void ShortcutStore::stageStartAtLogin(bool on) {
    if (loginStartup_ == nullptr) {
        return;
    }
    if (!editing_) {
        beginEditing();
    }
    willChange();
    // Turning the toggle back to what the desktop has leaves nothing to save.
    stagedStartAtLogin_ = on == loginStartup_->isOn() ? std::nullopt : std::optional<bool>(on);
    setSaveError(std::nullopt);
}

bool ShortcutStore::applyStagedStartAtLogin() {
    if (!stagedStartAtLogin_ || loginStartup_ == nullptr) {
        return true;
    }
    if (const std::optional<std::string> reason = loginStartup_->turn(*stagedStartAtLogin_)) {
        // The change stays staged, so the user can try again or revert it.
        setSaveError(std::string(localized("Couldn\u2019t change Start at login: ",
                                           "로그인할 때 시작을 바꾸지 못했어요: ")) +
                     *reason);
        return false;
    }
    willChange();
    stagedStartAtLogin_.reset();
    return true;
}

} // namespace marlume
