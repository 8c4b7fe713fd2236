/*
 * Shows the edit-mode buttons and turns each click into a call on the store, which alone holds the
 * editing state and the unsaved changes. The bar keeps no copy of either and does not listen to
 * the store: refresh() reads both again, so it has to be called after every change to them. The
 * store is held by reference and must outlive the bar.
 */
#include "ui/EditBar.h"

#include "store/ShortcutStore.h"
#include "ui/Localized.h"
#include "ui/TextButton.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace marlume {

namespace {

QPushButton* makeButton(QWidget* parent, const char* objectName, const QString& text) {
    auto* button = new TextButton(text, parent);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setAccessibleName(text);
    // Inside a dialog, an auto-default button could be pressed by Enter typed in another field.
    button->setAutoDefault(false);
    return button;
}

} // namespace

EditBar::EditBar(ShortcutStore& store, QWidget* parent)
    : QWidget(parent)
    , store_(store)
    , edit_(makeButton(this, "edit-shortcuts", localizedText("All Shortcuts · Edit", "전체 단축키 · 편집")))
    , revert_(makeButton(this, "revert-changes", localizedText("Revert Changes", "변경 취소")))
    , save_(makeButton(this, "save-changes", localizedText("Save", "저장")))
    , done_(makeButton(this, "done-editing", localizedText("Done", "완료"))) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    for (QPushButton* button : {edit_, revert_, save_, done_})
        layout->addWidget(button);

    revert_->setToolTip(
        localizedText("Discard unsaved changes in all profiles and return to the last saved settings.",
                      "모든 프로필의 미저장 변경을 취소하고 마지막 저장 상태로 돌아갑니다"));
    // Qt does not trigger the shortcut of a hidden button, so Ctrl+S saves only while refresh()
    // has Save showing.
    save_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    done_->setToolTip(localizedText("Save or revert your changes before returning to the shortcut list.",
                                    "변경 사항을 저장하거나 취소한 후 목록으로 돌아갑니다"));

    connect(edit_, &QPushButton::clicked, this, [this] { store_.beginEditing(); });
    connect(revert_, &QPushButton::clicked, this, [this] { store_.revertChanges(); });
    connect(save_, &QPushButton::clicked, this, [this] { store_.save(); });
    connect(done_, &QPushButton::clicked, this, [this] {
        // Asks the store again, because the button's enabled state is only as recent as the last
        // refresh().
        if (!store_.hasUnsavedChanges())
            store_.leaveEditing();
        emit donePressed();
    });
    refresh();
}

void EditBar::refresh() {
    const bool editing = store_.editing();
    edit_->setVisible(!editing);
    revert_->setVisible(editing);
    save_->setVisible(editing);
    done_->setVisible(editing);
    done_->setEnabled(!store_.hasUnsavedChanges());
}

} // namespace marlume
