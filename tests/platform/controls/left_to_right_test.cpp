#include "core/app_state.h"
#include "core/hebrew.h"
#include "core/window_utilities.h"
#include "platform/controls/selector.h"
#include "platform/controls/vp_combo_box.h"
#include "platform/controls/vp_list_box.h"
#include "platform/display/visual_text.h"
#include "shell/hebrew_widgets.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace tavlino::platform {
namespace {

const QString Shalom = QString::fromUtf16(u"\u05DD\u05D5\u05DC\u05E9"); // visual order

bool hasMarks(const QString& text)
{
    return text.contains(LeftToRightMark) || text.contains(LeftToRightOverride);
}

struct ComboWindow
{
    ComboWindow()
        : combo(new VPComboBox(&window))
        , line(combo->findChild<QLineEdit*>())
        , keys(combo->focusProxy())
    {
        combo->setGeometry(10, 10, 300, 30);
        window.show();
        QApplication::setActiveWindow(&window);
        activated = QTest::qWaitForWindowActive(&window);
        combo->setFocus();
    }

    QWidget window;
    VPComboBox* combo;
    QLineEdit* line;
    QWidget* keys;
    bool activated = false;
};

// The edit line paints with the prefix wherever the caret goes and whatever is put in, and
// nothing read back carries a mark.
TEST(LeftToRightCombo, EditLineKeepsThePrefixAndReadersNeverSeeIt)
{
    ComboWindow w;
    ASSERT_TRUE(w.activated);
    ASSERT_NE(w.line, nullptr);
    EXPECT_EQ(w.line->text(), visualPrefix());
    EXPECT_EQ(w.combo->text(), QString());

    w.combo->setText(Shalom);
    EXPECT_EQ(w.line->text(), visualPrefix() + Shalom);
    EXPECT_EQ(w.combo->text(), Shalom);

    // Home puts the caret before the marks in the line; what is typed still lands after them.
    QTest::keyClick(w.keys, Qt::Key_Home);
    QTest::keyClicks(w.keys, QStringLiteral("q"));
    EXPECT_EQ(w.line->text(), visualPrefix() + QStringLiteral("q") + Shalom);
    EXPECT_EQ(w.combo->text(), QStringLiteral("q") + Shalom);
    EXPECT_EQ(w.combo->selStart(), 1);

    // A selection made with the keyboard over the whole line holds the marks; its readers not.
    QTest::keyClick(w.keys, Qt::Key_End);
    QTest::keyClick(w.keys, Qt::Key_Home, Qt::ShiftModifier);
    ASSERT_TRUE(hasMarks(w.line->selectedText()));
    EXPECT_EQ(w.combo->selStart(), 0);
    EXPECT_EQ(w.combo->selLength(), Shalom.size() + 1);
    EXPECT_EQ(w.combo->selText(), QStringLiteral("q") + Shalom);

    // The clipboard holds logical order, as every other program reads it.
    QTest::keyClick(w.keys, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf16(u"\u05E9\u05DC\u05D5\u05DDq"));

    // Marks that come in from outside are dropped; the one prefix stays.
    QApplication::clipboard()->setText(visualPrefix() + QStringLiteral("p") + LeftToRightMark);
    QTest::keyClick(w.keys, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.combo->text(), QStringLiteral("p"));
    EXPECT_EQ(w.line->text(), visualPrefix() + QStringLiteral("p"));

    // Deleting everything leaves the prefix for the next character.
    QTest::keyClick(w.keys, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w.keys, Qt::Key_Delete);
    EXPECT_EQ(w.line->text(), visualPrefix());
    QTest::keyClick(w.keys, Qt::Key_Backspace);
    EXPECT_EQ(w.line->text(), visualPrefix());
    EXPECT_EQ(w.combo->text(), QString());

    // Picking an entry shows it with the prefix as well.
    w.combo->addItem(Shalom);
    w.combo->setListIndex(0);
    EXPECT_EQ(w.line->text(), visualPrefix() + Shalom);
    EXPECT_EQ(w.combo->text(), Shalom);
}

// Hebrew pasted from another program is stored in visual order, so that it searches as if it
// had been typed; copied back it reads as it came. Brackets and Latin fields keep their place.
TEST(LeftToRightCombo, HebrewPastedInLogicalOrderIsStoredInVisualOrder)
{
    ComboWindow w;
    ASSERT_TRUE(w.activated);
    QSignalSpy changed(w.combo, &VPComboBox::changed);
    const QString logical = QString::fromUtf16(u"\u05E2\u05DE\u05E7 (\u05D4\u05DC\u05D5\u05D9)");
    QApplication::clipboard()->setText(logical);
    QTest::keyClick(w.keys, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.combo->text(),
              QString::fromUtf16(u"(\u05D9\u05D5\u05DC\u05D4) \u05E7\u05DE\u05E2"));
    EXPECT_GE(changed.count(), 1);
    QTest::keyClick(w.keys, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w.keys, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(w.combo->text(), QString());
    EXPECT_EQ(QApplication::clipboard()->text(), logical);

    QApplication::clipboard()->setText(QStringLiteral("Latin 12"));
    QTest::keyClick(w.keys, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(w.combo->text(), QStringLiteral("Latin 12"));
}

TEST(LeftToRightCombo, FocusAndSelectSelectsTheStoredText)
{
    ComboWindow w;
    ASSERT_TRUE(w.activated);
    ComboSelector* selector = leftToRightSelector(w.combo);
    selector->setText(Shalom);
    FocusAndSelect(*selector);
    EXPECT_EQ(selector->selStart(), 0);
    EXPECT_EQ(selector->selLength(), Shalom.size());
    EXPECT_EQ(w.line->selectedText(), Shalom);
}

// Lists and pop-ups draw their entries through the stored-order delegate; the entries are kept
// plain, so reading and comparing them needs no marks.
TEST(LeftToRightControls, EntriesArePaintedInStoredOrderAndKeptPlain)
{
    VPListBox list;
    VPComboBox combo;
    combo.setEditable(false);
    list.addItem(Shalom);
    combo.addItem(Shalom);
    combo.setText(Shalom);
    EXPECT_EQ(combo.listIndex(), 0);
    EXPECT_EQ(combo.text(), Shalom);
    list.setText(Shalom);
    EXPECT_EQ(list.text(), Shalom);

    const auto* view = list.findChild<QListWidget*>();
    const auto* inner = combo.findChild<QComboBox*>();
    ASSERT_TRUE(view && inner);
    EXPECT_EQ(view->item(0)->text(), Shalom);
    EXPECT_STREQ(view->itemDelegate()->metaObject()->className(),
                 "tavlino::platform::VisualOrderDelegate");
    EXPECT_STREQ(inner->itemDelegate()->metaObject()->className(),
                 "tavlino::platform::VisualOrderDelegate");
    EXPECT_EQ(list.layoutDirection(), Qt::LeftToRight);
}

// The keypad in push mode rewrites the whole text from a key-press handler and swallows the
// key; the left-to-right member must end with the characters in push order, caret at the start.
TEST(LeftToRightCombo, PushModeThroughTheKeyPressNotification)
{
    resetAppState();
    appState().HebrewDisplay = false;
    appState().HebrewKeypad = true;
    appState().PushMode = true;
    InitKeypadMap();

    ComboWindow w;
    ASSERT_TRUE(w.activated);
    ComboSelector* selector = leftToRightSelector(w.combo);
    SelectorKeypadControl keypad(*selector);
    QObject::connect(selector, &SelectorControl::keyPress,
                     [&keypad](int& key) { TranslateKey(keypad, key); });

    QTest::keyClicks(w.keys, QStringLiteral("ab"));
    const QChar a(KeypadCharacter(KeypadMap().at('a')));
    const QChar b(KeypadCharacter(KeypadMap().at('b')));
    EXPECT_EQ(selector->text(), QString(b) + a);
    EXPECT_EQ(w.line->text(), visualPrefix() + b + a);
    EXPECT_EQ(selector->selStart(), 0);
    QTest::keyClick(w.keys, Qt::Key_Backspace);
    EXPECT_EQ(selector->text(), QString(a));
    resetAppState();
}

} // namespace
} // namespace tavlino::platform
