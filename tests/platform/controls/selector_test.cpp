#include "platform/controls/selector.h"
#include "platform/controls/vp_combo_box.h"
#include "platform/controls/vp_list_box.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

#include <gtest/gtest.h>
#include <stdexcept>

namespace tavlino::platform {
namespace {

// A window holding both members of a combo pair and of a list pair, bound to the member the
// test names, as a window binds them at loading.
struct PairWindow
{
    explicit PairWindow(bool leftToRight)
    {
        auto* combo0 = new NativeComboBox(&window);
        combo0->setEditable(true);
        combo = bindSelector(combo0, new VPComboBox(&window), leftToRight);
        list = bindSelector(new QListWidget(&window), new VPListBox(&window), leftToRight);
        other = new QLineEdit(&window);
        combo->widget()->setGeometry(10, 10, 300, 30);
        list->widget()->setGeometry(10, 50, 300, 200);
        other->setGeometry(10, 260, 300, 30);
    }

    // The widget that receives the selector's keys when it has the focus.
    static QWidget* keyTarget(const SelectorControl* selector)
    {
        QWidget* w = selector->widget();
        return w->focusProxy() ? w->focusProxy() : w;
    }

    // Where a click opens the list of a combo box.
    static QPoint arrowOf(const QComboBox* combo)
    {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        return combo->style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo)
            .center();
    }

