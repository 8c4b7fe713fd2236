/*
 * Checks the quit decision table, the guard that asks before quitting, the prompt texts and the
 * real message box. The guard tests stage work in a store over memory, build a QuitGuard with a
 * scripted answer, call mayQuit and compare the stored data with a copy taken beforehand. An
 * answer is a position in the prompt's button list, or -1 for a dismissed alert, so reordering the
 * buttons changes what the answer rows mean. Slots ending in _data supply the rows for the slot of
 * the same name without that ending.
 */
#include "shell/QuitAlert.h"
#include "shell/QuitGuard.h"
#include "store/SettingsStore.h"
#include "store/ShortcutStore.h"
#include "support/LanguageScope.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <optional>

using marlume::QuitDecision;
using marlume::QuitGuard;
using marlume::QuitPrompt;

// Lets QuitDecision pass through the QVariant-based test columns used by addColumn and QFETCH. The
// macro has to stand at global scope, outside any namespace.
Q_DECLARE_METATYPE(QuitDecision)

namespace {

// A store over memory; stageChange hides every shortcut of the active profile, unsaved.
struct StagedStore {
    marlume::MemorySettingsStore settings;
    // Members are built in declaration order, so settings must stay above the store that is
    // constructed from it.
    marlume::ShortcutStore store{settings};

    void stageChange() { store.hideAllShortcuts(); }
};

// Answers prompts with a fixed button and records what was asked.
struct ScriptedUser {
    // Starts as a dismissed alert, so a test that forgets to set an answer does not press a button
    // by accident.
    int answer = -1;
    int asked = 0;
    std::optional<QuitPrompt> lastPrompt;

    // The returned callback captures this, so the user must outlive the guard and must not move.
    // The tests declare the user before the guard for that reason.
    QuitGuard::Ask ask() {
        return [this](const QuitPrompt& prompt) {
            ++asked;
            lastPrompt = prompt;
            return answer;
        };
    }
};

} // namespace

class QuitGuardTest : public QObject {
    Q_OBJECT

private slots:
    void decisionFollowsPendingWork_data() {
        QTest::addColumn<bool>("editorDirty");
        QTest::addColumn<bool>("resetPending");
        QTest::addColumn<bool>("configurationDirty");
        QTest::addColumn<QuitDecision>("expected");
        QTest::newRow("nothing pending") << false << false << false << QuitDecision::QuitNow;
        QTest::newRow("staged change") << false << false << true << QuitDecision::AskAboutConfiguration;
        // A pending reset is enough to ask, even while the configuration itself counts as clean.
        QTest::newRow("staged reset alone") << false << true << false << QuitDecision::AskAboutConfiguration;
        QTest::newRow("editor edits alone") << true << false << false << QuitDecision::AskAboutEditorEdits;
        // Precedence case: with all three flags set the result is the editor question, not the
        // configuration one.
        QTest::newRow("editor edits win over staged")
            << true << true << true << QuitDecision::AskAboutEditorEdits;
    }
    void decisionFollowsPendingWork() {
        QFETCH(bool, editorDirty);
        QFETCH(bool, resetPending);
        QFETCH(bool, configurationDirty);
        QFETCH(QuitDecision, expected);
        QCOMPARE(marlume::decideQuit(editorDirty, resetPending, configurationDirty), expected);
    }

    void nothingStagedQuitsWithoutAsking() {
        StagedStore fixture;
        ScriptedUser user;
        int broughtForward = 0;
        // The third argument is a callback counted here to show that the guard calls it only when
        // it has something to ask.
        QuitGuard guard(fixture.store, user.ask(), [&] { ++broughtForward; });
        QVERIFY(guard.mayQuit());
        QCOMPARE(user.asked, 0);
        QCOMPARE(broughtForward, 0);
    }

