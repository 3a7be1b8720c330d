/*
 * Tests the choice of keywords in three places: KeywordChoice on its own, the MakeList keyword
 * window, and frmMain's keyword search, all run on the sample system Zuruzez. The fixture opens
 * that system's databases and tables and wraps an editable QComboBox as the keyword selector.
 * MakeList reads its starting line from that selector and writes the chosen line back to it on OK.
 * press() sends real key events to the selector's focus control, so its key handling runs as it
 * would for the user. Tests that build frmMain close the fixture's databases first and let the
 * window's loading open them again.
 */
#include "core/app_state.h"
#include "core/database.h"
#include "core/hebrew.h"
#include "core/hebrew_text.h"
#include "platform/controls/selector.h"
#include "platform/db/database.h"
#include "platform/windows/modal_runner.h"
#include "search/frm_main.h"
#include "search/frm_make_list.h"
#include "search/keyword_choice.h"
#include "support/fake_system_services.h"
#include "support/fresh_program.h"
#include "support/sample_disk.h"
#include "support/scripted_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

namespace tavlino {
namespace {

// One key for press(). The text is what the event carries, and it is empty for function and arrow
// keys.
struct Key
{
    int key;
    QString text;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// A key pressed and released on the control that has the focus within selector.
void press(const platform::SelectorControl& selector, const Key& k)
{
    // Uses the focus proxy when the selector's widget has one, since that control receives the
    // keys.
    QWidget* target
        = selector.widget()->focusProxy() ? selector.widget()->focusProxy() : selector.widget();
    QKeyEvent down(QEvent::KeyPress, k.key, k.modifiers, k.text);
    QApplication::sendEvent(target, &down);
    // A release follows the press, as it would for a real keystroke.
    QKeyEvent up(QEvent::KeyRelease, k.key, k.modifiers, k.text);
    QApplication::sendEvent(target, &up);
}

const Key F8 {Qt::Key_F8, QString()};
const Key F9 {Qt::Key_F9, QString()};
const Key A {Qt::Key_A, QStringLiteral("a")};
const Key K {Qt::Key_K, QStringLiteral("k")};
const Key U {Qt::Key_U, QStringLiteral("u")};
const Key Backspace {Qt::Key_Backspace, QStringLiteral("\b")};
const Key CtrlA {Qt::Key_A, QStringLiteral("\x01"), Qt::ControlModifier};

TEST(KeywordChoice, AddsPickedOrExactlyTypedKeywordsOnceAndGivesThemBackAsOneLine)
{
    const QStringList keywords {QStringLiteral("שבת"), QStringLiteral("שבועה"),
                                QStringLiteral("Shabbat")};
    // Opened again with an earlier line: runs of blanks split it, and the leading and trailing
    // blanks give no entries.
    KeywordChoice choice(keywords, QStringLiteral("  שבת  Shabbat "));
    // Re-opened: the earlier line split at blanks.
    EXPECT_EQ(choice.chosen(), QStringList({QStringLiteral("שבת"), QStringLiteral("Shabbat")}));
    using Added = KeywordChoice::Added;
    struct Case
    {
        QString entry;
        bool picked;
        Added added;
    };
    // Only exact keywords are added. "שבוע" is only a prefix of שבועה, and "shabbat" differs from
    // "Shabbat" only in case; both are refused. A keyword is refused as already chosen whether it
    // was picked or typed.
    const Case cases[] = {
        {QStringLiteral("שבת"), true, Added::AlreadyChosen},
        {QStringLiteral("   "), false, Added::NoKeyword},
        {QStringLiteral("שבוע"), false, Added::NotAKeyword},
        {QStringLiteral("shabbat"), false, Added::NotAKeyword},
        {QStringLiteral("שבועה"), false, Added::Added},
        {QStringLiteral("שבועה"), true, Added::AlreadyChosen},
    };
    for (const Case& c : cases)
        EXPECT_EQ(choice.add(c.entry, c.picked), c.added) << c.entry.toStdString();
    // The line joins the chosen keywords in the order they were added, with single blanks between
    // them.
    EXPECT_EQ(choice.line(), QStringLiteral("שבת Shabbat שבועה"));
    // Three keywords are chosen, so index 3 is out of range and remove returns false.
    EXPECT_FALSE(choice.remove(3));
    EXPECT_TRUE(choice.remove(0));
    EXPECT_EQ(choice.line(), QStringLiteral("Shabbat שבועה"));
    choice.clear();
    // With nothing chosen, the line is nullopt rather than an empty string.
    EXPECT_EQ(choice.line(), std::nullopt);
    // F7 serves the visual-order display: keywords and entry are stored reversed there.
    const KeywordChoice visual(
        {ReverseText(QStringLiteral("שבת")), ReverseText(QStringLiteral("שבועה"))}, QString());
    // The reversed entry is matched against the ends of the reversed keywords, so reversed שבו
    // finds index 1, שבועה, and not שבת.
    EXPECT_EQ(visual.findPrefix(ReverseText(QStringLiteral("שבו"))), 1);
    EXPECT_EQ(visual.findPrefix(QStringLiteral("x")), -1);
}

class KeywordWindow : public ::testing::Test
{
protected:
    test::FreshProgram programDir;
    test::ScriptedDialogs dialogs;
    test::FakeSystemServices system;
    // The editable combo that stands in as the keyword selector the windows read and write.
    QComboBox combo;
    platform::ComboSelector* cmbKeywords = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(programDir.isValid());
        appState().DataRoot = test::sampleDisk() + QStringLiteral("/Tavlino/");
        appState().HebrewDisplay = true;
        appState().HebrewInterface = false;
        SelectSystem(QStringLiteral("Zuruzez"));
        // Opened here for the tests that read the keyword list directly.
        ASSERT_TRUE(OpenSystemDatabases());
        ASSERT_TRUE(OpenSystemTables());
        combo.setEditable(true);
        cmbKeywords = platform::nativeSelector(&combo);
        InitKeypadMap();
    }

