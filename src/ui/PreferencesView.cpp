#include "ui/PreferencesView.h"

#include "store/ShortcutStore.h"
#include "ui/DialogParts.h"
#include "ui/Divider.h"
#include "ui/Fonts.h"
#include "ui/Localized.h"
#include "ui/PreferenceValues.h"
#include "ui/PreviewBox.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace marlume {

namespace {

constexpr int maximumContentWidth = 620;
constexpr int padding = 28;
constexpr int elementSpacing = 24;
constexpr int sliderBlockSpacing = 8;
constexpr double titleSize = 20;
constexpr double captionSize = 11;

QLabel* makeLabel(const QString& text, QWidget* parent, QFont font, bool secondary = false) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    if (secondary)
        useSecondaryTextColor(*label);
    return label;
}

QString controlName(const char* name, const char* suffix) {
    return QString::fromLatin1(name) + QString::fromLatin1(suffix);
}

} // namespace

PreferencesView::PreferencesView(ShortcutStore& store, std::function<void()> requestReset,
                                 std::function<void()> requestPrivacy, QWidget* parent)
    : QScrollArea(parent)
    , store_(store)
    , requestReset_(std::move(requestReset))
    , requestPrivacy_(std::move(requestPrivacy))
    , content_(new QWidget) {
    setObjectName(QStringLiteral("preferences-view"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidgetResizable(true);
    viewport()->setAutoFillBackground(false);

    // The column keeps to the left of a wider screen.
    auto* page = new QWidget;
    page->setAutoFillBackground(false);
    auto* pageLayout = new QHBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    pageLayout->addWidget(content_, 1);
    pageLayout->addStretch(0);

    content_->setObjectName(QStringLiteral("settings-content"));
    content_->setAccessibleName(localizedText("Settings", "시스템 설정"));
    content_->setMaximumWidth(maximumContentWidth);
    content_->setFont(systemFont(12));
    column_ = new QVBoxLayout(content_);
    column_->setContentsMargins(padding, padding, padding, padding);
    column_->setSpacing(elementSpacing);

    column_->addWidget(makeLabel(localizedText("Settings", "시스템 설정"), content_,
                                 systemFont(titleSize, QFont::DemiBold)));
    column_->addWidget(
        makeLabel(localizedText("Applies to all profiles. Click Save at the top to apply your changes.",
                                "모든 프로필에 적용됩니다. 변경 후 상단의 저장을 눌러 주세요."),
                  content_, systemFont(12), true));
    buildAppearance();
    column_->addWidget(makeDivider(content_));
    buildBehaviour();
    column_->addWidget(makeDivider(content_));
    buildPreview();
    buildActions();
    column_->addStretch(1);

    setWidget(page);
    refresh();
}

PreferencesView::~PreferencesView() = default;

void PreferencesView::buildAppearance() {
    addSlider(
        localizedText("Text size", "글자 크기"), "font-size", fontSizeScale.positions(),
        [](const AppPreferences& p) { return pointsText(p.fontSize); },
        [](const AppPreferences& p) { return fontSizeScale.position(p.fontSize); },
        [](AppPreferences& p, int position) { p.fontSize = fontSizeScale.value(position); });
    addSlider(
        localizedText("Space between labels and keys", "글자와 키 조합 사이 간격"), "column-width",
        columnWidthScale.positions(),
        [](const AppPreferences& p) { return columnWidthText(p.columnWidthDelta); },
        [](const AppPreferences& p) { return columnWidthScale.position(p.columnWidthDelta); },
        [](AppPreferences& p, int position) { p.columnWidthDelta = columnWidthScale.value(position); });
    addCaption(
        localizedText("Adjusts column width. Key combinations stay right-aligned, and long names wrap.",
                      "열 너비를 조절합니다. 키 조합의 오른쪽 정렬은 유지하며, 긴 이름은 줄바꿈합니다."));
    addSlider(
        localizedText("Row spacing", "행 사이 간격"), "row-spacing", rowSpacingScale.positions(),
        [](const AppPreferences& p) { return pointsText(p.rowSpacing); },
        [](const AppPreferences& p) { return rowSpacingScale.position(p.rowSpacing); },
        [](AppPreferences& p, int position) { p.rowSpacing = rowSpacingScale.value(position); });
    addSlider(
        localizedText("Background opacity", "배경 불투명도"), "opacity", opacityScale.positions(),
        [](const AppPreferences& p) { return percentText(p.opacity); },
        [](const AppPreferences& p) { return opacityScale.position(p.opacity); },
        [](AppPreferences& p, int position) { p.opacity = opacityScale.value(position); });
    addToggle(
        localizedText("Highlight rows on hover", "마우스를 올린 행 강조"), "hover-highlight",
        [](const AppPreferences& p) { return p.hoverHighlight; },
        [](AppPreferences& p, bool on) { p.hoverHighlight = on; });
}

void PreferencesView::buildBehaviour() {
    addToggle(
        localizedText("Show icon in menu bar", "메뉴 막대에 아이콘 표시"), "menu-bar-icon",
        [](const AppPreferences& p) { return showsMenuBarIcon(p); },
        // Stored as true or false from now on, never left absent.
        [](AppPreferences& p, bool on) { p.showMenuBarIcon = on; });
    addCaption(localizedText("If the icon is hidden, use the keyboard sequence or reopen the app from "
                             "Applications to access settings.",
                             "아이콘을 숨겨도 키보드 호출 또는 응용 프로그램에서 앱을 다시 열어 설정할 수 "
                             "있습니다."));
    addToggle(
        localizedText("Open with keyboard sequence", "키보드로 단축키 창 열기"), "keyboard-sequence",
        [](const AppPreferences& p) { return p.shortcutEnabled; },
        [](AppPreferences& p, bool on) { p.shortcutEnabled = on; });
    // The gesture's keys as this desktop names them: Alt where the symbol says option, Super for
    // command.
    QLabel* help = makeLabel(
        localizedText("⇧ shift → ⌃ ctrl → ⌥ alt → ⌘ super\nPress these keys in order within 2 seconds, then "
                      "release them to open the window. You can tap each key separately or hold them in "
                      "sequence and release them all at the end.",
                      "⇧ Shift → ⌃ Ctrl → ⌥ Alt → ⌘ Super\n2초 안에 차례로 누른 뒤 키를 떼면 창이 열립니다. "
                      "하나씩 눌렀다 떼거나, 순서대로 누른 채 마지막에 모두 떼도 됩니다."),
        content_, systemFont(12), true);
    help->setObjectName(QStringLiteral("sequence-help"));
    column_->addWidget(help);
    addCaption(localizedText("The app does not read or store what you type.",
                             "입력한 문자나 키 내용은 읽거나 저장하지 않습니다."));
    // Kept by the desktop, not in the configuration: the store stages it and Save applies it.
    addSwitch(
        localizedText("Start at login", "로그인할 때 시작"), "start-at-login",
        [this](const AppPreferences&) { return store_.startsAtLogin(); },
        [this](bool on) { store_.stageStartAtLogin(on); });
    addCaption(
        localizedText("Adds Marlume to your desktop's startup applications, so it is ready in the menu "
                      "bar after you log in.",
                      "데스크톱의 시작 프로그램에 마를룸을 추가해, 로그인하면 바로 메뉴 막대에서 쓸 수 "
                      "있습니다."));
}

void PreferencesView::buildPreview() {
    column_->addWidget(
        makeLabel(localizedText("Preview", "미리보기"), content_, systemFont(12, QFont::DemiBold)));
    preview_ = new PreviewBox(content_);
    column_->addWidget(preview_, 0, Qt::AlignLeft);
    showers_.push_back([this](const AppPreferences& p) {
        preview_->setAppearance(p.fontSize, p.rowSpacing, p.opacity,
                                previewBoxWidth(availableWidth_, p.columnWidthDelta));
    });
}

void PreferencesView::buildActions() {
    QPushButton* resetAppearance = makeDialogButton(localizedText("Reset Appearance", "표시 설정 기본값으로"),
                                                    DialogButtonRole::Plain, content_, "reset-appearance");
    connect(resetAppearance, &QPushButton::clicked, this,
            [this] { store_.updatePreferences(appearanceReset(store_.currentPreferences())); });
    column_->addWidget(resetAppearance, 0, Qt::AlignLeft);
    column_->addWidget(makeDivider(content_));

    QPushButton* resetAll = makeDialogButton(localizedText("Reset All Settings…", "모든 설정 초기화…"),
                                             DialogButtonRole::Destructive, content_, "reset-all-settings");
    connect(resetAll, &QPushButton::clicked, this, [this] {
        if (requestReset_)
            requestReset_();
    });
    column_->addWidget(resetAll, 0, Qt::AlignLeft);
    addCaption(localizedText("Resets custom shortcuts and groups, edits to built-in shortcuts, profile names "
                             "and selections, and app settings.",
                             "커스텀 단축키·분류, 기본 단축키 수정, 프로필 이름·표시 목록, 시스템 설정을 "
                             "모두 처음 상태로 되돌립니다."));
    column_->addWidget(makeDivider(content_));

    QPushButton* privacy = makeDialogButton(localizedText("Privacy Policy…", "개인정보처리방침…"),
                                            DialogButtonRole::Plain, content_, "privacy-policy");
    connect(privacy, &QPushButton::clicked, this, [this] {
        if (requestPrivacy_)
            requestPrivacy_();
    });
    column_->addWidget(privacy, 0, Qt::AlignLeft);
}

void PreferencesView::addSlider(const QString& label, const char* name, int positions,
                                std::function<QString(const AppPreferences&)> valueText,
                                std::function<int(const AppPreferences&)> position,
                                std::function<void(AppPreferences&, int)> setPosition) {
    auto* block = new QVBoxLayout;
    block->setSpacing(sliderBlockSpacing);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    QLabel* title = makeLabel(label, content_, systemFont(12));
    title->setWordWrap(false);
    row->addWidget(title, 0, Qt::AlignVCenter);
    row->addStretch(1);
    QLabel* value = makeLabel(QString(), content_, systemFont(12), true);
    value->setObjectName(controlName(name, "-value"));
    value->setWordWrap(false);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(value, 0, Qt::AlignVCenter);
    block->addLayout(row);

    auto* slider = new QSlider(Qt::Horizontal, content_);
    slider->setObjectName(controlName(name, "-slider"));
    slider->setAccessibleName(label);
    slider->setRange(0, positions);
    slider->setSingleStep(1);
    slider->setPageStep(1);
    slider->setFocusPolicy(Qt::StrongFocus);
    block->addWidget(slider);
    column_->addLayout(block);

    connect(slider, &QSlider::valueChanged, this, [this, setPosition](int newPosition) {
        change([&](AppPreferences& p) { setPosition(p, newPosition); });
    });
    showers_.push_back([slider, value, valueText = std::move(valueText),
                        position = std::move(position)](const AppPreferences& p) {
        const QSignalBlocker quiet(slider);
        slider->setValue(position(p));
        value->setText(valueText(p));
        value->setAccessibleName(value->text());
        slider->setAccessibleDescription(value->text());
    });
}

void PreferencesView::addToggle(const QString& label, const char* name,
                                std::function<bool(const AppPreferences&)> isOn,
                                std::function<void(AppPreferences&, bool)> setOn) {
    addSwitch(label, name, std::move(isOn), [this, setOn = std::move(setOn)](bool on) {
        change([&](AppPreferences& p) { setOn(p, on); });
    });
}

void PreferencesView::addSwitch(const QString& label, const char* name,
                                std::function<bool(const AppPreferences&)> isOn,
                                std::function<void(bool)> toggled) {
    auto* toggle = new QCheckBox(label, content_);
    toggle->setObjectName(controlName(name, "-toggle"));
    toggle->setAccessibleName(label);
    column_->addWidget(toggle, 0, Qt::AlignLeft);
    connect(toggle, &QCheckBox::toggled, this, std::move(toggled));
    showers_.push_back([toggle, isOn = std::move(isOn)](const AppPreferences& p) {
        const QSignalBlocker quiet(toggle);
        toggle->setChecked(isOn(p));
    });
}

void PreferencesView::addCaption(const QString& text) {
    column_->addWidget(makeLabel(text, content_, systemFont(captionSize), true));
}

void PreferencesView::change(const std::function<void(AppPreferences&)>& edit) {
    AppPreferences preferences = store_.currentPreferences();
    edit(preferences);
    store_.updatePreferences(preferences);
}

void PreferencesView::refresh() {
    const AppPreferences preferences = store_.currentPreferences();
    for (const auto& show : showers_)
        show(preferences);
}

bool PreferencesView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Resize) {
        const double width = viewport()->width();
        if (width != availableWidth_) {
            availableWidth_ = width;
            refresh();
        }
    }
    return QScrollArea::viewportEvent(event);
}

} // namespace marlume
