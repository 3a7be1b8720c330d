/*
 * Tests the Hebrew input helpers: deciding whether Hebrew can be shown, translating keys on the
 * Hebrew keypad with and without push mode, toggling those modes by function key, and wrapping
 * text into right-to-left lines. FakeControl and FakeBoxes stand in for a text control and the two
 * check boxes, so TranslateKey and ToggleKeypadKeys run without widgets; other tests drive real Qt
 * widgets through the shell's adapters. Every HebrewTest starts from reset state, with
 * InitKeypadMap called after the reset. The WrapRightToLeft tests measure 100 per character, so
 * that line breaks can be worked out by hand.
 */
#include "core/app_state.h"
#include "core/hebrew.h"
#include "platform/controls/selector.h"
#include "platform/controls/vp_combo_box.h"
#include "shell/hebrew_widgets.h"
#include "support/fake_system_services.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace tavlino {
namespace {

class HebrewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetAppState();
        InitKeypadMap();
    }
    void TearDown() override { resetAppState(); }
};

TEST_F(HebrewTest, DetectHebrewSupportClearsTheInterfaceWhereHebrewCannotBeShown)
{
    const struct
    {
        bool systemRightToLeft;
        bool storedInterface;
        bool display;
        bool interface;
    } cases[] = {
        {false, true, false, false},
        {false, false, false, false},
        {true, true, true, true},
        {true, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.systemRightToLeft << c.storedInterface);
        test::FakeSystemServices system;
        system.rightToLeft = c.systemRightToLeft;
        appState().HebrewInterface = c.storedInterface;
        appState().IsNtPlatform = false;
        DetectHebrewSupport();
        EXPECT_EQ(appState().HebrewDisplay, c.display);
        EXPECT_EQ(appState().HebrewInterface, c.interface);
        // IsNtPlatform starts false in every case and must come back true.
        EXPECT_TRUE(appState().IsNtPlatform);
    }
}

// A text control as the keypad sees it: the caret at the end unless set, typing at the caret.
struct FakeControl : KeypadTextControl
{
    QString value;
    // Number of selected characters; only a selection covering the whole value is acted on.
    qsizetype selected = 0;
    QString text() const override { return value; }
    void setText(const QString& t) override
    {
        value = t;
        selected = 0;
    }
    qsizetype selectionLength() const override { return selected; }
    void insert(QChar c) override
    {
        // A wholly selected value is replaced, while a partial selection is ignored and the
        // character is appended at the end.
        if (selected == value.size())
            value.clear();
        selected = 0;
        value += c;
    }

    // Types key as the key-press handling does: TranslateKey, then the control inserts what is
    // left of the key.
    void type(int key)
    {
        // TranslateKey may rewrite key in place; a key left at 0 counts as already handled, and a
        // remaining 8 is done as a backspace by the control.
        TranslateKey(*this, key);
        if (key == 8)
            value.chop(1);
        else if (key != 0)
            insert(QChar(char16_t(key)));
    }
    void type(const char* keys)
    {
        for (; *keys; ++keys)
            type(int(*keys));
    }
};

// The letters the keys a, k, u, o give on the keypad, in stored order.
const QString Shalom = QString::fromUtf16(u"\u05E9\u05DC\u05D5\u05DD");

