#include "ui/ShortcutRecorder.h"

#include "shell/KeyEventInputs.h"
#include "trigger/KeyText.h"
#include "trigger/ModifierFlags.h"
#include "ui/Localized.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWindow>

namespace marlume {

namespace {
constexpr std::uint16_t escapeKeyCode = 53;
} // namespace

ShortcutRecorder::ShortcutRecorder(QWidget* view)
    : QObject(view)
    , view_(view) {}

ShortcutRecorder::~ShortcutRecorder() {
    listen(false);
}

void ShortcutRecorder::setRecording(bool recording) {
    if (recording == recording_)
        return;
    recording_ = recording;
    listen(recording);
    emit recordingChanged(recording);
}

void ShortcutRecorder::listen(bool on) {
    if (on == listening_ || QCoreApplication::instance() == nullptr)
        return;
    listening_ = on;
    // An application-wide filter sees a key before the window's shortcuts and its focus widget.
    if (on)
        QCoreApplication::instance()->installEventFilter(this);
    else
        QCoreApplication::instance()->removeEventFilter(this);
}

bool ShortcutRecorder::isForView(QObject* watched) const {
    if (view_ == nullptr || !view_->isVisible())
        return false;
    QWidget* window = view_->window();
    if (!window->isActiveWindow())
        return false;
    if (watched->isWidgetType())
        return static_cast<QWidget*>(watched)->window() == window;
    // Keys from the display reach the window's native counterpart first.
    return watched == window->windowHandle();
}

bool ShortcutRecorder::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    if (!recording_ || !isForView(watched))
        return false;
    // Taking the override keeps every shortcut of the window quiet; the press that follows is
    // then delivered here and goes no further.
    event->accept();
    if (type == QEvent::KeyPress)
        handleKeyPress(*static_cast<QKeyEvent*>(event));
    return true;
}

void ShortcutRecorder::handleKeyPress(const QKeyEvent& event) {
    if (event.isAutoRepeat())
        return;
    const KeyEventInputs inputs = keyEventInputs(event);
    if (inputs.keyCode == escapeKeyCode && (inputs.modifiers & gestureFlags) == 0) {
        setRecording(false);
        return;
    }
    const std::optional<std::string> text = keyText(
        inputs.keyCode, inputs.modifiers, inputs.charactersIgnoringModifiers, inputs.commandCharacters);
    if (!text)
        return;
    listen(false);
    emit recorded(qtText(*text));
    setRecording(false);
}

} // namespace marlume
