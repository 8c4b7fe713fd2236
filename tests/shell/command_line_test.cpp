// Reading the command line and choosing the display platform; both run before any window exists.

#include <QTest>

#ifndef Q_MOC_RUN
#include "shell/CommandLine.h"
#include "shell/DisplayStartup.h"
#endif

using marlume::CommandLine;
using marlume::InstanceCommand;

// Makes the enum known to Qt's meta-type system, through which addColumn and QFETCH below store
// and fetch their table cells.
Q_DECLARE_METATYPE(CommandLine::Action)
Q_DECLARE_METATYPE(InstanceCommand)

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    // Each row is a full argument list with the program's name first, so parsing has to begin at
    // the second entry: "marlume" alone means Run, while a bare word after it is refused.
    void readsTheArguments_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<CommandLine::Action>("action");
        QTest::addColumn<InstanceCommand>("command");
        const auto run = CommandLine::Action::Run;
        const auto send = CommandLine::Action::Send;
        const auto invalid = CommandLine::Action::Invalid;
        // Doubles as the filler for rows whose action is not Send; the test does not compare the
        // command there.
        const auto reopen = InstanceCommand::Reopen;
        QTest::newRow("nothing") << QStringList{"marlume"} << run << reopen;
        QTest::newRow("help") << QStringList{"marlume", "--help"} << CommandLine::Action::ShowHelp << reopen;
        QTest::newRow("short help") << QStringList{"marlume", "-h"} << CommandLine::Action::ShowHelp
                                    << reopen;
        QTest::newRow("version") << QStringList{"marlume", "--version"} << CommandLine::Action::ShowVersion
                                 << reopen;
        QTest::newRow("toggle") << QStringList{"marlume", "--toggle"} << send << InstanceCommand::Toggle;
        // --show has no command of its own: it sends the same Reopen that a plain second launch
        // would.
        QTest::newRow("show") << QStringList{"marlume", "--show"} << send << reopen;
        QTest::newRow("quit") << QStringList{"marlume", "--quit"} << send << InstanceCommand::Quit;
        // Options Qt's application object reads pass through, a session restart's among them.
        QTest::newRow("Qt's options")
            << QStringList{"marlume", "-platform", "xcb", "-session", "1a2b", "-reverse"} << run << reopen;
        // The option's value must be skipped along with the option. Were only -display passed
        // over, ":1" would count as a stray argument and the row would come out Invalid instead of
        // Send.
        QTest::newRow("Qt's option with a command")
            << QStringList{"marlume", "-display", ":1", "--toggle"} << send << InstanceCommand::Toggle;
        QTest::newRow("unknown option") << QStringList{"marlume", "--frobnicate"} << invalid << reopen;
        // Each option is valid alone; together they are refused, rather than the first or the last
        // one winning.
        QTest::newRow("two commands") << QStringList{"marlume", "--toggle", "--quit"} << invalid << reopen;
        QTest::newRow("stray argument") << QStringList{"marlume", "toggle"} << invalid << reopen;
    }
    void readsTheArguments() {
        QFETCH(QStringList, arguments);
        QFETCH(CommandLine::Action, action);
        const CommandLine line = marlume::parseCommandLine(arguments);
        QCOMPARE(line.action, action);
        // A command has a meaning only with Send, so the other rows promise nothing about it.
        if (action == CommandLine::Action::Send)
            QTEST(line.command, "command");
        // Checks both directions: an Invalid result must carry a message, and any other result
        // must leave it empty.
        QCOMPARE(line.error.isEmpty(), action != CommandLine::Action::Invalid);
    }

    void helpNamesEveryCommandButNotQtsOptions() {
        const QString help = marlume::commandLineHelp();
        for (const char* option : {"--toggle", "--show", "--quit", "--help", "--version"})
            QVERIFY2(help.contains(QLatin1String(option)), option);
        // Searches the whole text, so even a description that merely uses this word would fail the
        // test.
        QVERIFY(!help.contains(QLatin1String("session")));
    }

    // The first four columns are the inputs, in the order planDisplay takes them; the last three
    // are the expected plan. An empty chosen means that the plan names no platform itself.
    void displayPlan_data() {
        QTest::addColumn<QByteArray>("platform");
        QTest::addColumn<QByteArray>("wayland");
        QTest::addColumn<QByteArray>("session");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("chosen");
        QTest::addColumn<bool>("note");
        QTest::addColumn<bool>("problem");
        QTest::newRow("X11 session") << QByteArray() << QByteArray() << QByteArray("x11") << QByteArray(":0")
                                     << QByteArray() << false << false;
        QTest::newRow("Wayland session with XWayland")
            << QByteArray() << QByteArray("wayland-0") << QByteArray("wayland") << QByteArray(":0")
            << QByteArray("xcb") << true << false;
        // The session type is empty here, so the socket name alone has to be enough to recognise
        // Wayland.
        QTest::newRow("Wayland by its socket alone")
            << QByteArray() << QByteArray("wayland-0") << QByteArray() << QByteArray(":1")
            << QByteArray("xcb") << true << false;
        // xcb is still chosen although there is no X display to connect to, so this row expects
        // the note and the problem together.
        QTest::newRow("Wayland without XWayland")
            << QByteArray() << QByteArray("wayland-0") << QByteArray("wayland") << QByteArray()
            << QByteArray("xcb") << true << true;
        // Differs from the row above only in the platform given by the user, which silences the
        // choice, the note and the problem alike.
        QTest::newRow("the user's platform wins")
            << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray("wayland") << QByteArray()
            << QByteArray() << false << false;
        // Nothing is chosen, because the user already named xcb, but the empty display is still
        // reported as a problem.
        QTest::newRow("the user's X11 still needs a display")
            << QByteArray("xcb") << QByteArray() << QByteArray() << QByteArray() << QByteArray() << false
            << true;
        QTest::newRow("no display at all") << QByteArray() << QByteArray() << QByteArray("tty")
                                           << QByteArray() << QByteArray() << false << true;
    }
    void displayPlan() {
        QFETCH(QByteArray, platform);
        QFETCH(QByteArray, wayland);
        QFETCH(QByteArray, session);
        QFETCH(QByteArray, display);
        // The braces fill the fields by position and all four are QByteArray, so swapping two of
        // them would still compile and test the wrong case.
        const marlume::DisplayPlan plan = marlume::planDisplay({platform, wayland, session, display});
        QTEST(plan.platform, "chosen");
        // Only the presence of the note and the problem is compared, which leaves their wording
        // free to change.
        QTEST(plan.note.has_value(), "note");
        QTEST(plan.problem.has_value(), "problem");
    }
};

QTEST_MAIN(CommandLineTest)
#include "command_line_test.moc"
