/*
 * Tests the main search window, frmMain, by driving its controls and menu actions and checking the
 * global appState. Most tests also run against the sample disk's data. Each window is built with a
 * SearchActions table whose callbacks only append a line to Opened.calls, so a test can compare
 * what a search would open, and in what order, with the list it expects. Messages are caught by
 * the ScriptedDialogs fixture member. prepared() runs only the window's prepare step and opens no
 * system, while loaded() selects the system Zuruzez and runs the full load. TearDown destroys the
 * window before it closes the system databases.
 */
#include "core/app_state.h"
#include "core/database.h"
#include "core/hebrew.h"
#include "core/options_files.h"
#include "platform/controls/selector.h"
#include "platform/display/twips.h"
#include "platform/display/visual_widgets.h"
#include "search/frm_main.h"
#include "shell/frm_banner.h"
#include "support/fake_system_services.h"
#include "support/fresh_program.h"
#include "support/sample_disk.h"
#include "support/scripted_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>

#include <algorithm>
#include <gtest/gtest.h>

namespace tavlino {
namespace {

// True when any loaded window is a frmBanner. The loading tests use it to check that neither a
// successful nor a failed load leaves the banner up.
bool bannerLoaded()
{
    const QList<platform::WindowBase*> windows = platform::WindowBase::loadedWindows();
    return std::any_of(windows.begin(), windows.end(),
                       [](platform::WindowBase* w) { return qobject_cast<frmBanner*>(w); });
}

// The sample disk's Tavlino folder, with its trailing slash. SetUp assigns it to DataRoot so that
// SelectSystem and loading find the sample's systems.
const QString kDisk = test::sampleDisk() + QStringLiteral("/Tavlino/");
const QString NotAvailable
    = QStringLiteral("This search method is not part of this version of WTavlino yet.");

// What the searches opened, in order, instead of the real windows.
struct Opened
{
    // One line per callback, in the order the callbacks ran. Tests clear it just before the step
    // they check, so earlier loading calls do not count.
    QStringList calls;
    // Holds the texts of the last openConceptList call, overwritten on each call.
    MainWindowTexts conceptListTexts;
    // The tab handed to showConceptReferences. A test can call back into it as the references
    // window would.
    ConceptNumberTab* tab = nullptr;
};

// The lambdas capture opened by reference, so opened must outlive the window that holds them.
// freeFormulationOpensList decides whether the free formulation callback goes on to call the
// openConceptList it was given. Actions not assigned here stay as a default-built SearchActions
// leaves them.
SearchActions recordingActions(Opened& opened, bool freeFormulationOpensList = true)
{
    SearchActions actions;
    actions.freeFormulationQuery
        = [&opened, freeFormulationOpensList](platform::ComboSelector& query,
                                              const std::function<void()>& openConceptList) {
              // Records the query text as it stands at the moment of the call.
              opened.calls << QStringLiteral("free formulation: ") + query.text();
              if (freeFormulationOpensList)
                  openConceptList();
          };
    actions.openConceptList = [&opened](QWidget*, const MainWindowTexts& texts) {
        opened.calls << QStringLiteral("concept list");
        opened.conceptListTexts = texts;
    };
    actions.showConceptReferences = [&opened](QWidget*, ConceptNumberTab* tab) {
        // Built from the concept number and name in appState at call time, so the line shows what
        // the window stored before opening references, for example "references of 12 בעל גדר".
        opened.calls << QStringLiteral("references of %1 %2")
                            .arg(appState().SelectedConceptNumber)
                            .arg(appState().SelectedConceptName);
        opened.tab = tab;
    };
    actions.notAvailable = [&opened] {
        opened.calls << QStringLiteral("not available");
    };
    actions.showTopicsWindow = [&opened](bool atStartup) {
        // atStartup separates the topics window that loading opens from one asked for later.
        opened.calls << (atStartup ? QStringLiteral("topics at startup")
                                   : QStringLiteral("topics"));
    };
    actions.showAbout = [&opened] {
        opened.calls << QStringLiteral("about");
    };
    return actions;
}

class MainWindow : public ::testing::Test
{
protected:
    // A fresh program folder for each test. SetUp stops the test if the folder could not be made.
    test::FreshProgram programDir;

