#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QMenu;
class QToolButton;

namespace marlume {

class ElidedLabel;
class ShortcutStore;

// The message of the footer's status text, or nothing when the compact sheet has no room for it.
// A save error is always shown.
struct FooterStatus {
    QString text;
    bool isError = false;
};
FooterStatus footerStatus(const ShortcutStore& store, bool compact);
// "<profile> · <n> found" for a query, otherwise "<profile> · <n> shown".
QString footerCountText(const ShortcutStore& store);

// What the app menu's items do.
struct AppMenuActions {
    // Edit mode on the settings screen.
    std::function<void()> openSettings;
    std::function<void()> openPrivacy;
    std::function<void()> quit;
};

// The bottom strip of the sheet: where the user stands, how many shortcuts show, and the app menu.
class SheetFooter : public QWidget {
    Q_OBJECT
public:
    SheetFooter(ShortcutStore& store, AppMenuActions actions, QWidget* parent = nullptr);

    void refresh();
    void setCompact(bool compact);

private:
    ShortcutStore& store_;
    QLabel* status_;
    ElidedLabel* count_;
    QToolButton* menuButton_;
    QMenu* menu_;
    bool compact_ = false;
};

} // namespace marlume
