/*
 * Decides whether the application may quit, asking first when edits or staged changes would be
 * lost. mayQuit gathers the editor flag and the store's state, decideQuit picks the case,
 * quitPrompt supplies its texts, and the index that comes back is read by button position. The
 * position constants therefore have to match the button order in quitPrompt.
 */
#include "shell/QuitGuard.h"

#include "store/ShortcutStore.h"
#include "ui/Localized.h"

namespace marlume {

namespace {

// Button positions of the two prompts.
constexpr int keepEditing = 0;
// An index has meaning only together with its decision: 1 quits in the editor prompt but cancels
// in the configuration prompt.
constexpr int quitDiscardingEdits = 1;
constexpr int saveAndQuit = 0;
constexpr int cancelQuit = 1;
constexpr int quitWithoutSaving = 2;

} // namespace

QuitDecision decideQuit(bool hasUnappliedEditorChanges, bool resetPending, bool stagedChanges) {
    if (hasUnappliedEditorChanges) {
        return QuitDecision::AskAboutEditorEdits;
    }
    if (resetPending || stagedChanges) {
        return QuitDecision::AskAboutConfiguration;
    }
    return QuitDecision::QuitNow;
}

QuitPrompt quitPrompt(QuitDecision decision) {
    if (decision == QuitDecision::AskAboutEditorEdits) {
        return {localizedText("You have unsaved edits.", "입력 중인 내용이 저장되지 않았어요."),
                localizedText(
                    "Return to the editor to save your changes. Quitting without saving discards your "
                    "edits and any unsaved settings.",
                    "편집창에서 저장한 뒤 종료해 주세요. 저장하지 않고 종료하면 입력 내용과 미저장 설정 "
                    "변경이 사라집니다."),
                {localizedText("Keep Editing", "편집 계속"),
                 localizedText("Quit Without Saving", "저장하지 않고 종료")},
                keepEditing};
    }
    // Every decision other than AskAboutEditorEdits gets this prompt; mayQuit returns before
    // asking on QuitNow.
    return {localizedText("Save changes before quitting?", "변경 사항을 저장하고 종료할까요?"),
            localizedText("If you quit without saving, changes made since the last save will be lost.",
                          "저장하지 않고 종료하면 마지막 저장 이후의 설정 변경은 사라집니다."),
            {localizedText("Save and Quit", "저장 후 종료"), localizedText("Cancel", "취소"),
             localizedText("Quit Without Saving", "저장하지 않고 종료")},
            cancelQuit};
}

QuitGuard::QuitGuard(ShortcutStore& store, Ask ask, std::function<void()> beforeAsking)
    : store_(store)
    , ask_(std::move(ask))
    , beforeAsking_(std::move(beforeAsking)) {}

bool QuitGuard::mayQuit() {
    // A modal prompt runs its own event loop, so another quit request can arrive while ask_ is
    // still waiting. It is refused instead of stacking a second prompt.
    if (promptActive_) {
        return false;
    }
    const QuitDecision decision =
        decideQuit(editorDirty_, store_.resetPending(),
                   store_.configurationIsDirty() || store_.stagedStartAtLogin().has_value());
    if (decision == QuitDecision::QuitNow) {
        return true;
    }

    // Set before beforeAsking_, so a request arriving during that call is refused too.
    promptActive_ = true;
    if (beforeAsking_) {
        beforeAsking_();
    }
    const int answer = ask_(quitPrompt(decision));
    promptActive_ = false;

    if (decision == QuitDecision::AskAboutEditorEdits) {
        // Quitting here drops staged settings as well, with no second question; the prompt's text
        // says so.
        return answer == quitDiscardingEdits;
    }
    switch (answer) {
    case saveAndQuit:
        return store_.save();
    case quitWithoutSaving:
        return true;
    default:
        return false;
    }
}

} // namespace marlume
