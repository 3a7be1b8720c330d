// The free-formulation search on the small sample: the word tables, the concept statement run
// through the engine against the same question asked of the file in plain SQLite, and the
// messages and question of the search as the user meets them, in both display modes.

#include "core/app_state.h"
#include "core/hebrew_text.h"
#include "platform/controls/selector.h"
#include "platform/controls/vp_combo_box.h"
#include "platform/db/database.h"
#include "platform/db/engine_copy_writer.h"
#include "platform/db/recordset.h"
#include "search/free_formulation.h"
#include "support/scripted_dialogs.h"
#include "support/sqlite_oracle.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace tavlino {

using namespace Qt::StringLiterals;

namespace {

const QString kMainDb = QStringLiteral(TAVLINO_SAMPLE "/Tavlino/Zuruzez/Tavlino.mdb");
const QString kHelpDb = QStringLiteral(TAVLINO_SAMPLE "/Tavlino/Help.mdb");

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
    if (keywords.isEmpty())
        return result;
    QString sql = logicalNames ? u"SELECT NUMBER, MS0Musag FROM MUSAG WHERE 1"_s
                               : u"SELECT NUMBER, MS_Musag FROM MUSAG WHERE 1"_s;
    for (int i = 0; i < keywords.size(); ++i)
        sql += u" AND NUMBER IN (SELECT m.ML_MUSAG FROM M_MILA_N m JOIN MILOT k "
               "ON k.NUMBER = m.ML_MILA WHERE k.ML0Mila = ?)"_s;
    for (const QStringList& row : test::sqliteRows(kMainDb, sql, keywords))
        result.insert(row[0].toLongLong(), row[1]);
    return result;
}

