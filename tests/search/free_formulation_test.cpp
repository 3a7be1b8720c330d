// The free-formulation search on the small sample: the word tables, the concept statement run
// through the engine against the same question asked of the file in plain SQLite, and the
// messages and question of the search as the user meets them, in both display modes.

#include "core/app_state.h"
#include "core/database.h"
#include "core/hebrew_text.h"
#include "platform/controls/selector.h"
#include "platform/controls/vp_combo_box.h"
#include "platform/db/database.h"
#include "platform/db/engine_copy_writer.h"
#include "platform/db/recordset.h"
#include "search/free_formulation.h"
#include "support/sample_disk.h"
#include "support/scripted_dialogs.h"
#include "support/sqlite_oracle.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace tavlino {

namespace {

// Checks the free-formulation search on the sample's main file and on the help file, which lacks
// the word tables. SplitIntoWords is tested on its own. EachDisplay runs FindQueryKeywords and
// BuildConceptQuery in both display modes and compares the concept list with oracleConcepts, the
// same question asked of the file in SQLite. A file built here checks duplicate and dangling
// links. Search drives FreeFormulationQuery through a bound selector: ScriptedDialogs records
// every message and hands out answers that are queued before each search. All state goes through
// appState(), which is reset around each test.
const QString kMainDb = test::sampleDisk() + QStringLiteral("/Tavlino/Zuruzez/Tavlino.mdb");
const QString kHelpDb = test::sampleDisk() + QStringLiteral("/Tavlino/Help.mdb");

// Turns the strings into std::string so that gtest prints failing lists readably.
std::vector<std::string> printable(const QStringList& list)
{
    std::vector<std::string> result;
    for (const QString& s : list)
        result.push_back(s.toStdString());
    return result;
}

// Concept number -> name.
using Concepts = QMap<qint64, QString>;

// The concepts linked to every keyword (given in logical order), asked of the file directly.
Concepts oracleConcepts(const QStringList& keywords, bool logicalNames)
{
    Concepts result;
    // No keywords give no concepts. This matches BuildConceptQuery, which leaves ConceptListSql
    // empty in that case.
    if (keywords.isEmpty())
        return result;
    QString sql = logicalNames ? QStringLiteral("SELECT NUMBER, MS0Musag FROM MUSAG WHERE 1")
                               : QStringLiteral("SELECT NUMBER, MS_Musag FROM MUSAG WHERE 1");
    // Each keyword adds its own IN subquery, so a concept must be linked to every keyword. For
    // example, two keywords give "WHERE 1 AND NUMBER IN (…) AND NUMBER IN (…)", with the keywords
    // bound in order. The words are always matched against ML0Mila, the logical column, since the
    // keywords come in logical order.
    for (int i = 0; i < keywords.size(); ++i)
        sql += QStringLiteral(" AND NUMBER IN (SELECT m.ML_MUSAG FROM M_MILA_N m JOIN MILOT k "
                              "ON k.NUMBER = m.ML_MILA WHERE k.ML0Mila = ?)");
    for (const QStringList& row : test::sqliteRows(kMainDb, sql, keywords))
        result.insert(row[0].toLongLong(), row[1]);
    return result;
}

// The rows of ConceptListSql through the engine; fails when a number comes twice.
Concepts engineConcepts()
{
    Concepts result;
    // A duplicate number is reported but not fatal, and the map keeps the last name read for it.
    auto rs = appState().MainDb->openRecordset(appState().ConceptListSql);
    while (!rs->eof()) {
        const qint64 n = rs->value(0).toLongLong();
        EXPECT_FALSE(result.contains(n)) << "concept " << n << " listed twice";
        result.insert(n, rs->value(1).toString());
        rs->moveNext();
    }
    return result;
}

// The numbers of ConceptListSql's IN list, which must have the form "( 12, 40)".
QList<qint64> listedNumbers(const QString& sql, bool logicalNames)
{
    // The head holds the name column for the mode, MS0MUSAG for logical names and MS_MUSAG
    // otherwise.
    const QString head = logicalNames
        ? QStringLiteral("SELECT MUSAG.NUMBER, MUSAG.MS0MUSAG FROM MUSAG WHERE MUSAG.NUMBER IN (")
        : QStringLiteral("SELECT MUSAG.NUMBER, MUSAG.MS_MUSAG FROM MUSAG WHERE MUSAG.NUMBER IN (");
    EXPECT_TRUE(sql.startsWith(head)) << sql.left(100).toStdString();
    EXPECT_TRUE(sql.endsWith(u')'));
    QList<qint64> numbers;
    static const QRegularExpression item(QStringLiteral("^ [0-9]+$"));
    // Drops the head and the closing parenthesis and splits the rest at commas. For example, "(
    // 12, 40)" leaves " 12, 40", whose parts " 12" and " 40" each match a blank followed by digits
    // and give 12 and 40.
    for (const QString& part : sql.mid(head.size(), sql.size() - head.size() - 1).split(u',')) {
        EXPECT_TRUE(item.match(part).hasMatch()) << "list item \"" << part.toStdString() << '"';
        numbers << part.trimmed().toLongLong();
    }
    return numbers;
}

// Parameter: HebrewDisplay. Without it the user types, and the word tables are searched in,
// visual order.
class EachDisplay : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        // The state of a previous test is cleared first. HebrewDisplay is set before the main file
        // is opened.
        resetAppState();
        appState().HebrewDisplay = GetParam();
        appState().MainDb = db::Database::open(kMainDb, true, true);
    }
    void TearDown() override { resetAppState(); }

    // Words given in logical order, as the display mode stores and types them.
    static QStringList shown(const QStringList& logical)
    {
        // In logical display the words stand as given. In visual display each Hebrew word is
        // reversed, just as the user would type it.
        if (appState().HebrewDisplay)
            return logical;
        QStringList visual;
        for (const QString& word : logical)
            visual << ReverseIfHebrew(word);
        return visual;
    }
};

