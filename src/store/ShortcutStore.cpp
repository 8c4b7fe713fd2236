/*
 * Keeps the saved configuration, an optional staged one, and the view state of profile, query,
 * category and edit mode. Three caches are built on demand, each from the one before: the
 * catalogue, the visibility flags and the filtered index. The setters notify subscribers first,
 * then change the state and drop just the caches that depend on it. Edits to the configuration go
 * through updatePending, which enters edit mode if needed and stages a changed copy.
 */
#include "store/ShortcutStore.h"

#include "model/Catalog.h"
#include "model/Text.h"
#include "store/ConfigurationPersistence.h"

#include <algorithm>
#include <utility>

namespace marlume {

ShortcutStore::ShortcutStore(SettingsStore& settings, std::optional<PrereadDocument> preread)
    : defaults_(settings) {
    LoadedConfiguration loaded = loadConfiguration(settings, std::move(preread));
    saved_ = std::move(loaded.saved);
    activeProfile_ = loaded.activeProfile;
    storedDocument_ = std::move(loaded.readableDocument);
}

Subscription ShortcutStore::subscribe(std::function<void()> willChange) {
    const std::uint64_t id = subscribers_->add(std::move(willChange));
    return Subscription(subscribers_, id);
}

// Must run before the state is assigned, so that subscribers called here still see the old values.
void ShortcutStore::willChange() {
    // A subscriber may drop the last reference to the list while it runs.
    const std::shared_ptr<SubscriberList> subscribers = subscribers_;
    subscribers->notify();
}

AppPreferences ShortcutStore::currentPreferences() const {
    // The qualification is needed: the member of the same name hides the free function.
    return marlume::currentPreferences(currentConfiguration());
}

std::shared_ptr<const CatalogueIndex> ShortcutStore::catalogue() const {
    if (!cachedCatalogue_) {
        // Dropping the cache later does not affect callers that still hold this pointer; they keep
        // the old catalogue.
        cachedCatalogue_ = std::make_shared<const CatalogueIndex>(currentConfiguration());
    }
    return cachedCatalogue_;
}

std::vector<std::string> ShortcutStore::categoriesInCollection(const std::string& collection) const {
    if (collection == builtInCollection) {
        return builtInCategories();
    }
    // Keeps the map alive while found points into it; the caller gets a copy of the list.
    const auto index = catalogue();
    const auto found = index->categoriesByCollection.find(collection);
    return found != index->categoriesByCollection.end() ? found->second : std::vector<std::string>{};
}

// The reference holds only until a change of state drops the index, so it should not be kept
// across a setter.
const FilteredIndex& ShortcutStore::filtered() const {
    if (!filteredIndex_) {
        const std::vector<std::uint8_t>& visible = visibleFlags();
        filteredIndex_ = buildFilteredIndex(catalogue(), visible, editing_, query_);
    }
    return *filteredIndex_;
}

std::vector<std::size_t> ShortcutStore::displayedGroupIndices() const {
    const std::vector<std::string>& groups = filtered().groups;
    std::vector<std::size_t> indices;
    indices.reserve(groups.size());
    for (std::size_t group = 0; group < groups.size(); ++group) {
        // The category narrows the groups only in edit mode. With groups A, B and C and category B
        // the result is index 1; a category without matches gives an empty list.
        if (!editing_ || !category_ || groups[group] == *category_) {
            indices.push_back(group);
        }
    }
    return indices;
}

std::vector<std::string> ShortcutStore::displayedGroups() const {
    const FilteredIndex& index = filtered();
    std::vector<std::string> groups;
    for (const std::size_t group : displayedGroupIndices()) {
        groups.push_back(index.groups[group]);
    }
    return groups;
}

std::vector<std::size_t> ShortcutStore::displayedRowCounts() const {
    const FilteredIndex& index = filtered();
    std::vector<std::size_t> counts;
    // Goes through the same indices as displayedGroups, so the count at a place belongs to the
    // group at that place.
    for (const std::size_t group : displayedGroupIndices()) {
        counts.push_back(index.rowsOf(group).size());
    }
    return counts;
}

const std::set<std::string>& ShortcutStore::visibleIds() const {
    static const std::set<std::string> nothingVisible;
    const auto& profiles = currentConfiguration().profiles;
    // A negative profile becomes a huge unsigned number, so the one comparison below covers both
    // ends of the range.
    const auto profile = static_cast<std::size_t>(activeProfile_);
    return profile < profiles.size() ? profiles[profile] : nothingVisible;
}

const std::vector<std::uint8_t>& ShortcutStore::visibleFlags() const {
    std::shared_ptr<const CatalogueIndex> index = catalogue();
    // The flags belong to one catalogue and one profile. A new catalogue shows by its pointer; a
    // change of the visible ids does not, so those changes must reset flaggedCatalogue_. Holding
    // the old catalogue also keeps its address from being reused for a new one.
    if (index != flaggedCatalogue_) {
        visibleFlags_ = visibilityFlags(*index, visibleIds());
        flaggedCatalogue_ = std::move(index);
    }
    return visibleFlags_;
}

bool ShortcutStore::showsMenuBarIcon() const {
    return currentPreferences().showMenuBarIcon.value_or(true);
}

std::vector<Shortcut> ShortcutStore::shortcutsInGroup(const std::string& key) const {
    const FilteredIndex& index = filtered();
    std::vector<Shortcut> shortcuts;
    for (const std::uint32_t position : index.rowsIn(key)) {
        // Copies the shortcuts, so the result outlives the index.
        shortcuts.push_back(index.item(position));
    }
    return shortcuts;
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
    // The catalogue stays, as it does not depend on the profile; only the flags and the list built
    // from them do.
    filteredIndex_.reset();
    flaggedCatalogue_.reset();
    // Written at once: the choice of profile is never staged. A failed write only means the
    // next start opens another profile.
    defaults_.setInteger(activeProfileKey, activeProfile_);
    setQuery("");
    setCategory(std::nullopt);
}

void ShortcutStore::setQuery(std::string_view text) {
    willChange();
    // Normalised so that different encodings of the same text compare equal: a Korean syllable
    // sent as separate letters and the same syllable as one character give one query, and the
    // index is kept.
    std::string query = toNFC(text);
    if (query != query_) {
        filteredIndex_.reset();
    }
    query_ = std::move(query);
}

void ShortcutStore::setEditing(bool editing) {
    willChange();
    // Edit mode decides whether the visibility flags count, so only a real switch drops the index.
    if (editing != editing_) {
        filteredIndex_.reset();
    }
    editing_ = editing;
}

// No cache is dropped: the filtered index covers all groups, and displayedGroupIndices applies the
// category when it is read.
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
    // The old configuration is the one that was current before the exchange: the earlier staged
    // one, or the saved one when nothing was staged.
    runChangeDetection(previous ? *previous : saved_);
}

