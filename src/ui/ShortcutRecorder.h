#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class QKeyEvent;

namespace marlume {

// Turns the next key press in a window into key text such as "⇧⌘4", "⌃⌥Space" or "⌘←", for the
// shortcut editor. While recording, every key press meant for the view's window is taken before
// any control or shortcut of that window sees it (Ctrl+S, Ctrl+Q and Return included), as long as
// that window is the active one; keys for other windows pass untouched. Escape without modifiers
// ends recording with nothing recorded; held-down repeats and keys without a name (a lone
// modifier, a letter of another script on a key without a US position) are swallowed and
// recording goes on.
class ShortcutRecorder : public QObject {
    Q_OBJECT
public:
    // Listens only while recording. `view` is the editor; its window is the one recorded from.
    explicit ShortcutRecorder(QWidget* view);
    ~ShortcutRecorder() override;

    bool isRecording() const { return recording_; }
    void setRecording(bool recording);

signals:
    // A combination was recorded; recording has stopped listening and ends right after.
    void recorded(const QString& keys);
    void recordingChanged(bool recording);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isForView(QObject* watched) const;
    void handleKeyPress(const QKeyEvent& event);
    void listen(bool on);

    QPointer<QWidget> view_;
    bool recording_ = false;
    bool listening_ = false;
};

} // namespace marlume
