/*
 * Exercises how the program finds and opens its data: the per-system main and text databases, the
 * help database, and the cursors opened from them. Each DataOpening test gets a fresh program
 * directory, an empty second disk, and scripted dialogs plus fake system services that collect
 * what would be shown, with the data root on the sample disk. Tests call SelectSystem, then
 * OpenSystemDatabases, then OpenSystemTables, and read the results back from appState(). TearDown
 * closes the system databases so that no test hands open databases to the next.
 */
#include "core/app_state.h"
#include "core/database.h"
#include "platform/db/data_source.h"
#include "platform/db/engine_copy_writer.h"
#include "platform/db/recordset.h"
#include "support/fake_system_services.h"
#include "support/fresh_program.h"
#include "support/sample_disk.h"
#include "support/scripted_dialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <gtest/gtest.h>

namespace tavlino {
namespace {

// Data root of the sample disk, ending in a slash so that folder and file names can be appended
// directly; SetUp makes it the DataRoot of each test.
const QString kDisk = test::sampleDisk() + QStringLiteral("/Tavlino/");

// Leaves an empty file, making its parent folders first; opening for writing creates it, and the
// file closes when f leaves scope.
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

void copy(const QString& from, const QString& to)
{
    // The old target is removed first because QFile::copy will not overwrite an existing file; a
    // failure reports the source path.
    QDir().mkpath(QFileInfo(to).path());
    QFile::remove(to);
    ASSERT_TRUE(QFile::copy(from, to)) << from.toStdString();
}

// Reverses the string's UTF-16 units; this is the expected form of Hebrew captions and labels when
// HebrewDisplay is off.
QString reversed(QString s)
{
    std::reverse(s.begin(), s.end());
    return s;
}

class DataOpening : public ::testing::Test
{
protected:
    // The tests put copies of data files here to see whether they are preferred over the data
    // root.
    test::FreshProgram programDir;

    void SetUp() override
    {
        // Every path the tests build starts from one of these two folders, so a folder that could
        // not be made stops the test at once.
        ASSERT_TRUE(programDir.isValid());
        ASSERT_TRUE(otherDisk.isValid());
        appState().DataRoot = kDisk;
    }

    // This also runs after a failed ASSERT, so databases a test left open are closed before the
    // next test.
    void TearDown() override { CloseSystemDatabases(); }

    // Selects the system and opens its databases; the callback stands in for building the topic
    // tree, so each successful open can be seen to ask for it exactly once and a failed open
    // never.
    bool openSystem(const QString& name)
    {
        SelectSystem(name);
        return OpenSystemDatabases([this] { ++topicTreeBuilds; });
    }

