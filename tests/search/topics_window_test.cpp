/*
 * Tests the topics window against the copied sample disk's "Zuruzez" system. The labels must show
 * the system's topic lines in display order. OK or Escape must save the skip choice only when the
 * startup checkbox was shown and ticked. Info must report the data amounts in the interface
 * language. Each test gets a fresh program folder and scripted dialogs, and the fixture closes the
 * system databases after it. open() sets both languages before the system is selected and its
 * databases and tables are opened.
 */
#include "core/app_state.h"
#include "core/database.h"
#include "core/hebrew_text.h"
#include "core/options_files.h"
#include "platform/display/visual_widgets.h"
#include "search/frm_topics.h"
#include "search/topics_overview.h"
#include "support/sample_disk.h"
#include "support/fresh_program.h"
#include "support/scripted_dialogs.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace tavlino {
namespace {

// Initialised when the test binary starts, so the sample disk is copied once, before any test
// runs.
const QString kDisk = test::sampleDisk() + QStringLiteral("/Tavlino/");

class TopicsWindow : public ::testing::Test
{
protected:
    // Declared before the dialogs, so it is destroyed after them and its AppState reset comes
    // last.
    test::FreshProgram programDir;
    test::ScriptedDialogs dialogs;

    void SetUp() override
    {
        // A failed temporary folder stops the test here, before AppState is pointed at any data.
        ASSERT_TRUE(programDir.isValid());
        appState().DataRoot = kDisk;
    }

    // Runs before the members are destroyed, so the databases close while the temporary program
    // folder still exists.
    void TearDown() override { CloseSystemDatabases(); }

    void open(bool hebrewDisplay, bool hebrewInterface = false)
    {
        appState().HebrewDisplay = hebrewDisplay;
        appState().HebrewInterface = hebrewInterface;
        SelectSystem(QStringLiteral("Zuruzez"));
        ASSERT_TRUE(OpenSystemDatabases());
        ASSERT_TRUE(OpenSystemTables());
    }
};

TEST_F(TopicsWindow, ShowsTheSystemsTopicLinesInTheDisplaysOrderWithANullLineLeftEmpty)
{
    // Both directions run in one test, and each pass closes the databases so that the next open
    // starts afresh.
    for (const bool hebrewDisplay : {true, false}) {
        SCOPED_TRACE(hebrewDisplay);
        // The interface language follows the display here, so the window title is checked in that
        // same language.
        open(hebrewDisplay, hebrewDisplay);
        frmTopics window(false);
        window.ensureLoaded();
        EXPECT_TRUE(appState().TopicsWindowOpen);
        // Guards the indexes up to 33 used below.
        ASSERT_EQ(window.lblTopic.size(), TopicLineCount);
        auto shown = [&](int i) { return platform::labelText(window.lblTopic[i]); };
        // With a Hebrew display a label holds the logical text; otherwise it holds ReverseText of
        // it.
        auto stored = [&](const QString& logical) {
            return hebrewDisplay ? logical : ReverseText(logical);
        };
        EXPECT_EQ(shown(0), stored(QStringLiteral("הלכות השכמת הבוקר")));
        EXPECT_EQ(shown(16), stored(QStringLiteral("הלכות תשעה באב")));
        // Record "23" holds a Null text; its neighbours keep their own lines.
        EXPECT_EQ(shown(17), QString());
        EXPECT_EQ(shown(18), stored(QStringLiteral("הלכות יום הכיפורים")));
        EXPECT_EQ(shown(33), stored(QStringLiteral("הלכות נזיקין")));
        // Right-hand column from the top, then the left-hand one beside it.
        EXPECT_GT(window.lblTopic[0]->x(), window.lblTopic[17]->x());
        EXPECT_EQ(window.lblTopic[0]->y(), window.lblTopic[17]->y());
        EXPECT_LT(window.lblTopic[15]->y(), window.lblTopic[16]->y());
        // The heading label ends with the selected system's caption.
        EXPECT_TRUE(platform::labelText(window.lblTopics).endsWith(appState().SystemCaption));
        EXPECT_EQ(window.windowTitle(),
                  hebrewDisplay ? QStringLiteral("נושאי טבלינו") : QStringLiteral("Tavlino Topics"));
        // Unloading clears the open flag that loading set.
        window.unload();
        EXPECT_FALSE(appState().TopicsWindowOpen);
        CloseSystemDatabases();
    }
}

TEST_F(TopicsWindow, OkSavesTheSkipChoiceAtOnceOnlyWhenTheStartupBoxChangedIt)
{
    open(true, true);
    // atStartup builds the window as at startup, which shows the checkbox; check ticks it; escape
    // closes with reject instead of OK; saved is the expected flag and whether the options file
    // exists.
    struct Case
    {
        bool atStartup;
        bool check;
        bool escape;
        bool saved;
    };
    // The second case shows that ticking a hidden box saves nothing, and the third shows that
    // Escape saves just as OK does.
    for (const Case& c : {Case {true, false, false, false}, Case {false, true, false, false},
                          Case {true, true, true, true}, Case {true, true, false, true}}) {
        SCOPED_TRACE(QStringLiteral("startup %1 check %2 escape %3")
                         .arg(c.atStartup)
                         .arg(c.check)
                         .arg(c.escape)
                         .toStdString());
        // Clearing the file and the flag on each pass makes the file's existence prove a save in
        // this pass only.
        QFile::remove(OptionsFilePath());
        appState().SkipTopicsScreen = false;
        frmTopics window(c.atStartup);
        window.ensureLoaded();
        EXPECT_EQ(!window.chkNoMore->isHidden(), c.atStartup);
        if (c.check)
            window.chkNoMore->setChecked(true);
        if (c.escape)
            window.reject();
        else
            window.okClicked();
        EXPECT_FALSE(window.isLoaded());
        EXPECT_EQ(appState().SkipTopicsScreen, c.saved);
        EXPECT_EQ(QFile::exists(OptionsFilePath()), c.saved);
        if (c.saved) {
            // Clearing the flag before ReadOptions proves that the value came back from the file,
            // not from memory.
            appState().SkipTopicsScreen = false;
            ReadOptions();
            EXPECT_TRUE(appState().SkipTopicsScreen);
        }
    }
}

TEST_F(TopicsWindow, InfoTellsTheAmountsOfDataInTheInterfacesLanguage)
{
    open(true, true);
    // The sample system has exactly 400 concepts and some references and teshuvot.
    const DataAmounts amounts = CountSystemData();
    EXPECT_EQ(amounts.concepts, 400);
    EXPECT_GT(amounts.references, 0);
    EXPECT_GT(amounts.teshuvot, 0);
    // Each count sits on its own CRLF-ended line after a blank line.
    EXPECT_EQ(DataAmountsText({7, 1234, 56}),
              QStringLiteral("\r\n7 מושגים\r\n\r\n1234 מראי-מקומות\r\n\r\n56 תמציות\r\n"));
    // Switching the interface language changes the words but keeps the layout.
    appState().HebrewInterface = false;
    EXPECT_EQ(DataAmountsText({7, 1234, 56}),
              QStringLiteral("\r\n7 Concepts\r\n\r\n1234 References\r\n\r\n56 \"Teshuva\" Texts\r\n"));

    frmTopics window(false);
    window.ensureLoaded();
    window.infoClicked();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Amount of data in the system:"));
    EXPECT_EQ(dialogs.messages[0].text, DataAmountsText(amounts));
    window.unload();
}

} // namespace
} // namespace tavlino
