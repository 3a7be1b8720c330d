// The help window and its editor over a copy of the sample's help database.

#include "core/app_state.h"
#include "core/database.h"
#include "core/hebrew_text.h"
#include "core/help_store.h"
#include "core/window_utilities.h"
#include "media/frm_help.h"
#include "media/help_logic.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/grid/grid.h"
#include "platform/windows/key_queue.h"
#include "platform/windows/modal_runner.h"
#include "results/frm_concepts.h"
#include "results/frm_refs.h"
#include "results/reference_list.h"
#include "support/sample_disk.h"
#include "support/fake_system_services.h"
#include "support/fresh_program.h"
#include "support/scoped_services.h"
#include "support/scripted_dialogs.h"
#include "support/sqlite_oracle.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>
#include <memory>

namespace tavlino {
namespace {

using namespace Qt::StringLiterals;

// The sample's Tavlino folder. Help.mdb is copied from here, and DataRoot points here.
const QString kDisk = test::sampleDisk() + QStringLiteral("/Tavlino/");
// The texts HelpLogic shows in place of a help text when none can be found. They are in English or
// Hebrew after the display language.
const QString kUnavailable = u"Help is unavailable at this point"_s;
const QString kUnavailableHebrew = u"מערכת העזרה אינה פעילה בנקודה זו"_s;

// Each test works on its own copy of the sample's Help.mdb, kept in the program's folder, so
// writes never reach the sample.
class HelpTest : public ::testing::Test
{
protected:
    test::FreshProgram program;
    test::ScriptedDialogs dialogs;
    test::FakeSystemServices system;
    QString path;

    void SetUp() override
    {
        AppState& s = appState();
        s.DataRoot = kDisk;
        s.BeepingMessages = false;
        s.DbReadOnly = false;
        path = program.filePath(u"Help.mdb"_s);
        ASSERT_TRUE(QFile::copy(kDisk + u"Help.mdb"_s, path));
        // The copy is given owner read and write explicitly, so it can be opened for writing
        // whatever the source file's permissions were.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }

    void open()
    {
        // HelpAvailable is cleared first, so the assertion proves that OpenHelpDatabase itself set
        // it.
        appState().HelpAvailable = false;
        OpenHelpDatabase();
        ASSERT_TRUE(appState().HelpAvailable);
    }

    // A question to the help database in plain SQLite.
    QList<QStringList> ask(const QString& sql) const
    {
        // Cells that are NULL come back as the marker "<null>", which lets a test tell a stored
        // null from an empty string.
        return test::sqliteRows(path, sql, {}, u"<null>"_s);
    }
    QString textOfPoint(int point, const char* field = "EngText") const
    {
        const auto rows = ask(u"SELECT Texts.%1 FROM Map JOIN Texts ON Texts.Number = Map.HelpCode "
                              "WHERE Map.PointCode = %2"_s.arg(QLatin1String(field))
                                  .arg(point));
        return rows.isEmpty() ? u"<none>"_s : rows[0][0];
    }

    // load reads the point from app state, so CurrentPointCode must be set before it runs.
    HelpLogic loaded(int16_t point)
    {
        appState().CurrentPointCode = point;
        HelpLogic logic;
        logic.load();
        return logic;
    }
};

// F1 in a result window opens the real help window; the test reads it and closes it.
class HelpOnF1
    : public HelpTest
    , public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        HelpTest::SetUp();
        AppState& s = appState();
        // The parameter switches display and interface together, so each instance runs wholly in
        // English or wholly in Hebrew.
        s.HebrewDisplay = GetParam();
        s.HebrewInterface = GetParam();
        open();
        // A copy of the system of its own: other test programs hold the sample's files
        // exclusively while they run.
        QDir().mkpath(program.filePath(u"Zuruzez"_s));
        for (const QString& file : {u"Zuruzez/Tavlino.mdb"_s, u"Zuruzez/Tavlino2.mdb"_s})
            ASSERT_TRUE(QFile::copy(kDisk + file, program.filePath(file)));
        SelectSystem(u"Zuruzez"_s);
        ASSERT_TRUE(OpenSystemDatabases());
        ASSERT_TRUE(OpenSystemTables());
        // The help window service is replaced. It arms a zero-delay timer and then calls
        // ShowHelpWindow. The timer fires from inside the modal loop, reads the top window,
        // records its text, direction and edit state, and rejects it, so ShowHelpWindow returns.
        services = std::make_unique<test::ScopedServices>([this](Services& services) {
            services.helpWindow = [this] {
                QTimer::singleShot(0, [this] {
                    auto* help = qobject_cast<frmHelp*>(platform::modalRunner().topWindow());
                    ASSERT_TRUE(help);
                    shown = help->HelpTextBox->toPlainText();
                    rightToLeft = help->layoutDirection() == Qt::RightToLeft;
                    // The window counts as editable if either the text box accepts typing or the
                    // Relate button is visible.
                    editable = !help->HelpTextBox->isReadOnly() || help->cmdRelate->isVisible();
                    help->reject();
                });
                ShowHelpWindow();
            };
        });
    }