    void TearDown() override { CloseSystemDatabases(); }
};

TEST_F(KeywordWindow, ListsEveryKeywordAndHandsBackTheChosenLineOnlyOnOk)
{
    // Read from the main database in the order the entry list shows them.
    const QStringList keywords = ReadKeywordList(*appState().MainDb);
    ASSERT_GT(keywords.size(), 100);
    // The starting line holds keywords 3 and 5, and the window lists them as its two chosen
    // entries.
    cmbKeywords->setText(keywords[3] + u' ' + keywords[5]);
    {
        MakeList window(*cmbKeywords);
        window.ensureLoaded();
        EXPECT_EQ(window.entryList->count(), keywords.size());
        EXPECT_EQ(window.entryList->itemText(0), keywords[0]);
        ASSERT_EQ(window.selList->count(), 2);
        EXPECT_EQ(window.selList->itemText(1), keywords[5]);
        // A keyword picked in the list, then the same once more.
        window.entryList->setListIndex(7);
        window.addClicked();
        window.entryList->setListIndex(7);
        window.addClicked();
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text,
                  u'\'' + keywords[7]
                      + QStringLiteral("' has already been selected! Adding denied"));
        // Typed: it must be a keyword exactly.
        window.entryList->setText(QStringLiteral("no such keyword"));
        window.addClicked();
        EXPECT_EQ(dialogs.messages.back().text,
                  QStringLiteral("Word entered is not in the list of keywords!"));
        // Removes keywords[3], so the line that OK writes back holds keywords 5 and 7.
        window.selList->setListIndex(0);
        window.removeClicked();
        window.okClicked();
        EXPECT_FALSE(window.isLoaded());
    }
    EXPECT_EQ(cmbKeywords->text(), keywords[5] + u' ' + keywords[7]);

