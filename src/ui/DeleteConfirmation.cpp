/*
 * Builds a confirmation dialog whose title names what is about to go, and connects its two
 * buttons. Cancel just dismisses; Delete calls the store and then dismisses. The isCollection flag
 * decides both how the name is worded and which store method runs, so it must match the kind of
 * name passed in. The store is held by reference and must outlive the dialog.
 */
#include "ui/DeleteConfirmation.h"

#include "model/Catalog.h"
#include "store/CatalogueIndex.h"
#include "store/ShortcutStore.h"
#include "ui/AdaptiveDialog.h"
#include "ui/DialogParts.h"
#include "ui/Localized.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace marlume {

namespace {
constexpr double dialogWidth = 430;
} // namespace

QString deleteConfirmationTitle(const std::string& name, bool isCollection) {
    if (isKorean()) {
        // Korean quotes the stored group name or the category part of the key; the English title
        // below uses display names instead.
        const std::string raw = isCollection ? name : groupCategory(name);
        return QStringLiteral("‘") + qtText(raw) + QStringLiteral("’ 분류를 삭제할까요?");
    }
    const std::string shown = isCollection ? displayCollection(name) : groupDisplayName(name);
    return QStringLiteral("Delete ") + qtText(shown) + QStringLiteral("?");
}

AdaptiveDialog* makeDeleteConfirmation(ShortcutStore& store, std::string name, bool isCollection,
                                       DialogCallbacks callbacks) {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("delete-confirmation"));
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    // The title must be made before name is moved into the Delete handler below.
    layout->addWidget(makeDialogTitle(deleteConfirmationTitle(name, isCollection), content));
    layout->addWidget(makeDialogText(
        localizedText("Custom shortcuts in this category will also be deleted. Built-in shortcuts moved "
                      "here will return to their original categories.",
                      "이 분류의 사용자 추가 단축키도 함께 삭제됩니다. 기본에서 옮겨 온 항목은 원래 분류로 "
                      "돌아갑니다."),
        content));

    QPushButton* cancel =
        makeDialogButton(localizedText("Cancel", "취소"), DialogButtonRole::Cancel, content, "delete-cancel");
    // The Destructive role binds no key, so Return and Enter are not wired to Delete, while Escape
    // still cancels.
    QPushButton* remove = makeDialogButton(localizedText("Delete", "삭제"), DialogButtonRole::Destructive,
                                           content, "delete-confirm");
    layout->addLayout(makeButtonRow({cancel, remove}));

    QObject::connect(cancel, &QPushButton::clicked, content, [dismiss = callbacks.dismiss] { dismiss(); });
    QObject::connect(remove, &QPushButton::clicked, content,
                     [&store, name = std::move(name), isCollection, dismiss = callbacks.dismiss] {
                         if (isCollection)
                             store.deleteCollection(name);
                         else
                             store.deleteCategory(name);
                         // Comes last, so whatever reacts to the dismissal sees the store already
                         // changed.
                         dismiss();
                     });
    return new AdaptiveDialog(dialogWidth, content);
}

} // namespace marlume
