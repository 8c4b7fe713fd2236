#include "ui/PrivacyNotice.h"

#include "ui/AdaptiveDialog.h"
#include "ui/DialogParts.h"
#include "ui/Fonts.h"
#include "ui/Localized.h"

#include <QDesktopServices>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QVBoxLayout>

namespace marlume {

namespace {

Q_LOGGING_CATEGORY(privacyLog, "marlume.privacy")

constexpr double dialogWidth = 540;
constexpr double titleSize = 20;
constexpr int sectionSpacing = 6;

struct Section {
    const char* englishHeading;
    const char* koreanHeading;
    const char* englishBody;
    const char* koreanBody;
};

// Where the words of another desktop would be false here, the notice names this one: the computer
// rather than a particular make, and the gesture's keys by their names on this keyboard.
constexpr Section sections[] = {
    {"Data sharing", "외부 전송",
     "The app does not send your shortcuts or settings to external servers. It contains no advertising, "
     "analytics, or tracking SDKs.",
     "앱은 작성한 단축키 목록과 설정을 외부 서버로 전송하지 않습니다. 앱에 광고·분석·추적 SDK는 포함되어 "
     "있지 않습니다."},
    {"Data stored on this computer", "이 컴퓨터에 저장하는 정보",
     "Your custom and edited shortcuts, groups, profile names, selections, and appearance settings are "
     "stored in the app’s settings on your computer. No account or sign-in is required.",
     "직접 추가하거나 수정한 단축키·분류, 프로필 이름과 표시 목록, 화면 설정은 컴퓨터의 앱 설정 저장소에 "
     "보관됩니다. 계정 생성이나 로그인은 필요하지 않습니다."},
    {"Keyboard input", "키보드 입력",
     "To detect the opening sequence, the app compares the current state of Shift, Ctrl, Alt, and Super and "
     "a cumulative count of key presses in memory. It does not read or record what you type in other "
     "apps.\n\nWhile Record Shortcut is active, key presses received by this app are converted into a "
     "shortcut. If you add and save it, that key combination is stored on your computer.",
     "창을 여는 순서를 인식할 때는 Shift·Ctrl·Alt·Super의 현재 상태와 일반 키 입력의 누계만 메모리에서 "
     "비교합니다. 다른 앱에서 입력한 문자나 키 내용은 읽거나 기록하지 않습니다.\n\n‘키보드로 입력’을 "
     "선택한 동안에는 이 앱에 전달된 키 입력을 단축키 조합으로 변환합니다. 이를 목록에 추가하고 저장하면 "
     "해당 조합이 컴퓨터에 보관됩니다."},
    {"Clicks outside the window", "창 밖 클릭",
     "Clicks outside the shortcut window are used only to dismiss it. They are not recorded or transmitted.",
     "창 밖에서 마우스를 클릭했는지는 단축키 창을 숨기는 용도로만 사용하며 기록하거나 전송하지 않습니다."},
    {"Deleting and resetting data", "삭제와 초기화",
     "You can delete custom shortcuts and groups in the editor. Choose Reset All Settings in Settings, then "
     "Save to restore the current list and settings to their defaults. This does not erase recovery copies "
     "of damaged settings or operating system backups.",
     "직접 추가한 단축키·분류는 편집에서 삭제할 수 있습니다. 시스템 설정의 ‘모든 설정 초기화’ 후 ‘저장’을 "
     "누르면 현재 목록과 설정이 기본 상태로 돌아갑니다. 손상된 설정의 복구용 원본이나 운영체제의 백업까지 "
     "완전히 삭제한다는 의미는 아닙니다."},
};

QLabel* makeSelectable(QLabel* label) {
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return label;
}

QPushButton* makeLink(const QUrl& url, QWidget* parent) {
    const QString text = localizedText("View Privacy Policy Online", "웹에서 개인정보처리방침 보기");
    auto* link = new QPushButton(text, parent);
    link->setObjectName(QStringLiteral("privacy-link"));
    link->setAccessibleName(text);
    link->setAccessibleDescription(url.toDisplayString());
    link->setToolTip(url.toDisplayString());
    link->setFlat(true);
    link->setAutoDefault(false);
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0; text-align: left; "
                                       "color: palette(link); text-decoration: underline; }"));
    QObject::connect(link, &QPushButton::clicked, link, [url] {
        if (!QDesktopServices::openUrl(url))
            qCWarning(privacyLog) << "no browser opened" << url.toDisplayString();
    });
    return link;
}

} // namespace

QString configuredPrivacyPolicyAddress() {
    return QString::fromUtf8(MARLUME_PRIVACY_POLICY_URL);
}

std::optional<QUrl> privacyPolicyLink(const QString& address) {
    // The scheme is compared as written: QUrl would accept "HTTPS" by lowering it.
    if (!address.startsWith(QLatin1String("https:")))
        return std::nullopt;
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    return url;
}

AdaptiveDialog* makePrivacyNotice(const QString& policyAddress, DialogCallbacks callbacks) {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("privacy-notice"));
    content->setFont(systemFont(12));
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);

    QLabel* title =
        makeSelectable(makeDialogTitle(localizedText("Privacy Policy", "개인정보처리방침"), content));
    title->setFont(systemFont(titleSize, QFont::DemiBold));
    layout->addWidget(title);
    QLabel* subtitle = makeDialogText(localizedText("Marlume", "마를룸 · Marlume"), content, true);
    useSecondaryTextColor(*subtitle);
    layout->addWidget(subtitle);

    for (const Section& section : sections) {
        auto* block = new QVBoxLayout;
        block->setSpacing(sectionSpacing);
        QLabel* heading =
            makeDialogText(localizedText(section.englishHeading, section.koreanHeading), content, true);
        heading->setFont(systemFont(12, QFont::DemiBold));
        heading->setObjectName(QStringLiteral("privacy-heading"));
        block->addWidget(heading);
        QLabel* body = makeDialogText(localizedText(section.englishBody, section.koreanBody), content, true);
        body->setObjectName(QStringLiteral("privacy-body"));
        block->addWidget(body);
        layout->addLayout(block);
    }

    if (const std::optional<QUrl> url = privacyPolicyLink(policyAddress))
        layout->addWidget(makeLink(*url, content), 0, Qt::AlignLeft);

    QPushButton* close =
        makeDialogButton(localizedText("Close", "닫기"), DialogButtonRole::Cancel, content, "privacy-close");
    layout->addLayout(makeButtonRow({close}));
    QObject::connect(close, &QPushButton::clicked, content, [dismiss = callbacks.dismiss] { dismiss(); });
    return new AdaptiveDialog(dialogWidth, content);
}

} // namespace marlume