    // Cancel after changes leaves the line as it was; OK with nothing chosen is refused.
    MakeList window(*cmbKeywords);
    window.ensureLoaded();
    // After clearing, OK is refused and the window stays loaded. Cancel then closes it and leaves
    // the selector's line unchanged.
    window.clearClicked();
    window.okClicked();
    EXPECT_TRUE(window.isLoaded());
    EXPECT_EQ(dialogs.messages.back().text,
              QStringLiteral("You must specify at least one keyword!"));
    window.CmdCancel->click();
    EXPECT_FALSE(window.isLoaded());
    EXPECT_EQ(cmbKeywords->text(), keywords[5] + u' ' + keywords[7]);
}

TEST_F(KeywordWindow, SearchNowListsTheConceptsOfTheChosenKeywordsOrAsksForSome)
{
    appState().SkipTopicsScreen = true;
    QStringList opened;
    MainWindowTexts texts;
    SearchActions actions;
    actions.openConceptList = [&](QWidget*, const MainWindowTexts& t) {
        opened << QStringLiteral("concept list");
        texts = t;
    };
    QString typed;
    // Stands in for the keyword window by setting the first keyword into the selector.
    actions.editKeywords = [&](platform::ComboSelector& keywords, QWidget*) {
        typed = QString(QChar(char16_t(appState().PendingKeywordKey)));
        keywords.setText(ReadKeywordList(*appState().MainDb).first());
    };
    // Closed so that the window's own loading opens the databases again.
    CloseSystemDatabases();
    frmMain window(actions);
    window.ensureLoaded();
    MainWindowControls& c = window.controls();
    c.optKeyword->click();
    // A search with no keywords is refused, and nothing is opened.
    c.cmdSearch->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(
        dialogs.messages[0].text.startsWith(QStringLiteral("You have not selected any keywords!")));
    EXPECT_TRUE(opened.isEmpty());

    c.cmdEditKeyword->click();
    // Read after loading, since MainDb was opened again by the window.
    const QString keyword = ReadKeywordList(*appState().MainDb).first();
    EXPECT_EQ(c.cmbKeywords->text(), keyword);
    c.cmdSearch->click();
    EXPECT_EQ(opened, QStringList({QStringLiteral("concept list")}));
    EXPECT_EQ(texts.keywords, keyword);
    EXPECT_EQ(appState().SearchKind, SearchKind::KeywordList);
    EXPECT_FALSE(appState().ConceptListSql.isEmpty());
}

// The native entry list shows its whole list below the edit line; typing moves the list to the
// first keyword that begins so, and picks nothing until an arrow or a click does.
TEST_F(KeywordWindow, TypingMovesTheAlwaysShownListToTheFirstKeywordBegunSo)
{
    MakeList window(*cmbKeywords);
    window.ensureLoaded();
    ASSERT_TRUE(window.EntryView0);
    EXPECT_TRUE(window.EntryView0->isVisibleTo(&window));
    const QStringList keywords = ReadKeywordList(*appState().MainDb);
    ASSERT_EQ(window.EntryView0->model()->rowCount(), keywords.size());
    // The row of the first keyword that starts with the given text, ignoring case, or -1 when none
    // does.
    auto firstBegun = [&](const QString& start) {
        for (int i = 0; i < keywords.size(); ++i)
            if (keywords[i].startsWith(start, Qt::CaseInsensitive))
                return i;
        return -1;
    };
    const QString hebrew = keywords.last().left(2);
    // The first keyword that begins with a Latin letter; its prefix is typed in lower case to
    // check that matching ignores case.
    const QString latin = keywords.filter(QRegularExpression(QStringLiteral("^[A-Za-z]"))).value(0);
    ASSERT_FALSE(latin.isEmpty());
    struct Case
    {
        QString typed;
        int row;
    };
    const Case cases[] = {
        {hebrew, firstBegun(hebrew)},
        {latin.left(2).toLower(), firstBegun(latin.left(2))},
        {QStringLiteral("qqq"), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        window.entryList->setText(QString());
        for (QChar ch : c.typed)
            press(*window.entryList, {ch.unicode(), QString(ch)});
        EXPECT_EQ(window.entryList->text(), c.typed);
        // Typing only moves the marked row of the list; no entry is picked.
        EXPECT_EQ(window.entryList->listIndex(), -1);
        const QModelIndexList marked = window.EntryView0->selectionModel()->selectedRows();
        EXPECT_EQ(marked.isEmpty() ? -1 : marked.first().row(), c.row);
    }
    // Down takes the keyword the list moved to; a double click in the list adds its keyword.
    window.entryList->setText(QString());
    for (QChar ch : hebrew)
        press(*window.entryList, {ch.unicode(), QString(ch)});
    // Down picks the marked row and puts its keyword into the edit line.
    press(*window.entryList, {Qt::Key_Down, QString()});
    EXPECT_EQ(window.entryList->listIndex(), firstBegun(hebrew));
    EXPECT_EQ(window.entryList->text(), keywords[firstBegun(hebrew)]);
    // A double click on row 5 adds keywords[5] to the chosen list.
    Q_EMIT window.EntryView0->doubleClicked(window.EntryView0->model()->index(5, 0));
    ASSERT_EQ(window.selList->count(), 1);
    EXPECT_EQ(window.selList->itemText(0), keywords[5]);
}

// Visual mode: the keypad keys of the entry line, with the check boxes following them.
TEST_F(KeywordWindow, KeypadAndPushModeInTheEntryLineWhereHebrewIsNotShown)
{
    // Hebrew is not displayed, so the entry line works in visual mode with the keypad boxes shown.
    appState().HebrewDisplay = false;
    const QChar shin(0x05E9);
    const QChar lamed(0x05DC);
    const QChar vav(0x05D5);
    struct Case
    {
        const char* what;
        bool keypadBefore;
        bool pushBefore;
        std::vector<Key> keys;
        bool keypad;
        bool push;
        QString entry;
    };
    // With the keypad on, 'a' types shin and 'k' types lamed. In push mode each letter goes in
    // front of the one before, and Backspace drops the letter typed last.
    const Case cases[] = {
        {"F8: keypad", false, false, {F8, A, K}, true, false, QString(shin) + lamed},
        {"F9: push mode, keypad with it",
         false,
         false,
         {F9, A, K},
         true,
         true,
         QString(lamed) + shin},
        {"F9 twice: both off", false, false, {F9, F9, A}, false, false, QStringLiteral("a")},
        {"push mode kept: backspace drops the last typed",
         true,
         true,
         {A, K, Backspace},
         true,
         true,
         QString(shin)},
        // Ctrl+A selects all, untranslated; the next key replaces the selection.
        {"edit keys stay the line's", true, false, {A, K, CtrlA, U}, true, false, QString(vav)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        appState().HebrewKeypad = c.keypadBefore;
        appState().PushMode = c.pushBefore;
        MakeList window(*cmbKeywords);
        window.ensureLoaded();
        // In visual mode the native list below the line is hidden.
        ASSERT_FALSE(window.EntryList0->isVisibleTo(&window));
        EXPECT_TRUE(window.chkPushMode->isVisibleTo(&window));
        EXPECT_EQ(window.chkHebrewKeypad->isChecked(), c.keypadBefore);
        EXPECT_EQ(window.chkPushMode->isChecked(), c.pushBefore);
        for (const Key& k : c.keys)
            press(*window.entryList, k);
        EXPECT_EQ(window.entryList->text(), c.entry);
        EXPECT_EQ(window.chkHebrewKeypad->isChecked(), c.keypad);
        EXPECT_EQ(window.chkPushMode->isChecked(), c.push);
        EXPECT_EQ(appState().HebrewKeypad, c.keypad);
        EXPECT_EQ(appState().PushMode, c.push);
    }

    // F7 finds the first keyword that reads as the entry begins; visual-order text types from the
    // right, so a keyword's last stored characters are where it begins.
    appState().HebrewKeypad = false;
    appState().PushMode = false;
    appState().BeepingMessages = true;
    MakeList window(*cmbKeywords);
    window.ensureLoaded();
    // The last two stored characters of entry 40, which is where that keyword begins in visual
    // order.
    const QString start = window.entryList->itemText(40).right(2);
    window.entryList->setText(start);
    press(*window.entryList, {Qt::Key_F7, QString()});
    ASSERT_GE(window.entryList->listIndex(), 0);
    // F7 finds the first keyword that begins so, which is entry 40 or an earlier one.
    EXPECT_LE(window.entryList->listIndex(), 40);
    EXPECT_TRUE(window.entryList->itemText(window.entryList->listIndex()).endsWith(start));
    window.entryList->setText(QStringLiteral("no such start"));
    press(*window.entryList, {Qt::Key_F7, QString()});
    EXPECT_EQ(window.entryList->listIndex(), -1);
    // A failed F7 beeps once, since BeepingMessages is set.
    EXPECT_EQ(system.beeps, 1);
}

// A key typed in the keyword selector goes on to the keyword window's entry line; Escape stays.
TEST_F(KeywordWindow, AKeyInTheKeywordSelectorOpensTheWindowWithItAndEscapeOpensNothing)
{
    appState().SkipTopicsScreen = true;
    // Closed so that the main window's loading opens the databases again.
    CloseSystemDatabases();
    frmMain main {SearchActions()};
    main.ensureLoaded();
    platform::ComboSelector& selector = *main.controls().cmbKeywords;
    const QStringList keywords = ReadKeywordList(*appState().MainDb);
    const QString before = keywords[2] + u' ' + keywords[4];
    selector.setText(before);

    // Looks into the keyword window once it is up, and cancels it.
    int opened = 0;
    QString entry;
    QStringList chosen;
    // The keyword window is shown modally from within the key press, so only a timer firing during
    // that modal wait can inspect it and cancel it.
    QTimer look;
    look.setInterval(1);
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* window = qobject_cast<MakeList*>(platform::modalRunner().topWindow());
        if (!window || !window->isVisible())
            return;
        ++opened;
        entry = window->entryList->text();
        for (int i = 0; i < window->selList->count(); ++i)
            chosen << window->selList->itemText(i);
        window->CmdCancel->click();
    });
    look.start();
    // Escape in the selector opens no window and keeps the line.
    press(selector, {Qt::Key_Escape, QStringLiteral("\x1b")});
    QCoreApplication::processEvents();
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(selector.text(), before);

    // A Hebrew layout gives a letter key its Unicode code.
    press(selector, {0x05E9, QString(QChar(0x05E9))});
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(entry, QString(QChar(0x05E9)));
    // The window opened with the typed letter in its entry line and the selector's current
    // keywords as its chosen list.
    EXPECT_EQ(chosen, QStringList({keywords[2], keywords[4]}));
    // The pending key is cleared once it has been used, and cancelling left the selector's line as
    // it was.
    EXPECT_EQ(appState().PendingKeywordKey, 0);
    EXPECT_EQ(selector.text(), before);
}

} // namespace
} // namespace tavlino
