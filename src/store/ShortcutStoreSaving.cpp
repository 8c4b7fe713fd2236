// Save, revert, leaving edit mode and Reset All Settings.
#include "model/Language.h"
#include "model/Text.h"
#include "store/ConfigurationPersistence.h"
#include "store/ShortcutStore.h"

namespace marlume {

std::string saveErrorMessage() {
    return localized("Couldn\u2019t save your changes. Please try again.",
                     "저장하지 못했어요. 다시 시도해 주세요.");
}

bool ShortcutStore::save() {
    if (!pending_) {
        return true;
    }
    // The staged configuration is usually canonical already (only text typed since the last save
    // may not be): then it is encoded as it stands, without a copy.
    std::optional<ShortcutConfiguration> normalized;
    if (!isNormalizedConfiguration(*pending_)) {
        ShortcutConfiguration configuration = *pending_;
        if (configuration.profileNames) {
            std::vector<std::string> names(profileCount);
            for (std::size_t i = 0; i < profileCount && i < configuration.profileNames->size(); ++i) {
                names[i] = trimText((*configuration.profileNames)[i]);
            }
            configuration.profileNames = std::move(names);
        }
        normalized = normalizedConfiguration(configuration);
    }

    // A configuration that cannot be encoded or written stays staged, so the user can retry.
    auto bytes = encodeDocument(normalized ? *normalized : *pending_);
    if (!bytes || !writeSavedDocument(defaults_, *bytes, storedDocument_)) {
        setSaveError(saveErrorMessage());
        return false;
    }
    storedDocument_ = std::move(*bytes);
    if (normalized) {
        setSaved(*normalized);
        setPending(std::move(*normalized));
    } else {
        savePendingAsItStands();
    }
    setEditing(true);
    setSaveError(std::nullopt);
    if (resetPending_) {
        assignActiveProfile(0);
        resetPending_ = false;
    }
    return applyStagedStartAtLogin();
}

void ShortcutStore::leaveToBrowsing() {
    resetPending_ = false;
    willChange();
    stagedStartAtLogin_.reset();
    setPending(std::nullopt);
    setEditing(false);
    setQuery("");
    setCategory(std::nullopt);
}

void ShortcutStore::revertChanges() {
    leaveToBrowsing();
    setSaveError(std::nullopt);
}

void ShortcutStore::leaveEditing() {
    if (!hasUnsavedChanges()) {
        leaveToBrowsing();
    }
}

void ShortcutStore::resetAll() {
    updatePending([](ShortcutConfiguration& configuration) { configuration = defaultConfiguration(); });
    resetPending_ = true;
    setQuery("");
    setCategory(std::nullopt);
}

} // namespace marlume
