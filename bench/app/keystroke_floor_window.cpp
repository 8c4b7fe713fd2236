// The reference for the keystroke figures: the smallest Qt Widgets program that does the panel's
// job on each key: a frameless window of the panel's size and surface (translucent only where a
// compositor runs, as the panel), a line edit, and one widget that paints the lines containing the
// query (case-insensitive) in the panel's fonts, row height and three columns with
// QPainter::drawText. Everything else the panel does (groups, headings, row widgets, focus, the
// store's matching rules) is left out, so the gap between the two is what Marlume adds to Qt.
// Usage: bench_keystroke_floor_window LINES-FILE   (one "title  keys" line per shortcut)
#include "shell/X11Desktop.h"
#include "ui/Fonts.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cstdio>
#include <vector>

namespace {

constexpr int rowHeight = 21;
constexpr int rowSpacing = 4;
constexpr int columns = 3;
constexpr int margin = 20;
constexpr int columnGap = 20;
constexpr int textPadding = 6;
constexpr double fontSize = 13;
// The panel's default opacity, painted where it is translucent.
constexpr double opacity = 0.65;

struct Line {
    QString title;
    QString keys;
};

class FilteredLines : public QWidget {
public:
    explicit FilteredLines(std::vector<Line> lines)
        : lines_(std::move(lines))
        , titleFont_(marlume::systemFont(fontSize))
        , keysFont_(marlume::keysFont(fontSize)) {
        setQuery({});
    }

    void setQuery(const QString& query) {
        shown_.clear();
        for (std::size_t index = 0; index < lines_.size(); ++index) {
            if (lines_[index].title.contains(query, Qt::CaseInsensitive) ||
                lines_[index].keys.contains(query, Qt::CaseInsensitive))
                shown_.push_back(index);
        }
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        // An opaque window's background is filled by Qt under the widget already.
        if (window()->testAttribute(Qt::WA_TranslucentBackground)) {
            QColor backing = palette().color(QPalette::Window);
            backing.setAlphaF(opacity);
            painter.fillRect(event->rect(), backing);
        }
        painter.setPen(palette().color(QPalette::WindowText));
        const int columnWidth = (width() - 2 * margin - (columns - 1) * columnGap) / columns;
        const int perColumn = height() / (rowHeight + rowSpacing) + 1;
        for (int slot = 0; slot < columns * perColumn && slot < static_cast<int>(shown_.size()); ++slot) {
            const Line& line = lines_[shown_[static_cast<std::size_t>(slot)]];
            const QRect row(margin + slot / perColumn * (columnWidth + columnGap),
                            slot % perColumn * (rowHeight + rowSpacing), columnWidth, rowHeight);
            const QRect text = row.adjusted(textPadding, 0, -textPadding, 0);
            painter.setFont(titleFont_);
            painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, line.title);
            painter.setFont(keysFont_);
            painter.drawText(text, Qt::AlignRight | Qt::AlignVCenter, line.keys);
        }
    }

private:
    std::vector<Line> lines_;
    std::vector<std::size_t> shown_;
    QFont titleFont_;
    QFont keysFont_;
};

std::vector<Line> readLines(const QString& path) {
    QFile file(path);
    std::vector<Line> lines;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return lines;
    while (!file.atEnd()) {
        const QString text = QString::fromUtf8(file.readLine()).trimmed();
        const qsizetype split = text.lastIndexOf(QStringLiteral("  "));
        lines.push_back(split < 0 ? Line{text, {}} : Line{text.left(split), text.mid(split + 2)});
    }
    return lines;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_keystroke_floor_window LINES-FILE\n");
        return 2;
    }
    std::vector<Line> lines = readLines(QString::fromLocal8Bit(argv[1]));
    if (lines.empty()) {
        std::fprintf(stderr, "bench_keystroke_floor_window: no lines in %s\n", argv[1]);
        return 1;
    }
    QWidget window(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window.setWindowTitle(QStringLiteral("Keystroke floor window"));
    window.setAttribute(Qt::WA_TranslucentBackground, marlume::x11::compositorRunning());
    window.resize(940, 776);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, margin, 0, 0);
    auto* field = new QLineEdit;
    field->setMaximumWidth(180);
    auto* list = new FilteredLines(std::move(lines));
    layout->addWidget(field, 0, Qt::AlignRight);
    layout->addWidget(list, 1);
    QObject::connect(field, &QLineEdit::textChanged, list, &FilteredLines::setQuery);
    window.show();
    field->setFocus();
    return QApplication::exec();
}