TEST_F(HebrewTest, KeypadAndPushModeTyping)
{
    // In push mode each character goes in front of the text, so a, k, u, o give the four letters
    // in reverse, and a backspace drops the front one. Without push mode, letters go through the
    // control's own insert at the end. Once HebrewDisplay is on, keys pass untranslated even with
    // both options set.
    const struct
    {
        const char* name;
        bool keypad;
        bool push;
        bool display;
        const char* keys;
        QString typed;
    } cases[] = {
        {"keypad", true, false, false, "akuo", Shalom},
        {"push builds visual order", true, true, false, "akuo",
         QString::fromUtf16(u"\u05DD\u05D5\u05DC\u05E9")},
        {"push backspace removes the last typed", true, true, false, "akuo\b",
         QString::fromUtf16(u"\u05D5\u05DC\u05E9")},
        {"keypad backspace is the control's own", true, false, false, "akuo\b",
         QString::fromUtf16(u"\u05E9\u05DC\u05D5")},
        {"capitals and digits pass", true, false, false, "A5Z,", QString::fromUtf16(u"A5Z\u05EA")},
        {"capitals and digits pushed untranslated", true, true, false, "A5", QStringLiteral("5A")},
        {"push without keypad", false, true, false, "ab", QStringLiteral("ba")},
        {"punctuation keys", true, false, false, "';./qw", QString::fromUtf16(u",\u05E3\u05E5./'")},
        {"off", false, false, false, "akuo", QStringLiteral("akuo")},
        {"system shows Hebrew", true, true, true, "akuo", QStringLiteral("akuo")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        appState().HebrewKeypad = c.keypad;
        appState().PushMode = c.push;
        appState().HebrewDisplay = c.display;
        FakeControl control;
        control.type(c.keys);
        EXPECT_EQ(control.value, c.typed);
    }
}

TEST_F(HebrewTest, PushModeReplacesAWhollySelectedText)
{
    appState().HebrewKeypad = true;
    appState().PushMode = true;
    FakeControl control;
    control.value = QStringLiteral("old");
    // The whole text is selected, so the first key replaces it.
    control.selected = 3;
    control.type("a");
    EXPECT_EQ(control.value, QString(QChar(0x05E9)));
    control.selected = 0;
    // With no selection, the next letter goes in front, as push mode places it.
    control.type("k");
    EXPECT_EQ(control.value, QString::fromUtf16(u"\u05DC\u05E9"));
}

TEST_F(HebrewTest, KeypadTypesIntoAVisualOrderLineWithoutMarksInItsText)
{
    appState().HebrewKeypad = true;
    appState().PushMode = true;
    QLineEdit line;
    LineEditKeypadControl control(&line, true);
    for (char key : {'a', 'k', 'u', 'o'})
        EXPECT_TRUE(HandleKeypadKeyPress(control, 0, QString(QLatin1Char(key))));
    EXPECT_EQ(control.text(), QString::fromUtf16(u"\u05DD\u05D5\u05DC\u05E9"));
    // The line shows the painted form, while control.text() returns the stored text without the
    // marks that form carries.
    EXPECT_EQ(line.text(), platform::toPaintedText(control.text()));
    EXPECT_TRUE(HandleKeypadKeyPress(control, Qt::Key_Backspace, QStringLiteral("\b")));
    EXPECT_EQ(control.text(), QString::fromUtf16(u"\u05D5\u05DC\u05E9"));
    line.selectAll();
    // The selection length counts stored characters: three letters remain after the backspace.
    EXPECT_EQ(control.selectionLength(), 3);

    appState().PushMode = false;
    line.setText(QString());
    EXPECT_TRUE(HandleKeypadKeyPress(control, 0, QStringLiteral("a")));
    // Without push mode only letters are taken; a digit and Return are left to the line edit, so
    // neither reaches the text here.
    EXPECT_FALSE(HandleKeypadKeyPress(control, 0, QStringLiteral("5")));
    EXPECT_FALSE(HandleKeypadKeyPress(control, Qt::Key_Return, QStringLiteral("\r")));
    EXPECT_EQ(control.text(), QString(QChar(0x05E9)));
}

// The edit keys of a query box keep working with the keypad and push mode on, in both members
// of the selector pair: they reach the control, never TranslateKey.
TEST_F(HebrewTest, EditKeysAreTheControlsOwnWithKeypadAndPushMode)
{
    for (bool leftToRight : {false, true}) {
        for (bool push : {false, true}) {
            SCOPED_TRACE(::testing::Message()
                         << "left to right " << leftToRight << " push " << push);
            appState().HebrewKeypad = true;
            appState().PushMode = push;
            QWidget window;
            auto* native = new QComboBox(&window);
            native->setEditable(true);
            platform::ComboSelector* box
                = platform::bindSelector(native, new platform::VPComboBox(&window), leftToRight);
            box->widget()->setGeometry(10, 10, 300, 30);
            SelectorKeypadControl keys(*box);
            QList<int> translated;
            // Records each key the selector offers for translation, then translates it as the
            // program would.
            QObject::connect(box, &platform::SelectorControl::keyPress, &window, [&](int& key) {
                translated << key;
                TranslateKey(keys, key);
            });
            window.show();
            QApplication::setActiveWindow(&window);
            // Key clicks reach the focused widget only in the active window.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
            box->widget()->setFocus();
            // Keys go to the focus proxy when the selector has one, since that widget holds the
            // focus.
            QWidget* target
                = box->widget()->focusProxy() ? box->widget()->focusProxy() : box->widget();
            const QString typed = push ? QString::fromUtf16(u"\u05DD\u05D5\u05DC\u05E9") : Shalom;

            QTest::keyClicks(target, QStringLiteral("akuo"));
            ASSERT_EQ(box->text(), typed);
            translated.clear();
            // The clipboard is cleared so that the copy below must be what fills it.
            QApplication::clipboard()->clear();
            QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
            EXPECT_EQ(box->selLength(), typed.size());
            QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier);
            EXPECT_FALSE(QApplication::clipboard()->text().isEmpty());
            QTest::keyClick(target, Qt::Key_X, Qt::ControlModifier);
            EXPECT_TRUE(box->text().isEmpty());
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(box->text(), typed + typed);
            QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
            // Undo must change the text; the exact undo step is not checked.
            EXPECT_NE(box->text(), typed + typed);
            box->setText(typed);
            QTest::keyClick(target, Qt::Key_Return);
            QTest::keyClick(target, Qt::Key_Escape);
            // Return and Escape leave the text as it was set.
            EXPECT_EQ(box->text(), typed);
            // Held with Ctrl a key brings only its control character, held with Alt nothing.
            QTest::keyClick(target, Qt::Key_A, Qt::AltModifier);
            QTest::keyClick(target, Qt::Key_1, Qt::ControlModifier);
            // The eight recorded keys are the control codes of Ctrl+A, C, X, V, V and Z (1, 3, 24,
            // 22, 22, 26), then Return and Escape; the Alt+A and Ctrl+1 clicks add none.
            EXPECT_EQ(translated, (QList<int> {1, 3, 24, 22, 22, 26, 13, 27}));
        }
    }
}

