#pragma once

#include <QString>

namespace marlume {

class FileSettingsStore;

// The INI file that earlier releases kept every setting in, in the same folder as the file store.
QString legacySettingsPath(const FileSettingsStore& store);

// Copies the settings of the earlier INI file into the file store once: the configuration
// document, its recovery copy, the active profile and the keys of the older two-key layout. A
// value already in the store is never replaced. When the old file is damaged (lines that do not
// parse, a value that is no longer bytes, a document that does not read) whatever can be read is
// copied and the old file's raw bytes become the recovery copy, unless one exists. The old file
// then stays beside the store, renamed with a ".migrated" suffix; when a copy fails it stays as
// it is, and the next start tries again.
void migrateLegacySettings(FileSettingsStore& store);

} // namespace marlume
