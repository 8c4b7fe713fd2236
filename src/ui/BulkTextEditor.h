#pragma once

#include <QString>
#include <QWidget>

#include <string>

class QPlainTextEdit;

namespace marlume {

// The bulk text of an editor's raw text: paragraph (U+2029) and line (U+2028) separators, which
// the editor shows as line breaks, become "\n"; UTF-8.
std::string bulkTextFromEditor(const QString& raw);

// The bulk editor's text field: monospaced, on a faint rounded backing with a thin outline. It
// keeps a copy of its raw text up to date edit by edit, so reading the text after a keystroke
// costs nothing however long the text is.
class BulkTextEditor : public QWidget {
    Q_OBJECT
public:
    explicit BulkTextEditor(QWidget* parent = nullptr);

    QPlainTextEdit* textEdit() const { return edit_; }

    // Replaces the whole text; the undo history starts afresh.
    void setText(const std::string& text);
    // Inserts at the cursor, as typing would (undoable).
    void insertText(const QString& text);

    // The text as shown, with U+2029 between lines; for bulkTextFromEditor.
    const QString& rawText() const { return raw_; }
    bool isEmpty() const { return raw_.isEmpty(); }
    // The text read afresh from the document, in bulk text form. Costs a pass over the text.
    std::string text() const;

signals:
    // The text changed; rawText() already holds the new text.
    void textChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void follow(int position, int removed, int added);

    QPlainTextEdit* edit_;
    QString raw_;
};

} // namespace marlume