// Two plain flags standing in for the keypad and push-mode check boxes.
struct FakeBoxes : KeypadCheckBoxes
{
    bool keypad = false;
    bool push = false;
    bool keypadChecked() const override { return keypad; }
    void setKeypadChecked(bool c) override { keypad = c; }
    bool pushModeChecked() const override { return push; }
    void setPushModeChecked(bool c) override { push = c; }
};

TEST_F(HebrewTest, F8TogglesTheKeypadAndF9PushModeWithTheKeypadFollowing)
{
    FakeBoxes boxes;
    EXPECT_TRUE(ToggleKeypadKeys(boxes, KeyCodeF8));
    EXPECT_TRUE(boxes.keypad);
    EXPECT_FALSE(boxes.push);
    // F9 turns push mode on and the keypad follows it, staying on.
    EXPECT_TRUE(ToggleKeypadKeys(boxes, KeyCodeF9));
    EXPECT_TRUE(boxes.keypad);
    EXPECT_TRUE(boxes.push);
    boxes.keypad = false;
    // With the keypad cleared by hand, F9 turns push off and the keypad follows it to off; the Qt
    // key codes work like the KeyCode constants.
    EXPECT_TRUE(ToggleKeypadKeys(boxes, Qt::Key_F9));
    EXPECT_FALSE(boxes.keypad);
    EXPECT_FALSE(boxes.push);
    EXPECT_TRUE(ToggleKeypadKeys(boxes, Qt::Key_F8));
    EXPECT_TRUE(boxes.keypad);
    // Other keys are not taken and change neither flag.
    EXPECT_FALSE(ToggleKeypadKeys(boxes, Qt::Key_F7));
    EXPECT_FALSE(ToggleKeypadKeys(boxes, Qt::Key_W));
    EXPECT_TRUE(boxes.keypad);
    EXPECT_FALSE(boxes.push);

    appState().HebrewDisplay = true;
    // When the system shows Hebrew itself, F8 is not taken and the keypad is left on.
    EXPECT_FALSE(ToggleKeypadKeys(boxes, KeyCodeF8));
    EXPECT_TRUE(boxes.keypad);
}

TEST_F(HebrewTest, CheckBoxesRunTheirClickHandlingWhenF9ChangesThem)
{
    QCheckBox keypad;
    QCheckBox push;
    QObject::connect(&keypad, &QCheckBox::clicked,
                     [](bool checked) { appState().HebrewKeypad = checked; });
    // The push handler also checks the keypad box, as the program's click handling does, so the
    // keypad following F9 shows that the change went through clicked.
    QObject::connect(&push, &QCheckBox::clicked, [&](bool checked) {
        appState().PushMode = checked;
        CheckBoxKeypadSwitches(&keypad, &push).setKeypadChecked(checked);
    });
    CheckBoxKeypadSwitches switches(&keypad, &push);
    ToggleKeypadKeys(switches, KeyCodeF9);
    EXPECT_TRUE(keypad.isChecked());
    EXPECT_TRUE(push.isChecked());
    EXPECT_TRUE(appState().HebrewKeypad);
    EXPECT_TRUE(appState().PushMode);
    ToggleKeypadKeys(switches, KeyCodeF8);
    // F8 clears the keypad through its own clicked handler and leaves push mode on.
    EXPECT_FALSE(appState().HebrewKeypad);
    EXPECT_TRUE(appState().PushMode);
}

// Every character 100 twips wide.
double byCharacters(const QString& part)
{
    return 100.0 * part.size();
}

