/*
 * Paints a group's heading text itself and leaves the visibility button to a child widget at the
 * right edge. setContent() stores what to show, places the button and asks for a repaint;
 * paintEvent() then elides the text to the space the button leaves. Elided text and font are kept
 * in shown_ and made again only when the text, available width or font size differs. One heading
 * can thus be given another group's content at any time.
 */
#include "ui/GroupHeading.h"

#include "model/Catalog.h"
#include "store/CatalogueIndex.h"
#include "ui/Fonts.h"
#include "ui/Localized.h"
#include "ui/PlainTextButton.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace marlume {

namespace {
constexpr double buttonFontSize = 11;

QFont headingFont(double fontSize) {
    return systemFont(fontSize + 3, QFont::DemiBold);
}
} // namespace

QString groupHeadingText(const std::string& key) {
    const std::string collection = groupCollection(key);
    const QString category = qtText(groupDisplayName(key));
    if (collection == builtInCollection || collection == customCollection)
        return category;
    return qtText(displayCollection(collection)) + QStringLiteral(" · ") + category;
}

// Depends on no group's text, so a list can be laid out before its headings exist. While editing,
// the line also has to hold the button's text plus 2; a line of 19.2 gives 20 + 3 = 23.
double GroupHeading::headingHeight(double fontSize, bool editing) {
    double line = QFontMetricsF(headingFont(fontSize)).height();
    if (editing)
        line = std::max(line, QFontMetricsF(systemFont(buttonFontSize)).height() + 2);
    return std::ceil(line) + bottomInset;
}

GroupHeading::GroupHeading(QWidget* parent)
    : QWidget(parent)
    , button_(new PlainTextButton(this)) {
    setObjectName(QStringLiteral("group-heading"));
    setAttribute(Qt::WA_NoSystemBackground);
    button_->setObjectName(QStringLiteral("group-visibility"));
    button_->setFont(systemFont(buttonFontSize));
    button_->hide();
    // Only asks for the opposite of the current state; the label and groupVisible_ stay as they
    // are until setContent() is called with the result.
    connect(button_, &QAbstractButton::clicked, this,
            [this] { emit groupVisibilityRequested(key_, !groupVisible_); });
}

void GroupHeading::setContent(const std::string& key, const QString& text, double fontSize, bool editing,
                              bool groupVisible) {
    key_ = key;
    text_ = text;
    fontSize_ = fontSize;
    groupVisible_ = groupVisible;
    setAccessibleName(text);
    button_->setText(groupVisible ? localizedText("Hide All", "전체 숨기기")
                                  : localizedText("Show All", "전체 표시"));
    // Out of sight of its heading, "Hide All" would not say which group it hides.
    button_->setAccessibleName(isKorean() ? text + QLatin1Char(' ') + button_->text()
                                          : button_->text() + QLatin1Char(' ') + text);
    button_->setVisible(editing);
    // A new label changes the button's width without any resize event, so it is placed here too.
    // This must follow setVisible(), since placeButton() skips a hidden button.
    placeButton();
    update();
}

void GroupHeading::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const double buttonSpace = button_->isVisible() ? button_->width() + minimumSpacer : 0;
    // For example, a width of 200 with a button of 50 leaves 200 - 50 - 4 = 146 for the text. The
    // floor of 0 covers a heading narrower than its button; it also keeps the initial shown_.width
    // of -1 from ever matching, so the first paint fills the cache.
    const double available = std::max(width() - buttonSpace, 0.0);
    // Headings repaint with every keystroke that moves the list; their text and font rarely change.
    if (shown_.text != text_ || shown_.width != available || shown_.fontSize != fontSize_) {
        shown_.font = headingFont(fontSize_);
        shown_.elided = QFontMetricsF(shown_.font).elidedText(text_, Qt::ElideRight, available);
        shown_.text = text_;
        shown_.width = available;
        shown_.fontSize = fontSize_;
    }
    const QRectF line(0, 0, available, height() - bottomInset);
    painter.setFont(shown_.font);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, shown_.elided);
}

void GroupHeading::resizeEvent(QResizeEvent*) {
    placeButton();
}

void GroupHeading::placeButton() {
    // Only edit mode shows it; measuring it would load its font for nothing.
    if (button_->isHidden())
        return;
    const QSize hint = button_->sizeHint();
    // Centres the button on the text line rather than on the whole widget, whose bottom inset is
    // empty space.
    const int lineHeight = height() - static_cast<int>(bottomInset);
    button_->setGeometry(width() - hint.width(), (lineHeight - hint.height()) / 2, hint.width(),
                         hint.height());
}

} // namespace marlume
