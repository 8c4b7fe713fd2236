#pragma once

#include <QTimer>
#include <QWidget>

#include <functional>

namespace marlume {

// The floating panel: an undecorated, always-on-top tool window on every desktop, outside the
// taskbar and pager, with rounded corners. It is translucent where a compositor runs and opaque
// (its corners cut by a mask) otherwise. It is shown and hidden, never closed.
class SheetPanel : public QWidget {
    Q_OBJECT
public:
    explicit SheetPanel(QWidget* parent = nullptr);

    // Puts the content into the panel, filling it. Without a compositor the panel fills no
    // background of its own: the content paints every pixel.
    void setContent(QWidget* content);
    // Run when Escape reaches the panel with no control inside taking it.
    void setDismiss(std::function<void()> dismiss) { dismiss_ = std::move(dismiss); }

    // Shows the panel (or keeps it shown), raises it and gives it the keyboard focus.
    void present();
    // Moves and sizes the panel. A shown panel that changes size draws once, at its new size: the
    // window manager answers a size request a little later, and what is drawn before that would
    // be drawn again right after. A hidden panel lays its content out at the new size at once, so
    // what the content measures there is what the panel is mapped with.
    void place(const QRect& frame);

signals:
    // The panel lost the keyboard focus to another window.
    void deactivated();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // A close request from the window manager hides the panel the ordinary way.
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void releaseDrawing();

    std::function<void()> dismiss_;
    bool translucent_ = false;
    // Drawing held while a size request is under way, in case the window manager never answers.
    QTimer drawingHold_;
};

} // namespace marlume
