/*
 * Turns the argument list into one CommandLine result and produces the help text from the same
 * option set, so the two agree. Checks run in a fixed order: parse errors, stray arguments, help,
 * version, then the commands for a running instance. When none of them applies, the result keeps
 * its default action, Run. Nothing is carried out or printed here; the caller acts on the result.
 */
#include "shell/CommandLine.h"

#include "ui/Localized.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <array>
#include <memory>

namespace marlume {

namespace {

// Options QGuiApplication and QApplication read themselves; a session manager restarts the
// application with -session.
constexpr std::array qtValueOptions{
    "platform", "platformpluginpath", "platformtheme",   "plugin",       "display",     "session",
    "style",    "stylesheet",         "qwindowgeometry", "qwindowtitle", "qwindowicon", "name"};
// Kept apart from the options above because these take no value: declared with one, they would
// swallow the argument that follows.
constexpr std::array qtFlagOptions{"reverse", "widgetcount"};

// The descriptions are looked up whenever an Options is constructed. The same objects are
// registered with the parser and later passed to isSet(), so the names are spelled once.
struct Options {
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            localizedText("Show this help and exit.", "이 도움말을 보여 주고 끝냅니다.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               localizedText("Show the version and exit.", "버전을 보여 주고 끝냅니다.")};
    QCommandLineOption toggle{
        QStringLiteral("toggle"),
        localizedText("Hide the panel of the running Marlume when it is shown, show it otherwise; "
                      "starts Marlume when it is not running. Bind a key to this.",
                      "실행 중인 마를룸의 창이 열려 있으면 닫고, 닫혀 있으면 엽니다. 실행 중이 아니면 "
                      "마를룸을 시작합니다. 단축키에 연결해 쓰세요.")};
    QCommandLineOption show{QStringLiteral("show"),
                            localizedText("Show the panel, starting Marlume when it is not running.",
                                          "창을 엽니다. 실행 중이 아니면 마를룸을 시작합니다.")};
    QCommandLineOption quit{
        QStringLiteral("quit"),
        localizedText("Quit the running Marlume (it asks first when changes are unsaved).",
                      "실행 중인 마를룸을 종료합니다. 저장하지 않은 변경이 있으면 먼저 묻습니다.")};
};

void setUp(QCommandLineParser& parser, const Options& options) {
    // Without this, -platform would be read as the bundled short options -p, -l, -a and so on. It
    // also makes -toggle work like --toggle.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        localizedText("Marlume shows a panel of keyboard shortcuts from the system tray. Press Shift, "
                      "Ctrl, Alt and Super in order and release them within two seconds to open it.",
                      "마를룸은 시스템 트레이에서 단축키 목록 창을 보여 줍니다. Shift, Ctrl, Alt, Super를 "
                      "차례로 누른 뒤 2초 안에 떼면 창이 열립니다."));
    parser.addOptions({options.help, options.version, options.toggle, options.show, options.quit});
    for (const char* name : qtValueOptions) {
        // The value name is what makes the option take a value. In "-session abc" it consumes abc,
        // which would otherwise be rejected as an unexpected argument.
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : qtFlagOptions) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments) {
    const Options options;
    QCommandLineParser parser;
    setUp(parser, options);
    CommandLine result;
    // parse() only reports an error, whereas process() would print it and exit by itself. Unknown
    // options and missing values end up here.
    if (!parser.parse(arguments)) {
        result.action = CommandLine::Action::Invalid;
        result.error = parser.errorText();
        return result;
    }
    if (!parser.positionalArguments().isEmpty()) {
        result.action = CommandLine::Action::Invalid;
        result.error = localizedText("Unexpected argument '%1'.", "알 수 없는 인수 '%1'.")
                           .arg(parser.positionalArguments().constFirst());
        return result;
    }
    // Help wins over version and the commands, but not over the errors above: "--help --quit"
    // shows the help, "--help foo" is Invalid.
    if (parser.isSet(options.help)) {
        result.action = CommandLine::Action::ShowHelp;
        return result;
    }
    if (parser.isSet(options.version)) {
        result.action = CommandLine::Action::ShowVersion;
        return result;
    }
    const std::array<std::pair<const QCommandLineOption*, InstanceCommand>, 3> commands{{
        {&options.toggle, InstanceCommand::Toggle},
        {&options.show, InstanceCommand::Reopen},
        {&options.quit, InstanceCommand::Quit},
    }};
    // Counts different options, not occurrences: "--toggle --toggle" gives 1 and is accepted.
    int given = 0;
    for (const auto& [option, command] : commands) {
        if (parser.isSet(*option)) {
            ++given;
            result.action = CommandLine::Action::Send;
            result.command = command;
        }
    }
    // Overrides the Send set in the loop. For "--toggle --quit", given is 2 and command is left at
    // Quit, so command has meaning only when the action is Send.
    if (given > 1) {
        result.action = CommandLine::Action::Invalid;
        result.error = localizedText("Use only one of --toggle, --show and --quit.",
                                     "--toggle, --show, --quit 가운데 하나만 쓰세요.");
    }
    return result;
}

// Sets up the parser without parsing anything; the options marked hidden stay out of the text.
QString commandLineHelp() {
    const Options options;
    QCommandLineParser parser;
    setUp(parser, options);
    return parser.helpText();
}

} // namespace marlume
