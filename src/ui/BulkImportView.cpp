/*
 * Builds the form that edits the shortcuts as one text and keeps its preview, Save button and
 * messages in step with that text. An edit reaches textEdited, which restarts the preview task;
 * when a parse of the current text is done, showPreview hands the shared result to both lists and
 * showStatus decides whether Save is enabled. save passes the editor's text together with the last
 * result to saveBulkText and acts on the outcome. The error label has two sources, a local
 * rejection and the store's own save error, merged in refreshFromStore.
 */
#include "ui/BulkImportView.h"

#include "store/BulkSave.h"
#include "store/ShortcutStore.h"
#include "ui/AdaptiveDialog.h"
#include "ui/BulkPreviewLists.h"
#include "ui/BulkTextEditor.h"
#include "ui/DialogParts.h"
#include "ui/Fonts.h"
#include "ui/Localized.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <utility>

namespace marlume {

namespace {

constexpr int elementSpacing = 12;
constexpr int workAreaSpacing = 16;
constexpr int columnSpacing = 8;
// Applies only while the preview stands beside the editor. With 620 available, the narrowest such
// case, the dialog frame is 620 - 32 = 588 wide, so the editor gets at most 588 - 230 - 16 = 342,
// less the dialog's padding.
constexpr int previewColumnWidth = 230;
// The row list and the error area have fixed heights and scroll inside them, so a long parse
// result does not stretch the dialog.
constexpr int previewListHeight = 235;
constexpr int issueAreaHeight = 65;

QLabel* makeSecondaryText(const QString& text, double points, QWidget* parent, const char* objectName) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setFont(systemFont(points));
    label->setWordWrap(true);
    // Plain text keeps QLabel from treating a string that looks like markup as rich text.
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, secondaryTextColor(*label));
    label->setPalette(palette);
    return label;
}

QVBoxLayout* makeColumn(QWidget* owner) {
    auto* column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(columnSpacing);
    return column;
}

// rows counts only when current is true: (true, 12) gives "Preview · 12", while (false, 12) gives
// the updating text, so an outdated number is not shown.
QString previewHeaderText(bool current, std::size_t rows) {
    if (!current)
        return localizedText("Updating preview…", "미리보기 분석 중…");
    const QString count = QString::number(rows);
    return isKorean() ? QStringLiteral("미리보기 · ") + count + QStringLiteral("개")
                      : QStringLiteral("Preview · ") + count;
}

QString duplicatesText(int count) {
    const QString number = QString::number(count);
    return isKorean() ? QStringLiteral("중복 ") + number + QStringLiteral("개 제외")
                      : QStringLiteral("Duplicates skipped: ") + number;
}

} // namespace

// Both languages show the same structure: two app groups, three categories and five shortcuts. The
// last line has no line break, so text inserted after it would continue that line.
std::string bulkExampleText(bool korean) {
    if (korean) {
        return "# 포토샵\n"
               "## 도구\n"
               "이동 도구, v\n"
               "브러시 도구, b\n"
               "## 파일\n"
               "새 문서, cmd+n\n"
               "# VS Code\n"
               "## 탐색\n"
               "파일 빠르게 열기, cmd+p\n"
               "명령 팔레트, cmd+shift+p";
    }
    return "# Photoshop\n"
           "## Tools\n"
           "Move tool, v\n"
           "Brush tool, b\n"
           "## File\n"
           "New document, cmd+n\n"
           "# VS Code\n"
           "## Navigation\n"
           "Quick Open, cmd+p\n"
           "Command Palette, cmd+shift+p";
}