// The rows of ConceptListSql through the engine; fails when a number comes twice.
Concepts engineConcepts()
{
    Concepts result;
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
    const QString head = logicalNames
        ? u"SELECT MUSAG.NUMBER, MUSAG.MS0MUSAG FROM MUSAG WHERE MUSAG.NUMBER IN ("_s
        : u"SELECT MUSAG.NUMBER, MUSAG.MS_MUSAG FROM MUSAG WHERE MUSAG.NUMBER IN ("_s;
    EXPECT_TRUE(sql.startsWith(head)) << sql.left(100).toStdString();
    EXPECT_TRUE(sql.endsWith(u')'));
    QList<qint64> numbers;
    static const QRegularExpression item(u"^ [0-9]+$"_s);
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
        resetAppState();
        appState().HebrewDisplay = GetParam();
        appState().MainDb = db::Database::open(kMainDb, true, true);
    }
    void TearDown() override { resetAppState(); }

    // Words given in logical order, as the display mode stores and types them.
    static QStringList shown(const QStringList& logical)
    {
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
    const struct
    {
        const char* name;
        QString text;
        QStringList words;
    } cases[] = {
        {"empty", u""_s, {}},
        {"blanks only", u"   "_s, {}},
        {"blank runs and ends", u"  דין   שבת  "_s, {u"דין"_s, u"שבת"_s}},
        {"punctuation stays",
         u"דין, \"שבת\" סי' שו\"ע"_s,
         {u"דין,"_s, u"\"שבת\""_s, u"סי'"_s, u"שו\"ע"_s}},
        {"tabs are not blanks", u"a\tb c\t"_s, {u"a\tb"_s, u"c\t"_s}},
        {"repeats kept", u"x x"_s, {u"x"_s, u"x"_s}},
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
        {"stop words dropped, in any letter case", {u"של"_s, u"The"_s, u"את"_s}, {}, {}},
        {"keywords kept as typed", {u"shabbat"_s, u"דין"_s}, {u"shabbat"_s, u"דין"_s}, {}},
        {"word forms become their keyword",
         {u"דינים"_s, u"בשו\"ע"_s, u"וסי'"_s},
         {u"דין"_s, u"שו\"ע"_s, u"סי'"_s},
         {}},
        {"a form whose keyword is gone", {u"מקוואות"_s, u"שבת"_s}, {u"שבת"_s}, {u"מקוואות"_s}},
        {"each word once, first appearance first",
         {u"zz"_s, u"דינים"_s, u"דין"_s, u"של"_s, u"zz"_s, u"yy"_s, u"דין"_s},
         {u"דין"_s},
         {u"zz"_s, u"yy"_s}},
        {"punctuation makes another word",
         {u"דין,"_s, u"\"שבת\""_s},
         {},
         {u"דין,"_s, u"\"שבת\""_s}},
    };
    for (const auto& c : cases) {
        appState().UnrecognizedWords = QStringList {u"left from before"_s};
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
        {"one keyword linked to many concepts", {u"דין"_s}, true},
        {"an apostrophe in the keyword", {u"סי'"_s}, true},
        {"concepts in common", {u"דין"_s, u"שבת"_s}, true},
        {"letter case of a keyword ignored", {u"shabbat"_s}, true},
        {"no concept in common", {u"דין"_s, u"סי'"_s}, false},
        {"the set stays empty once it is", {u"דין"_s, u"סי'"_s, u"דין"_s}, false},
        {"no keywords", {}, false},
    };
    for (const auto& c : cases) {
        appState().ConceptListSql = u"left from before"_s;
        appState().QueryWords = shown(c.keywords);
        BuildConceptQuery();
        const Concepts expected = oracleConcepts(c.keywords, logical);
        ASSERT_EQ(!expected.isEmpty(), c.expectSome) << c.name << ": the sample changed";
        if (expected.isEmpty()) {
            EXPECT_EQ(appState().ConceptListSql, QString()) << c.name;
            continue;
        }
        const QList<qint64> listed = listedNumbers(appState().ConceptListSql, logical);
        EXPECT_EQ(listed.size(), QSet<qint64>(listed.begin(), listed.end()).size()) << c.name;
        EXPECT_EQ(engineConcepts(), expected) << c.name;
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_P(EachDisplay, KeywordStatementIsTheJoinOfTheKeywordLinks)
{
    const QString field = GetParam() ? u"MILOT.ML0MILA"_s : u"MILOT.ML_MILA"_s;
    EXPECT_EQ(KeywordConceptsSql(u"סי'"_s),
              u"SELECT MUSAG.NUMBER FROM MILOT INNER JOIN (M_MILA_N INNER JOIN MUSAG ON "
              "M_MILA_N.ML_MUSAG = MUSAG.NUMBER) ON MILOT.NUMBER = M_MILA_N.ML_MILA WHERE "_s
                  + field + u" = 'סי'''"_s);
}

INSTANTIATE_TEST_SUITE_P(BothDisplays, EachDisplay, ::testing::Bool(), displayName);

// A keyword linked to one concept several times, and to a concept that is not in MUSAG.
TEST(BuildConceptQuery, ListsAConceptLinkedSeveralTimesOnce)
{
    resetAppState();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"Tavlino.mdb"_s);
    {
        using db::ColumnType;
        db::EngineCopyWriter w(path);
        w.createTable({u"MUSAG"_s,
                       {{u"NUMBER"_s, ColumnType::Long},
                        {u"MS_Musag"_s, ColumnType::Text},
                        {u"MS0Musag"_s, ColumnType::Text}},
                       {{u"NUMBER"_s, {{u"NUMBER"_s}}, true, true}}});
        w.createTable({u"MILOT"_s,
                       {{u"NUMBER"_s, ColumnType::Long},
                        {u"ML_Mila"_s, ColumnType::Text},
                        {u"ML0Mila"_s, ColumnType::Text}},
                       {{u"NUMBER"_s, {{u"NUMBER"_s}}, true, true}}});
        w.createTable({u"M_MILA_N"_s,
                       {{u"ML_MILA"_s, ColumnType::Long}, {u"ML_MUSAG"_s, ColumnType::Long}},
                       {}});
        for (int n : {7, 12, 40})
            w.insertRow(u"MUSAG"_s, {n, u"c%1"_s.arg(n), u"c%1"_s.arg(n)});
        w.insertRow(u"MILOT"_s, {1, u"a"_s, u"a"_s});
        w.insertRow(u"MILOT"_s, {2, u"b"_s, u"b"_s});
        const std::pair<int, int> links[]
            = {{1, 40}, {1, 12}, {1, 40}, {1, 7}, {1, 99}, {2, 12}, {2, 12}, {2, 40}, {2, 99}};
        for (const auto& [keywordNumber, conceptNumber] : links)
            w.insertRow(u"M_MILA_N"_s, {keywordNumber, conceptNumber});
        w.finish();
    }
    appState().MainDb = db::Database::open(path, true, true);
    appState().QueryWords = QStringList {u"a"_s, u"b"_s};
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
        auto* native = new QComboBox(&window);
        native->setEditable(true);
        cmbQuery = platform::bindSelector(native, new platform::VPComboBox(&window), !GetParam());
        dialogs.onMessage = [this](const platform::MessageBoxRequest&) {
            pointerBusyAtMessage = pointerBusyAtMessage || QGuiApplication::overrideCursor();
        };
    }

    // Runs the search on text (words in logical order); true when the concept list opened.
    bool search(const QStringList& words)
    {
        cmbQuery->setText(shown(words).join(u' '));
        return run();
    }
    bool run()
    {
        bool opened = false;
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
        for (const auto& m : dialogs.messages)
            if (m.style == (platform::MessageStyle::Question | platform::MessageStyle::YesNo))
                asked.emplace_back(m.title, m.text);
        for (const auto& w : dialogs.yesNoWindows)
            asked.emplace_back(w.title, w.text);
        return asked;
    }
    void answerQuestion(bool yes)
    {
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
    cmbQuery->setText(u"   "_s);
    EXPECT_FALSE(run());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, u"Error"_s);
    EXPECT_EQ(dialogs.messages[0].text,
              u"You have not entered a query! Please phrase your query, and then press the "
              "Search Now button again."_s);
    EXPECT_EQ(cmbQuery->count(), 0);
}

