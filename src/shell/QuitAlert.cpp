#include "shell/QuitAlert.h"

#include <QMessageBox>
#include <QPushButton>

namespace marlume {

int runQuitAlert(const QuitPrompt& prompt, QWidget* parent) {
    QMessageBox alert(parent);
    alert.setObjectName(QStringLiteral("quit-alert"));
    alert.setIcon(QMessageBox::Warning);
    alert.setWindowTitle(prompt.message);
    alert.setText(prompt.message);
    alert.setInformativeText(prompt.informativeText);
    // One role for every button keeps them in the order given, whatever the desktop's button layout.
    QList<QPushButton*> buttons;
    for (const QString& text : prompt.buttons) {
        buttons.append(alert.addButton(text, QMessageBox::ActionRole));
    }
    if (!buttons.isEmpty()) {
        alert.setDefaultButton(buttons.front());
        alert.setEscapeButton(buttons.value(prompt.cancelButton));
    }
    alert.exec();
    const int chosen = static_cast<int>(buttons.indexOf(qobject_cast<QPushButton*>(alert.clickedButton())));
    return chosen >= 0 ? chosen : prompt.cancelButton;
}

} // namespace marlume