// Creates the widgets from top to bottom, then fills the editor, creates the preview task and only
// then connects the signals. The store is held by reference and must outlive the view. The store
// callback uses saveError_, which is created further down, so it must not run while storeRefresh_
// is being constructed.
BulkImportView::BulkImportView(ShortcutStore& store, const std::string& text, BulkEditorActions actions,
                               DialogCallbacks callbacks, BulkParse parse, QWidget* parent)
    : QWidget(parent)
    , store_(store)
    , actions_(std::move(actions))
    , callbacks_(std::move(callbacks))
    , editor_(new BulkTextEditor(this))
    , storeRefresh_(store, this, [this] { refreshFromStore(); }) {
    setObjectName(QStringLiteral("bulk-import"));
    setFont(systemFont(12));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(elementSpacing);

    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, 0, 0, 0);
    QLabel* title =
        makeDialogTitle(localizedText("Add or Edit Custom Shortcuts", "커스텀 단축키 추가·편집"), this);
    title->setFont(systemFont(18, QFont::DemiBold));
    QPushButton* addOne = makeDialogButton(localizedText("Add One", "하나씩 입력"), DialogButtonRole::Plain,
                                           this, "bulk-add-one");
    titleRow->addWidget(title, 1, Qt::AlignVCenter);
    titleRow->addWidget(addOne, 0, Qt::AlignVCenter);
    layout->addLayout(titleRow);

    layout->addWidget(makeSecondaryText(
        localizedText("Use # for an app group and ## for a category. Enter name, shortcut on each line.",
                      "# 앱 분류 · ## 하위 분류 · 이름, 단축키를 한 줄씩 입력하세요."),
        12, this, "bulk-help"));
    auto* symbols = new QLabel(QStringLiteral("shift+ → ⇧   ctrl+ → ⌃   opt+/alt+ → ⌥   cmd+ → ⌘"), this);
    symbols->setObjectName(QStringLiteral("bulk-symbols"));
    symbols->setFont(monospacedFont(12));
    layout->addWidget(symbols);
    layout->addWidget(makeSecondaryText(
        localizedText("Add + after a modifier name to convert it to a symbol. Example: cmd+shift+p → ⌘⇧p.",
                      "보조키 이름 뒤에 +를 붙이면 기호로 바뀝니다. 예: cmd+shift+p → ⌘⇧p"),
        11, this, "bulk-symbol-help"));

    // The editor and the example button start as children of the view; adding them to this
    // column's layout moves them under editorColumnWidget, so they travel with it when the work
    // area changes direction.
    auto* editorColumnWidget = new QWidget(this);
    QVBoxLayout* editorColumn = makeColumn(editorColumnWidget);
    editorColumn->addWidget(editor_);
    insertExample_ = makeDialogButton(localizedText("Insert Example", "예제 넣기"), DialogButtonRole::Plain,
                                      this, "bulk-insert-example");
    editorColumn->addWidget(insertExample_, 0, Qt::AlignLeft);
    editorColumn->addWidget(makeSecondaryText(
        localizedText("Put names containing commas in double quotes: \"Copy, merged\", shift+cmd+c\n"
                      "A comma in the shortcut needs no quotes: Settings, cmd+,",
                      "쉼표가 있는 이름은 큰따옴표로 감싸세요. 예: \"복사, 병합\", shift+cmd+c\n"
                      "단축키의 쉼표는 그대로 입력할 수 있어요. 예: 설정, cmd+,"),
        11, editorColumnWidget, "bulk-quoting-help"));
    // Takes up the spare height when the other column is taller, so the contents stay at the top.
    editorColumn->addStretch(1);

    previewColumn_ = new QWidget(this);
    QVBoxLayout* previewColumn = makeColumn(previewColumn_);
    previewHeader_ = new QLabel(previewColumn_);
    previewHeader_->setObjectName(QStringLiteral("bulk-preview-header"));
    previewHeader_->setFont(systemFont(12, QFont::DemiBold));
    rows_ = new BulkPreviewRows(previewColumn_);
    rows_->setObjectName(QStringLiteral("bulk-preview-rows"));
    rows_->setAccessibleName(localizedText("Preview", "미리보기"));
    rows_->setFixedHeight(previewListHeight);
    duplicates_ = makeSecondaryText(QString(), 12, previewColumn_, "bulk-duplicates");
    duplicates_->hide();
    previewColumn->addWidget(previewHeader_);
    previewColumn->addWidget(rows_);
    previewColumn->addWidget(duplicates_);
    previewColumn->addStretch(1);

    // A plain QBoxLayout, because setAvailableWidth switches its direction later. The editor
    // column must stay at index 0, which is where that method sets the stretch.
    workArea_ = new QBoxLayout(QBoxLayout::LeftToRight);
    workArea_->setContentsMargins(0, 0, 0, 0);
    workArea_->setSpacing(workAreaSpacing);
    workArea_->addWidget(editorColumnWidget, 1);
    workArea_->addWidget(previewColumn_);
    layout->addLayout(workArea_);

    issues_ = new BulkPreviewIssues(this);
    issues_->setObjectName(QStringLiteral("bulk-errors"));
    issues_->setAccessibleName(localizedText("Errors", "오류"));
    issues_->setFixedHeight(issueAreaHeight);
    // A hidden widget takes no room in the layout, so these 65 points are used only while a parse
    // has errors.
    issues_->hide();
    layout->addWidget(issues_);

    layout->addWidget(makeSecondaryText(
        localizedText(
            "All custom shortcuts are shown here. Removing a line deletes that shortcut. New shortcuts "
            "appear in the current profile. Renaming or moving a shortcut creates a new entry. Save also "
            "saves any pending changes in settings.",
            "모든 커스텀 항목을 불러왔습니다. 줄을 지우면 해당 항목도 삭제됩니다. 새 항목은 현재 프로필에 "
            "표시되며, 이름·분류를 바꾸면 새 항목으로 처리됩니다. ‘저장’을 누르면 설정 화면의 변경 사항도 "
            "함께 저장됩니다."),
        11, this, "bulk-footer-help"));
    saveError_ = makeErrorText(QString(), this);
    saveError_->setObjectName(QStringLiteral("bulk-save-error"));
    saveError_->hide();
    layout->addWidget(saveError_);

    QPushButton* cancel =
        makeDialogButton(localizedText("Cancel", "취소"), DialogButtonRole::Cancel, this, "bulk-cancel");
    // Save answers no key: Return in the editor starts a new line.
    save_ = makeDialogButton(localizedText("Save", "저장"), DialogButtonRole::Plain, this, "bulk-save");
    layout->addLayout(makeButtonRow({cancel, save_}));
    // Tab follows the layout from the top: the editor was created first, so it would come first.
    setTabOrder(addOne, editor_->textEdit());
    // Each call places its second widget right after its first, so the pairs are linked from front
    // to back.
    setTabOrder(editor_->textEdit(), insertExample_);
    setTabOrder(insertExample_, cancel);
    setTabOrder(cancel, save_);

    editor_->setText(text);
    // Read back from the editor rather than copied from text, so that any change the editor makes
    // while loading is not counted as an unsaved edit.
    originalText_ = editor_->rawText();
    // The two readers are called at each launch of a parse, not here, so every parse sees the text
    // and the store's defaults of that moment.
    task_ = new BulkPreviewTask([this] { return editor_->rawText(); },
                                [&store] { return bulkParseDefaults(store); }, std::move(parse), this);

    // Connected after setText, so loading the text does not run textEdited; the calls at the end
    // of the constructor set the first state instead.
    connect(editor_, &BulkTextEditor::textChanged, this, &BulkImportView::textEdited);
    connect(task_, &BulkPreviewTask::resultReady, this, &BulkImportView::showPreview);
    connect(addOne, &QPushButton::clicked, this, [this] {
        if (actions_.singleEntry)
            actions_.singleEntry();
    });
    connect(insertExample_, &QPushButton::clicked, this, [this] {
        editor_->insertText(qtText(bulkExampleText(isKorean())));
        // The button that was clicked is shown only while the editor is empty, so focus moves on
        // to the text that has just been inserted.
        editor_->setFocus(Qt::OtherFocusReason);
    });
    // dismiss is called without a test, here and in save, so the caller must supply it.
    // singleEntry, textChanged and dirtyChanged may be left empty.
    connect(cancel, &QPushButton::clicked, this, [this] { callbacks_.dismiss(); });
    connect(save_, &QPushButton::clicked, this, &BulkImportView::save);

    insertExample_->setVisible(editor_->isEmpty());
    // There is no result yet, so this shows the updating header and disables Save until the first
    // parse, scheduled below, has come back.
    showStatus();
    refreshFromStore();
    task_->restart();
}

