#include "store/ShortcutStore.h"

#include "model/Catalog.h"
#include "model/Text.h"
#include "store/ConfigurationPersistence.h"

#include <algorithm>
#include <utility>

namespace marlume {

ShortcutStore::ShortcutStore(SettingsStore& settings)
    : defaults_(settings) {
    LoadedConfiguration loaded = loadConfiguration(settings);
    saved_ = std::move(loaded.saved);
    activeProfile_ = loaded.activeProfile;
    storedDocument_ = std::move(loaded.readableDocument);
}

Subscription ShortcutStore::subscribe(std::function<void()> willChange) {
    const std::uint64_t id = subscribers_->add(std::move(willChange));
    return Subscription(subscribers_, id);
}

void ShortcutStore::willChange() {
    // A subscriber may drop the last reference to the list while it runs.
    const std::shared_ptr<SubscriberList> subscribers = subscribers_;
    subscribers->notify();
}

AppPreferences ShortcutStore::currentPreferences() const {
    return marlume::currentPreferences(currentConfiguration());
}

std::shared_ptr<const CatalogueIndex> ShortcutStore::catalogue() const {
    if (!cachedCatalogue_) {
        cachedCatalogue_ = std::make_shared<const CatalogueIndex>(currentConfiguration());
    }
    return cachedCatalogue_;
}

std::vector<std::string> ShortcutStore::categoriesInCollection(const std::string& collection) const {
    if (collection == builtInCollection) {
        return builtInCategories();
    }
    const auto index = catalogue();
    const auto found = index->categoriesByCollection.find(collection);
    return found != index->categoriesByCollection.end() ? found->second : std::vector<std::string>{};
}

const FilteredIndex& ShortcutStore::filtered() const {
    if (!filteredIndex_) {
        filteredIndex_ = buildFilteredIndex(*catalogue(), visibleIds(), editing_, query_);
    }
    return *filteredIndex_;
}

std::vector<std::string> ShortcutStore::displayedGroups() const {
    std::vector<std::string> groups = filtered().groups;
    if (editing_ && category_) {
        std::erase_if(groups, [this](const std::string& key) { return key != *category_; });
    }
    return groups;
}

std::vector<std::size_t> ShortcutStore::displayedRowCounts() const {
    const auto& rows = filtered().rows;
    std::vector<std::size_t> counts;
    for (const std::string& key : displayedGroups()) {
        const auto found = rows.find(key);
        counts.push_back(found != rows.end() ? found->second.size() : 0);
    }
    return counts;
}

const std::set<std::string>& ShortcutStore::visibleIds() const {
    static const std::set<std::string> nothingVisible;
    const auto& profiles = currentConfiguration().profiles;
    const auto profile = static_cast<std::size_t>(activeProfile_);
    return profile < profiles.size() ? profiles[profile] : nothingVisible;
}

bool ShortcutStore::showsMenuBarIcon() const {
    return currentPreferences().showMenuBarIcon.value_or(true);
}

std::vector<Shortcut> ShortcutStore::shortcutsInGroup(const std::string& key) const {
    const auto& rows = filtered().rows;
    const auto found = rows.find(key);
    return found != rows.end() ? found->second : std::vector<Shortcut>{};
}

void ShortcutStore::selectProfile(int index) {
    assignActiveProfile(index);
}

void ShortcutStore::assignActiveProfile(int index) {
    willChange();
    // An index out of range keeps the previous profile, with the same effects.
    if (index >= 0 && index < static_cast<int>(profileCount)) {
        activeProfile_ = index;
    }
    filteredIndex_.reset();
    // Written at once: the choice of profile is never staged. A failed write only means the
    // next start opens another profile.
    defaults_.setInteger(activeProfileKey, activeProfile_);
    setQuery("");
    setCategory(std::nullopt);
}

void ShortcutStore::setQuery(std::string_view text) {
    willChange();
    std::string query = toNFC(text);
    if (query != query_) {
        filteredIndex_.reset();
    }
    query_ = std::move(query);
}

void ShortcutStore::setEditing(bool editing) {
    willChange();
    if (editing != editing_) {
        filteredIndex_.reset();
    }
    editing_ = editing;
}

void ShortcutStore::setCategory(std::optional<std::string> key) {
    willChange();
    if (key) {
        *key = toNFC(*key);
    }
    category_ = std::move(key);
}

void ShortcutStore::setSaveError(std::optional<std::string> message) {
    willChange();
    saveError_ = std::move(message);
}

void ShortcutStore::setPending(std::optional<ShortcutConfiguration> configuration) {
    willChange();
    const std::optional<ShortcutConfiguration> previous = std::exchange(pending_, std::move(configuration));
    runChangeDetection(previous ? *previous : saved_);
}

void ShortcutStore::setSaved(ShortcutConfiguration configuration) {
    willChange();
    const ShortcutConfiguration previous = std::exchange(saved_, std::move(configuration));
    runChangeDetection(pending_ ? *pending_ : previous);
}

void ShortcutStore::savePendingAsItStands() {
    willChange();
    // The staged configuration itself does not change, so neither do the caches built from it.
    saved_ = *pending_;
    configurationIsDirty_ = false;
}

void ShortcutStore::runChangeDetection(const ShortcutConfiguration& old) {
    const ShortcutConfiguration& current = currentConfiguration();
    if (current.customizations == old.customizations && current.collectionNames == old.collectionNames) {
        if (current.profiles != old.profiles) {
            filteredIndex_.reset();
        }
    } else {
        cachedCatalogue_.reset();
        filteredIndex_.reset();
    }
    configurationIsDirty_ = pending_ && *pending_ != saved_;
}

void ShortcutStore::beginEditing() {
    if (!pending_) {
        setPending(saved_);
    }
    setEditing(true);
    setQuery("");
    setCategory(std::nullopt);
    setSaveError(std::nullopt);
}

void ShortcutStore::updatePending(const std::function<void(ShortcutConfiguration&)>& change) {
    if (!editing_) {
        beginEditing();
    }
    ShortcutConfiguration changed = currentConfiguration();
    change(changed);
    if (changed.customizations == currentConfiguration().customizations) {
        setPending(std::move(changed));
    } else {
        changed.collectionNames = customCollectionNames(changed.customizations);
        setPending(std::move(changed));
        if (category_) {
            const auto& categories = catalogue()->categories;
            if (std::find(categories.begin(), categories.end(), *category_) == categories.end()) {
                setCategory(std::nullopt);
            }
        }
    }
    setSaveError(std::nullopt);
}

} // namespace marlume
