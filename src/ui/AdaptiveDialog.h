#pragma once

#include <QPointer>
#include <QSizeF>
#include <QWidget>

class QScrollArea;

namespace marlume {

// The frame of a dialog that is `width` wide and as tall as its content, both limited by the space
// available with a 16-point margin each side (never below 200 by 140).
QSizeF adaptiveDialogSize(double width, double contentHeight, QSizeF available);

// The container every dialog in the panel uses: padded content in a scrolling, rounded,
// shadowed frame, centred in the space it is given.
class AdaptiveDialog : public QWidget {
    Q_OBJECT
public:
    // Takes ownership of content.
    AdaptiveDialog(double width, QWidget* content, QWidget* parent = nullptr);
    ~AdaptiveDialog() override;

    // The space the dialog may use; the host passes its own size down.
    void setAvailableSize(QSizeF available);
    QSizeF availableSize() const { return available_; }
    // The last positive measured height of the padded content (500 until the first measurement).
    double contentHeight() const { return contentHeight_; }
    // A measured height of the padded content; reports of 0 or less keep the previous height.
    void reportContentHeight(double height);

    QSize sizeHint() const override;

signals:
    // The host has closed the dialog, whatever closed it; emitted once, just before it is
    // deleted. Content with close rules of its own (stop recording, forget a draft) runs them here.
    void dismissed();
    // The space the dialog may use has changed; content that arranges itself by it listens here.
    void availableSizeChanged(QSizeF available);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void measureContent();
    void placeFrame();
    void placeShadow();

    double width_;
    double contentHeight_ = 500;
    QSizeF available_;
    QWidget* padded_;
    QScrollArea* scroll_;
    // The frame's shadow: a sibling just beneath it, so repainting the content never redraws it.
    QPointer<QWidget> shadow_;
};

} // namespace marlume