void ShortcutStore::setSaved(ShortcutConfiguration configuration) {
    willChange();
    const ShortcutConfiguration previous = std::exchange(saved_, std::move(configuration));
    // With a staged configuration the current one is compared with itself, so the caches stay and
    // only the dirty flag is worked out again.
    runChangeDetection(pending_ ? *pending_ : previous);
}

// Needs a staged configuration, which remains in place afterwards, equal to the saved one.
void ShortcutStore::savePendingAsItStands() {
    willChange();
    // The staged configuration itself does not change, so neither do the caches built from it.
    saved_ = *pending_;
    configurationIsDirty_ = false;
}

void ShortcutStore::runChangeDetection(const ShortcutConfiguration& old) {
    const ShortcutConfiguration& current = currentConfiguration();
    // The catalogue is rebuilt only when the customizations or collection names differ. A change
    // of profiles alone drops the flags and the index, and a change elsewhere in the configuration
    // drops no cache.
    if (current.customizations == old.customizations && current.collectionNames == old.collectionNames) {
        if (current.profiles != old.profiles) {
            filteredIndex_.reset();
            flaggedCatalogue_.reset();
        }
    } else {
        cachedCatalogue_.reset();
        filteredIndex_.reset();
        flaggedCatalogue_.reset();
    }
    // Found by comparison, so staging a change and then staging its reverse leaves the
    // configuration not dirty.
    configurationIsDirty_ = pending_ && *pending_ != saved_;
}

void ShortcutStore::beginEditing() {
    // A configuration already staged is kept, so entering edit mode again loses no unsaved change.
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
        // Has to come before the change, because it stages the saved configuration and clears the
        // query and category.
        beginEditing();
    }
    // The change works on a copy, so the current configuration is still there to compare with
    // below.
    ShortcutConfiguration changed = currentConfiguration();
    change(changed);
    if (changed.customizations == currentConfiguration().customizations) {
        setPending(std::move(changed));
    } else {
        // The names are derived from the customizations, so they are worked out again before
        // staging and replace whatever the change put there.
        changed.collectionNames = customCollectionNames(changed.customizations);
        setPending(std::move(changed));
        if (category_) {
            // Read after setPending, which dropped the old catalogue, so this is the list with the
            // change in it. If the change removed the last shortcut of the chosen category,
            // keeping the filter would leave no group to show.
            const auto& categories = catalogue()->categories;
            if (std::find(categories.begin(), categories.end(), *category_) == categories.end()) {
                setCategory(std::nullopt);
            }
        }
    }
    setSaveError(std::nullopt);
}

} // namespace marlume
