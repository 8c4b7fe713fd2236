#pragma once

#include "model/Shortcut.h"
#include "store/CatalogueIndex.h"
#include "store/ConfigurationDocument.h"
#include "store/ConfigurationPersistence.h"
#include "store/FilteredIndex.h"
#include "store/LoginStartup.h"
#include "store/SettingsStore.h"
#include "store/Subscription.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marlume {

struct BulkImportRow;
struct BulkImportPreview;

// The message of a failed save, in the interface language.
std::string saveErrorMessage();

// The one observable store of the user's configuration: the saved configuration, the staged one,
// the active profile, the query and the category filter. Every assignment of an observable field
// (saved, pending, editing, activeProfile, query, category, saveError, stagedStartAtLogin) first
// notifies every subscriber, also when the value does not change. Main thread only.
class ShortcutStore {
public:
    // Loads the configuration from settings, which must outlive the store, or from the document
    // preread from them.
    explicit ShortcutStore(SettingsStore& settings, std::optional<PrereadDocument> preread = std::nullopt);
    ShortcutStore(const ShortcutStore&) = delete;
    ShortcutStore& operator=(const ShortcutStore&) = delete;

    // Observable state.
    const ShortcutConfiguration& saved() const { return saved_; }
    const std::optional<ShortcutConfiguration>& pending() const { return pending_; }
    bool editing() const { return editing_; }
    int activeProfile() const { return activeProfile_; }
    const std::string& query() const { return query_; }
    const std::optional<std::string>& category() const { return category_; }
    const std::optional<std::string>& saveError() const { return saveError_; }
    // A change of Start at login that Save applies; absent when the toggle shows what the desktop
    // has.
    const std::optional<bool>& stagedStartAtLogin() const { return stagedStartAtLogin_; }
    // Not observable: change only together with an observable field.
    bool resetPending() const { return resetPending_; }
    bool configurationIsDirty() const { return configurationIsDirty_; }

    // willChange runs before each assignment of an observable field.
    Subscription subscribe(std::function<void()> willChange);

    // Reading. Caches are filled lazily here; reading never notifies.
    const ShortcutConfiguration& currentConfiguration() const { return pending_ ? *pending_ : saved_; }
    AppPreferences currentPreferences() const;
    std::shared_ptr<const CatalogueIndex> catalogue() const;
    std::vector<std::string> categoriesInCollection(const std::string& collection) const;
    const FilteredIndex& filtered() const;
    // The groups the list shows, as indices into filtered().groups.
    std::vector<std::size_t> displayedGroupIndices() const;
    std::vector<std::string> displayedGroups() const;
    // How many rows each displayed group lists, in the order of displayedGroups.
    std::vector<std::size_t> displayedRowCounts() const;
    // The ids the active profile shows outside edit mode (none for a profile that is missing).
    const std::set<std::string>& visibleIds() const;
    // Per position of catalogue(): whether the active profile shows that shortcut.
    const std::vector<std::uint8_t>& visibleFlags() const;
    // Whether the tray item is shown: the preference, on while it was never set.
    bool showsMenuBarIcon() const;
    std::vector<Shortcut> shortcutsInGroup(const std::string& key) const;
    std::string profileName(int index) const;
    std::string editableProfileName() const;
    bool isGroupVisible(const std::string& key) const;
    bool hasUnsavedChanges() const {
        return resetPending_ || configurationIsDirty_ || stagedStartAtLogin_.has_value();
    }
    // What the Start at login toggle shows: the staged value, else the desktop's.
    bool startsAtLogin() const;

    // Plain assignments and their cache effects.
    void selectProfile(int index);
    void setQuery(std::string_view text);
    void setEditing(bool editing);
    void setCategory(std::optional<std::string> key);
    void setSaveError(std::optional<std::string> message);
    void setPending(std::optional<ShortcutConfiguration> configuration);
    void setSaved(ShortcutConfiguration configuration);

    // Staging: every change of the configuration goes through updatePending, which enters edit
    // mode first when needed.
    void beginEditing();
    void updatePending(const std::function<void(ShortcutConfiguration&)>& change);

    // Profiles and visibility of the active profile.
    void renameActiveProfile(std::string_view text);
    void setShortcutVisible(const std::string& id, bool visible);
    void setGroupVisible(const std::string& key, bool visible);
    void showAllShortcuts();
    void hideAllShortcuts();

    // Save, revert, reset. save is false, with saveError set and everything staged kept, when the
    // configuration cannot be encoded or written; when only Start at login cannot be changed, the
    // configuration is saved and that change alone stays staged, with saveError set.
    bool save();
    void revertChanges();
    void leaveEditing();
    void resetAll();

    // Editing of shortcuts, app groups, categories and preferences (staged).
    std::optional<std::string> commitShortcut(std::optional<std::string> originalID, std::string_view title,
                                              std::string_view keys, std::string_view category,
                                              std::string_view collection);
    void deleteCustomShortcut(const std::string& id);
    bool renameCollection(const std::string& oldName, std::string_view newName);
    void deleteCollection(const std::string& name);
    void deleteCategory(const std::string& groupKey);
    bool applyBulkImport(const BulkImportPreview& preview);
    std::vector<BulkImportRow> exportCustomShortcuts() const;
    void updatePreferences(const AppPreferences& preferences);

    // Start at login. Without a login startup (none attached) there is nothing to stage.
    // `startup` must outlive the store, or be detached with nullptr first.
    void setLoginStartup(LoginStartup* startup) { loginStartup_ = startup; }
    // Stages on or off (entering edit mode); staging what the desktop already has stages nothing.
    void stageStartAtLogin(bool on);

private:
    void willChange();
    void assignActiveProfile(int index);
    void runChangeDetection(const ShortcutConfiguration& old);
    // After a save of the staged configuration unchanged: setSaved(*pending) without the compares.
    void savePendingAsItStands();
    void setActiveVisibleSet(std::set<std::string> visible);
    void leaveToBrowsing();
    bool applyStagedStartAtLogin();

    SettingsStore& defaults_;
    bool resetPending_ = false;
    ShortcutConfiguration saved_;
    std::optional<ShortcutConfiguration> pending_;
    bool editing_ = false;
    bool configurationIsDirty_ = false;
    mutable std::shared_ptr<const CatalogueIndex> cachedCatalogue_;
    mutable std::optional<FilteredIndex> filteredIndex_;
    // visibleFlags() and the catalogue they were made for.
    mutable std::vector<std::uint8_t> visibleFlags_;
    mutable std::shared_ptr<const CatalogueIndex> flaggedCatalogue_;
    int activeProfile_ = 0;
    std::string query_;
    std::optional<std::string> category_;
    std::optional<std::string> saveError_;
    LoginStartup* loginStartup_ = nullptr;
    std::optional<bool> stagedStartAtLogin_;
    // The bytes last read or written under the document key, when readable; spares a save the
    // check of a document it wrote itself.
    std::string storedDocument_;
    std::shared_ptr<SubscriberList> subscribers_ = std::make_shared<SubscriberList>();
};

} // namespace marlume
