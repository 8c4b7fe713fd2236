#include "ui/BulkTextEditor.h"

#include "ui/Fonts.h"
#include "ui/Localized.h"

#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace marlume {

namespace {
constexpr double cornerRadius = 6;
constexpr int innerMargin = 6;
constexpr int editorHeight = 250;
constexpr double backingOpacity = 0.04;
constexpr double outlineOpacity = 0.14;
} // namespace

std::string bulkTextFromEditor(const QString& raw) {
    QString text = raw;
    for (QChar& c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = QLatin1Char('\n');
    }
    return text.toStdString();
}

BulkTextEditor::BulkTextEditor(QWidget* parent)
    : QWidget(parent)
    , edit_(new QPlainTextEdit(this)) {
    setFixedHeight(editorHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(innerMargin, innerMargin, innerMargin, innerMargin);
    layout->addWidget(edit_);

    edit_->setObjectName(QStringLiteral("bulk-text"));
    edit_->setAccessibleName(localizedText("Custom shortcut editor", "커스텀 단축키 편집 텍스트"));
    edit_->setFont(monospacedFont(13));
    edit_->setFrameShape(QFrame::NoFrame);
    // The rounded backing drawn here shows through; the field has no background of its own.
    QPalette palette = edit_->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    edit_->setPalette(palette);
    // Tabs mean nothing in the format; Tab moves on to the buttons so they stay reachable.
    edit_->setTabChangesFocus(true);
    setFocusProxy(edit_);

    QTextDocument* document = edit_->document();
    connect(document, &QTextDocument::contentsChange, this, &BulkTextEditor::follow);
    connect(document, &QTextDocument::contentsChanged, this, &BulkTextEditor::textChanged);
}

void BulkTextEditor::setText(const std::string& text) {
    edit_->setPlainText(qtText(text));
    raw_ = edit_->document()->toRawText();
}

void BulkTextEditor::insertText(const QString& text) {
    edit_->insertPlainText(text);
}

std::string BulkTextEditor::text() const {
    return bulkTextFromEditor(edit_->document()->toRawText());
}

void BulkTextEditor::follow(int position, int removed, int added) {
    // The document reports each edit as a range; only the inserted part is read back from it.
    // Some reports overstate both counts by the same stretch of unchanged text, or reach past the
    // end; the copy is checked by its length and read whole when it has drifted.
    const QTextDocument* document = edit_->document();
    const int length = document->characterCount() - 1;
    if (position <= raw_.size() && position <= length) {
        QTextCursor cursor(edit_->document());
        cursor.setPosition(position);
        cursor.setPosition(std::min(position + added, length), QTextCursor::KeepAnchor);
        raw_.replace(position, removed, cursor.selectedText());
    }
    if (raw_.size() != length)
        raw_ = document->toRawText();
}

void BulkTextEditor::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
    painter.fillPath(path, primaryTint(*this, backingOpacity));
    QColor outline = secondaryTextColor(*this);
    outline.setAlphaF(outline.alphaF() * static_cast<float>(outlineOpacity));
    painter.strokePath(path, QPen(outline, 1));
}

} // namespace marlume
