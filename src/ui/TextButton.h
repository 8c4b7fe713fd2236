#pragma once

#include <QPushButton>

namespace marlume {

// A push button with the room between its text and its frame that desktop buttons have; Qt's own
// size leaves a long text touching the frame.
class TextButton : public QPushButton {
public:
    // Space between the frame's outer edge and the text, on each side.
    static constexpr int sidePadding = 12;

    explicit TextButton(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

} // namespace marlume