    void showAndActivate()
    {
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QWidget window;
    ComboSelector* combo = nullptr;
    ListSelector* list = nullptr;
    QLineEdit* other = nullptr;
};

class BothMembers : public ::testing::TestWithParam<bool>
{ };

INSTANTIATE_TEST_SUITE_P(Selector, BothMembers, ::testing::Values(false, true),
                         [](const auto& info) {
                             return info.param ? std::string("LeftToRight") : std::string("Native");
                         });

TEST_P(BothMembers, BindingShowsOneMemberOnly)
{
    QWidget window;
    auto* combo0 = new QComboBox(&window);
    auto* combo1 = new VPComboBox(&window);
    ComboSelector* bound = bindSelector(combo0, combo1, GetParam());
    EXPECT_EQ(bound->widget(), GetParam() ? static_cast<QWidget*>(combo1) : combo0);
    EXPECT_TRUE(combo0->isVisibleTo(&window) != GetParam());
    EXPECT_TRUE(combo1->isVisibleTo(&window) == GetParam());
    EXPECT_TRUE(bound->isVisible());
    bound->setVisible(false);
    EXPECT_FALSE(bound->isVisible());

    QFont font(QStringLiteral("Sans"), 10);
    bound->setFont(font);
    EXPECT_EQ(bound->font().pointSize(), 10);
    EXPECT_EQ(bound->widget()->layoutDirection(), GetParam() ? Qt::LeftToRight : Qt::RightToLeft);
}

// Entries, item data and the new index behave alike in combos and lists.
TEST_P(BothMembers, EntriesItemDataAndNewIndex)
{
    PairWindow pair(GetParam());
    for (SelectorControl* s :
         {static_cast<SelectorControl*>(pair.combo), static_cast<SelectorControl*>(pair.list)}) {
        SCOPED_TRACE(s->metaObject()->className());
        EXPECT_EQ(s->newIndex(), -1);
        s->addItem(QStringLiteral("b"));
        s->setItemData(0, 20);
        s->addItem(QStringLiteral("c"));
        EXPECT_EQ(s->newIndex(), 1);
        s->addItem(QStringLiteral("a"), 0);
        EXPECT_EQ(s->newIndex(), 0);
        ASSERT_EQ(s->count(), 3);
        EXPECT_EQ(s->itemText(0), QStringLiteral("a"));
        EXPECT_EQ(s->itemText(2), QStringLiteral("c"));
        EXPECT_EQ(s->itemData(1), 20); // the data moved with its entry
        EXPECT_EQ(s->itemData(0), 0);
        EXPECT_EQ(s->itemText(3), QString());
        EXPECT_EQ(s->itemData(-1), 0);

        s->removeItem(0);
        EXPECT_EQ(s->newIndex(), -1);
        EXPECT_EQ(s->itemText(0), QStringLiteral("b"));
        EXPECT_EQ(s->itemData(0), 20);

        EXPECT_THROW(s->removeItem(2), std::out_of_range);
        EXPECT_THROW(s->setItemData(-1, 1), std::out_of_range);
        EXPECT_THROW(s->addItem(QStringLiteral("x"), 5), std::out_of_range);
        EXPECT_THROW(s->setListIndex(2), std::out_of_range);
        EXPECT_EQ(s->count(), 2);

        s->addItem(QStringLiteral("d"));
        s->clear();
        EXPECT_EQ(s->count(), 0);
        EXPECT_EQ(s->newIndex(), -1);
        EXPECT_EQ(s->text(), QString());
    }
}

// QComboBox picks the first entry added and replaces the edit text whenever the pick changes;
// the window logic relies on the old behaviour: nothing picked until the user picks, and typing
// unpicks.
TEST_P(BothMembers, ComboPicksOnlyWhenToldAndTypingUnpicks)
{
    PairWindow pair(GetParam());
    ComboSelector* c = pair.combo;
    QSignalSpy clicked(c, &SelectorControl::clicked);
    QSignalSpy changed(c, &SelectorControl::changed);

    c->setText(QStringLiteral("typed"));
    EXPECT_EQ(changed.count(), 1);
    c->addItem(QStringLiteral("one"));
    c->addItem(QStringLiteral("two"));
    c->addItem(QStringLiteral("zero"), 0);
    EXPECT_EQ(c->listIndex(), -1);
    EXPECT_EQ(c->text(), QStringLiteral("typed"));

    c->setListIndex(2);
    EXPECT_EQ(c->text(), QStringLiteral("two"));
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(changed.count(), 1); // picking is a click, not a change
    c->setListIndex(2);
    EXPECT_EQ(clicked.count(), 1);

    // Entries inserted before the picked one keep it picked.
    c->addItem(QStringLiteral("first"), 0);
    EXPECT_EQ(c->listIndex(), 3);
    EXPECT_EQ(c->text(), QStringLiteral("two"));

    pair.showAndActivate();
    c->widget()->setFocus();
    c->setSelStart(int(c->text().size()));
    QTest::keyClicks(PairWindow::keyTarget(c), QStringLiteral("ss"));
    EXPECT_EQ(c->text(), QStringLiteral("twoss"));
    EXPECT_EQ(c->listIndex(), -1);
    EXPECT_EQ(changed.count(), 3);

    c->setListIndex(1);
    c->removeItem(1);
    EXPECT_EQ(c->listIndex(), -1);
    EXPECT_EQ(c->text(), QStringLiteral("zero"));

    c->setText(QStringLiteral("zero"));
    EXPECT_EQ(changed.count(), 3); // the same text is no change
}

TEST_P(BothMembers, ComboSelectionInTextPositions)
{
    PairWindow pair(GetParam());
    ComboSelector* c = pair.combo;
    const QString word = QString::fromUtf16(u"\u05DD\u05D5\u05DC\u05E9 abc");
    c->setText(word);
    c->setSelStart(0);
    c->setSelLength(int(word.size()));
    EXPECT_EQ(c->selStart(), 0);
    EXPECT_EQ(c->selLength(), word.size());
    EXPECT_EQ(c->selText(), word);

    c->setSelStart(2);
    c->setSelLength(100);
    EXPECT_EQ(c->selStart(), 2);
    EXPECT_EQ(c->selLength(), word.size() - 2);

    c->setSelStart(5);
    EXPECT_EQ(c->selLength(), 0);
    EXPECT_EQ(c->selStart(), 5);
    c->setSelText(QStringLiteral("XY"));
    EXPECT_EQ(c->text(), word.left(5) + QStringLiteral("XY") + word.mid(5));
    EXPECT_EQ(c->selStart(), 7);

    c->setSelStart(0);
    c->setSelLength(4);
    c->setSelText(QStringLiteral("-"));
    EXPECT_EQ(c->text(), QStringLiteral("- XYabc"));
}

TEST_P(BothMembers, ListTextIsTheSelectedEntry)
{
    PairWindow pair(GetParam());
    ListSelector* l = pair.list;
    QSignalSpy clicked(l, &SelectorControl::clicked);
    for (const char* entry : {"alpha", "beta", "gamma"})
        l->addItem(QString::fromLatin1(entry));
    EXPECT_EQ(l->listIndex(), -1);
    EXPECT_EQ(l->text(), QString());

    l->setText(QStringLiteral("beta"));
    EXPECT_EQ(l->listIndex(), 1);
    EXPECT_EQ(l->text(), QStringLiteral("beta"));
    EXPECT_EQ(clicked.count(), 1);
    l->setText(QStringLiteral("Beta")); // exact comparison: no entry
    EXPECT_EQ(l->listIndex(), -1);
    EXPECT_EQ(clicked.count(), 2);

    l->setListIndex(2);
    l->removeItem(2); // the selected one: no other entry gets selected, and no click
    EXPECT_EQ(l->listIndex(), -1);
    EXPECT_EQ(clicked.count(), 3);
    l->setListIndex(0);
    l->removeItem(1); // another one: the selection stays
    EXPECT_EQ(l->text(), QStringLiteral("alpha"));
    l->clear();
    EXPECT_EQ(clicked.count(), 4);
}

// As a list box of the old platform: focus alone chooses nothing and shows nothing as chosen;
// the first Down chooses the first entry, not the second.
TEST_P(BothMembers, FocusChoosesNothingAndDownStartsAtTheFirstEntry)
{
    PairWindow pair(GetParam());
    ListSelector* l = pair.list;
    for (const char* entry : {"alpha", "beta", "gamma"})
        l->addItem(QString::fromLatin1(entry));
    pair.showAndActivate();
    l->widget()->setFocus(Qt::TabFocusReason);
    QWidget* target = PairWindow::keyTarget(l);
    ASSERT_TRUE(target->hasFocus());
    EXPECT_EQ(l->listIndex(), -1);
    if (auto* view = qobject_cast<QListWidget*>(target)) {
        EXPECT_FALSE(view->currentIndex().isValid());
    }
    QTest::keyClick(target, Qt::Key_Down);
    EXPECT_EQ(l->text(), QStringLiteral("alpha"));
    QTest::keyClick(target, Qt::Key_Down);
    EXPECT_EQ(l->text(), QStringLiteral("beta"));
}

TEST_P(BothMembers, MouseFocusAndDropDownNotifications)
{
    PairWindow pair(GetParam());
    ComboSelector* c = pair.combo;
    ListSelector* l = pair.list;
    l->addItem(QStringLiteral("one"));
    l->addItem(QStringLiteral("two"));
    c->addItem(QStringLiteral("entry"));
    pair.showAndActivate();

    QSignalSpy listClicked(l, &SelectorControl::clicked);
    QSignalSpy listDouble(l, &SelectorControl::doubleClicked);
    auto* view = l->widget()->findChild<QListWidget*>();
    if (!view)
        view = qobject_cast<QListWidget*>(l->widget());
    ASSERT_NE(view, nullptr);
    const QPoint second = view->visualItemRect(view->item(1)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(l->listIndex(), 1);
    EXPECT_EQ(listClicked.count(), 1);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(listDouble.count(), 1);

    QSignalSpy comboDropped(c, &SelectorControl::droppedDown);
    QSignalSpy comboClicked(c, &SelectorControl::clicked);
    QSignalSpy comboLost(c, &SelectorControl::lostFocus);
    c->widget()->setFocus();
    auto* inner = qobject_cast<QComboBox*>(PairWindow::keyTarget(c));
    ASSERT_NE(inner, nullptr);
    inner->showPopup();
    EXPECT_EQ(comboDropped.count(), 1);
    EXPECT_EQ(comboLost.count(), 0); // its own list took the focus
    // Choosing with the keyboard in the open list picks the entry.
    QTest::keyClick(inner->view(), Qt::Key_Return);
    EXPECT_EQ(c->listIndex(), 0);
    EXPECT_EQ(comboClicked.count(), 1);
    EXPECT_EQ(c->text(), QStringLiteral("entry"));

    c->widget()->setFocus();
    QSignalSpy listLost(l, &SelectorControl::lostFocus);
    pair.other->setFocus();
    EXPECT_EQ(comboLost.count(), 1);
    l->widget()->setFocus();
    pair.other->setFocus();
    EXPECT_EQ(listLost.count(), 1);
}

// The pickers fill their lists when they drop down, so an empty list must still drop down, by
// key or by its arrow, and open with the entries its handler put in.
TEST_P(BothMembers, AnEmptyListDropsDownWithTheEntriesItsHandlerAdds)
{
    PairWindow pair(GetParam());
    pair.showAndActivate();
    ComboSelector* c = pair.combo;
    int drops = 0;
    QObject::connect(c, &SelectorControl::droppedDown, c, [&] {
        ++drops;
        c->clear();
        c->addItem(QStringLiteral("one"));
        c->addItem(QStringLiteral("two"));
    });
    auto* inner = qobject_cast<QComboBox*>(PairWindow::keyTarget(c));
    ASSERT_NE(inner, nullptr);
    inner->setFocus();

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(drops, 1);
    EXPECT_TRUE(inner->view()->isVisible());
    EXPECT_EQ(inner->view()->model()->rowCount(), 2);
    inner->hidePopup();

    c->clear();
    QTest::mouseClick(inner, Qt::LeftButton, {}, PairWindow::arrowOf(inner));
    EXPECT_EQ(drops, 2);
    EXPECT_TRUE(inner->view()->isVisible());
    inner->hidePopup();
}

// A check on leaving that refuses takes the focus back and selects the text to be corrected;
// the box's own leaving, handled before, must not drop that selection again.
TEST_P(BothMembers, AHandlerOfLeavingKeepsTheSelectionItMakes)
{
    PairWindow pair(GetParam());
    pair.showAndActivate();
    ComboSelector* c = pair.combo;
    c->setText(QStringLiteral("zz"));
    QObject::connect(c, &SelectorControl::lostFocus, c, [c] {
        c->widget()->setFocus();
        c->setSelStart(0);
        c->setSelLength(int(c->text().size()));
    });
    c->widget()->setFocus();
    pair.other->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(c->widget()->hasFocus() || c->widget()->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(c->selText(), QStringLiteral("zz"));
}

// Leaving a picker runs its check; a check that refuses takes the focus back. The click on
// another list's arrow that made it leave then opens nothing, so that the list's own check
// does not say the same again.
TEST_P(BothMembers, AClickRefusedByTheControlItLeftOpensNoList)
{
    PairWindow pair(GetParam());
    pair.showAndActivate();
    ComboSelector* c = pair.combo;
    c->addItem(QStringLiteral("one"));
    int drops = 0;
    QObject::connect(c, &SelectorControl::droppedDown, c, [&] { ++drops; });
    bool refusing = true;
    struct Refuser : QObject
    {
        bool* refusing;
        QWidget* control;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::FocusOut && *refusing)
                control->setFocus();
            return false;
        }
    } refuser;
    refuser.refusing = &refusing;
    refuser.control = pair.other;
    pair.other->installEventFilter(&refuser);
    pair.other->setFocus();

    auto* inner = qobject_cast<QComboBox*>(PairWindow::keyTarget(c));
    ASSERT_NE(inner, nullptr);
    const QPoint arrow = PairWindow::arrowOf(inner);
    QTest::mouseClick(inner, Qt::LeftButton, {}, arrow);
    EXPECT_EQ(drops, 0);
    EXPECT_FALSE(inner->view()->isVisible());
    EXPECT_TRUE(pair.other->hasFocus());

    refusing = false;
    QTest::mouseClick(inner, Qt::LeftButton, {}, arrow);
    EXPECT_EQ(drops, 1);
    EXPECT_TRUE(inner->view()->isVisible());
    inner->hidePopup();
}

// The keypad hangs on these two notifications: key-down sees function keys by their old codes
// and can take a key away; key-press can swallow a character or type another instead.
TEST_P(BothMembers, KeyHandlersChangeAndSwallowTypedKeys)
{
    PairWindow pair(GetParam());
    pair.showAndActivate();
    const QChar shin(0x05E9);
    for (SelectorControl* s :
         {static_cast<SelectorControl*>(pair.combo), static_cast<SelectorControl*>(pair.list)}) {
        SCOPED_TRACE(s->metaObject()->className());
        QList<int> downs;
        QList<int> presses;
        QObject handlers;
        QObject::connect(s, &SelectorControl::keyDown, &handlers, [&](int& keyCode, int shift) {
            downs.append(keyCode * 10 + shift);
            if (keyCode == 119) // F8 is handled here and goes no further
                keyCode = 0;
        });
        QObject::connect(s, &SelectorControl::keyPress, &handlers, [&](int& keyAscii) {
            presses.append(keyAscii);
            if (keyAscii == 'a')
                keyAscii = shin.unicode();
            else if (keyAscii == 'x')
                keyAscii = 0;
        });
        s->widget()->setFocus();
        QWidget* target = PairWindow::keyTarget(s);
        QTest::keyClick(target, Qt::Key_F8);
        QTest::keyClick(target, Qt::Key_F1, Qt::ShiftModifier); // Shift goes down first
        QTest::keyClicks(target, QStringLiteral("axb"));
        QTest::keyClick(target, Qt::Key_Apostrophe, Qt::NoModifier);
        QTest::keyClick(target, Qt::Key_Backspace);
        EXPECT_EQ(downs, (QList<int> {1190, 161, 1121, 650, 880, 660, 2220, 80}));
        EXPECT_EQ(presses, (QList<int> {'a', 'x', 'b', '\'', 8}));
        if (s == pair.combo) {
            EXPECT_EQ(s->text(), QString(shin) + QStringLiteral("b"));
        }
    }
}

// The native member reads right to left: with nothing typed yet its caret stands at the right,
// whatever direction the keyboard types in. The left-to-right member keeps it at the left.
TEST_P(BothMembers, AnEmptyComboShowsItsCaretWhereTypingStarts)
{
    PairWindow pair(GetParam());
    pair.showAndActivate();
    pair.combo->widget()->setFocus();
    auto* line = pair.combo->widget()->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    struct Caret : QLineEdit
    {
        static QRect of(QLineEdit* line) { return static_cast<Caret*>(line)->cursorRect(); }
    };
    const int caret = Caret::of(line).center().x();
    if (GetParam())
        EXPECT_LT(caret, line->width() / 2);
    else
        EXPECT_GT(caret, line->width() / 2);
}

TEST_P(BothMembers, EnterAndEscapeGoToTheDialogNotToTheKeyHandlers)
{
    QDialog dialog;
    auto* combo0 = new QComboBox(&dialog);
    combo0->setEditable(true);
    ComboSelector* combo = bindSelector(combo0, new VPComboBox(&dialog), GetParam());
    auto* search = new QPushButton(QStringLiteral("Search"), &dialog);
    search->setDefault(true);
    search->move(0, 40);
    int clicks = 0;
    QObject::connect(search, &QPushButton::clicked, &dialog, [&] { ++clicks; });
    QList<int> presses;
    QObject::connect(combo, &SelectorControl::keyPress, &dialog, [&](int& keyAscii) {
        presses.append(keyAscii);
        keyAscii = 0; // a handler that types for the control, as push mode does
    });
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    combo->widget()->setFocus();
    QWidget* target = PairWindow::keyTarget(combo);

    QTest::keyClick(target, Qt::Key_Q);
    QTest::keyClick(target, Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
    QTest::keyClick(target, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(presses, QList<int> {'q'});
    EXPECT_TRUE(combo->text().isEmpty());
}

} // namespace
} // namespace tavlino::platform