    void TearDown() override
    {
        // The scoped services go first, so the replaced help service is gone before the keys are
        // cleared and the system databases are closed.
        services.reset();
        platform::modalRunner().keys().clear();
        CloseSystemDatabases();
    }

    void pressF1(ResultWindow& window)
    {
        window.ensureLoaded();
        window.raiseActivation();
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        // F1 is sent to the grid, because that is where the key is pressed in a result window; the
        // help window opens and closes inside this call.
        QApplication::sendEvent(window.grid, &f1);
        window.unload();
    }

    std::unique_ptr<test::ScopedServices> services;
    // These are filled only by the timer callback. editable starts as true and shown starts empty,
    // so a callback that never ran fails the checks on both.
    QString shown;
    bool rightToLeft = false;
    bool editable = true;
};

TEST_P(HelpOnF1, ShowsTheTextOfTheConceptListAndOfABooksReferencesInTheInterfacesLanguage)
{
    AppState& s = appState();
    // The text field of the interface language, which the window is expected to show.
    const char* field = GetParam() ? "HebText" : "EngText";

    s.ConceptListSql = u"SELECT MUSAG.NUMBER, MUSAG."_s + FieldForm(u"MS_MUSAG"_s)
        + u" FROM MUSAG ORDER BY MUSAG.NUMBER"_s;
    QWidget main;
    frmConcepts concepts(&main, MainWindowTexts {});
    pressF1(concepts);
    // Opening the concept list and pressing F1 sets the current help point to 1021.
    EXPECT_EQ(s.CurrentPointCode, 1021);
    EXPECT_EQ(shown, HelpTextForBox(textOfPoint(1021, field)));
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_EQ(rightToLeft, GetParam());
    EXPECT_FALSE(editable);

    s.ReferenceListKind = ReferenceListKind::BookAndTopic;
    s.SearchKind = SearchKind::BookConceptTopics;
    s.AllTopics = true;
    // Picks the MU_SEFER value with the most rows in M_SHUT_N, so the references window opens on a
    // book that has references.
    s.BookNumber = test::sqliteRows(program.filePath(u"Zuruzez/Tavlino.mdb"_s),
                                    u"SELECT MU_SEFER FROM M_SHUT_N GROUP BY MU_SEFER "
                                    "ORDER BY count(*) DESC LIMIT 1"_s)[0][0]
                       .toInt();
    frmRefs references(&main);
    pressF1(references);
    EXPECT_EQ(s.CurrentPointCode, 1054);
    EXPECT_EQ(shown, HelpTextForBox(textOfPoint(1054, field)));
}

// Names the two instances Hebrew and English, after the parameter.
INSTANTIATE_TEST_SUITE_P(Languages, HelpOnF1, ::testing::Values(false, true), [](const auto& info) {
    return std::string(info.param ? "Hebrew" : "English");
});

TEST_F(HelpTest, ShowsTheUnavailableTextWhereThereIsNoTextAndAnEmptyBoxForANullField)
{
    {
        // Point 3 shows text 50, which has no Hebrew.
        auto database = db::Database::open(path, true, false, db::DataKind::Help);
        auto map = database->openTable(u"Map"_s);
        map->addNew();
        map->setValue(u"PointCode"_s, 3);
        map->setValue(u"HelpCode"_s, 50);
        map->update();
    }
    const struct
    {
        const char* name;
        bool hebrew;
        bool helpOpen;
        int16_t point;
        QString expected;
    } cases[] = {
        {"no Map row", false, true, 5, kUnavailable},
        {"no Map row, Hebrew", true, true, 5, kUnavailableHebrew},
        {"no point yet", false, true, 0, kUnavailable},
        {"no help database", true, false, 1021, kUnavailableHebrew},
        {"null field of the language", true, true, 3, QString()},
        {"the field of the other language", false, true, 3,
         u"Press F1 in any window to see its help."_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppState& s = appState();
        s.HebrewDisplay = s.HebrewInterface = c.hebrew;
        if (c.helpOpen)
            open();
        else
            s.HelpAvailable = false;
        const HelpLogic logic = loaded(c.point);
        EXPECT_EQ(logic.text, c.expected);
        EXPECT_FALSE(logic.editing);
    }
    // None of the cases may raise a message box.
    EXPECT_TRUE(dialogs.messages.empty());
}

class HelpEditor : public HelpTest
{
protected:
    void SetUp() override
    {
        HelpTest::SetUp();
        appState().HelpEditMode = true;
        open();
    }
};

TEST_F(HelpEditor, CopiesAnExistingTextIntoANewTextOfThePointAfterReaskingForValidNumbers)
{
    // Point 5 has no text, so the editor opens empty and offers Copy.
    HelpLogic logic = loaded(5);
    EXPECT_TRUE(logic.editing);
    EXPECT_TRUE(logic.text.isEmpty());
    EXPECT_TRUE(logic.copyVisible);
    EXPECT_EQ(logic.pointsLabel, u"Pts related to current text:"_s);

    const QString seven
        = HelpTextForBox(ask(u"SELECT EngText FROM Texts WHERE Number = 7"_s)[0][0]);
    dialogs.answerInput(u"900"_s);
    // 900 matches no text, so the question is asked again with the last answer proposed. "6.6 and
    // more" is read as 6.6, the trailing words are ignored, and the number rounds to text 7.
    dialogs.answerInput(u"6.6 and more"_s);
    logic.copy();
    ASSERT_EQ(dialogs.inputs.size(), 2u);
    EXPECT_EQ(dialogs.inputs[0].title, u"Copy from Existing Text"_s);
    EXPECT_EQ(dialogs.inputs[0].prompt, u"Enter number of text to copy:"_s);
    EXPECT_EQ(dialogs.inputs[1].prompt,
              u"No existing help text matches this number! Please try "
              "again.\r\nEnter number of text to copy:"_s);
    EXPECT_EQ(dialogs.inputs[1].defaultText, u"900"_s) << "the last answer is proposed";
    EXPECT_EQ(logic.text, seven) << "6.6 rounds to 7";

    dialogs.answerMessage(platform::Answer::Yes);
    // Saving the copied text asks "Confirm New Help"; on Yes it stores a new text number,
    // different from 7, and maps point 5 to it.
    EXPECT_TRUE(logic.exit(logic.text));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, u"Confirm New Help"_s);
    EXPECT_EQ(dialogs.messages[0].text, u"Save this text?"_s);
    const int16_t number = appState().CurrentHelpCode;
    EXPECT_NE(number, 7) << "a copy, not text 7 itself";
    EXPECT_EQ(ask(u"SELECT HelpCode FROM Map WHERE PointCode = 5"_s)[0][0].toInt(), number);
    EXPECT_EQ(HelpTextForBox(textOfPoint(5)), seven);
}

TEST_F(HelpEditor, CopyReportsAnEmptyTextAndStopsOnCancel)
{
    appState().HebrewInterface = appState().HebrewDisplay = true;
    HelpLogic logic = loaded(5);
    // Text 50 has no Hebrew, so in Hebrew it counts as empty and the question is asked again. The
    // nullopt answer is a Cancel, which ends the loop with the text still empty.
    dialogs.answerInput(u"50"_s); // no Hebrew text
    dialogs.answerInput(std::nullopt);
    logic.copy();
    ASSERT_EQ(dialogs.inputs.size(), 2u);
    EXPECT_TRUE(dialogs.inputs[1].prompt.startsWith(u"הטקסט במספר זה ריק! נסה נא שוב\r\n"_s));
    EXPECT_TRUE(logic.text.isEmpty());
    // exit compares the text with what was loaded; an unchanged empty text closes without asking.
    EXPECT_TRUE(logic.exit(logic.text)) << "nothing changed, nothing asked";
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(HelpEditor, RelatesThePointToATextListingItsPointsAndUnrelatesItWithZero)
{
    const int text1021 = ask(u"SELECT HelpCode FROM Map WHERE PointCode = 1021"_s)[0][0].toInt();
    HelpLogic logic = loaded(5);
    // The answers run through the retry loop: "seven" is not a whole number, 600 matches no text,
    // and text1021 is accepted.
    dialogs.answerInput(u"seven"_s);
    dialogs.answerInput(u"600"_s);
    dialogs.answerInput(QString::number(text1021));
    logic.relate();
    ASSERT_EQ(dialogs.inputs.size(), 3u);
    EXPECT_EQ(dialogs.inputs[0].title, u"Relate to Existing Text"_s);
    EXPECT_TRUE(dialogs.inputs[0].defaultText.isEmpty());
    EXPECT_TRUE(dialogs.inputs[1].prompt.startsWith(u"Please enter a whole number!"_s));
    EXPECT_TRUE(dialogs.inputs[2].prompt.startsWith(u"No existing help text matches"_s));
    EXPECT_EQ(appState().CurrentHelpCode, text1021);
    EXPECT_EQ(logic.text, HelpTextForBox(textOfPoint(1021)));
    EXPECT_EQ(logic.text, logic.loadedText) << "related, not changed";
    QList<int16_t> points = logic.points;
    std::sort(points.begin(), points.end());
    // After relating, points lists every point mapped to the text. Here that is 5, 1021 and 1031,
    // and the label adds the text number.
    EXPECT_EQ(points, (QList<int16_t> {5, 1021, 1031}));
    EXPECT_EQ(logic.pointsLabel, u"Pts related to current text (text no. %1):"_s.arg(text1021));
    EXPECT_FALSE(logic.copyVisible);
    EXPECT_EQ(textOfPoint(5), textOfPoint(1021)) << "stored at once";

    // Zero unrelates: HelpCode becomes 0 in Map, and the text, the points and the label are
    // cleared. The proposed default is the text number that was related.
    dialogs.answerInput(u"0"_s);
    logic.relate();
    EXPECT_EQ(dialogs.inputs.back().defaultText, QString::number(text1021));
    EXPECT_TRUE(logic.text.isEmpty());
    EXPECT_TRUE(logic.points.isEmpty());
    EXPECT_EQ(logic.pointsLabel, u"Pts related to current text:"_s);
    EXPECT_TRUE(logic.copyVisible);
    EXPECT_EQ(ask(u"SELECT HelpCode FROM Map WHERE PointCode = 5"_s)[0][0], u"0"_s);

    // A blank answer leaves everything as it is, so the help code stays 0 from the unrelate above.
    dialogs.answerInput(u"  "_s);
    logic.relate();
    EXPECT_EQ(appState().CurrentHelpCode, 0) << "a blank answer changes nothing";
}

TEST_F(HelpEditor, ClosingAChangedTextAsksAndSavesOnlyOnYes)
{
    const struct
    {
        const char* name;
        platform::Answer answer;
        QString typed;
        bool closes;
        // An empty stored value means the text must be unchanged. "<null>" is the marker ask uses
        // for a NULL field.
        QString stored; // "" = unchanged
    } cases[] = {
        {"Cancel keeps the window open", platform::Answer::Cancel, u"Edited"_s, false, {}},
        {"No closes without saving", platform::Answer::No, u"Edited"_s, true, {}},
        {"Yes saves, lines with CR LF", platform::Answer::Yes, u"One\nTwo"_s, true,
         u"One\r\nTwo"_s},
        {"an emptied text is stored as null", platform::Answer::Yes, QString(), true, u"<null>"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // before is read from the database again in each case, because a Yes in an earlier case
        // has already changed point 1201.
        const QString before = textOfPoint(1201);
        HelpLogic logic = loaded(1201);
        dialogs.answerMessage(c.answer);
        // exit returns whether the window may close: false on Cancel, true on No or Yes. Only Yes
        // writes, storing LF line ends as CR LF and an empty text as NULL.
        EXPECT_EQ(logic.exit(c.typed), c.closes);
        EXPECT_EQ(dialogs.messages.back().title, u"Confirm Changes"_s);
        EXPECT_EQ(dialogs.messages.back().text, u"Save changes?"_s);
        EXPECT_EQ(textOfPoint(1201), c.stored.isEmpty() ? before : c.stored);
    }
}

TEST_F(HelpEditor, TheWindowShowsTheEditorAndStaysOpenOnCancel)
{
    // Point 1001 already has a text, so Copy is hidden and the points list holds just 1001,
    // selected.
    appState().CurrentPointCode = 1001;
    frmHelp window;
    window.ensureLoaded();
    EXPECT_TRUE(window.cmdRelate->isVisibleTo(&window));
    EXPECT_TRUE(window.lstPoints->isVisibleTo(&window));
    EXPECT_FALSE(window.cmdCopy->isVisibleTo(&window)) << "the point has a text";
    EXPECT_FALSE(window.cmdExit->isDefault()) << "Enter starts a new line";
    EXPECT_FALSE(window.txtHelpE->isReadOnly());
    ASSERT_EQ(window.lstPoints->count(), 1);
    EXPECT_TRUE(window.lstPoints->item(0)->isSelected());
    EXPECT_EQ(window.lstPoints->item(0)->text(), u"1001"_s);

    window.txtHelpE->appendPlainText(u"More."_s);
    dialogs.answerMessage(platform::Answer::Cancel);
    // Closing with a changed text asks first. Cancel keeps the window loaded with the typed text,
    // and No on Exit then closes without saving.
    window.reject();
    EXPECT_TRUE(window.isLoaded());
    EXPECT_TRUE(window.txtHelpE->toPlainText().endsWith(u"More."_s));
    dialogs.answerMessage(platform::Answer::No);
    window.cmdExit->click();
    EXPECT_FALSE(window.isLoaded());
}

TEST_F(HelpEditor, RefusesToEditBeforeTheUserTypesWhereNothingCanBeSaved)
{
    // In each case the editor cannot save: the database is opened read-only, lies on a CD-ROM, is
    // missing, or the point is 0. Loading must show exactly one message saying why, and the window
    // falls back to a read-only viewer with Exit as the default button.
    const struct
    {
        const char* name;
        bool readOnlyOpen;
        bool cdRom;
        bool helpOpen;
        int16_t point;
        const char* says;
    } cases[] = {
        {"opened read-only", true, false, true, 1021, "read-only"},
        {"on a CD-ROM", false, true, true, 1021, "where nothing can be written"},
        {"no help database", false, false, false, 1021, "missing or cannot be opened"},
        {"no help point", false, false, true, 0, "has no help point"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppState& s = appState();
        // The help database is closed and reopened in each case, so that DbReadOnly takes effect;
        // in the missing case it is simply not reopened.
        CloseHelpDatabase();
        s.DbReadOnly = c.readOnlyOpen;
        if (c.helpOpen)
            OpenHelpDatabase();
        system.defaultDriveType = c.cdRom ? platform::DriveType::CdRom : platform::DriveType::Fixed;
        dialogs.messages.clear();
        appState().CurrentPointCode = c.point;
        frmHelp window;
        window.ensureLoaded();
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_TRUE(dialogs.messages[0].text.contains(QLatin1String(c.says)))
            << dialogs.messages[0].text.toStdString();
        EXPECT_TRUE(window.txtHelpE->isReadOnly());
        EXPECT_FALSE(window.cmdRelate->isVisibleTo(&window));
        EXPECT_TRUE(window.cmdExit->isDefault());
        window.unload();
    }
}

TEST_F(HelpEditor, AJetHelpDatabaseIsConvertedOnceAtTheFirstSaveKeepingTheOriginal)
{
    // A real Jet file in place of Help.mdb; its conversion is the sample's help database.
    QTemporaryDir cache;
    const QString converted = cache.filePath(u"Help.sqlite"_s);
    ASSERT_TRUE(QFile::copy(path, converted));
    AppState& s = appState();
    CloseHelpDatabase();
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TAVLINO_FIXTURES "/mdb/jet3/testV1997.mdb"), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    QFile original(path);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray originalBytes = original.readAll();
    int conversions = 0;
    const db::JetCopyProvider previous = db::setJetCopyProvider([&](const QString&) {
        ++conversions;
        return converted;
    });
    open();
    // The Jet file itself is not writable, yet the editor opens, because saving converts the file
    // first.
    EXPECT_FALSE(s.HelpDb->writable());

    // Two saves in a row: the first converts the file and keeps the original as a backup. The
    // second writes to the converted file, and the user is told about the backup only once.
    for (const QString& change : {u"First change."_s, u"Second change."_s}) {
        HelpLogic logic = loaded(1201);
        ASSERT_TRUE(logic.editing) << "a Jet file in a writable folder can be edited";
        dialogs.answerMessage(platform::Answer::Yes);
        EXPECT_TRUE(logic.exit(change));
        EXPECT_EQ(textOfPoint(1201), change);
    }
    // The previous provider is put back, so later tests convert Jet files in the usual way.
    db::setJetCopyProvider(previous);

    const auto told = dialogs.messageTexts();
    EXPECT_EQ(std::count_if(told.begin(), told.end(),
                            [](const QString& t) { return t.contains(u"Help.mdb.bak"_s); }),
              1)
        << "the user is told once";
    // After the saves, Help.mdb is in the engine's own format, and the backup holds the Jet file's
    // bytes unchanged.
    EXPECT_EQ(db::detectFormat(path), db::FileFormat::EngineCopy);
    QFile backup(HelpBackupPath(path));
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_EQ(backup.readAll(), originalBytes);
    EXPECT_TRUE(s.HelpDb->writable());
}

} // namespace
} // namespace tavlino
