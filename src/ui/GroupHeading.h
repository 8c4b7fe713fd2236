#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

#include <string>

namespace marlume {

class PlainTextButton;

// The heading of one group in the list, with the group's Show All / Hide All button in edit mode.
class GroupHeading : public QWidget {
    Q_OBJECT
public:
    static constexpr double bottomInset = 3;
    static constexpr double minimumSpacer = 4;

    explicit GroupHeading(QWidget* parent = nullptr);

    // groupVisible: every shortcut of the group is shown in the active profile.
    void setContent(const std::string& key, const QString& text, double fontSize, bool editing,
                    bool groupVisible);
    const std::string& key() const { return key_; }
    QString text() const { return text_; }
    PlainTextButton* visibilityButton() const { return button_; }

    // Height of a heading at this font size, the same for every group.
    static double headingHeight(double fontSize, bool editing);

signals:
    void groupVisibilityRequested(const std::string& key, bool visible);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeButton();

    std::string key_;
    QString text_;
    double fontSize_ = 13;
    bool groupVisible_ = true;
    PlainTextButton* button_;
    // The text as last drawn, shortened to the width it had, with the font and inputs it was made
    // from.
    struct Shown {
        QString text;
        double width = -1;
        double fontSize = 0;
        QFont font;
        QString elided;
    } shown_;
};

// The heading text of a group key: the category alone for the built-in and the custom app group,
// otherwise the app group, " · " and the category.
QString groupHeadingText(const std::string& key);

} // namespace marlume
