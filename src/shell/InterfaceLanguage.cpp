/*
 * Picks Korean or English for the interface from the system's ranked languages, then lets a
 * missing Hangul font overrule Korean before the choice is set.
 */
#include "shell/InterfaceLanguage.h"

#include "model/Language.h"
#include "shell/ShellLog.h"

#include <QFontDatabase>
#include <QLocale>

#include <string>
#include <vector>

namespace marlume {

bool systemPrefersKorean() {
    std::vector<std::string> languages;
    // The tags keep the system's order, most preferred first, since the choice rests on which
    // language ranks higher.
    for (const QString& tag : QLocale::system().uiLanguages()) {
        languages.push_back(tag.toStdString());
    }
    return prefersKorean(languages);
}

void chooseInterfaceLanguage() {
    bool korean = systemPrefersKorean();
    // Without a Hangul font every Korean text would show as empty boxes.
    if (korean && QFontDatabase::families(QFontDatabase::Korean).isEmpty()) {
        qCWarning(lcShell) << "no installed font covers Hangul, so the interface is in English;"
                              " install a Korean font (for example Noto Sans CJK) for the Korean interface";
        korean = false;
    }
    setInterfaceLanguage(korean);
}

} // namespace marlume
