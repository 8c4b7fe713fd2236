#include "shell/QuitAlert.h"

#include "shell/X11Desktop.h"
#include "ui/TextButton.h"

#include <QMessageBox>
#include <QPainter>
#include <QPushButton>

namespace marlume {

namespace {

constexpr double frameOpacity = 0.5;

// Without a window manager an alert has no frame and the panel's colour, so over the panel it
// would blend into the list: it draws a frame of its own on the base colour.
class QuitAlertBox : public QMessageBox {
public:
    QuitAlertBox(QWidget* parent, bool ownFrame)
        : QMessageBox(parent)
        , ownFrame_(ownFrame) {
        if (ownFrame_) {
            QPalette framed = palette();
            framed.setColor(QPalette::Window, framed.color(QPalette::Base));
            setPalette(framed);
            setAutoFillBackground(true);
        }
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QMessageBox::paintEvent(event);
        if (!ownFrame_)
            return;
        QPainter painter(this);
        QColor line = palette().color(QPalette::WindowText);
        line.setAlphaF(static_cast<float>(frameOpacity));
        painter.setPen(QPen(line, 1));
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }

private:
    bool ownFrame_;
};

} // namespace

int runQuitAlert(const QuitPrompt& prompt, QWidget* parent) {
    QuitAlertBox alert(parent, !x11::windowManagerRunning());
    alert.setObjectName(QStringLiteral("quit-alert"));
    alert.setIcon(QMessageBox::Warning);
    alert.setWindowTitle(prompt.message);
    alert.setText(prompt.message);
    alert.setInformativeText(prompt.informativeText);
    // One role for every button keeps them in the order given, whatever the desktop's button layout.
    QList<QPushButton*> buttons;
    for (const QString& text : prompt.buttons) {
        auto* button = new TextButton(text);
        alert.addButton(button, QMessageBox::ActionRole);
        buttons.append(button);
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
