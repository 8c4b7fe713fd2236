#pragma once

#include "store/LoginStartup.h"

#include <QString>

#include <optional>

namespace marlume {

// The XDG autostart entry that has the desktop start Marlume at login: <app id>.desktop in
// $XDG_CONFIG_HOME/autostart. Its existence is the Start at login setting. Only that one file is
// ever written or removed; the user's other entries are never read or touched.
class AutostartEntry final : public LoginStartup {
public:
    // folder: where the entry lives; executable: the absolute path it starts.
    AutostartEntry(QString folder, QString executable);
    // The user's autostart folder, starting the running program.
    static AutostartEntry forCurrentUser();

    QString filePath() const;
    // The entry exists and the desktop has not switched it off (Hidden=true, or
    // X-GNOME-Autostart-enabled=false as GNOME's startup settings write).
    bool exists() const;
    // Writes the entry in one step, creating the folder; the reason when that fails.
    std::optional<QString> write() const;
    // Removes the entry (nothing to do when there is none); the reason when that fails.
    std::optional<QString> remove() const;

    bool isOn() const override { return exists(); }
    std::optional<std::string> turn(bool on) override;

private:
    QString folder_;
    QString executable_;
};

// The entry's text: the main group of the installed desktop entry, with Exec and TryExec naming
// `executable` and without the actions.
QString autostartEntryText(const QString& executable);

// An Exec value that runs `program` without arguments: quoted, with the quoting's and the string's
// escapes, and % doubled.
QString desktopExecValue(const QString& program);

} // namespace marlume