    // An empty folder used as a second disk: a data root with nothing on it, or the place where
    // broken systems and all-capital disc copies are made.
    QTemporaryDir otherDisk;
    test::ScriptedDialogs dialogs;
    test::FakeSystemServices system;
    int topicTreeBuilds = 0;
};

TEST_F(DataOpening, LocateDataFilePrefersTheCopyInTheProgramDirectory)
{
    const QString prog = programDir.path() + QLatin1Char('/');
    // With no copies in the program directory, a system file and the help file (empty system name)
    // both resolve under the data root.
    EXPECT_EQ(LocateDataFile(QStringLiteral("Zuruzez"), QStringLiteral("Tavlino.mdb")),
              kDisk + QStringLiteral("Zuruzez/Tavlino.mdb"));
    EXPECT_EQ(LocateDataFile(QString(), QStringLiteral("Help.mdb")),
              kDisk + QStringLiteral("Help.mdb"));
    // Missing everywhere: the data-disk path all the same.
    EXPECT_EQ(LocateDataFile(QStringLiteral("Nowhere"), QStringLiteral("Tavlino.mdb")),
              kDisk + QStringLiteral("Nowhere/Tavlino.mdb"));

    // Once copies exist in the program directory, they win over the data root, even though they
    // are empty files.
    touch(prog + QStringLiteral("Zuruzez/Tavlino.mdb"));
    touch(prog + QStringLiteral("Help.mdb"));
    EXPECT_EQ(LocateDataFile(QStringLiteral("Zuruzez"), QStringLiteral("Tavlino.mdb")),
              prog + QStringLiteral("Zuruzez/Tavlino.mdb"));
    EXPECT_EQ(LocateDataFile(QString(), QStringLiteral("Help.mdb")),
              prog + QStringLiteral("Help.mdb"));
    // A folder of the file's name is no copy.
    QDir().mkpath(prog + QStringLiteral("Zuruzez/Tavlino2.mdb"));
    // A folder named like the file does not count, so the data-root path comes back.
    EXPECT_EQ(LocateDataFile(QStringLiteral("Zuruzez"), QStringLiteral("Tavlino2.mdb")),
              kDisk + QStringLiteral("Zuruzez/Tavlino2.mdb"));
}

TEST_F(DataOpening, ACopyIsUsedWhileItExistsAndTheDiskAgainOnceItIsRemoved)
{
    const QString copied = programDir.path() + QStringLiteral("/Zuruzez/Tavlino.mdb");
    touch(copied);
    SelectSystem(QStringLiteral("Zuruzez"));
    // Only the main database has a copy; the text database stays on the data root.
    EXPECT_EQ(appState().MainDatabasePath, copied);
    EXPECT_EQ(appState().TextDatabasePath, kDisk + QStringLiteral("Zuruzez/Tavlino2.mdb"));

    QFile::remove(copied);
    // SelectSystem looks for the file again each time it runs, so after the copy is gone the main
    // path returns to the data root.
    SelectSystem(QStringLiteral("Zuruzez"));
    EXPECT_EQ(appState().MainDatabasePath, kDisk + QStringLiteral("Zuruzez/Tavlino.mdb"));
}

TEST_F(DataOpening, LocateDataFileFindsNamesInAnyLetterCase)
{
    // An ISO 9660 disc shows capitals, also for the data folder itself.
    const QString disc = otherDisk.path() + QStringLiteral("/TAVLINO/ZURUZEZ/TAVLINO.MDB");
    touch(disc);
    // The data root is given in mixed case while the disc uses capitals throughout, so the match
    // must ignore case for the root's own last folder too.
    appState().DataRoot = otherDisk.path() + QStringLiteral("/Tavlino/");
    EXPECT_EQ(LocateDataFile(QStringLiteral("Zuruzez"), QStringLiteral("Tavlino.mdb")), disc);

    const QString copied = programDir.path() + QStringLiteral("/zuruzez/tavlino.MDB");
    touch(copied);
    // The program-directory copy still wins when its folder and extension are in other letter
    // cases.
    EXPECT_EQ(LocateDataFile(QStringLiteral("Zuruzez"), QStringLiteral("Tavlino.mdb")), copied);
}

TEST_F(DataOpening, SelectSystemSetsBothPathsAndTheNameInCapitals)
{
    SelectSystem(QStringLiteral("Zoraz"));
    EXPECT_EQ(appState().MainDatabasePath, kDisk + QStringLiteral("Zoraz/Tavlino.mdb"));
    EXPECT_EQ(appState().TextDatabasePath, kDisk + QStringLiteral("Zoraz/Tavlino2.mdb"));
    // The name is stored in capitals, while the folder in both paths keeps the case it was given
    // in.
    EXPECT_EQ(appState().SystemName, QStringLiteral("ZORAZ"));

    SelectSystem(QStringLiteral("  "));
    // A name of blanks only yields no paths at all, rather than paths built from a blank folder.
    EXPECT_TRUE(appState().MainDatabasePath.isEmpty());
    EXPECT_TRUE(appState().TextDatabasePath.isEmpty());
    EXPECT_EQ(appState().SystemName, QStringLiteral("  "));
}

TEST_F(DataOpening, OpenHelpDatabaseOpensOnceAndIsQuietWhenThereIsNone)
{
    OpenHelpDatabase();
    ASSERT_TRUE(appState().HelpAvailable);
    EXPECT_EQ(appState().HelpDatabasePath, kDisk + QStringLiteral("Help.mdb"));
    // The help texts cursor is opened on the Number index.
    EXPECT_EQ(appState().HelpTextsTable->index(), QStringLiteral("Number"));
    const auto first = appState().HelpDb;
    OpenHelpDatabase();
    // A second call keeps the same handle instead of opening the file again.
    EXPECT_EQ(appState().HelpDb, first);

    resetAppState();
    appState().DataRoot = otherDisk.path() + QLatin1Char('/');
    // After a reset, the data root is the empty disk with no Help.mdb: help stays unavailable, no
    // handles are set and no message is shown.
    OpenHelpDatabase();
    EXPECT_FALSE(appState().HelpAvailable);
    EXPECT_FALSE(appState().HelpDb);
    EXPECT_FALSE(appState().HelpMapTable);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(DataOpening, OpenSystemDatabasesReadsTheIdentification)
{
    struct Case
    {
        const char* system;
        bool hebrewDisplay;
        QString caption;
        bool textsIncluded;
    };
    const QString zuruzez = QStringLiteral("מערכת צורוזז");
    // With HebrewDisplay off, only the Hebrew part of the caption comes back reversed; the version
    // after it keeps its order.
    const Case cases[] = {
        {"Zuruzez", true, zuruzez + QStringLiteral(" 5.20"), true},
        {"Zuruzez", false, reversed(zuruzez) + QStringLiteral(" 5.20"), true},
        // IncludeTam "t": compared exactly, so this system offers no Teshuva texts.
        {"Zoraz", true, QStringLiteral("מערכת זורז 5.20"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system);
        appState().HebrewDisplay = c.hebrewDisplay;
        // The counter is reset per case, so each open must ask for the topic tree exactly once.
        topicTreeBuilds = 0;
        ASSERT_TRUE(openSystem(QLatin1String(c.system)));
        EXPECT_EQ(appState().SystemCaption, c.caption);
        EXPECT_EQ(appState().SystemVersion, QStringLiteral("5.20"));
        EXPECT_EQ(appState().TextsIncluded, c.textsIncluded);
        EXPECT_TRUE(appState().MainDb && appState().TextDb);
        EXPECT_EQ(topicTreeBuilds, 1);
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

// A system made on another disk from the sample's files, with one fault.
struct BrokenSystem
{
    const char* name;
    // Writes the system's files into the given folder; the test then opens that folder as a system
    // by its name.
    void (*make)(const QString& folder);
};

// Writes a database file with one table and, when row is not empty, one row in it.
void writeEngineCopy(const QString& path, const db::TableDef& table, const QVariantList& row)
{
    db::EngineCopyWriter w(path);
    w.createTable(table);
    if (!row.isEmpty())
        w.insertRow(table.name, row);
    w.finish();
}

// One case per way opening can fail. Every case but the first copies the sample's good
// Tavlino2.mdb, so the fault lies in the main database.
const BrokenSystem brokenSystems[] = {
    {"second database missing",
     [](const QString& folder) {
         copy(kDisk + QStringLiteral("Zuruzez/Tavlino.mdb"),
              folder + QStringLiteral("/Tavlino.mdb"));
     }},
    {"main database not a database",
     [](const QString& folder) {
         QDir().mkpath(folder);
         QFile f(folder + QStringLiteral("/Tavlino.mdb"));
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         f.write("This is no database at all.\r\n");
         f.close();
         copy(kDisk + QStringLiteral("Zuruzez/Tavlino2.mdb"),
              folder + QStringLiteral("/Tavlino2.mdb"));
     }},
    {"SysInfo without a Version row",
     [](const QString& folder) {
         QDir().mkpath(folder);
         // The only row of this SysInfo table has the Name value "Name", so no Version row exists.
         db::TableDef sysInfo {QStringLiteral("SysInfo"),
                               {{QStringLiteral("Name"), db::ColumnType::Text},
                                {QStringLiteral("Fld_Text"), db::ColumnType::Text},
                                {QStringLiteral("Fld0Text"), db::ColumnType::Text}},
                               {{QStringLiteral("Name"), {{QStringLiteral("Name")}}, true}}};
         writeEngineCopy(folder + QStringLiteral("/Tavlino.mdb"), sysInfo,
                         {QStringLiteral("Name"), QStringLiteral("X"), QStringLiteral("X")});
         copy(kDisk + QStringLiteral("Zuruzez/Tavlino2.mdb"),
              folder + QStringLiteral("/Tavlino2.mdb"));
     }},
    {"no SysInfo table",
     [](const QString& folder) {
         QDir().mkpath(folder);
         // A database that holds a table, just not one named SysInfo.
         db::TableDef other {
             QStringLiteral("MUSAG"), {{QStringLiteral("NUMBER"), db::ColumnType::Long}}, {}};
         writeEngineCopy(folder + QStringLiteral("/Tavlino.mdb"), other, {1});
         copy(kDisk + QStringLiteral("Zuruzez/Tavlino2.mdb"),
              folder + QStringLiteral("/Tavlino2.mdb"));
     }},
};

TEST_F(DataOpening, AHalfOpenedSystemIsToldAndNothingOfItStaysOpen)
{
    // Broken systems are written under the second disk's Tavlino folder.
    appState().DataRoot = otherDisk.path() + QStringLiteral("/Tavlino/");
    int n = 0;
    for (const BrokenSystem& broken : brokenSystems) {
        SCOPED_TRACE(broken.name);
        // Systems are named Broken1 to Broken4, so the message can be checked for the name in
        // capitals.
        const QString name = QStringLiteral("Broken%1").arg(++n);
        broken.make(appState().DataRoot + name);
        // A good system first, so that the failure must also drop what was open before.
        appState().DataRoot = kDisk;
        ASSERT_TRUE(openSystem(QStringLiteral("Zuruzez")));
        // The root goes back to the second disk so the broken system is found by its name.
        appState().DataRoot = otherDisk.path() + QStringLiteral("/Tavlino/");
        // Cases 2 and 4 use the Hebrew interface and cases 1 and 3 the English one, so both
        // message forms are checked.
        appState().HebrewInterface = (n % 2 == 0);
        dialogs.messages.clear();
        topicTreeBuilds = 0;

        EXPECT_FALSE(openSystem(name));
        // Exactly one message is shown, with the title in the interface language, naming the
        // system in capitals and using the interface's word for system.
        ASSERT_EQ(dialogs.messages.size(), 1u);
        const auto& message = dialogs.messages[0];
        EXPECT_EQ(message.title,
                  appState().HebrewInterface ? QStringLiteral("שגיאה") : QStringLiteral("Error"));
        EXPECT_TRUE(message.text.contains(name.toUpper()));
        EXPECT_TRUE(message.text.contains(appState().HebrewInterface ? QStringLiteral("מערכת")
                                                                     : QStringLiteral("system")));
        // Nothing stays open, not even the good system opened before, so OpenSystemTables fails
        // and no concept cursor is set.
        EXPECT_FALSE(appState().MainDb);
        EXPECT_FALSE(appState().TextDb);
        EXPECT_FALSE(appState().TextsIncluded);
        EXPECT_EQ(topicTreeBuilds, 0);
        EXPECT_FALSE(OpenSystemTables());
        EXPECT_FALSE(appState().ConceptTable);
    }
}

TEST_F(DataOpening, OpenSystemTablesFillsThePickersThenOpensTheFiveCursors)
{
    ASSERT_TRUE(openSystem(QStringLiteral("Zuruzez")));
    // Starts true so that the check also proves the callback ran; it turns false only if
    // ConceptTable was still unset while the pickers were filled.
    bool cursorsOpenWhilePickersFilled = true;
    ASSERT_TRUE(
        OpenSystemTables([&] { cursorsOpenWhilePickersFilled = bool(appState().ConceptTable); }));
    EXPECT_FALSE(cursorsOpenWhilePickersFilled);

    AppState& s = appState();
    // Each of the five cursors is opened on its own index; the similar-concept one is the only one
    // on IMSN.
    EXPECT_EQ(s.ConceptTable->index(), QStringLiteral("NUMBER"));
    EXPECT_EQ(s.TextConceptTable->index(), QStringLiteral("NUMBER"));
    EXPECT_EQ(s.SimilarConceptTable->index(), QStringLiteral("IMSN"));
    EXPECT_EQ(s.TeshuvaTable->index(), QStringLiteral("NUMBER"));
    EXPECT_EQ(s.TextTeshuvaTable->index(), QStringLiteral("NUMBER"));

    // Seeks on the NUMBER index for concept 12.
    s.ConceptTable->seek(QStringLiteral("="), 12);
    EXPECT_FALSE(s.ConceptTable->noMatch());
    // Concept 13 stands for a similar concept; the text database holds the long Teshuva texts.
    s.SimilarConceptTable->seek(QStringLiteral("="), 13);
    EXPECT_FALSE(s.SimilarConceptTable->noMatch());
    s.TextTeshuvaTable->seek(QStringLiteral("="), 9);
    ASSERT_FALSE(s.TextTeshuvaTable->noMatch());
    // Record 9's Tz0Tamzit field is larger than 65536, so fields of that size come through the
    // cursor.
    EXPECT_GT(s.TextTeshuvaTable->fieldSize(QStringLiteral("Tz0Tamzit")), 65536);

    // The next system replaces the cursors of this one.
    const auto previous = s.ConceptTable;
    ASSERT_TRUE(openSystem(QStringLiteral("Zoraz")));
    // Opening the next system's databases already clears the old cursors, before any new table is
    // opened.
    EXPECT_FALSE(s.ConceptTable);
    ASSERT_TRUE(OpenSystemTables());
    EXPECT_NE(s.ConceptTable, previous);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(DataOpening, BindDataControlCarriesTheOpenModesToTheResultWindowsSource)
{
    // DbExclusive is set against its default of true and DbReadOnly is set to true, so the results
    // show the modes are taken from the state.
    appState().DbExclusive = false;
    appState().DbReadOnly = true;
    SelectSystem(QStringLiteral("Zuruzez"));
    db::DataSource source;
    BindDataControl(source, appState().TextDatabasePath);
    EXPECT_FALSE(source.exclusive());
    EXPECT_TRUE(source.readOnly());
    EXPECT_EQ(source.databaseName(), appState().TextDatabasePath);
    // Reading record 9 of TAMZIT back shows that the bound source opens the text database.
    source.setRecordSource(QStringLiteral("SELECT Number FROM TAMZIT WHERE Number = 9"));
    source.refresh();
    ASSERT_TRUE(source.recordset() && !source.recordset()->eof());
    EXPECT_EQ(source.recordset()->value(0).toInt(), 9);
}

TEST_F(DataOpening, LookupLabelTextFollowsTheDisplayFormWithOrWithoutTheHelpDatabase)
{
    struct Case
    {
        int16_t number;
        QString label;
    };
    const Case cases[] = {{-1, QStringLiteral("חלק שו\"ע")},
                          {-7, QStringLiteral("ספר")},
                          {-8, QStringLiteral("כל הספרים")},
                          {-9, QStringLiteral("כל הנושאים")}};
    // The labels are expected to be the same with the help database open and with none, so they
    // cannot depend on it.
    for (bool helpOpen : {true, false}) {
        resetAppState();
        // With the data root on the empty disk, OpenHelpDatabase finds nothing.
        appState().DataRoot = helpOpen ? kDisk : otherDisk.path() + QLatin1Char('/');
        OpenHelpDatabase();
        ASSERT_EQ(appState().HelpAvailable, helpOpen);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.number);
            appState().HebrewDisplay = true;
            EXPECT_EQ(LookupLabelText(c.number), c.label);
            // With HebrewDisplay off, each label comes back reversed.
            appState().HebrewDisplay = false;
            EXPECT_EQ(LookupLabelText(c.number), reversed(c.label));
        }
    }
}

} // namespace
} // namespace tavlino