    void SetUp() override
    {
        ASSERT_TRUE(programDir.isValid());
        appState().DataRoot = kDisk;
        // Builds the keypad map before any test types; the keypad tests expect 'a' to come out as
        // shin.
        InitKeypadMap();
    }

    void TearDown() override
    {
        // The window is destroyed before the databases it was loaded on are closed.
        window.reset();
        CloseSystemDatabases();
    }

    // The window prepared as its loading does before it opens the system.
    frmMain& prepared(bool hebrewDisplay, bool hebrewInterface = false)
    {
        appState().HebrewDisplay = hebrewDisplay;
        appState().HebrewInterface = hebrewInterface;
        // Replaces any earlier window, so a test that calls prepared twice works on a fresh
        // window.
        window = std::make_unique<frmMain>(recordingActions(opened));
        // Only the prepare step runs. No system is opened, so pickers that a system fills stay
        // empty.
        window->logic().prepare();
        return *window;
    }

    // The window loaded on the sample's system Zuruzez.
    frmMain& loaded(bool hebrewDisplay)
    {
        appState().HebrewDisplay = hebrewDisplay;
        // The system is chosen before the window is built, so ensureLoaded opens Zuruzez.
        SelectSystem(QStringLiteral("Zuruzez"));
        window = std::make_unique<frmMain>(recordingActions(opened));
        window->ensureLoaded();
        return *window;
    }

    // Dereferences window, so it may be called only after prepared or loaded.
    MainWindowControls& c() { return window->controls(); }

