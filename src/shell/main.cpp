#include "model/Language.h"
#include "shell/AppDelegate.h"
#include "shell/InstanceChannel.h"
#include "shell/QtSettingsStore.h"
#include "shell/TerminationSignals.h"
#include "ui/AccessibleInterfaces.h"

#include <QApplication>
#include <QLocale>

#include <cstdio>
#include <string>
#include <vector>

namespace {

bool systemPrefersKorean() {
    std::vector<std::string> languages;
    for (const QString& tag : QLocale::system().uiLanguages()) {
        languages.push_back(tag.toStdString());
    }
    return marlume::prefersKorean(languages);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Marlume"));
    QApplication::setOrganizationName(QStringLiteral("Marlume"));
    QApplication::setQuitOnLastWindowClosed(false);
    // Before any window exists, so assistive technology never sees one without its role.
    marlume::installAccessibleInterfaces();
    marlume::setInterfaceLanguage(systemPrefersKorean());

    marlume::InstanceChannel instance;
    switch (instance.claim()) {
    case marlume::InstanceChannel::Claim::AnotherRunning:
        return 0;
    case marlume::InstanceChannel::Claim::Failed:
        // Still useful without the channel; only a second launch cannot find this one.
        std::fprintf(stderr, "marlume: cannot listen for later launches: %s\n",
                     qPrintable(instance.errorString()));
        break;
    case marlume::InstanceChannel::Claim::Primary:
        break;
    }

    marlume::QtSettingsStore settings;
    marlume::AppDelegate delegate(settings);
    QObject::connect(&instance, &marlume::InstanceChannel::reopenRequested, &delegate,
                     &marlume::AppDelegate::reopen);
    marlume::TerminationSignals termination;
    QObject::connect(&termination, &marlume::TerminationSignals::quitRequested, &delegate,
                     &marlume::AppDelegate::requestQuit);
    delegate.finishLaunching();
    return QApplication::exec();
}
