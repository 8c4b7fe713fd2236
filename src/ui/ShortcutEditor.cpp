/*
 * Builds the form for one shortcut and keeps it in step with a ShortcutDraftEditor, which holds
 * the draft. Data runs in a loop: a typed edit, a menu choice, a symbol button or a recorded
 * combination goes to editor_, and showDraft then reads back the texts, the message and whether
 * Save is allowed. A ShortcutRecorder supplies key text and switches the keys row between typing
 * and recording through its signal. When the dialog is dismissed, the view stops the recorder
 * before it closes the editor.
 */
#include "ui/ShortcutEditor.h"

#include "store/ShortcutDraftEditor.h"
#include "ui/AdaptiveDialog.h"
#include "ui/DialogParts.h"
#include "ui/Fonts.h"
#include "ui/Localized.h"
#include "ui/ShortcutRecorder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <memory>

namespace marlume {

namespace {

constexpr double dialogWidth = 500;
constexpr int insertButtonWidth = 32;

// The symbol is UTF-8 and serves both as the button's caption and as the text added to the keys.
// The object name is read as Latin-1, so it has to stay plain ASCII.
struct InsertSymbol {
    const char* symbol;
    const char* objectName;
};

// The buttons appear in this order. The size has to match the entries: one too many does not
// compile, while one too few leaves a null symbol, from which no std::string may be built.
constexpr std::array<InsertSymbol, 7> insertSymbols{{{"⇧", "editor-insert-shift"},
                                                     {"⌃", "editor-insert-control"},
                                                     {"⌥", "editor-insert-option"},
                                                     {"⌘", "editor-insert-command"},
                                                     {"↩", "editor-insert-return"},
                                                     {"⌫", "editor-insert-delete"},
                                                     {"⇥", "editor-insert-tab"}}};

QLabel* makeSectionLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(systemFont(13, QFont::DemiBold));
    return label;
}

QLabel* makeSmallText(const QString& text, QWidget* parent, const QColor& colour) {
    auto* label = new QLabel(text, parent);
    label->setFont(systemFont(11));
    label->setWordWrap(true);
    // Without this a QLabel guesses the format, and a text that looks like markup would be
    // rendered instead of shown as it is.
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

// A text field named for assistive technology by the section label above it.
QLineEdit* makeField(QLabel* label, const QString& placeholder, QWidget* parent, const char* objectName) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(objectName));
    field->setPlaceholderText(placeholder);
    field->setAccessibleName(label->text());
    field->setAccessibleDescription(placeholder);
    // The buddy link ties the label to the field for assistive technology and for a mnemonic in
    // the label, if it has one.
    label->setBuddy(field);
    return field;
}

// A pull-down button at its natural width whose menu is filled each time it opens.
QToolButton* makePullDown(const QString& title, QWidget* parent, const char* objectName) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setText(title);
    button->setAccessibleName(title);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The menu exists from the start, though empty, so that build can connect to its aboutToShow.
    // The button owns it.
    button->setMenu(new QMenu(button));
    return button;
}

QVBoxLayout* makeSection(QBoxLayout* parent) {
    auto* section = new QVBoxLayout;
    section->setContentsMargins(0, 0, 0, 0);
    section->setSpacing(5);
    // The parent layout takes ownership, so callers may keep the returned pointer only to add to
    // it.
    parent->addLayout(section);
    return section;
}

QHBoxLayout* makeFieldRow(QWidget* field, QWidget* trailing) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // With stretch 1 against 0 the field takes all spare width and the trailing button keeps its
    // own.
    row->addWidget(field, 1);
    row->addWidget(trailing, 0);
    return row;
}

// The dialog's content: the fields over a ShortcutDraftEditor, which holds the draft and its rules.
class ShortcutEditorView : public QWidget {
public:
    // The steps in the body depend on each other: build asks editor_ about the opened draft for
    // the title and the Delete button, and showDraft and showRecording need the widgets that build
    // creates.
    ShortcutEditorView(ShortcutStore& store, const ShortcutDraft& draft, DialogCallbacks callbacks)
        : dismiss_(callbacks.dismiss)
        , editor_(store, draft, std::move(callbacks.dismiss), std::move(callbacks.dirtyChanged))
        , recorder_(new ShortcutRecorder(this)) {
        setObjectName(QStringLiteral("shortcut-editor"));
        setFont(systemFont(13));
        // Completes the draft (its app group, a filtered category) before the fields show it.
        editor_.open();
        build();
        showDraft(nullptr);
        // recordingChanged fires only on a change, so the idle look has to be set once by hand.
        showRecording(false);
    }

