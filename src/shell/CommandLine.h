#pragma once

#include "shell/InstanceChannel.h"

#include <QString>
#include <QStringList>

namespace marlume {

// What the command line asks for.
struct CommandLine {
    enum class Action {
        // Start (or, when Marlume runs already, bring its panel up).
        Run,
        ShowHelp,
        ShowVersion,
        // Hand `command` to the running instance.
        Send,
        // `error` says what is wrong.
        Invalid,
    };
    Action action = Action::Run;
    InstanceCommand command = InstanceCommand::Reopen;
    QString error;
};

// Reads the arguments (the program name first). Qt's own window-system options (-platform,
// -display, -session and the like) pass through untouched for the application object.
CommandLine parseCommandLine(const QStringList& arguments);

// The text of --help, in the interface language.
QString commandLineHelp();

} // namespace marlume