BulkImportView::~BulkImportView() = default;

// Exactly 620 still counts as side by side; 619 puts the preview below the editor. Safe to repeat
// with the same width, as each call sets the complete arrangement.
void BulkImportView::setAvailableWidth(double width) {
    sideBySide_ = width >= sideBySideWidth;
    workArea_->setDirection(sideBySide_ ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Beside the preview, the editor column takes all the width the preview leaves; stacked, it
    // claims no extra height.
    workArea_->setStretch(0, sideBySide_ ? 1 : 0);
    if (sideBySide_) {
        previewColumn_->setFixedWidth(previewColumnWidth);
    } else {
        // setFixedWidth has set both the minimum and the maximum, so both must be released or the
        // stacked preview would stay 230 wide.
        previewColumn_->setMinimumWidth(0);
        previewColumn_->setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

void BulkImportView::textEdited() {
    // Comes first so that showStatus below finds the preview out of date and disables Save at
    // once, not only when the typing pause ends.
    task_->restart();
    const bool dirty = editor_->rawText() != originalText_;
    // Only a change of state is reported: typing a letter reports true, typing more reports
    // nothing, and going back to the original text reports false.
    if (dirty != dirty_) {
        dirty_ = dirty;
        if (callbacks_.dirtyChanged)
            callbacks_.dirtyChanged(dirty);
    }
    // The rejection was about the text as it was saved. Once it is cleared, the label falls back
    // to the store's error, if there is one.
    if (!rejection_.isEmpty()) {
        rejection_.clear();
        refreshFromStore();
    }
    insertExample_->setVisible(editor_->isEmpty());
    showStatus();
}

void BulkImportView::showStatus() {
    const bool current = task_->isCurrent();
    const std::shared_ptr<const BulkParseResult> result = task_->result();
    // isCurrent is true only when a result exists, so testing it first protects both uses of the
    // result, which is null before the first parse.
    previewHeader_->setText(previewHeaderText(current, current ? result->preview.rows.size() : 0));
    // A preview without rows does not block Save: removing lines is how shortcuts are deleted, so
    // an empty list can be intended.
    save_->setEnabled(current && result->preview.errors.empty());
}

// Runs on resultReady, which the task emits after storing its result, so the pointer is not null
// here. The local copy keeps the result alive while preview refers into it.
void BulkImportView::showPreview() {
    const std::shared_ptr<const BulkParseResult> result = task_->result();
    const BulkImportPreview& preview = result->preview;
    rows_->setResult(result);
    issues_->setResult(result);
    issues_->setVisible(!preview.errors.empty());
    duplicates_->setText(duplicatesText(preview.duplicateCount));
    duplicates_->setVisible(preview.duplicateCount >= 1);
    showStatus();
    if (actions_.textChanged)
        actions_.textChanged(result->text);
}

// A rejection takes precedence over the store's error, and with neither the label is hidden.
// Called for store changes as well as by the view itself.
void BulkImportView::refreshFromStore() {
    QString message = rejection_;
    if (message.isEmpty() && store_.saveError())
        message = qtText(*store_.saveError());
    saveError_->setText(message);
    saveError_->setVisible(!message.isEmpty());
}

void BulkImportView::save() {
    const std::shared_ptr<const BulkParseResult> result = task_->result();
    // The button's state already records that the preview is current and free of errors, so it
    // serves as the check here too; the null test covers the time before the first result.
    if (!result || !save_->isEnabled())
        return;
    std::string text = editor_->text();
    // Receives both the text on screen and the text that was parsed, which lets a preview of some
    // other text come back as stalePreview.
    switch (saveBulkText(store_, text, result->text, result->preview)) {
    case BulkSaveOutcome::saved:
        if (actions_.textChanged)
            actions_.textChanged(text);
        // Closing may delete this view, so dismiss comes last and no member is used after it.
        callbacks_.dismiss();
        return;
    case BulkSaveOutcome::stalePreview:
        // The preview does not match the text after all: parse again; Save waits for it.
        task_->restart();
        showStatus();
        return;
    case BulkSaveOutcome::rejected:
        // The parse found no error, yet the store refused a row (a name that is empty once
        // cleaned): say so rather than do nothing.
        rejection_ = localizedText("Some lines could not be applied. Check their names and shortcuts.",
                                   "적용할 수 없는 줄이 있어요. 이름과 단축키를 확인하세요.");
        refreshFromStore();
        return;
    case BulkSaveOutcome::saveFailed:
        // The message comes from the store's saveError; the dialog stays open, so the text is
        // still there for another try.
        refreshFromStore();
        return;
    }
}

AdaptiveDialog* makeBulkImportView(ShortcutStore& store, const std::string& text, BulkEditorActions actions,
                                   DialogCallbacks callbacks, BulkParse parse) {
    // The view is created without a parent because the dialog takes ownership of it. The dialog
    // has no parent either, so the caller has to give it an owner.
    auto* view = new BulkImportView(store, text, std::move(actions), std::move(callbacks), std::move(parse));
    auto* dialog = new AdaptiveDialog(BulkImportView::dialogWidth, view);
    // The signal reports only later changes, so the initial width is applied by hand. With the
    // view as the connection's context, the connection ends when the view is destroyed.
    view->setAvailableWidth(dialog->availableSize().width());
    QObject::connect(dialog, &AdaptiveDialog::availableSizeChanged, view,
                     [view](QSizeF available) { view->setAvailableWidth(available.width()); });
    dialog->setFocusProxy(view->editor());
    return dialog;
}

} // namespace marlume
