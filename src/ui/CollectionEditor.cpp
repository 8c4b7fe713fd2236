/*
 * Builds the content widget of a rename dialog, wires its buttons to the store and wraps it in an
 * AdaptiveDialog. Typing drives two things at once: whether Apply is enabled and what the
 * dirtyChanged callback is told. Apply hands the stored name and the typed text to the store,
 * whose answer decides between dismissing and showing the error. The handlers keep their own
 * copies of the callbacks but refer to the store, so the store must outlive the dialog.
 */
#include "ui/CollectionEditor.h"

#include "model/Catalog.h"
#include "model/Text.h"
#include "store/ShortcutStore.h"
#include "ui/AdaptiveDialog.h"
#include "ui/DialogParts.h"
#include "ui/Localized.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace marlume {

namespace {
constexpr double dialogWidth = 410;
} // namespace

AdaptiveDialog* makeCollectionEditor(ShortcutStore& store, std::string original, DialogCallbacks callbacks) {
    // The display form is for the field and the dirty check; the store is still addressed by the
    // stored name in original.
    const QString shown = qtText(displayCollection(original));
    const QString title = localizedText("Rename App Group", "앱 분류 이름 변경");

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("collection-editor"));
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    layout->addWidget(makeDialogTitle(title, content));

    auto* name = new QLineEdit(shown, content);
    name->setObjectName(QStringLiteral("collection-name"));
    name->setPlaceholderText(localizedText("e.g. Photoshop, VS Code", "예: 포토샵, VS Code"));
    name->setAccessibleName(title);
    name->selectAll();
    layout->addWidget(name);

    QLabel* error =
        makeErrorText(localizedText("Choose a different name. Built-in and existing group names "
                                    "are reserved.",
                                    "다른 이름을 입력해 주세요. 기본 또는 이미 있는 이름은 사용할 수 "
                                    "없습니다."),
                      content);
    error->setObjectName(QStringLiteral("collection-error"));
    error->hide();
    layout->addWidget(error);

    QPushButton* cancel = makeDialogButton(localizedText("Cancel", "취소"), DialogButtonRole::Cancel, content,
                                           "collection-cancel");
    QPushButton* apply = makeDialogButton(localizedText("Apply", "적용"), DialogButtonRole::Default, content,
                                          "collection-apply");
    layout->addLayout(makeButtonRow({cancel, apply}));

    const auto nameText = [name] { return name->text().toUtf8().toStdString(); };
    // Set by hand once, because the initial text was in place before textChanged was connected.
    apply->setEnabled(!trimText(nameText()).empty());
    QObject::connect(name, &QLineEdit::textChanged, content,
                     [apply, nameText, shown, dirtyChanged = callbacks.dirtyChanged](const QString& text) {
                         apply->setEnabled(!trimText(nameText()).empty());
                         // Compared untrimmed with the opening text: typing "Mailx" over "Mail"
                         // reports true, going back to "Mail" reports false.
                         dirtyChanged(text != shown);
                     });
    QObject::connect(cancel, &QPushButton::clicked, content, [dismiss = callbacks.dismiss] { dismiss(); });
    QObject::connect(
        apply, &QPushButton::clicked, content,
        [&store, original = std::move(original), nameText, name, error, dismiss = callbacks.dismiss] {
            // The store gets the text untrimmed; trimming here serves just to keep Apply disabled
            // for blank names.
            if (store.renameCollection(original, nameText())) {
                dismiss();
                return;
            }
            // One message for every refusal; it stays until an Apply succeeds.
            error->show();
            // Set before focus returns to the field, so assistive technology finds the error
            // there.
            name->setAccessibleDescription(error->text());
            name->setFocus();
        });

    auto* dialog = new AdaptiveDialog(dialogWidth, content);
    dialog->setAccessibleName(title);
    // Opening the dialog puts the caret in the name.
    dialog->setFocusProxy(name);
    // Runs before the caller has the dialog, so the callback must cope with one that is not
    // presented yet.
    callbacks.dirtyChanged(false);
    return dialog;
}

} // namespace marlume