    // Collects every message box as a record instead of showing it.
    test::ScriptedDialogs dialogs;
    test::FakeSystemServices system;
    // Declared before window, so it is destroyed after the window whose recording lambdas refer to
    // it.
    Opened opened;
    std::unique_ptr<frmMain> window;
};

TEST_F(MainWindow, RefreshSearchKindFollowsTheVisibleTabAndItsOption)
{
    // Prepare leaves the direct tab on the free formulation option.
    prepared(false);
    EXPECT_EQ(appState().SearchKind, SearchKind::FreeFormulation);
    // The concept option is clicked while the direct tab is visible. Coming back to that tab
    // through the menu later yields ConceptNumber, not FreeFormulation.
    c().optConcept->click();
    c().tabSearch->setCurrentIndex(TabShulchanAroch);
    EXPECT_EQ(appState().SearchKind, SearchKind::ShulchanAroch);
    // Each tab sets its own point code: 1001 for the direct tab and 3001 for Shulchan Aroch here.
    // The next tests expect 2001, 4001 and 5001 for the other tabs.
    EXPECT_EQ(appState().CurrentPointCode, 3001);
    // The Action menu's check mark moves with the tab.
    EXPECT_TRUE(c().mnuTab[TabShulchanAroch]->isChecked());
    // Triggering a menu entry switches the tab as well as moving the check mark.
    c().mnuTab[TabDirect]->trigger();
    EXPECT_EQ(c().tabSearch->currentIndex(), int(TabDirect));
    EXPECT_FALSE(c().mnuTab[TabShulchanAroch]->isChecked());
    EXPECT_TRUE(c().mnuTab[TabDirect]->isChecked());
    EXPECT_EQ(appState().SearchKind, SearchKind::ConceptNumber);
    EXPECT_EQ(appState().CurrentPointCode, 1001);
}

TEST_F(MainWindow, EnableDirectMethodEnablesOnlyTheChosenInput)
{
    prepared(false);
    struct Case
    {
        // A pointer to member picks which option button each case clicks.
        QRadioButton* MainWindowControls::*option;
        bool query, keywords, conceptNumber;
    };
    const Case cases[] = {
        {&MainWindowControls::optKeyword, false, true, false},
        {&MainWindowControls::optConcept, false, false, true},
        {&MainWindowControls::optQuery, true, false, false},
    };
    for (const Case& k : cases) {
        (c().*k.option)->click();
        // Each option enables only its own input; the others are disabled.
        EXPECT_EQ(c().cmbQuery->widget()->isEnabled(), k.query);
        EXPECT_EQ(c().cmbKeywords->widget()->isEnabled(), k.keywords);
        EXPECT_EQ(c().cmdEditKeyword->isEnabled(), k.keywords);
        EXPECT_EQ(c().cmbConcept->widget()->isEnabled(), k.conceptNumber);
        EXPECT_EQ(c().lblConcept->isEnabled(), k.conceptNumber);
        // A disabled selector shows the button face, an enabled one the window background.
        EXPECT_EQ(c().cmbQuery->widget()->palette().color(QPalette::Base),
                  QApplication::palette().color(k.query ? QPalette::Base : QPalette::Button));
    }
}

TEST_F(MainWindow, SearchNowRunsTheSearchOfTheVisibleTab)
{
    struct Case
    {
        int tab;
        QRadioButton* MainWindowControls::*option;
        QString call;
        // The point code expected after the search, which the visible tab decides.
        int16_t pointCode;
    };
    const Case cases[] = {
        {TabDirect, &MainWindowControls::optQuery, QStringLiteral("free formulation: laws of %1"),
         1001},
        {TabDirect, &MainWindowControls::optKeyword,
         QStringLiteral("You have not selected any keywords! Press the Edit button, select some "
                        "keywords, and then press the Search Now button again."),
         1001},
        // Without a system the tree's root has no topics under it: its own concepts are listed.
        {TabTopicTree, nullptr, QStringLiteral("concept list"), 2001},
        {TabShulchanAroch, nullptr, QStringLiteral("You must select a Shulchan Aroch number!"),
         3001},
        {TabBookTopic, &MainWindowControls::optRefTopics, QStringLiteral("You must choose a book!"),
         4001},
        {TabBookTopic, &MainWindowControls::optConceptTopics,
         QStringLiteral("You must choose a book!"), 4001},
        {TabTextual, nullptr, QStringLiteral("You must enter some text first!"), 5001},
    };
    // The program's own message for the methods of a later version, or the tab's own check of
    // its empty pickers.
    SearchActions actions;
    // Only the free formulation and concept list actions are recorded. Every refusal therefore has
    // to come from the tab's own checks as a message.
    const SearchActions recording = recordingActions(opened);
    actions.freeFormulationQuery = recording.freeFormulationQuery;
    actions.openConceptList = recording.openConceptList;
    window = std::make_unique<frmMain>(actions);
    window->logic().prepare();
    // n numbers each case's query so that a recorded call can be matched to its case. The first
    // case types "laws of 1" and expects "free formulation: laws of 1".
    int n = 0;
    for (const Case& k : cases) {
        c().tabSearch->setCurrentIndex(k.tab);
        if (k.option)
            (c().*k.option)->click();
        // The query is set on every tab, which shows that the tabs other than the direct one
        // ignore it.
        c().cmbQuery->setText(QStringLiteral("laws of %1").arg(++n));
        opened.calls.clear();
        // Counted before the click, so exactly one new message can be asserted for each refusing
        // case.
        const std::size_t messagesBefore = dialogs.messages.size();
        c().cmdSearch->click();
        EXPECT_EQ(appState().CurrentPointCode, k.pointCode);
        // With no system opened, the topic tree lists its root's own concepts without any message.
        if (k.tab == TabTopicTree) {
            EXPECT_EQ(dialogs.messages.size(), messagesBefore);
            EXPECT_EQ(opened.calls, QStringList({k.call}));
        } else if (!k.call.startsWith(QLatin1String("free formulation"))) {
            ASSERT_EQ(dialogs.messages.size(), messagesBefore + 1) << "tab " << k.tab;
            EXPECT_EQ(dialogs.messages.back().text, k.call);
            EXPECT_TRUE(opened.calls.isEmpty());
        } else {
            // arg(n) fills the %1 in the expected call with this case's number.
            EXPECT_EQ(opened.calls, QStringList({k.call.arg(n), QStringLiteral("concept list")}));
            EXPECT_EQ(opened.conceptListTexts.query, QStringLiteral("laws of %1").arg(n));
        }
    }
}

TEST_F(MainWindow, TheOtherTabsOnTheSampleOpenTheirListsFromTheirFilledPickers)
{
    appState().HebrewDisplay = true;
    // Set before loading so the startup topics window is skipped; its action is not set in this
    // test.
    appState().SkipTopicsScreen = true;
    SelectSystem(QStringLiteral("Zuruzez"));
    SearchActions actions;
    actions.openConceptList = recordingActions(opened).openConceptList;
    // Records the reference list kind held in appState when the call is made. The expectations
    // show 2 after the book search and 3 after the textual search.
    actions.showReferences = [this](QWidget*) {
        opened.calls
            << QStringLiteral("references of kind %1").arg(int(appState().ReferenceListKind));
    };
    window = std::make_unique<frmMain>(actions);
    window->ensureLoaded();
    // Filled when the system opened; the pickers below the part wait for one.
    EXPECT_EQ(c().cmbShua->count(), 4);
    EXPECT_GT(c().cmbBook->count(), 1);
    EXPECT_EQ(c().cmbTextBook->count(), c().cmbBook->count() + 1);
    EXPECT_FALSE(c().cmbTopic->widget()->isEnabled());
    EXPECT_TRUE(c().optRefTopics->isChecked());

    c().tabSearch->setCurrentIndex(TabShulchanAroch);
    // Choosing a Shulchan Aroch number enables the topic picker that depends on it.
    c().cmbShua->setText(QStringLiteral("1"));
    EXPECT_TRUE(c().cmbTopic->widget()->isEnabled());
    // The Shulchan Aroch search opens the concept list rather than a reference list.
    c().mnuSearchNow->trigger();
    c().tabSearch->setCurrentIndex(TabBookTopic);
    c().cmbBook->setListIndex(0);
    c().mnuSearchNow->trigger();
    c().tabSearch->setCurrentIndex(TabTextual);
    c().cmbText->setText(QStringLiteral("קרקפת"));
    c().mnuSearchNow->trigger();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(opened.calls,
              QStringList({QStringLiteral("concept list"), QStringLiteral("references of kind 2"),
                           QStringLiteral("references of kind 3")}));
    // Typing "1" chose the first entry. The place description is that entry's text without its
    // first six characters.
    EXPECT_EQ(appState().PlaceDescription, c().cmbShua->itemText(0).mid(6));
    EXPECT_EQ(appState().SearchText, QStringLiteral("קרקפת"));
}

// A query longer than the search takes, pasted into the box, stays whole there and is refused
// with a word rather than cut short in silence.
TEST_F(MainWindow, AnOverLongQueryIsKeptWholeAndRefusedWithAMessage)
{
    using namespace Qt::StringLiterals;
    // The window is rebuilt for each display mode, so the refusal is checked in both.
    for (const bool hebrewDisplay : {true, false}) {
        SCOPED_TRACE(hebrewDisplay);
        appState().HebrewDisplay = hebrewDisplay;
        SearchActions actions;
        actions.openConceptList = recordingActions(opened).openConceptList;
        window = std::make_unique<frmMain>(actions);
        window->logic().prepare();
        // A 40000-character query: the box keeps every character, and the refusal message names
        // the count.
        const QString query = QString(40000, u'ש');
        c().cmbQuery->setText(query);
        EXPECT_EQ(c().cmbQuery->text().size(), query.size());
        // Cleared so that only the search's own message and calls are counted.
        dialogs.messages.clear();
        opened.calls.clear();
        c().cmdSearch->click();
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_TRUE(dialogs.messages[0].text.contains(u"40000 characters"_s))
            << dialogs.messages[0].text.toStdString();
        EXPECT_TRUE(opened.calls.isEmpty());
    }
}

TEST_F(MainWindow, FreeFormulationOnTheSampleOpensTheConceptListOfItsKeyword)
{
    appState().HebrewDisplay = true;
    appState().SkipTopicsScreen = true;
    SelectSystem(QStringLiteral("Zuruzez"));
    SearchActions actions;
    // Only the concept list is recorded, so the free formulation runs its own query against the
    // sample's tables.
    actions.openConceptList = recordingActions(opened).openConceptList;
    window = std::make_unique<frmMain>(actions);
    window->ensureLoaded();
    c().cmbQuery->setText(QStringLiteral("פסח"));
    c().mnuSearchNow->trigger();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(opened.calls, QStringList({QStringLiteral("concept list")}));
    EXPECT_EQ(opened.conceptListTexts.query, QStringLiteral("פסח"));
    // The search leaves the concept list SQL in appState for the list window to run.
    EXPECT_TRUE(appState().ConceptListSql.startsWith(
        QStringLiteral("SELECT MUSAG.NUMBER, MUSAG.MS0MUSAG")));
    // The searched query becomes the first entry of the query box's history.
    EXPECT_EQ(c().cmbQuery->itemText(0), QStringLiteral("פסח"));
}

TEST_F(MainWindow, ConceptNumberShowsTheNameAndOpensTheReferences)
{
    loaded(true);
    opened.calls.clear();
    c().optConcept->click();
    // The label already shows concept 12's name, so the number is read from the leading digits of
    // "12abc".
    c().cmbConcept->setText(QStringLiteral("12abc"));
    EXPECT_EQ(platform::labelText(c().lblConcept), QStringLiteral("בעל גדר"));
    c().cmdSearch->click();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(opened.calls, QStringList({QStringLiteral("references of 12 בעל גדר")}));
    // The tab handed to the references is the window's own logic object.
    EXPECT_EQ(opened.tab, &window->logic());
    // The searched text is added to the history once, exactly as typed.
    ASSERT_EQ(c().cmbConcept->count(), 1);
    EXPECT_EQ(c().cmbConcept->itemText(0), QStringLiteral("12abc"));

    // A related concept chosen in the references comes back into the tab.
    opened.tab->setConceptNumberText(QStringLiteral("13"));
    EXPECT_EQ(c().cmbConcept->text(), QStringLiteral("13"));
    EXPECT_EQ(platform::labelText(c().lblConcept), QStringLiteral("מזל"));
}

TEST_F(MainWindow, ConceptNumberRefusesABlankOrUnknownNumber)
{
    loaded(false);
    opened.calls.clear();
    c().optConcept->click();
    struct Case
    {
        QString text;
        QString message;
    };
    // A blank entry gets its own message. "12.5" is refused as unknown, although the "12abc" of
    // the previous test is accepted.
    const Case cases[] = {
        {QStringLiteral("   "),
         QStringLiteral(
             "You have not entered a concept number! Please enter the desired number, and then "
             "press the Search Now button again.")},
        {QStringLiteral("99999"), QStringLiteral("Specified concept does not exist")},
        {QStringLiteral("12.5"), QStringLiteral("Specified concept does not exist")},
    };
    for (const Case& k : cases) {
        c().cmbConcept->setText(k.text);
        dialogs.messages.clear();
        c().cmdSearch->click();
        ASSERT_EQ(dialogs.messages.size(), 1u) << k.text.toStdString();
        EXPECT_EQ(dialogs.messages[0].text, k.message);
        EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Error"));
        // A refused number leaves the concept label empty.
        EXPECT_EQ(platform::labelText(c().lblConcept), QString());
    }
    EXPECT_TRUE(opened.calls.isEmpty());
    // Refused entries are not added to the history.
    EXPECT_EQ(c().cmbConcept->count(), 0);
}

TEST_F(MainWindow, HebrewOptionSwitchesTheWholeWindowAndBack)
{
    // Hebrew is displayed but the interface stays English, so the captions start in English.
    prepared(true);
    const int tab = platform::widthTwips(c().tabSearch);
    EXPECT_EQ(c().cmdSearch->text(), QStringLiteral("&Search Now"));
    // In left-to-right layout the edit keyword button stands 480 twips from the left.
    EXPECT_EQ(platform::leftTwips(c().cmdEditKeyword), 480);

    // The Hebrew option switches HebrewInterface and relabels and mirrors the whole window.
    c().mnuOption[OptionHebrew]->trigger();
    EXPECT_TRUE(appState().HebrewInterface);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("טבלינו"));
    EXPECT_EQ(c().mnuAction->title(), QStringLiteral("&פעולה"));
    EXPECT_EQ(c().mnuTab[TabShulchanAroch]->text(), QStringLiteral("לפי סימני &שו\"ע"));
    EXPECT_EQ(c().tabSearch->tabText(TabBookTopic), QStringLiteral("ספר ונושא"));
    // Buttons and option buttons lose their access keys in Hebrew; menus keep theirs.
    EXPECT_EQ(c().cmdSearch->text(), QStringLiteral("חפש כעת"));
    EXPECT_EQ(c().optConcept->text(), QStringLiteral("חיפוש לפי מספר מושג"));
    EXPECT_EQ(c().mnuSearchNow->text(), QStringLiteral("&חפש כעת"));
    EXPECT_EQ(window->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(c().optQuery->layoutDirection(), Qt::RightToLeft);
    // Mirrored, the button's left edge is the tab width less 1515 twips.
    EXPECT_EQ(platform::leftTwips(c().cmdEditKeyword), tab - 1515);
    EXPECT_NEAR(platform::leftTwips(c().cmbKeywords->widget()), 420, 15);

    // A second trigger restores the English captions, the left-to-right direction and the 480-twip
    // position.
    c().mnuOption[OptionHebrew]->trigger();
    EXPECT_FALSE(appState().HebrewInterface);
    EXPECT_EQ(c().cmdSearch->text(), QStringLiteral("&Search Now"));
    EXPECT_EQ(c().cmdExit->text(), QStringLiteral("E&xit"));
    EXPECT_EQ(c().optQuery->text(),
              QStringLiteral("&Free Formulation of Query: Formulate a Query or Halachic Concept"));
    // The doubled ampersand shows a literal & in the tab text.
    EXPECT_EQ(c().tabSearch->tabText(TabBookTopic), QStringLiteral("Sefer && Topic"));
    EXPECT_EQ(window->layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(platform::leftTwips(c().cmdEditKeyword), 480);
}

TEST_F(MainWindow, OptionsMenuCopiesItsCheckMarksIntoTheOptions)
{
    appState().BeepingMessages = true;
    appState().SkipTopicsScreen = true;
    prepared(true);
    EXPECT_TRUE(c().mnuOption[OptionBeepingMessages]->isChecked());
    // The Show Topics entry is the inverse of SkipTopicsScreen: skipping unchecks it, and
    // triggering it clears the skip.
    EXPECT_FALSE(c().mnuOption[OptionShowTopics]->isChecked());
    c().mnuOption[OptionBeepingMessages]->trigger();
    c().mnuOption[OptionShowTopics]->trigger();
    EXPECT_FALSE(appState().BeepingMessages);
    EXPECT_FALSE(appState().SkipTopicsScreen);
    // The toolbar option's menu entry is hidden.
    EXPECT_FALSE(c().mnuOption[OptionToolbar]->isVisible());
}

TEST_F(MainWindow, KeypadBoxesOnlyWhereHebrewIsNotShown)
{
    {
        prepared(true);
        // Where Hebrew is displayed, the keypad box is hidden, the Hebrew option is shown and F8
        // leaves the keypad off.
        EXPECT_FALSE(c().chkHebrewKeypad->isVisibleTo(window.get()));
        EXPECT_TRUE(c().mnuOption[OptionHebrew]->isVisible());
        int f8 = KeyCodeF8;
        Q_EMIT c().cmbQuery->keyDown(f8, 0);
        EXPECT_FALSE(appState().HebrewKeypad);
    }
    // Resets appState so the first part's settings do not leak into the second part.
    resetAppState();
    appState().PushMode = true;
    prepared(false);
    EXPECT_TRUE(c().chkHebrewKeypad->isVisibleTo(window.get()));
    // The push mode box starts from the PushMode set before prepare.
    EXPECT_TRUE(c().chkPushMode->isChecked());
    EXPECT_FALSE(c().mnuOption[OptionHebrew]->isVisible());
}

TEST_F(MainWindow, KeypadKeysTickTheBoxesAndTypeHebrew)
{
    prepared(false);
    platform::ComboSelector& query = *c().cmbQuery;
    int key = KeyCodeF8;
    // The key code is passed by reference; the handler sets it to 0 to mark the key as used.
    Q_EMIT query.keyDown(key, 0);
    EXPECT_EQ(key, 0);
    EXPECT_TRUE(c().chkHebrewKeypad->isChecked());
    EXPECT_TRUE(appState().HebrewKeypad);
    int typed = 'a';
    // With the keypad on, typed 'a' is replaced by shin.
    Q_EMIT query.keyPress(typed);
    EXPECT_EQ(typed, 0x05E9); // shin

    // Push mode ticks the keypad with it, and clearing it clears both.
    for (bool push : {true, false}) {
        key = KeyCodeF9;
        Q_EMIT c().cmbText->keyDown(key, 0);
        EXPECT_EQ(c().chkPushMode->isChecked(), push);
        EXPECT_EQ(c().chkHebrewKeypad->isChecked(), push);
        EXPECT_EQ(appState().PushMode, push);
        EXPECT_EQ(appState().HebrewKeypad, push);
    }
    // Clicking the push box turns push mode back on and the keypad with it.
    c().chkPushMode->click();
    EXPECT_TRUE(appState().PushMode);
    EXPECT_TRUE(appState().HebrewKeypad);
}

TEST_F(MainWindow, HasAFixedSizeAndLaysOutAnyWidthItIsGivenFromAtLeastTheDesignedOne)
{
    prepared(false);
    window->show();
    const QSize size = window->size();
    // Equal minimum and maximum sizes fix the window at its shown size, about 8925 twips wide.
    EXPECT_EQ(window->minimumSize(), size);
    EXPECT_EQ(window->maximumSize(), size);
    EXPECT_NEAR(platform::widthTwips(window.get()), 8925, 30);

    // The fixed border keeps the user from resizing; the layout still follows the width.
    window->setMinimumWidth(0);
    window->setMaximumWidth(QWIDGETSIZE_MAX);
    window->resize(platform::twipsToPixelsX(12000), size.height());
    QCoreApplication::processEvents();
    const int wide = platform::widthTwips(window.get());
    // The tab is 1650 twips narrower than the window, the query box a further 960 narrower, and
    // the search button's left edge is 1305 twips short of the window's width.
    EXPECT_NEAR(platform::widthTwips(c().tabSearch), wide - 1650, 30);
    EXPECT_NEAR(platform::widthTwips(c().cmbQuery->widget()), wide - 1650 - 960, 30);
    EXPECT_NEAR(platform::leftTwips(c().cmdSearch), wide - 1305, 30);

    // Below the minimum, the layout keeps the width of MainWindowMinimumWidthTwips.
    window->resize(platform::twipsToPixelsX(5000), size.height());
    QCoreApplication::processEvents();
    EXPECT_NEAR(platform::widthTwips(c().tabSearch), MainWindowMinimumWidthTwips - 1650, 30);
}

TEST_F(MainWindow, LoadingOpensTheSystemAndShowsItsCaption)
{
    loaded(true);
    ASSERT_TRUE(window->isLoaded());
    // FirstActivation stays set after loading until the window is first activated.
    EXPECT_TRUE(window->FirstActivation);
    EXPECT_TRUE(appState().ConceptTable);
    EXPECT_FALSE(appState().SystemCaption.isEmpty());
    EXPECT_EQ(platform::labelText(c().lblSys), appState().SystemCaption);
    // SkipTopicsScreen is false here, so loading shows the topics window in its startup form.
    EXPECT_EQ(opened.calls, QStringList({QStringLiteral("topics at startup")}));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_FALSE(bannerLoaded());
}

TEST_F(MainWindow, ASystemThatCannotBeOpenedClosesTheWindowUnshown)
{
    appState().SkipTopicsScreen = true;
    SelectSystem(QStringLiteral("Zuruzez"));
    // The text database path points into a folder that does not exist, so opening the system
    // fails.
    appState().TextDatabasePath = programDir.filePath(QStringLiteral("missing/Tavlino2.mdb"));
    window = std::make_unique<frmMain>(recordingActions(opened));
    window->ensureLoaded();
    EXPECT_FALSE(window->isLoaded());
    EXPECT_FALSE(window->isVisible());
    // The single message names the missing file, and MainDb is not left set.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("Tavlino2.mdb")));
    EXPECT_FALSE(appState().MainDb);
    EXPECT_TRUE(opened.calls.isEmpty());
    EXPECT_FALSE(bannerLoaded());
}

TEST_F(MainWindow, FirstActivationStartsOnTheQueryAndClosesTheOpener)
{
    loaded(false);
    c().tabSearch->setCurrentIndex(TabTextual);
    appState().OpenerOpen = true;
    // The first activation goes to the direct tab and closes the opener, whatever tab was shown.
    window->raiseActivation();
    EXPECT_FALSE(window->FirstActivation);
    EXPECT_FALSE(appState().OpenerOpen);
    EXPECT_EQ(c().tabSearch->currentIndex(), int(TabDirect));
    EXPECT_EQ(appState().CurrentPointCode, 1001);

    // Later activations keep the tab the user is on.
    c().tabSearch->setCurrentIndex(TabTextual);
    // A stale point code shows that each later activation takes the point code again from the
    // visible tab: 5001 for the textual tab.
    appState().CurrentPointCode = 9501;
    window->raiseActivation();
    EXPECT_EQ(c().tabSearch->currentIndex(), int(TabTextual));
    EXPECT_EQ(appState().CurrentPointCode, 5001);
}

TEST_F(MainWindow, TheVisibleTabsActionEntryIsCheckedFromTheFirstActivationOn)
{
    loaded(false);
    window->raiseActivation();
    // After the first activation only the direct tab's entry is checked.
    for (int i = 0; i < MainTabCount; ++i)
        EXPECT_EQ(c().mnuTab[i]->isChecked(), i == TabDirect) << i;
}

// The concept option's caption ends before the number box beside it, in both languages.
TEST_F(MainWindow, ConceptOptionCaptionFitsBeforeTheNumberBox)
{
    for (bool hebrew : {false, true}) {
        SCOPED_TRACE(hebrew);
        // appState is reset for each language, and prepared sets both display and interface to
        // that language.
        resetAppState();
        prepared(hebrew, hebrew);
        QRadioButton* option = c().optConcept;
        QStyleOptionButton style;
        style.initFrom(option);
        QString caption = option->text();
        caption.remove(u'&');
        // The drawn caption width: the text's advance plus the radio indicator and its label
        // spacing.
        const int needed = QFontMetrics(option->font()).horizontalAdvance(caption)
            + option->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &style, option)
            + option->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &style, option);
        const QRect at = option->geometry();
        const QRect box = c().cmbConcept->widget()->geometry();
        // Right to left, the caption runs leftward from the option's right edge, so the box must
        // end before that.
        if (hebrew)
            EXPECT_LE(box.right(), at.right() - needed);
        else
            EXPECT_LE(at.left() + needed, box.left());
    }
}

TEST_F(MainWindow, EscapeLeavesTheWindowOpenAndExitClosesIt)
{
    loaded(false);
    window->show();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape is sent to the window, and it stays loaded.
    QCoreApplication::sendEvent(window.get(), &escape);
    EXPECT_TRUE(window->isLoaded());
    c().cmdExit->click();
    EXPECT_FALSE(window->isLoaded());
    EXPECT_FALSE(window->isVisible());
    // The system stays open for the result windows until the next one is chosen.
    EXPECT_TRUE(appState().ConceptTable);
}

TEST_F(MainWindow, SaveOptionsWritesTheOptionsFile)
{
    prepared(true);
    // Changes ConfirmExit before saving, so the saved file reflects the changed options.
    c().mnuOption[OptionConfirmExit]->trigger();
    ASSERT_FALSE(appState().ConfirmExit);
    c().mnuSaveOptions->trigger();
    QFile file(OptionsFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The saved file must match OptionsFileBytes byte for byte, built from the current options.
    EXPECT_EQ(file.readAll(), OptionsFileBytes());
    EXPECT_TRUE(dialogs.messages.empty());
}

} // namespace
} // namespace tavlino
