/*
 * Indexes the existing shortcuts in two hash maps, one keyed by app group, category, title and
 * keys, the other without the keys, and then assigns rows in two passes over all rows. The exact
 * pass finishes before the loose one starts, so a row with changed keys cannot take a shortcut
 * that a later row matches fully. Both passes assign through one lambda, which keeps the result,
 * the used flags and the loose counts in step.
 */
#include "store/BulkImportMatching.h"

#include "model/KeyNotation.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace marlume {

namespace {

// Views into the rows and shortcuts being matched; the loose key leaves keys empty.
struct MatchKey {
    std::string_view collection;
    std::string_view category;
    std::string_view title;
    std::string_view keys;

    bool operator==(const MatchKey&) const = default;
};

struct MatchKeyHash {
    std::size_t operator()(const MatchKey& key) const noexcept {
        const std::hash<std::string_view> hash;
        std::size_t seed = 0;
        for (const std::string_view field : {key.collection, key.category, key.title, key.keys}) {
            // The shifted seed makes the order of the fields count, so swapping category and title
            // normally gives another hash.
            seed ^= hash(field) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
        }
        return seed;
    }
};

// Candidates with equal exact keys, in catalogue order; `next` skips those already taken.
struct ExactBucket {
    std::vector<std::size_t> positions;
    std::size_t next = 0;
};

struct LooseBucket {
    std::vector<std::size_t> positions;
    // Positions in this bucket not yet assigned to a row; it has to fall whenever one of them is
    // marked used.
    std::size_t unused = 0;
};

} // namespace

std::vector<std::optional<std::size_t>> matchBulkRows(const std::vector<BulkImportRow>& rows,
                                                      const std::vector<Shortcut>& existing) {
    // These strings own the text that the map keys view. Both lists are complete before the first
    // view is taken and must not change afterwards, or the keys would dangle.
    std::vector<std::string> collections;
    std::vector<std::string> keys;
    collections.reserve(existing.size());
    keys.reserve(existing.size());
    for (const Shortcut& shortcut : existing) {
        collections.push_back(effectiveCollection(shortcut));
        keys.push_back(replaceModifierWords(shortcut.keys));
    }

    std::unordered_map<MatchKey, ExactBucket, MatchKeyHash> exact;
    std::unordered_map<MatchKey, LooseBucket, MatchKeyHash> loose;
    exact.reserve(existing.size());
    loose.reserve(existing.size());
    // Elements of an unordered_map keep their address, so each shortcut can point at its bucket.
    std::vector<LooseBucket*> looseBucketOf(existing.size());
    for (std::size_t i = 0; i < existing.size(); ++i) {
        exact[{collections[i], existing[i].category, existing[i].title, keys[i]}].positions.push_back(i);
        LooseBucket& bucket = loose[{collections[i], existing[i].category, existing[i].title, {}}];
        bucket.positions.push_back(i);
        ++bucket.unused;
        looseBucketOf[i] = &bucket;
    }

    std::vector<bool> used(existing.size(), false);
    std::vector<std::optional<std::size_t>> assignment(rows.size());
    auto take = [&](std::size_t row, std::size_t position) {
        assignment[row] = position;
        used[position] = true;
        --looseBucketOf[position]->unused;
    };

    for (std::size_t row = 0; row < rows.size(); ++row) {
        const BulkImportRow& r = rows[row];
        const auto found = exact.find({r.collection, r.category, r.title, r.keys});
        if (found == exact.end()) {
            continue;
        }
        ExactBucket& bucket = found->second;
        // With positions {2, 5}, the first equal row takes 2, the second takes 5, and a third is
        // left to the loose pass.
        if (bucket.next < bucket.positions.size()) {
            take(row, bucket.positions[bucket.next++]);
        }
    }

    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (assignment[row]) {
            continue;
        }
        const BulkImportRow& r = rows[row];
        const auto found = loose.find({r.collection, r.category, r.title, {}});
        // Two unused candidates would make the choice ambiguous, so neither is taken. When two
        // leftover rows share a single candidate, the earlier row gets it and the later one finds
        // the count at 0.
        if (found == loose.end() || found->second.unused != 1) {
            continue;
        }
        // Each bucket is searched at most once: afterwards it has no unused shortcut left.
        for (const std::size_t position : found->second.positions) {
            if (!used[position]) {
                take(row, position);
                break;
            }
        }
    }
    return assignment;
}

} // namespace marlume
