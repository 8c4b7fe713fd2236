#include "ui/ResetConfirmation.h"

#include "store/ShortcutStore.h"
#include "ui/AdaptiveDialog.h"
#include "ui/DialogParts.h"
#include "ui/Fonts.h"
#include "ui/Localized.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace marlume {

namespace {
constexpr double dialogWidth = 430;
} // namespace

AdaptiveDialog* makeResetConfirmation(ShortcutStore& store, DialogCallbacks callbacks) {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("reset-confirmation"));
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    layout->addWidget(
        makeDialogTitle(localizedText("Reset all settings?", "모든 설정을 초기화할까요?"), content));
    layout->addWidget(makeDialogText(
        localizedText("This resets custom shortcuts and categories, changes to built-in shortcuts, profile "
                      "names and selections, and app settings.\n\nProfile 1 will show all built-in "
                      "shortcuts. Profiles 2–4 will be empty. The menu bar icon and keyboard trigger will "
                      "be enabled.",
                      "추가한 단축키와 분류, 기본 단축키 수정, 프로필 이름과 표시 목록, 시스템 설정이 "
                      "초기화됩니다.\n\n프로필 1은 기본 단축키 전체 표시, 프로필 2~4는 빈 목록으로 "
                      "돌아갑니다. 메뉴 막대 아이콘과 키보드 호출은 켜집니다."),
        content));
    QLabel* note = makeDialogText(localizedText("Click Save to confirm the reset. Until then, Revert Changes "
                                                "restores your saved settings.",
                                                "‘저장’을 눌러야 확정됩니다. 저장 전에는 ‘변경 취소’로 "
                                                "복구할 수 있습니다."),
                                  content);
    note->setObjectName(QStringLiteral("reset-note"));
    useSecondaryTextColor(*note);
    layout->addWidget(note);

    QPushButton* cancel =
        makeDialogButton(localizedText("Cancel", "취소"), DialogButtonRole::Cancel, content, "reset-cancel");
    // No key answers Reset All: it takes a deliberate click.
    QPushButton* reset = makeDialogButton(localizedText("Reset All", "모두 초기화"),
                                          DialogButtonRole::Destructive, content, "reset-confirm");
    layout->addLayout(makeButtonRow({cancel, reset}));

    QObject::connect(cancel, &QPushButton::clicked, content, [dismiss = callbacks.dismiss] { dismiss(); });
    QObject::connect(reset, &QPushButton::clicked, content, [&store, dismiss = callbacks.dismiss] {
        store.resetAll();
        dismiss();
    });
    return new AdaptiveDialog(dialogWidth, content);
}

} // namespace marlume