TEST_P(Search, StopWordsOnlyGiveTheNoKeywordMessageAndNoQuestion)
{
    EXPECT_FALSE(search({u"של"_s, u"the"_s}));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(u"None of the query's words matches"_s));
    EXPECT_TRUE(dialogs.yesNoWindows.empty());
    // Remembered even though it found nothing, and selected to be typed over.
    ASSERT_EQ(cmbQuery->count(), 1);
    EXPECT_EQ(cmbQuery->itemText(0), cmbQuery->text());
    expectTextSelected();
}

TEST_P(Search, UnrecognizedWordsAreNamedOnceAndTheAnswerDecides)
{
    const QString expectedText
        = u"The following words were not found in the list of Tavlino's keywords:\r\n\r\n"_s
        + shown({u"zz"_s})[0] + QString(10, u' ') + shown({u"קקש"_s})[0]
        + u"\r\n\r\nWould you like to continue the search with only the remaining, qualified "
          "words?"_s;
    const QStringList query {u"zz"_s, u"דינים"_s, u"קקש"_s, u"zz"_s, u"שבת"_s};

    answerQuestion(false);
    EXPECT_FALSE(search(query));
    ASSERT_EQ(questions().size(), 1u);
    EXPECT_EQ(questions()[0].first, u"Unrecognized Words"_s);
    EXPECT_EQ(questions()[0].second, expectedText);
    expectTextSelected();

    answerQuestion(true);
    EXPECT_TRUE(search(query));
    EXPECT_EQ(questions().size(), 2u);
    EXPECT_EQ(printable(appState().QueryWords), printable(shown({u"דין"_s, u"שבת"_s})));
    EXPECT_EQ(engineConcepts(), oracleConcepts({u"דין"_s, u"שבת"_s}, GetParam()));
    // The same text twice stays one entry of the history.
    EXPECT_EQ(cmbQuery->count(), 1);
    EXPECT_EQ(dialogs.unusedAnswers(), 0u);
}

TEST_P(Search, KnownWordsOpenTheConceptListWithoutAsking)
{
    EXPECT_TRUE(search({u"של"_s, u"וסי'"_s}));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(dialogs.yesNoWindows.empty());
    EXPECT_EQ(engineConcepts(), oracleConcepts({u"סי'"_s}, GetParam()));

    // No concept in common: the concept list is opened all the same and reports it.
    EXPECT_TRUE(search({u"דין"_s, u"סי'"_s}));
    EXPECT_EQ(appState().ConceptListSql, QString());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_P(Search, AnUnreadableDataSystemIsToldNotCrashedOn)
{
    // The help database has none of the word tables.
    appState().MainDb = db::Database::open(kHelpDb, true, true);
    EXPECT_FALSE(search({u"דין"_s}));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, u"Error"_s);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(u"The search could not be run"_s));
    expectTextSelected();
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
    cmbQuery->setText(u" "_s);
    FreeFormulationQuery(*cmbQuery, open);
    cmbQuery->setText(u"את"_s);
    FreeFormulationQuery(*cmbQuery, open);
    cmbQuery->setText(u"zz דין"_s);
    FreeFormulationQuery(*cmbQuery, open);

    EXPECT_FALSE(opened);
    ASSERT_EQ(dialogs.messages.size(), 3u);
    EXPECT_EQ(dialogs.messages[0].title, u"שגיאה"_s);
    EXPECT_EQ(dialogs.messages[0].text,
              u"לא היקשת שאילתא! אנא נסח שאילתא, ואח\"כ לחץ שוב על כפתור \"חפש כעת\"."_s);
    EXPECT_EQ(dialogs.messages[1].text,
              u"אף אחת מהמילים בשאילתא אינה קיימת במאגרי המילים! נסה שנית, או העזר בשיטת "
              "החיפוש השניה, \"ניסוח שאילתא ע\"י מילות מפתח\""_s);
    EXPECT_EQ(dialogs.messages[2].title, u"מילים לא מזוהות"_s);
    EXPECT_EQ(dialogs.messages[2].text,
              u"המילים הבאות לא נמצאו במאגרי המילים:\r\n\r\nzz\r\n\r\n"
              "האם ברצונך להמשיך את החיפוש על-פי שאר המילים, שנמצאו במאגר?"_s);
    resetAppState();
}

} // namespace
} // namespace tavlino
