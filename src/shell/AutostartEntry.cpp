/*
 * Builds, checks, writes and deletes the desktop file that starts the program at login. The text
 * comes from the embedded installed entry, filtered line by line, with the executable's path put
 * in through two layers of escaping. turn() picks write() or remove(), and both report success as
 * an empty optional and failure as the reason. The object holds just the folder and the executable
 * path, so exists() reads the file afresh on each call and sees what the desktop changed in it.
 */
#include "shell/AutostartEntry.h"

#include "shell/AppIdentity.h"
#include "shell/InstalledDesktopEntry.h"
#include "ui/Localized.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace marlume {

namespace {

constexpr QLatin1String mainGroup("[Desktop Entry]");

// A string value with the escapes every desktop entry value uses.
QString desktopStringValue(const QString& text) {
    // One pass over the input, so a backslash added for an escape is not escaped again.
    QString escaped;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            escaped += QStringLiteral("\\\\");
            break;
        case '\n':
            escaped += QStringLiteral("\\n");
            break;
        case '\t':
            escaped += QStringLiteral("\\t");
            break;
        case '\r':
            escaped += QStringLiteral("\\r");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

// A line without '=' comes back whole, so a comment, blank line or group header matches none of
// the keys looked for.
QString keyOf(const QString& line) {
    return line.section(QLatin1Char('='), 0, 0).trimmed();
}

// Cuts at the first '=' only: "Exec=env A=1 x" gives "env A=1 x".
QString valueOf(const QString& line) {
    return line.section(QLatin1Char('='), 1).trimmed();
}

} // namespace

// Two layers: a $ becomes \$ for the quoting, then \\$ for the string value; a single backslash
// ends up as four.
QString desktopExecValue(const QString& program) {
    // Inside the quotes ", `, $ and \ take a backslash; the string escapes apply on top of that.
    QString quoted;
    for (const QChar c : program) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    // A lone % would start a field code in an Exec value.
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return desktopStringValue(QLatin1Char('"') + quoted + QLatin1Char('"'));
}

QString autostartEntryText(const QString& executable) {
    QStringList lines;
    bool inMainGroup = false;
    for (const QString& line : QString::fromUtf8(installedDesktopEntry).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('['))) {
            // The main group's own header turns the flag on and is then kept by the last test in
            // the loop; other headers turn it off and are dropped with their keys.
            inMainGroup = line.trimmed() == mainGroup;
        } else if (inMainGroup && keyOf(line) == QLatin1String("Exec")) {
            lines.append(QStringLiteral("Exec=") + desktopExecValue(executable));
            continue;
        } else if (inMainGroup && keyOf(line) == QLatin1String("TryExec")) {
            // The desktop skips the entry once the program is gone.
            lines.append(QStringLiteral("TryExec=") + desktopStringValue(executable));
            continue;
        }
        // Actions names action groups, which are dropped here, so the key goes too.
        if (inMainGroup && keyOf(line) != QLatin1String("Actions"))
            lines.append(line);
    }
    // Removes the blank lines that separated the main group from the next, so the text ends in
    // exactly one newline.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

AutostartEntry::AutostartEntry(QString folder, QString executable)
    : folder_(std::move(folder))
    , executable_(std::move(executable)) {}

// Needs the application object to exist, because applicationFilePath() depends on it.
AutostartEntry AutostartEntry::forCurrentUser() {
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return AutostartEntry(QDir(config).filePath(QStringLiteral("autostart")),
                          QCoreApplication::applicationFilePath());
}

QString AutostartEntry::filePath() const {
    return QDir(folder_).filePath(applicationId() + QStringLiteral(".desktop"));
}

bool AutostartEntry::exists() const {
    QFile file(filePath());
    // A missing or unreadable file counts as off.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bool inMainGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inMainGroup = line == mainGroup;
        } else if (inMainGroup) {
            const QString key = keyOf(line);
            if ((key == QLatin1String("Hidden") && valueOf(line) == QLatin1String("true")) ||
                (key == QLatin1String("X-GNOME-Autostart-enabled") &&
                 valueOf(line) == QLatin1String("false")))
                return false;
        }
    }
    return true;
}

std::optional<QString> AutostartEntry::write() const {
    if (!QDir().mkpath(folder_))
        return localizedText("cannot create the folder %1", "%1 폴더를 만들 수 없어요").arg(folder_);
    QSaveFile file(filePath());
    const QByteArray bytes = autostartEntryText(executable_).toUtf8();
    // The steps run in order and stop at the first failure; without commit() the target file stays
    // unchanged.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return std::nullopt;
}

std::optional<QString> AutostartEntry::remove() const {
    QFile file(filePath());
    if (!file.exists() || file.remove())
        return std::nullopt;
    return file.errorString();
}

std::optional<std::string> AutostartEntry::turn(bool on) {
    const std::optional<QString> reason = on ? write() : remove();
    if (reason)
        return reason->toStdString();
    return std::nullopt;
}

} // namespace marlume
