/*
 * Checks which inputs a key press yields and which shortcut text those inputs then give. The
 * layout rows compile an XKB keymap, look up one key in it and pass the result on to keyText, so a
 * row covers both steps. The other tests start from Qt: its modifier flags, events with no scan
 * code, the auto-repeat flag, and a scan code read with the default keymap. The XKB context made
 * in initTestCase is shared by the layout rows and has to exist before the first of them.
 */
#include "shell/KeyEventInputs.h"
#include "shell/UsKeyCodes.h"
#include "trigger/KeyText.h"
#include "trigger/ModifierFlags.h"

#include <QKeyEvent>
#include <QtTest>

#include <memory>

using namespace marlume;

namespace {

// Gives back the one reference that xkb_context_new returned; unique_ptr does not call it for a
// null pointer.
struct ContextDeleter {
    void operator()(xkb_context* c) const { xkb_context_unref(c); }
};
struct KeymapDeleter {
    void operator()(xkb_keymap* k) const { xkb_keymap_unref(k); }
};

// evdev codes from linux/input-event-codes.h
enum Evdev : quint32 {
    // These are raw evdev numbers. XKB key codes lie 8 higher, and the tests add that offset where
    // they pass a code on, so KEY_Y goes in as 29.
    KEY_1 = 2,
    KEY_4 = 5,
    KEY_7 = 8,
    KEY_MINUS = 12,
    KEY_EQUAL = 13,
    KEY_Y = 21,
    KEY_A = 30,
    KEY_SEMICOLON = 39,
    KEY_SPACE = 57,
    KEY_F5 = 63,
    KEY_RIGHTALT = 100,
    KEY_LEFT = 105,
};

QString text(const std::optional<std::string>& value) {
    return value ? QString::fromStdString(*value) : QStringLiteral("<none>");
}

} // namespace

class KeyEventInputsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Keymaps are compiled from names only, never from the environment of the test machine.
        context_.reset(xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
        // Without a context no keymap can be compiled; a failure here makes Qt Test skip the test
        // functions.
        QVERIFY(context_);
    }

    // The evdev and layoutIndex columns are inputs, with layoutIndex counting from zero within the
    // comma-separated layout list. The columns from keyCode on are expectations: the position
    // code, the two character strings, and the final text.
    void layouts_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<uint>("layoutIndex");
        QTest::addColumn<uint>("evdev");
        QTest::addColumn<quint64>("modifiers");
        QTest::addColumn<uint>("keyCode");
        QTest::addColumn<QString>("ignoringModifiers");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("keyText");

        // Held as quint64 because a row value must have exactly the type of its column; a
        // combination such as S | K then has it too.
        const quint64 S = shiftFlag, C = controlFlag, O = optionFlag, K = commandFlag;
        // Shift still acts on the characters "ignoring modifiers", giving "$", while the command
        // characters are "4". The text is built from the latter, so it reads ⇧⌘4 and not ⇧⌘$.
        QTest::newRow("us shift-command-4") << "us" << 0u << uint(KEY_4) << (S | K) << 21u << "$"
                                            << "4"
                                            << "⇧⌘4";
        // The space is a real character in both strings, yet the text has to spell it out as a
        // word.
        QTest::newRow("us control-option-space") << "us" << 0u << uint(KEY_SPACE) << (C | O) << 49u << " "
                                                 << " "
                                                 << "⌃⌥Space";
        // Arrow keys produce no characters, so both strings are present but empty and the name can
        // only come from key code 123.
        QTest::newRow("us command-left") << "us" << 0u << uint(KEY_LEFT) << K << 123u << ""
                                         << ""
                                         << "⌘←";
        QTest::newRow("us shift-1") << "us" << 0u << uint(KEY_1) << S << 18u << "!"
                                    << "1"
                                    << "⇧1";
        QTest::newRow("us F5") << "us" << 0u << uint(KEY_F5) << quint64(0) << 96u << ""
                               << ""
                               << "F5";
        // The key code names the position and the characters follow the layout: code 16 is the US
        // Y position, but the German layout puts z there and the text says Z.
        QTest::newRow("de z on the US Y position") << "de" << 0u << uint(KEY_Y) << quint64(0) << 16u << "z"
                                                   << "z"
                                                   << "Z";
        // Full upper-casing would turn ß into the two letters SS. The expected text keeps the
        // single ß, whereas the ö in the next row does become Ö.
        QTest::newRow("de sharp s stays") << "de" << 0u << uint(KEY_MINUS) << quint64(0) << 27u << "ß"
                                          << "ß"
                                          << "ß";
        QTest::newRow("de command-umlaut") << "de" << 0u << uint(KEY_SEMICOLON) << K << 41u << "ö"
                                           << "ö"
                                           << "⌘Ö";
        QTest::newRow("de shift-7 names the digit") << "de" << 0u << uint(KEY_7) << S << 26u << "/"
                                                    << "7"
                                                    << "⇧7";
        // A dead key yields no character of its own, so the text falls back to what position 24
        // carries on a US keyboard.
        QTest::newRow("de dead acute falls back to the key position")
            << "de" << 0u << uint(KEY_EQUAL) << quint64(0) << 24u << ""
            << ""
            << "=";
        // This row and the next differ only in the layout index: the same key gives z in the
        // second layout and y in the first.
        QTest::newRow("second layout of us,de") << "us,de" << 1u << uint(KEY_Y) << K << 16u << "z"
                                                << "z"
                                                << "⌘Z";
        QTest::newRow("first layout of us,de") << "us,de" << 0u << uint(KEY_Y) << K << 16u << "y"
                                               << "y"
                                               << "⌘Y";
        QTest::newRow("kr command-a") << "kr" << 0u << uint(KEY_A) << K << 0u << "a"
                                      << "a"
                                      << "⌘A";
        // With neither a known key code nor characters there is nothing to build a name from, so
        // keyText returns no value at all, not an empty string.
        QTest::newRow("kr hangul key has no name")
            << "kr" << 0u << uint(KEY_RIGHTALT) << quint64(0) << uint(unknownKeyCode) << ""
            << ""
            << "<none>";
        // The Cyrillic ф is reported as the character in both strings, but the text uses the Latin
        // letter of key position 0, giving ⌘A.
        QTest::newRow("ru cyrillic falls back to the key position")
            << "ru" << 0u << uint(KEY_A) << K << 0u << "ф"
            << "ф"
            << "⌘A";
    }

    void layouts() {
        QFETCH(QString, layout);
        QFETCH(uint, layoutIndex);
        QFETCH(uint, evdev);
        QFETCH(quint64, modifiers);
        QFETCH(uint, keyCode);
        QFETCH(QString, ignoringModifiers);
        QFETCH(QString, command);
        QFETCH(QString, keyText);

        // The rule names only borrow this pointer, so the byte array must live until the keymap is
        // compiled.
        const QByteArray layouts = layout.toUtf8();
        const xkb_rule_names names{"evdev", "pc105", layouts.constData(), "", ""};
        std::unique_ptr<xkb_keymap, KeymapDeleter> keymap(
            xkb_keymap_new_from_names(context_.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
        QVERIFY(keymap);

        // The offset of 8 turns the evdev number into an XKB key code: KEY_4 is 5 and is passed as
        // 13.
        const KeyEventInputs inputs = keyEventInputs(keymap.get(), layoutIndex, evdev + 8, modifiers);
        QCOMPARE(uint(inputs.keyCode), keyCode);
        // The modifiers must come back just as they went in.
        QCOMPARE(inputs.modifiers, modifiers);
        QCOMPARE(text(inputs.charactersIgnoringModifiers), ignoringModifiers);
        QCOMPARE(text(inputs.commandCharacters), command);
        // The namespace is spelled out because the fetched column keyText hides the function of
        // that name.
        const auto recorded = marlume::keyText(inputs.keyCode, inputs.modifiers,
                                               inputs.charactersIgnoringModifiers, inputs.commandCharacters);
        QCOMPARE(text(recorded), keyText);
    }

    void modifierFlagsFromQt_data() {
        QTest::addColumn<Qt::KeyboardModifiers>("qt");
        QTest::addColumn<quint64>("flags");
        QTest::newRow("none") << Qt::KeyboardModifiers() << quint64(0);
        QTest::newRow("meta is command") << Qt::KeyboardModifiers(Qt::MetaModifier) << quint64(commandFlag);
        QTest::newRow("alt is option") << Qt::KeyboardModifiers(Qt::AltModifier) << quint64(optionFlag);
        // The keypad modifier adds no flag: the result equals gestureFlags exactly, so one extra
        // bit would fail the row.
        QTest::newRow("all, keypad ignored") << (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier |
                                                 Qt::MetaModifier | Qt::KeypadModifier)
                                             << quint64(gestureFlags);
    }

    void modifierFlagsFromQt() {
        QFETCH(Qt::KeyboardModifiers, qt);
        QFETCH(quint64, flags);
        QCOMPARE(modifierFlags(qt), flags);
    }

    // Events without a scan code (synthetic ones) are read from Qt's key and text.
    void syntheticEvents_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<uint>("keyCode");
        QTest::addColumn<QString>("keyText");
        // Qt reports the shifted symbol as the key. It has to be traced back to the US key that
        // types it, so "$" gives code 21 and the text 4, as in the layout row for the same
        // gesture.
        QTest::newRow("shift-command-4")
            << int(Qt::Key_Dollar) << (Qt::ShiftModifier | Qt::MetaModifier) << "$" << 21u << "⇧⌘4";
        QTest::newRow("plain a") << int(Qt::Key_A) << Qt::KeyboardModifiers() << "a" << 0u << "A";
        // The typed text is a control character, which must not reach the shortcut text; the name
        // comes from the key code.
        QTest::newRow("escape") << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << "\x1b" << 53u << "Esc";
        QTest::newRow("control-F12") << int(Qt::Key_F12) << Qt::KeyboardModifiers(Qt::ControlModifier) << ""
                                     << 111u << "⌃F12";
        QTest::newRow("page down") << int(Qt::Key_PageDown) << Qt::KeyboardModifiers() << "" << 121u
                                   << "Page Down";
        // There is no key code for this symbol, so the typed text is the only source left for the
        // name.
        QTest::newRow("unknown key with a symbol")
            << int(Qt::Key_section) << Qt::KeyboardModifiers() << "§" << uint(unknownKeyCode) << "§";
    }

    void syntheticEvents() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, typed);
        QFETCH(uint, keyCode);
        QFETCH(QString, keyText);
        // This constructor leaves the native scan code at zero, which is what marks the event as
        // synthetic.
        const QKeyEvent event(QEvent::KeyPress, key, modifiers, typed);
        const KeyEventInputs inputs = keyEventInputs(event);
        QCOMPARE(uint(inputs.keyCode), keyCode);
        QCOMPARE(text(marlume::keyText(inputs.keyCode, inputs.modifiers, inputs.charactersIgnoringModifiers,
                                       inputs.commandCharacters)),
                 keyText);
    }

    void autoRepeatIsReported() {
        // The last argument is Qt's auto-repeat flag.
        const QKeyEvent event(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), true);
        QVERIFY(keyEventInputs(event).autoRepeat);
    }

    // Off X11 the scan code is read with the system's default keymap (XKB_DEFAULT_* settings).
    void scanCodeWithoutX11UsesDefaultKeymap() {
        qputenv("XKB_DEFAULT_LAYOUT", "de");
        // The scan code names the US Y position, 21 + 8 = 29, while Qt's key and text say Z. Key
        // code 16 is that of the position, and the German default layout supplies the z.
        const QKeyEvent event(QEvent::KeyPress, Qt::Key_Z, Qt::MetaModifier, KEY_Y + 8, 0, 0,
                              QStringLiteral("z"));
        const KeyEventInputs inputs = keyEventInputs(event);
        // Unset before the comparisons, because a failing QCOMPARE returns at once and would leave
        // the variable set for whatever runs next.
        qunsetenv("XKB_DEFAULT_LAYOUT");
        QCOMPARE(uint(inputs.keyCode), 16u);
        QCOMPARE(text(inputs.commandCharacters), QStringLiteral("z"));
    }

private:
    std::unique_ptr<xkb_context, ContextDeleter> context_;
};

QTEST_MAIN(KeyEventInputsTest)
#include "key_event_inputs_test.moc"