std::string displayName(const ::testing::TestParamInfo<bool>& info)
{
    return info.param ? "LogicalHebrew" : "VisualHebrew";
}

TEST(SplitIntoWords, SplitsAtBlanksOnlyAndKeepsEveryOtherCharacter)
{
    // Only the blank separates words. Tabs and punctuation stay inside words, repeats are kept,
    // and empty or blank-only text gives no words.
    const struct
    {
        const char* name;
        QString text;
        QStringList words;
    } cases[] = {
        {"empty", QStringLiteral(""), {}},
        {"blanks only", QStringLiteral("   "), {}},
        {"blank runs and ends",
         QStringLiteral("  דין   שבת  "),
         {QStringLiteral("דין"), QStringLiteral("שבת")}},
        {"punctuation stays",
         QStringLiteral("דין, \"שבת\" סי' שו\"ע"),
         {QStringLiteral("דין,"), QStringLiteral("\"שבת\""), QStringLiteral("סי'"),
          QStringLiteral("שו\"ע")}},
        {"tabs are not blanks",
         QStringLiteral("a\tb c\t"),
         {QStringLiteral("a\tb"), QStringLiteral("c\t")}},
        {"repeats kept", QStringLiteral("x x"), {QStringLiteral("x"), QStringLiteral("x")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(printable(SplitIntoWords(c.text)), printable(c.words)) << c.name;
}

TEST_P(EachDisplay, FindQueryKeywordsSortsTheWordsThroughTheWordTables)
{
    const struct
    {
        const char* name;
        QStringList typed;
        QStringList keywords;
        QStringList unrecognized;
    } cases[] = {
        {"stop words dropped, in any letter case",
         {QStringLiteral("של"), QStringLiteral("The"), QStringLiteral("את")},
         {},
         {}},
        {"keywords kept as typed",
         {QStringLiteral("shabbat"), QStringLiteral("דין")},
         {QStringLiteral("shabbat"), QStringLiteral("דין")},
         {}},
        {"word forms become their keyword",
         {QStringLiteral("דינים"), QStringLiteral("בשו\"ע"), QStringLiteral("וסי'")},
         {QStringLiteral("דין"), QStringLiteral("שו\"ע"), QStringLiteral("סי'")},
         {}},
        {"a form whose keyword is gone",
         {QStringLiteral("מקוואות"), QStringLiteral("שבת")},
         {QStringLiteral("שבת")},
         {QStringLiteral("מקוואות")}},
        {"each word once, first appearance first",
         {QStringLiteral("zz"), QStringLiteral("דינים"), QStringLiteral("דין"),
          QStringLiteral("של"), QStringLiteral("zz"), QStringLiteral("yy"), QStringLiteral("דין")},
         {QStringLiteral("דין")},
         {QStringLiteral("zz"), QStringLiteral("yy")}},
        {"punctuation makes another word",
         {QStringLiteral("דין,"), QStringLiteral("\"שבת\"")},
         {},
         {QStringLiteral("דין,"), QStringLiteral("\"שבת\"")}},
    };
    for (const auto& c : cases) {
        // A stale entry is set first, so that the list is shown to be replaced, not added to.
        appState().UnrecognizedWords = QStringList {QStringLiteral("left from before")};
        appState().QueryWords = shown(c.typed);
        FindQueryKeywords();
        EXPECT_EQ(printable(appState().QueryWords), printable(shown(c.keywords))) << c.name;
        EXPECT_EQ(printable(appState().UnrecognizedWords), printable(shown(c.unrecognized)))
            << c.name;
    }
}

TEST_P(EachDisplay, BuildConceptQueryListsTheConceptsOfEveryKeyword)
{
    const bool logical = GetParam();
    const struct
    {
        const char* name;
        QStringList keywords;
        bool expectSome;
    } cases[] = {
        {"one keyword linked to many concepts", {QStringLiteral("דין")}, true},
        {"an apostrophe in the keyword", {QStringLiteral("סי'")}, true},
        {"concepts in common", {QStringLiteral("דין"), QStringLiteral("שבת")}, true},
        {"letter case of a keyword ignored", {QStringLiteral("shabbat")}, true},
        {"no concept in common", {QStringLiteral("דין"), QStringLiteral("סי'")}, false},
        {"the set stays empty once it is",
         {QStringLiteral("דין"), QStringLiteral("סי'"), QStringLiteral("דין")},
         false},
        {"no keywords", {}, false},
    };
    for (const auto& c : cases) {
        // A stale statement is set first, so that an empty result is shown to clear it.
        appState().ConceptListSql = QStringLiteral("left from before");
        appState().QueryWords = shown(c.keywords);
        BuildConceptQuery();
        const Concepts expected = oracleConcepts(c.keywords, logical);
        // expectSome guards each case against a change in the sample. Without it, an empty oracle
        // would make a case pass without testing anything.
        ASSERT_EQ(!expected.isEmpty(), c.expectSome) << c.name << ": the sample changed";
        if (expected.isEmpty()) {
            EXPECT_EQ(appState().ConceptListSql, QString()) << c.name;
            continue;
        }
        const QList<qint64> listed = listedNumbers(appState().ConceptListSql, logical);
        // No number may stand twice in the IN list.
        EXPECT_EQ(listed.size(), QSet<qint64>(listed.begin(), listed.end()).size()) << c.name;
        EXPECT_EQ(engineConcepts(), expected) << c.name;
    }
    // BuildConceptQuery must leave no override cursor set, whichever way a case ends.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_P(EachDisplay, KeywordStatementIsTheJoinOfTheKeywordLinks)
{
    const QString field
        = GetParam() ? QStringLiteral("MILOT.ML0MILA") : QStringLiteral("MILOT.ML_MILA");
    // The apostrophe is doubled inside the SQL literal. The compared column follows the display
    // mode.
    EXPECT_EQ(KeywordConceptsSql(QStringLiteral("סי'")),
              QStringLiteral(
                  "SELECT MUSAG.NUMBER FROM MILOT INNER JOIN (M_MILA_N INNER JOIN MUSAG ON "
                  "M_MILA_N.ML_MUSAG = MUSAG.NUMBER) ON MILOT.NUMBER = M_MILA_N.ML_MILA WHERE ")
                  + field + QStringLiteral(" = 'סי'''"));
}

INSTANTIATE_TEST_SUITE_P(BothDisplays, EachDisplay, ::testing::Bool(), displayName);

// A keyword linked to one concept several times, and to a concept that is not in MUSAG.
TEST(BuildConceptQuery, ListsAConceptLinkedSeveralTimesOnce)
{
    resetAppState();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Builds a minimal file with just the three tables BuildConceptQuery reads.
    const QString path = dir.filePath(QStringLiteral("Tavlino.mdb"));
    {
        using db::ColumnType;
        db::EngineCopyWriter w(path);
        w.createTable({QStringLiteral("MUSAG"),
                       {{QStringLiteral("NUMBER"), ColumnType::Long},
                        {QStringLiteral("MS_Musag"), ColumnType::Text},
                        {QStringLiteral("MS0Musag"), ColumnType::Text}},
                       {{QStringLiteral("NUMBER"), {{QStringLiteral("NUMBER")}}, true, true}}});
        w.createTable({QStringLiteral("MILOT"),
                       {{QStringLiteral("NUMBER"), ColumnType::Long},
                        {QStringLiteral("ML_Mila"), ColumnType::Text},
                        {QStringLiteral("ML0Mila"), ColumnType::Text}},
                       {{QStringLiteral("NUMBER"), {{QStringLiteral("NUMBER")}}, true, true}}});
        w.createTable({QStringLiteral("M_MILA_N"),
                       {{QStringLiteral("ML_MILA"), ColumnType::Long},
                        {QStringLiteral("ML_MUSAG"), ColumnType::Long}},
                       {}});
        for (int n : {7, 12, 40})
            w.insertRow(QStringLiteral("MUSAG"),
                        {n, QStringLiteral("c%1").arg(n), QStringLiteral("c%1").arg(n)});
        w.insertRow(QStringLiteral("MILOT"), {1, QStringLiteral("a"), QStringLiteral("a")});
        w.insertRow(QStringLiteral("MILOT"), {2, QStringLiteral("b"), QStringLiteral("b")});
        // Keyword a is linked to 40, 12, 40, 7 and 99, and b to 12, 12, 40 and 99. Both share 12,
        // 40 and 99, but 99 has no MUSAG row, so the list is ( 12, 40): each number once,
        // ascending, and only those present in MUSAG.
        const std::pair<int, int> links[]
            = {{1, 40}, {1, 12}, {1, 40}, {1, 7}, {1, 99}, {2, 12}, {2, 12}, {2, 40}, {2, 99}};
        for (const auto& [keywordNumber, conceptNumber] : links)
            w.insertRow(QStringLiteral("M_MILA_N"), {keywordNumber, conceptNumber});
        w.finish();
    }
    appState().MainDb = db::Database::open(path, true, true);
    appState().QueryWords = QStringList {QStringLiteral("a"), QStringLiteral("b")};
    BuildConceptQuery();
    EXPECT_EQ(appState().ConceptListSql.toStdString(),
              "SELECT MUSAG.NUMBER, MUSAG.MS_MUSAG FROM MUSAG WHERE MUSAG.NUMBER IN ( 12, 40)");
    resetAppState();
}

// The search as Search Now runs it, through the bound member of the query selector.
class Search : public EachDisplay
{
protected:
    void SetUp() override
    {
        EachDisplay::SetUp();
        // The native box is editable, so text can be typed into it. The third argument to
        // bindSelector is true only in visual display.
        auto* native = new QComboBox(&window);
        native->setEditable(true);
        cmbQuery = platform::bindSelector(native, new platform::VPComboBox(&window), !GetParam());
        // Every message records whether the override cursor was set when it came up. run checks
        // the flag afterwards.
        dialogs.onMessage = [this](const platform::MessageBoxRequest&) {
            pointerBusyAtMessage = pointerBusyAtMessage || QGuiApplication::overrideCursor();
        };
    }

    // Runs the search on text (words in logical order); true when the concept list opened.
    bool search(const QStringList& words)
    {
        // Words in the display form, joined by single blanks.
        cmbQuery->setText(shown(words).join(u' '));
        return run();
    }
    bool run()
    {
        bool opened = false;
        // The callback stands for opening the concept list. The cursor must already be restored
        // when it is called.
        FreeFormulationQuery(*cmbQuery, [&] {
            opened = true;
            EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        });
        EXPECT_FALSE(pointerBusyAtMessage) << "a message came under the hourglass";
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        return opened;
    }

    // The query's text is selected, ready to be typed over.
    void expectTextSelected()
    {
        EXPECT_EQ(cmbQuery->selStart(), 0);
        EXPECT_EQ(cmbQuery->selLength(), cmbQuery->text().size());
    }

    // The question about unrecognized words, whichever way it was asked.
    std::vector<std::pair<QString, QString>> questions() const
    {
        std::vector<std::pair<QString, QString>> asked;
        // The question is asked through a message box styled Question with YesNo, or through a
        // yes/no window. Both are gathered, so the tests count it the same way in both modes.
        for (const auto& m : dialogs.messages)
            if (m.style == (platform::MessageStyle::Question | platform::MessageStyle::YesNo))
                asked.emplace_back(m.title, m.text);
        for (const auto& w : dialogs.yesNoWindows)
            asked.emplace_back(w.title, w.text);
        return asked;
    }
    void answerQuestion(bool yes)
    {
        // Queues the answer through the same channel that answerQuestion's branch gives the
        // current mode. It must be called before the search that asks.
        if (GetParam())
            dialogs.answerMessage(yes ? platform::Answer::Yes : platform::Answer::No);
        else
            dialogs.answerYesNoWindow(yes ? platform::Answer::Yes : platform::Answer::No);
    }

    QWidget window;
    platform::ComboSelector* cmbQuery = nullptr;
    test::ScriptedDialogs dialogs;
    bool pointerBusyAtMessage = false;
};

TEST_P(Search, ABlankQueryIsRefusedAndNotRemembered)
{
    cmbQuery->setText(QStringLiteral("   "));
    EXPECT_FALSE(run());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Error"));
    EXPECT_EQ(
        dialogs.messages[0].text,
        QStringLiteral("You have not entered a query! Please phrase your query, and then press the "
                       "Search Now button again."));
    // The blank query is not added to the history.
    EXPECT_EQ(cmbQuery->count(), 0);
}

TEST_P(Search, StopWordsOnlyGiveTheNoKeywordMessageAndNoQuestion)
{
    EXPECT_FALSE(search({QStringLiteral("של"), QStringLiteral("the")}));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(
        dialogs.messages[0].text.startsWith(QStringLiteral("None of the query's words matches")));
    EXPECT_TRUE(dialogs.yesNoWindows.empty());
    // Remembered even though it found nothing, and selected to be typed over.
    ASSERT_EQ(cmbQuery->count(), 1);
    EXPECT_EQ(cmbQuery->itemText(0), cmbQuery->text());
    expectTextSelected();
}

TEST_P(Search, UnrecognizedWordsAreNamedOnceAndTheAnswerDecides)
{
    // The two unrecognized words are listed once each, in the order they first appear, with ten
    // blanks between them.
    const QString expectedText
        = QStringLiteral(
              "The following words were not found in the list of Tavlino's keywords:\r\n\r\n")
        + shown({QStringLiteral("zz")})[0] + QString(10, u' ') + shown({QStringLiteral("קקש")})[0]
        + QStringLiteral(
              "\r\n\r\nWould you like to continue the search with only the remaining, qualified "
              "words?");
    const QStringList query {QStringLiteral("zz"), QStringLiteral("דינים"), QStringLiteral("קקש"),
                             QStringLiteral("zz"), QStringLiteral("שבת")};

    // Answering No stops the search. Answering Yes goes on with the keywords that were found: the
    // form maps to its keyword, and the repeated zz is named only once.
    answerQuestion(false);
    EXPECT_FALSE(search(query));
    ASSERT_EQ(questions().size(), 1u);
    EXPECT_EQ(questions()[0].first, QStringLiteral("Unrecognized Words"));
    EXPECT_EQ(questions()[0].second, expectedText);
    expectTextSelected();

    answerQuestion(true);
    EXPECT_TRUE(search(query));
    // The second search asks again, so two questions have been recorded in all.
    EXPECT_EQ(questions().size(), 2u);
    EXPECT_EQ(printable(appState().QueryWords),
              printable(shown({QStringLiteral("דין"), QStringLiteral("שבת")})));
    EXPECT_EQ(engineConcepts(),
              oracleConcepts({QStringLiteral("דין"), QStringLiteral("שבת")}, GetParam()));
    // The same text twice stays one entry of the history.
    EXPECT_EQ(cmbQuery->count(), 1);
    // Both queued answers were used, one by each search.
    EXPECT_EQ(dialogs.unusedAnswers(), 0u);
}

TEST_P(Search, KnownWordsOpenTheConceptListWithoutAsking)
{
    // A stop word is dropped and a word form is mapped to its keyword without a question.
    EXPECT_TRUE(search({QStringLiteral("של"), QStringLiteral("וסי'")}));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(dialogs.yesNoWindows.empty());
    EXPECT_EQ(engineConcepts(), oracleConcepts({QStringLiteral("סי'")}, GetParam()));

    // No concept in common: the concept list is opened all the same and reports it.
    EXPECT_TRUE(search({QStringLiteral("דין"), QStringLiteral("סי'")}));
    EXPECT_EQ(appState().ConceptListSql, QString());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_P(Search, AnUnreadableDataSystemIsToldNotCrashedOn)
{
    // The help database has none of the word tables.
    appState().MainDb = db::Database::open(kHelpDb, true, true);
    EXPECT_FALSE(search({QStringLiteral("דין")}));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Error"));
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(QStringLiteral("The search could not be run")));
    expectTextSelected();
}

// A data file cut short or emptied while the system is open (a new system copied over it, a
// failing disk) ends the search with the damaged-file message and closes the system; the
// program goes on.
TEST_P(Search, ADataFileCutUnderTheSearchIsToldAndTheSystemClosed)
{
    using namespace Qt::StringLiterals;
    // 0 empties the file, and -1 stands for cutting it to half its size.
    for (const qint64 keep : {qint64(0), qint64(-1)}) {
        SCOPED_TRACE(keep);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        // A copy is used so that the sample file is left as it is. MainDatabasePath is set so that
        // the message can name the file.
        const QString path = dir.filePath(u"Tavlino.mdb"_s);
        ASSERT_TRUE(QFile::copy(kMainDb, path));
        appState().MainDatabasePath = path;
        appState().MainDb = db::Database::open(path, false, true);
        // The first search runs on the intact copy, so that the file is open before it is cut.
        EXPECT_TRUE(search({u"דין"_s}));
        // Half the file, or nothing of it.
        ASSERT_TRUE(QFile::resize(path, keep < 0 ? QFileInfo(path).size() / 2 : keep));
        // The messages are cleared so that only the one about the damaged file is counted.
        dialogs.messages.clear();
        EXPECT_FALSE(search({u"שבת"_s}));
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_TRUE(dialogs.messages[0].text.contains(u"is damaged or not a database"_s))
            << dialogs.messages[0].text.toStdString();
        EXPECT_TRUE(dialogs.messages[0].text.contains(QDir::toNativeSeparators(path)));
        // The system is marked lost and the main database released, yet the program goes on.
        EXPECT_TRUE(DataSystemLost());
        EXPECT_EQ(appState().MainDb, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(BothDisplays, Search, ::testing::Bool(), displayName);

TEST(SearchInHebrew, MessagesAndQuestionSpeakTheInterfaceLanguage)
{
    resetAppState();
    appState().HebrewDisplay = true;
    appState().HebrewInterface = true;
    appState().MainDb = db::Database::open(kMainDb, true, true);
    QWidget window;
    auto* native = new QComboBox(&window);
    native->setEditable(true);
    // A plain native selector with no binding. With HebrewDisplay on, the question comes as a
    // message box too.
    platform::ComboSelector* cmbQuery = platform::nativeSelector(native);
    test::ScriptedDialogs dialogs;
    // The two errors are acknowledged, the question answered No.
    dialogs.answerMessage(platform::Answer::Ok);
    dialogs.answerMessage(platform::Answer::Ok);
    dialogs.answerMessage(platform::Answer::No);

    bool opened = false;
    const auto open = [&] {
        opened = true;
    };
    cmbQuery->setText(QStringLiteral(" "));
    FreeFormulationQuery(*cmbQuery, open);
    cmbQuery->setText(QStringLiteral("את"));
    FreeFormulationQuery(*cmbQuery, open);
    cmbQuery->setText(QStringLiteral("zz דין"));
    FreeFormulationQuery(*cmbQuery, open);

    EXPECT_FALSE(opened);
    ASSERT_EQ(dialogs.messages.size(), 3u);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("שגיאה"));
    EXPECT_EQ(
        dialogs.messages[0].text,
        QStringLiteral("לא היקשת שאילתא! אנא נסח שאילתא, ואח\"כ לחץ שוב על כפתור \"חפש כעת\"."));
    EXPECT_EQ(
        dialogs.messages[1].text,
        QStringLiteral("אף אחת מהמילים בשאילתא אינה קיימת במאגרי המילים! נסה שנית, או העזר בשיטת "
                       "החיפוש השניה, \"ניסוח שאילתא ע\"י מילות מפתח\""));
    EXPECT_EQ(dialogs.messages[2].title, QStringLiteral("מילים לא מזוהות"));
    // A single unrecognized word stands alone between the blank lines.
    EXPECT_EQ(dialogs.messages[2].text,
              QStringLiteral("המילים הבאות לא נמצאו במאגרי המילים:\r\n\r\nzz\r\n\r\n"
                             "האם ברצונך להמשיך את החיפוש על-פי שאר המילים, שנמצאו במאגר?"));
    resetAppState();
}

} // namespace
} // namespace tavlino