    QLineEdit* nameField() const { return name_; }

    // Whatever closed the dialog: stop recording and report no unapplied edits.
    void closed() {
        // While recording, the recorder is installed as an event filter on the whole application;
        // this removes it. It does nothing if recording is already off.
        recorder_->setRecording(false);
        editor_.close();
    }

private:
    void build() {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(16);

        QLabel* title =
            makeDialogTitle(editor_.isEditingExisting() ? localizedText("Edit Shortcut", "단축키 편집")
                                                        : localizedText("Add Shortcut", "단축키 추가"),
                            this);
        title->setFont(systemFont(16, QFont::Bold));
        layout->addWidget(title);

        QVBoxLayout* nameSection = makeSection(layout);
        QLabel* nameLabel = makeSectionLabel(localizedText("Name", "이름"), this);
        nameSection->addWidget(nameLabel);
        name_ = makeField(nameLabel, localizedText("e.g. Capture workspace", "예: 작업 화면 캡처"), this,
                          "editor-name");
        nameSection->addWidget(name_);

        buildKeysSection(*makeSection(layout));

        QVBoxLayout* groupSection = makeSection(layout);
        QLabel* groupLabel = makeSectionLabel(localizedText("App Group", "앱 분류"), this);
        groupSection->addWidget(groupLabel);
        collection_ =
            makeField(groupLabel, localizedText("e.g. Photoshop", "예: 포토샵"), this, "editor-collection");
        collectionMenu_ =
            makePullDown(localizedText("Choose Group", "기존 앱"), this, "editor-collection-menu");
        groupSection->addLayout(makeFieldRow(collection_, collectionMenu_));

        QVBoxLayout* categorySection = makeSection(layout);
        QLabel* categoryLabel = makeSectionLabel(localizedText("Category", "분류 제목"), this);
        categorySection->addWidget(categoryLabel);
        category_ = makeField(categoryLabel,
                              localizedText("Choose or enter a category", "기존 분류 또는 새로운 분류"), this,
                              "editor-category");
        categoryMenu_ =
            makePullDown(localizedText("Choose Category", "기존 분류"), this, "editor-category-menu");
        categorySection->addLayout(makeFieldRow(category_, categoryMenu_));

        layout->addWidget(makeSmallText(
            localizedText("Shortcuts are shared across all profiles. Save also saves any pending changes in "
                          "settings.",
                          "항목은 모든 프로필에서 공유합니다. ‘저장’을 누르면 설정 화면의 변경 사항도 함께 "
                          "저장됩니다."),
            this, secondaryTextColor(*this)));
        message_ = makeSmallText(QString(), this, QColor(Qt::red));
        message_->setObjectName(QStringLiteral("editor-message"));
        layout->addWidget(message_);

        QPushButton* remove = makeDialogButton(localizedText("Delete", "삭제"), DialogButtonRole::Destructive,
                                               this, "editor-delete");
        QPushButton* cancel = makeDialogButton(localizedText("Cancel", "취소"), DialogButtonRole::Cancel,
                                               this, "editor-cancel");
        save_ =
            makeDialogButton(localizedText("Save", "저장"), DialogButtonRole::Default, this, "editor-save");
        QBoxLayout* buttons = makeButtonRow({cancel, save_});
        // Delete stands apart on the leading side, before the row's flexible space.
        buttons->insertWidget(0, remove);
        // Decided once, when the form is built; later edits to the draft do not bring the button
        // in or take it away.
        remove->setVisible(editor_.canDelete());
        layout->addLayout(buttons);

        // textEdited fires for the user's typing but not for setText. With textChanged, each
        // setText in showDraft would come back here as if it were another edit.
        connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
            editor_.setNameText(text.toStdString());
            showDraft(name_);
        });
        connect(collection_, &QLineEdit::textEdited, this, [this](const QString& text) {
            editor_.setCollectionText(text.toStdString());
            showDraft(collection_);
        });
        connect(category_, &QLineEdit::textEdited, this, [this](const QString& text) {
            editor_.setCategoryText(text.toStdString());
            showDraft(category_);
        });
        connect(collectionMenu_->menu(), &QMenu::aboutToShow, this, [this] {
            fillMenu(*collectionMenu_->menu(), editor_.collectionChoices(),
                     [this](const std::string& name) { editor_.chooseCollection(name); });
        });
        connect(categoryMenu_->menu(), &QMenu::aboutToShow, this, [this] {
            fillMenu(*categoryMenu_->menu(), editor_.categoryChoices(),
                     [this](const std::string& key) { editor_.chooseCategory(key); });
        });
        connect(remove, &QPushButton::clicked, this, [this] { editor_.deleteShortcut(); });
        // Goes straight to the dismiss callback without touching the draft; the cleanup follows
        // through the dialog's dismissed signal.
        connect(cancel, &QPushButton::clicked, this, [this] { dismiss_(); });
        connect(save_, &QPushButton::clicked, this, [this] {
            // Ends recording first, so no key pressed afterwards can replace the keys being saved,
            // and a failed save leaves the keys field open for typing.
            recorder_->setRecording(false);
            // Only a refused save needs the fields again, to show the reason from
            // editor_.message().
            if (!editor_.save())
                showDraft(nullptr);
        });
    }

    void buildKeysSection(QVBoxLayout& section) {
        QLabel* keysLabel = makeSectionLabel(localizedText("Shortcut", "단축키"), this);
        section.addWidget(keysLabel);
        keys_ =
            makeField(keysLabel, localizedText("e.g. cmd+shift+4", "예: cmd+shift+4"), this, "editor-keys");
        record_ = new QPushButton(this);
        record_->setObjectName(QStringLiteral("editor-record"));
        // Inside a QDialog a push button is auto-default unless told otherwise, and Return in a
        // field could then start a recording.
        record_->setAutoDefault(false);
        section.addLayout(makeFieldRow(keys_, record_));

        const QColor secondary = secondaryTextColor(*this);
        section.addWidget(makeSmallText(QStringLiteral("shift+ → ⇧   ctrl+ → ⌃   opt+/alt+ → ⌥   cmd+ → ⌘"),
                                        this, secondary));
        section.addWidget(
            makeSmallText(localizedText("Add + after a modifier name to convert it to a symbol "
                                        "when saved.",
                                        "보조키 이름 뒤에 +를 붙이면 저장할 때 기호로 바뀝니다."),
                          this, secondary));
        recordingHint_ = makeSmallText(localizedText("Press a key combination. Press Esc to cancel.",
                                                     "원하는 키 조합을 누르세요 · Esc로 입력 취소"),
                                       this, secondary);
        recordingHint_->setObjectName(QStringLiteral("editor-recording-hint"));
        section.addWidget(recordingHint_);

        auto* inserts = new QHBoxLayout;
        inserts->setContentsMargins(0, 0, 0, 0);
        inserts->setSpacing(8);
        inserts->addStretch(1);
        for (const InsertSymbol& insert : insertSymbols) {
            const QString symbol = QString::fromUtf8(insert.symbol);
            auto* button = new QToolButton(this);
            button->setText(symbol);
            button->setObjectName(QString::fromLatin1(insert.objectName));
            button->setMinimumWidth(insertButtonWidth);
            // Korean puts the verb last, so the same button reads "⌘ 입력" or "Insert ⌘". The label
            // is also the accessible name, since the bare symbol may not be read out usefully.
            const QString label =
                isKorean() ? symbol + QStringLiteral(" 입력") : QStringLiteral("Insert ") + symbol;
            button->setToolTip(label);
            button->setAccessibleName(label);
            inserts->addWidget(button);
            connect(button, &QToolButton::clicked, this, [this, symbol = std::string(insert.symbol)] {
                // A recorded combination replaces the whole key text, so recording must end before
                // a symbol is added, or the next key press would wipe it out.
                recorder_->setRecording(false);
                editor_.appendKeys(symbol);
                showDraft(nullptr);
            });
        }
        inserts->addStretch(1);
        section.addLayout(inserts);

        connect(keys_, &QLineEdit::textEdited, this, [this](const QString& text) {
            editor_.setKeysText(text.toStdString());
            showDraft(keys_);
        });
        connect(record_, &QPushButton::clicked, this,
                [this] { recorder_->setRecording(!recorder_->isRecording()); });
        // Arrives while isRecording() is still true and the keys field is disabled; setText works
        // on a disabled field all the same. The recordingChanged that follows enables it again.
        connect(recorder_, &ShortcutRecorder::recorded, this, [this](const QString& keys) {
            editor_.setKeysText(keys.toStdString());
            showDraft(nullptr);
        });
        connect(recorder_, &ShortcutRecorder::recordingChanged, this, [this](bool on) { showRecording(on); });
    }

    template <typename Choose>
    void fillMenu(QMenu& menu, const std::vector<ShortcutDraftEditor::Choice>& choices, Choose choose) {
        // Deletes the actions of the last opening along with their connections, so choices neither
        // pile up nor fire twice.
        menu.clear();
        for (const ShortcutDraftEditor::Choice& choice : choices) {
            QAction* action = menu.addAction(qtText(choice.label));
            // The label is what the user reads, the value what the editor is given. Both choose
            // and value are copied into the handler because it runs after this call has returned,
            // when the caller's list may be gone.
            connect(action, &QAction::triggered, this, [this, choose, value = choice.value] {
                choose(value);
                // No field is passed as the one being typed into: the cursor may still be in the
                // very field whose text the choice has just replaced.
                showDraft(nullptr);
            });
        }
    }

    // Shows the draft in every field but the one being typed into, whose text is the draft's own.
    void showDraft(const QLineEdit* typing) {
        const auto show = [typing](QLineEdit* field, const std::string& text) {
            const QString value = qtText(text);
            // Equal texts are left alone because setText moves the cursor to the end and drops the
            // selection and the undo history. While "Copy" is typed into the name, that field is
            // skipped and the others are written only if the draft changed them.
            if (field != typing && field->text() != value)
                field->setText(value);
        };
        show(name_, editor_.nameText());
        show(keys_, editor_.keysText());
        show(collection_, editor_.collectionText());
        show(category_, editor_.categoryText());
        // Save is re-evaluated only here, so a handler that changes the draft has to end in
        // showDraft or the button goes stale.
        save_->setEnabled(editor_.canSave());
        const std::optional<std::string> message = editor_.message();
        message_->setText(message ? qtText(*message) : QString());
        message_->setAccessibleName(message_->text());
        // Hiding the label, rather than leaving it blank, also frees its room in the layout.
        message_->setVisible(message.has_value());
    }

    void showRecording(bool recording) {
        // Disabling the field can move the focus away from it. Recording is not affected, because
        // the recorder takes keys for the whole window whichever widget has the focus.
        keys_->setEnabled(!recording);
        record_->setText(recording ? localizedText("Cancel Recording", "입력 취소")
                                   : localizedText("Record Shortcut", "키보드로 입력"));
        record_->setAccessibleName(record_->text());
        recordingHint_->setVisible(recording);
    }

    // Has to stay declared before editor_: members are initialised in declaration order, and the
    // constructor copies callbacks.dismiss here before moving it into editor_. The other way round
    // this would copy a moved-from function.
    std::function<void()> dismiss_;
    ShortcutDraftEditor editor_;
    // A child of this view, which deletes it. Its destructor removes the event filter if it is
    // still listening.
    ShortcutRecorder* recorder_;
    // The widgets below are null until build has run and are owned by the view as its children.
    QLineEdit* name_ = nullptr;
    QLineEdit* keys_ = nullptr;
    QPushButton* record_ = nullptr;
    QLabel* recordingHint_ = nullptr;
    QLineEdit* collection_ = nullptr;
    QToolButton* collectionMenu_ = nullptr;
    QLineEdit* category_ = nullptr;
    QToolButton* categoryMenu_ = nullptr;
    QLabel* message_ = nullptr;
    QPushButton* save_ = nullptr;
};

} // namespace

AdaptiveDialog* makeShortcutEditor(ShortcutStore& store, const ShortcutDraft& draft,
                                   DialogCallbacks callbacks) {
    auto* view = new ShortcutEditorView(store, draft, std::move(callbacks));
    auto* dialog = new AdaptiveDialog(dialogWidth, view);
    // Opening puts the cursor into the name.
    dialog->setFocusProxy(view->nameField());
    // Naming view as the context drops the connection when the view is destroyed, so a later
    // dismissed signal cannot reach a dangling pointer.
    QObject::connect(dialog, &AdaptiveDialog::dismissed, view, [view] { view->closed(); });
    return dialog;
}

} // namespace marlume
