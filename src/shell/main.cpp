#include "model/Language.h"
#include "shell/AppDelegate.h"
#include "shell/AppIdentity.h"
#include "shell/CommandLine.h"
#include "shell/DisplayStartup.h"
#include "shell/FileSettingsStore.h"
#include "shell/InstanceChannel.h"
#include "shell/InterfaceLanguage.h"
#include "shell/LegacySettingsMigration.h"
#include "shell/ShellLog.h"
#include "shell/StartupTask.h"
#include "shell/TerminationSignals.h"
#include "ui/AccessibleInterfaces.h"

#include <QApplication>

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace {

// Answers the command line that needs no display: help, version, and commands for a running
// instance. Returns the exit status when the process is done; nothing when Marlume should start.
std::optional<int> answerCommandLine(int& argc, char** argv) {
    // A socket and the arguments need an application object, but not a display.
    const QCoreApplication core(argc, argv);
    marlume::setInterfaceLanguage(marlume::systemPrefersKorean());
    const marlume::CommandLine line = marlume::parseCommandLine(QCoreApplication::arguments());
    switch (line.action) {
    case marlume::CommandLine::Action::ShowHelp:
        std::fputs(qPrintable(marlume::commandLineHelp()), stdout);
        return 0;
    case marlume::CommandLine::Action::ShowVersion:
        std::printf("%s\n", qPrintable(marlume::versionText()));
        return 0;
    case marlume::CommandLine::Action::Invalid:
        std::fprintf(stderr, "marlume: %s\nTry 'marlume --help'.\n", qPrintable(line.error));
        return 2;
    case marlume::CommandLine::Action::Send:
        if (marlume::InstanceChannel::send(marlume::InstanceChannel::defaultServerName(), line.command))
            return 0;
        if (line.command == marlume::InstanceCommand::Quit) {
            std::fprintf(stderr, "marlume: Marlume is not running\n");
            return 1;
        }
        // Nothing runs to show or toggle: starting shows the panel.
        return std::nullopt;
    case marlume::CommandLine::Action::Run:
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication::setApplicationName(QStringLiteral("Marlume"));
    QCoreApplication::setOrganizationName(QStringLiteral("Marlume"));
    QGuiApplication::setDesktopFileName(marlume::applicationId());

    // A plain launch has nothing to read.
    if (argc > 1) {
        if (const std::optional<int> status = answerCommandLine(argc, argv))
            return *status;
    }

    const marlume::DisplayPlan display = marlume::planDisplay(marlume::currentDisplayEnvironment());
    if (display.problem) {
        std::fprintf(stderr, "marlume: %s\n", qPrintable(*display.problem));
        return 1;
    }
    if (!display.platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", display.platform);
    if (display.note)
        qCInfo(marlume::lcShell).noquote() << *display.note;

    // Parsing the system's font configuration files is the largest single cost before the panel
    // can be measured, and nothing needs it until the first font is asked for.
    marlume::StartupTask<void> fontConfig("loading the font configuration", [] { FcInit(); });
    // With many shortcuts, decoding the stored document comes next. Reading changes nothing, so it
    // starts before this instance knows it is the only one. The file is read here: the second
    // thread stays out of Qt while the platform guard below holds back Qt's messages.
    marlume::FileSettingsStore settings;
    std::optional<std::string> storedBytes = settings.data(marlume::configurationKey);
    marlume::StartupTask<std::optional<marlume::PrereadDocument>> preread(
        "decoding the stored shortcuts", [bytes = std::move(storedBytes)]() mutable {
            return bytes ? std::optional(marlume::prereadDocument(std::move(*bytes))) : std::nullopt;
        });
    std::unique_ptr<QApplication> app;
    {
        const marlume::PlatformFailureGuard guard;
        app = std::make_unique<QApplication>(argc, argv);
    }
    QApplication::setQuitOnLastWindowClosed(false);
    // Before any window exists, so assistive technology never sees one without its role.
    marlume::installAccessibleInterfaces();
    marlume::chooseInterfaceLanguage();

    marlume::InstanceChannel instance;
    switch (instance.claim()) {
    case marlume::InstanceChannel::Claim::AnotherRunning:
        return 0;
    case marlume::InstanceChannel::Claim::Unreachable:
        // A second instance would write the same settings files.
        std::fprintf(stderr, "marlume: Marlume is already running but does not answer (%s)\n",
                     qPrintable(instance.errorString()));
        return 1;
    case marlume::InstanceChannel::Claim::Failed:
        // Still useful without the channel; only a later launch cannot find this one.
        qCWarning(marlume::lcShell).noquote()
            << "cannot listen for later launches:" << instance.errorString();
        break;
    case marlume::InstanceChannel::Claim::Primary:
        break;
    }

    // Fonts are asked for from here on, so Qt finds the configuration loaded instead of loading a
    // second copy alongside.
    fontConfig.take();

    // Only the one running instance writes the settings, and only from here on. Migration never
    // replaces a stored document, so the preread one is still what is stored.
    std::optional<marlume::PrereadDocument> storedDocument = preread.take();
    marlume::migrateLegacySettings(settings);
    marlume::AppDelegate delegate(settings, std::move(storedDocument));
    QObject::connect(&instance, &marlume::InstanceChannel::reopenRequested, &delegate,
                     &marlume::AppDelegate::reopen);
    QObject::connect(&instance, &marlume::InstanceChannel::toggleRequested, &delegate,
                     &marlume::AppDelegate::toggle);
    QObject::connect(&instance, &marlume::InstanceChannel::quitRequested, &delegate,
                     &marlume::AppDelegate::requestQuit, Qt::QueuedConnection);
    marlume::TerminationSignals termination;
    QObject::connect(&termination, &marlume::TerminationSignals::quitRequested, &delegate,
                     &marlume::AppDelegate::requestQuit);
    delegate.finishLaunching();
    return QApplication::exec();
}
