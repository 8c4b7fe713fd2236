#pragma once

#include <QScrollArea>

#include <string>

namespace marlume {

class EmptyListState;
class ListCanvas;
class ShortcutStore;

// The sheet's body: the store's displayed groups in one to three columns in a vertical scroll
// area, or the empty state when there are none.
class ShortcutList : public QScrollArea {
    Q_OBJECT
public:
    explicit ShortcutList(ShortcutStore& store, QWidget* parent = nullptr);

    // Re-reads everything the list shows from the store.
    void refresh();
    // The full height of the content, not only the visible part.
    double contentHeight() const { return contentHeight_; }
    ListCanvas* canvas() const { return canvas_; }

signals:
    void contentHeightChanged(double height);
    // A row's pencil: edit that shortcut.
    void editRequested(const std::string& id);

protected:
    bool viewportEvent(QEvent* event) override;

private:
    void relayout();
    void materializeVisible();
    void searchAllShortcuts();
    // Scrolls just enough to show rect of the content, with a little room around it.
    void reveal(const QRect& rect);

    ShortcutStore& store_;
    QWidget* content_;
    ListCanvas* canvas_;
    EmptyListState* empty_;
    bool showingEmpty_ = false;
    double contentHeight_ = 0;
    int laidOutWidth_ = -1;
};

} // namespace marlume