TEST(WrapRightToLeft, LinesFromTheEndOfTheTextWithParagraphsAndBlankLinesKept)
{
    // A box of 1170 twips takes up to 7 characters on a line.
    const struct
    {
        const char* name;
        QString text;
        QString wrapped;
    } cases[] = {
        {"fits", QStringLiteral("abc def"), QStringLiteral("abc def")},
        {"broken at blanks", QStringLiteral("aa bb cc dd ee"),
         QStringLiteral("dd ee\r\nbb cc\r\naa")},
        {"first word on its own line", QStringLiteral("aaa bbb ccc"),
         QStringLiteral("bbb ccc\r\naaa")},
        {"runs of blanks dropped at a break", QStringLiteral("aaa   bbbbb"),
         QStringLiteral("bbbbb\r\naaa")},
        {"blank line kept", QStringLiteral("ab\r\n\r\ncd"), QStringLiteral("cd\r\n\r\nab")},
        {"paragraphs on new lines", QStringLiteral("ab\ncd\r\nef"),
         QStringLiteral("ef\r\ncd\r\nab")},
        {"paragraph broken", QStringLiteral("xy\r\naa bb cc"), QStringLiteral("bb cc\r\naa\r\nxy")},
        {"reversed line ends are one break", QStringLiteral("ab\n\rcd"),
         QStringLiteral("cd\r\nab")},
        {"reversed blank line kept", QStringLiteral("ab\n\r\n\rcd"),
         QStringLiteral("cd\r\n\r\nab")},
        {"text ending in a line end", QStringLiteral("ab\r\n"), QStringLiteral("\r\nab")},
        {"over-wide word cut from its end", QStringLiteral("x abcdefghij y"),
         QStringLiteral("y\r\ndefghij\r\nabc\r\nx")},
        {"over-wide word alone", QStringLiteral("abcdefghijklmnop"),
         QStringLiteral("jklmnop\r\ncdefghi\r\nab")},
        {"over-wide word before a line end", QStringLiteral("ab\r\nabcdefghij"),
         QStringLiteral("defghij\r\nabc\r\nab")},
        {"empty", QString(), QString()},
    };
    // Usable width is 1170 less 420, that is 750, so 7 characters of 100 fit and 8 do not. Lines
    // are built from the end of the text: in "aa bb cc dd ee", "dd ee" is 5 wide and adding "cc "
    // would make 8, so the lines are "dd ee", "bb cc" and "aa", joined by CRLF.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WrapRightToLeft(c.text, 1170, byCharacters), c.wrapped);
    }
}

TEST(WrapRightToLeft, NoCharacterLostOrRepeatedAndEveryLineFits)
{
    // A fixed seed makes every round repeat exactly.
    QRandomGenerator random(1255);
    for (int round = 0; round < 300; ++round) {
        QString text;
        const int words = random.bounded(1, 30);
        for (int w = 0; w < words; ++w) {
            const int kind = random.bounded(10);
            // One word in ten is preceded by a line end and one in ten by three blanks; the rest
            // get a single blank.
            if (kind == 0)
                text += QStringLiteral("\r\n");
            else if (kind == 1)
                text += QStringLiteral("   ");
            else
                text += QLatin1Char(' ');
            const int length = random.bounded(1, 16);
            for (int k = 0; k < length; ++k)
                text += QChar(char16_t(0x05D0 + random.bounded(27)));
        }
        // With k from 2 to 11 characters, the width is 420 + 100k + 50, leaving exactly room for k
        // characters; for k = 2, 670 leaves 250 and two characters take 200.
        const double width = 420 + 100 * random.bounded(2, 12) + 50;
        const QString wrapped = WrapRightToLeft(text, width, byCharacters);
        SCOPED_TRACE(text.toStdString() + " @ " + std::to_string(width));

        QStringList lines = wrapped.split(QStringLiteral("\r\n"));
        for (const QString& line : lines)
            EXPECT_TRUE(line.size() == 1 || byCharacters(line) < width - 420) << line.size();
        // Putting the lines back in text order and dropping blanks and line ends must give the
        // original letters, none lost, repeated or moved.
        std::reverse(lines.begin(), lines.end());
        QString letters = lines.join(QString());
        letters.remove(QLatin1Char(' '));
        QString expected = text;
        expected.remove(QLatin1Char(' ')).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        ASSERT_EQ(letters, expected);
    }
}

TEST(WrapRightToLeft, FillsARightAlignedBoxPaintedInStoredOrder)
{
    QTextEdit box;
    box.resize(200, 100);
    const QString text = QString::fromUtf16(u"\u05DD\u05D5\u05DC\u05E9 ").repeated(20);
    // The widget form fills the box and returns both the stored text and the painted text.
    const platform::VisualTextMap map = WrapRightToLeft(&box, text);
    // More than one CRLF in the stored text shows that the box width forced several lines.
    EXPECT_GT(map.stored().count(QStringLiteral("\r\n")), 1);
    EXPECT_EQ(box.toPlainText(), map.painted());
    // Each paragraph of the box must be right aligned in absolute terms, so layout direction
    // cannot flip it.
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next())
        EXPECT_EQ(block.blockFormat().alignment(), Qt::AlignRight | Qt::AlignAbsolute);
}

} // namespace
} // namespace tavlino
