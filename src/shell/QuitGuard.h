#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace marlume {

class ShortcutStore;

// What a quit request leads to.
enum class QuitDecision { QuitNow, AskAboutEditorEdits, AskAboutConfiguration };

// Edits in an open dialog come first; otherwise any staged change (a staged reset included) asks.
// stagedChanges: a changed configuration or Start at login.
QuitDecision decideQuit(bool hasUnappliedEditorChanges, bool resetPending, bool stagedChanges);

// A modal question: its texts and its buttons in order; the first is the default.
struct QuitPrompt {
    QString message;
    QString informativeText;
    QStringList buttons;
    // The button that Escape or closing the alert stands for.
    int cancelButton = 0;
};

QuitPrompt quitPrompt(QuitDecision decision);

// Answers a quit request, asking the user when work would be lost. `ask` shows a prompt and
// returns the index of the chosen button (anything else counts as no choice); `beforeAsking`
// brings the panel forward first.
class QuitGuard {
public:
    using Ask = std::function<int(const QuitPrompt&)>;

    QuitGuard(ShortcutStore& store, Ask ask, std::function<void()> beforeAsking);

    void setEditorDirty(bool dirty) { editorDirty_ = dirty; }
    bool editorDirty() const { return editorDirty_; }
    // A prompt is on screen.
    bool promptActive() const { return promptActive_; }

    // Whether the application may quit now. Save and Quit saves first and says no when the save
    // fails (the store keeps the error to show). While a prompt is already up, says no.
    bool mayQuit();

private:
    ShortcutStore& store_;
    Ask ask_;
    std::function<void()> beforeAsking_;
    bool editorDirty_ = false;
    bool promptActive_ = false;
};

} // namespace marlume