    // Only answer 0 writes anything. Answers 0 and 2 both let the application quit, while Cancel
    // and a dismissed alert both keep it running.
    void unsavedConfigurationAnswers_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("quits");
        QTest::addColumn<bool>("saved");
        QTest::newRow("Save and Quit") << 0 << true << true;
        QTest::newRow("Cancel") << 1 << false << false;
        QTest::newRow("Quit Without Saving") << 2 << true << false;
        QTest::newRow("alert dismissed") << -1 << false << false;
    }
    void unsavedConfigurationAnswers() {
        QFETCH(int, answer);
        QFETCH(bool, quits);
        QFETCH(bool, saved);
        StagedStore fixture;
        fixture.stageChange();
        // Both copies are taken after staging and before the prompt, so a later difference can
        // only come from the answer.
        const marlume::ShortcutConfiguration before = fixture.store.saved();
        const auto storedBefore = fixture.settings.data(marlume::configurationKey);
        ScriptedUser user;
        user.answer = answer;
        int broughtForward = 0;
        QuitGuard guard(fixture.store, user.ask(), [&] { ++broughtForward; });

        QCOMPARE(guard.mayQuit(), quits);
        QCOMPARE(user.asked, 1);
        QCOMPARE(broughtForward, 1);
        // QCOMPARE leaves the function on failure, so reaching this line means one prompt was
        // asked and lastPrompt holds a value.
        QCOMPARE(user.lastPrompt->message, QStringLiteral("Save changes before quitting?"));
        // Compares "the stored data changed" with the saved column. For answer 0 the data differs
        // and the store is clean; for 2 the quit is allowed, yet the data is unchanged and the
        // change is still staged.
        QCOMPARE(fixture.settings.data(marlume::configurationKey) != storedBefore, saved);
        QCOMPARE(fixture.store.configurationIsDirty(), !saved);
        if (!saved) {
            QVERIFY(fixture.store.saved() == before);
        }
        // The flag must be down again after each kind of answer, because a guard with an active
        // prompt refuses further requests.
        QVERIFY(!guard.promptActive());
    }

    void failedSaveKeepsApplicationWithError() {
        StagedStore fixture;
        fixture.stageChange();
        fixture.settings.setFailWrites(true);
        ScriptedUser user;
        user.answer = 0;
        QuitGuard guard(fixture.store, user.ask(), [] {});
        // Answer 0 asks for a save, but the failing write turns it into a refusal: the error is
        // recorded and the change stays staged for another try.
        QVERIFY(!guard.mayQuit());
        QVERIFY(fixture.store.saveError().has_value());
        QVERIFY(fixture.store.configurationIsDirty());
        // Once writes work again the same answer saves and quits.
        fixture.settings.setFailWrites(false);
        QVERIFY(guard.mayQuit());
        // The successful save also clears the error left by the failed one.
        QVERIFY(!fixture.store.saveError().has_value());
    }

    void stagedResetAsksEvenWhenConfigurationEqualsSaved() {
        StagedStore fixture;
        fixture.store.resetAll();
        // Confirms the precondition first, so that the prompt below can be traced to the staged
        // reset. Answer 1 is Cancel in the configuration prompt.
        QVERIFY(fixture.store.resetPending());
        ScriptedUser user;
        user.answer = 1;
        QuitGuard guard(fixture.store, user.ask(), [] {});
        QVERIFY(!guard.mayQuit());
        QCOMPARE(user.asked, 1);
    }

    // The editor prompt has two buttons, so 1 means quitting here, whereas 1 cancels in the
    // configuration prompt.
    void editorEditsAskFirstAndNeverSave_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("quits");
        QTest::newRow("Keep Editing") << 0 << false;
        QTest::newRow("Quit Without Saving") << 1 << true;
        QTest::newRow("alert dismissed") << -1 << false;
    }
    void editorEditsAskFirstAndNeverSave() {
        QFETCH(int, answer);
        QFETCH(bool, quits);
        StagedStore fixture;
        // The store has staged work as well as the editor. One question in total shows that the
        // editor prompt replaces the configuration prompt and is not followed by it, even when the
        // answer quits.
        fixture.stageChange();
        const auto storedBefore = fixture.settings.data(marlume::configurationKey);
        ScriptedUser user;
        user.answer = answer;
        QuitGuard guard(fixture.store, user.ask(), [] {});
        guard.setEditorDirty(true);
        QCOMPARE(guard.mayQuit(), quits);
        QCOMPARE(user.asked, 1);
        QCOMPARE(user.lastPrompt->message, QStringLiteral("You have unsaved edits."));
        QVERIFY(fixture.settings.data(marlume::configurationKey) == storedBefore);
        // The prompt leaves the reported state alone.
        QVERIFY(guard.editorDirty());
    }

    void secondRequestWhilePromptIsUpIsRefused() {
        StagedStore fixture;
        fixture.stageChange();
        // The callback has to refer to the guard it is passed to, so an empty optional is declared
        // first and filled in place by emplace.
        std::optional<QuitGuard> guard;
        // Both flags start opposite to the expected result, so a callback that never ran would
        // fail the checks.
        bool nestedAnswer = true;
        bool activeDuringPrompt = false;
        guard.emplace(
            fixture.store,
            [&](const QuitPrompt&) {
                activeDuringPrompt = guard->promptActive();
                // The nested request must return false without asking. If it asked, this callback
                // would call itself without end.
                nestedAnswer = guard->mayQuit();
                return 1;
            },
            [] {});
        QVERIFY(!guard->mayQuit());
        QVERIFY(activeDuringPrompt);
        QVERIFY(!nestedAnswer);
        QVERIFY(!guard->promptActive());
    }

    void promptTextsInBothLanguages_data() {
        QTest::addColumn<bool>("korean");
        QTest::addColumn<QuitDecision>("decision");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("informative");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<int>("cancel");
        QTest::newRow("A, English") << false << QuitDecision::AskAboutEditorEdits << "You have unsaved edits."
                                    << "Return to the editor to save your changes. Quitting without saving "
                                       "discards your edits and any "
                                       "unsaved settings."
                                    << QStringList{"Keep Editing", "Quit Without Saving"} << 0;
        QTest::newRow("A, Korean")
            << true << QuitDecision::AskAboutEditorEdits << "입력 중인 내용이 저장되지 않았어요."
            << "편집창에서 저장한 뒤 종료해 주세요. 저장하지 않고 종료하면 입력 내용과 "
               "미저장 설정 변경이 사라집니다."
            << QStringList{"편집 계속", "저장하지 않고 종료"} << 0;
        QTest::newRow("B, English")
            << false << QuitDecision::AskAboutConfiguration << "Save changes before quitting?"
            << "If you quit without saving, changes made since the last save will be lost."
            << QStringList{"Save and Quit", "Cancel", "Quit Without Saving"} << 1;
        QTest::newRow("B, Korean") << true << QuitDecision::AskAboutConfiguration
                                   << "변경 사항을 저장하고 종료할까요?"
                                   << "저장하지 않고 종료하면 마지막 저장 이후의 설정 변경은 사라집니다."
                                   << QStringList{"저장 후 종료", "취소", "저장하지 않고 종료"} << 1;
    }
    void promptTextsInBothLanguages() {
        QFETCH(bool, korean);
        QFETCH(QuitDecision, decision);
        QFETCH(QString, message);
        QFETCH(QString, informative);
        QFETCH(QStringList, buttons);
        QFETCH(int, cancel);
        // Has to come before quitPrompt, whose texts follow the interface language.
        const marlume::test::LanguageScope language(korean);
        const QuitPrompt prompt = marlume::quitPrompt(decision);
        QCOMPARE(prompt.message, message);
        QCOMPARE(prompt.informativeText, informative);
        QCOMPARE(prompt.buttons, buttons);
        QCOMPARE(prompt.cancelButton, cancel);
    }

    // A press of 0 or more is a button position from left to right, -1 stands for Return and -2
    // for Escape.
    void alertShowsButtonsInOrderWithFirstAsDefault_data() {
        QTest::addColumn<int>("press");
        QTest::addColumn<int>("expected");
        QTest::newRow("click the third") << 2 << 2;
        QTest::newRow("Return takes the first") << -1 << 0;
        QTest::newRow("Escape takes cancel") << -2 << 1;
    }
    void alertShowsButtonsInOrderWithFirstAsDefault() {
        QFETCH(int, press);
        QFETCH(int, expected);
        const QuitPrompt prompt = marlume::quitPrompt(QuitDecision::AskAboutConfiguration);
        QStringList shownOrder;
        QString defaultText;
        // runQuitAlert blocks until the alert closes, so the checks and the key or click are
        // queued beforehand and run inside the alert's own event loop.
        QTimer::singleShot(0, this, [&] {
            auto* alert = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(alert != nullptr);
            QCOMPARE(alert->text(), prompt.message);
            QCOMPARE(alert->informativeText(), prompt.informativeText);
            auto buttons = alert->findChildren<QPushButton*>();
            // findChildren follows the object tree, not the screen. Sorting by global x gives the
            // order the user sees, so position 2 is the rightmost of the three buttons.
            std::sort(buttons.begin(), buttons.end(), [](QPushButton* a, QPushButton* b) {
                return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
            });
            for (QPushButton* button : buttons) {
                shownOrder.append(button->text());
            }
            defaultText = alert->defaultButton()->text();
            if (press >= 0) {
                QTest::mouseClick(buttons.at(press), Qt::LeftButton);
            } else {
                QTest::keyClick(alert, press == -1 ? Qt::Key_Return : Qt::Key_Escape);
            }
        });
        QCOMPARE(marlume::runQuitAlert(prompt, nullptr), expected);
        // These values are filled by the timer callback while the alert is up, so they can be
        // compared only after runQuitAlert returns.
        QCOMPARE(shownOrder, prompt.buttons);
        QCOMPARE(defaultText, prompt.buttons.front());
    }
};

QTEST_MAIN(QuitGuardTest)
#include "quit_guard_test.moc"
