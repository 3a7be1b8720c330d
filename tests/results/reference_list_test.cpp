/*
 * Tests the reference list: the SQL the window sends, the row order the database engine returns
 * for each kind, the mirrored grid columns of the two display modes, stepping between references,
 * the window texts, and the book lookup behind a text-search result. Every test works through the
 * shared appState(), which the fixture resets before and after each test. The row-order test runs
 * each kind's statement through db::Database and checks its rows against a plain SQLite statement
 * over the same file. The stepping test queues message-box answers on test::ScriptedDialogs and
 * reads back the questions it recorded.
 */
#include "core/app_state.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "results/reference_list.h"
#include "support/sample_disk.h"
#include "support/scripted_dialogs.h"
#include "support/sqlite_oracle.h"

#include <functional>
#include <gtest/gtest.h>

namespace tavlino {
namespace {

// Root folder of the sample system; each test opens Tavlino.mdb or Tavlino2.mdb under it by name.
const QString kSystem = test::sampleDisk() + QStringLiteral("/Tavlino/Zuruzez/");

// Resetting in both SetUp and TearDown means no test depends on, or leaves behind, the fields
// another test set on appState().
class ReferenceList : public ::testing::Test
{
protected:
    void SetUp() override { resetAppState(); }
    void TearDown() override { resetAppState(); }
    test::ScriptedDialogs dialogs;
};

// The text must match character for character, including the mixed SEFER and Sefer spellings and
// the ! separators, and the selected concept number 1234 appears as a literal in the WHERE clause.
TEST_F(ReferenceList, ConceptStatementReadsAsTheWindowWritesIt)
{
    appState().ReferenceListKind = ReferenceListKind::Concept;
    appState().SelectedConceptNumber = 1234;
    EXPECT_EQ(ReferenceListSql(),
              QStringLiteral(
                  "SELECT M_SHUT_N.MU_Tamzit, M_SHUT_N.MU_Shita, M_SHUT_N.MU_Mikum, "
                  "SEFER.SF_Sefer, SEFER.SF_Prfx, IIf(M_SHUT_N.MU_EXIST, '*', '') As Exist FROM "
                  "M_SHUT_N INNER JOIN SEFER ON M_SHUT_N.MU_Sefer = SEFER.Number WHERE MU_MUSAG = "
                  "1234 ORDER BY SEFER!SF1Year, SEFER!SF1Sefer, Sefer!SF1Prfx, M_SHUT_N.MU1Mikum"));
}

// The rows of a plain SQLite question: the selected cells joined by "|", and apart from them
// the trailing sort keys.
struct OracleRow
{
    QString cells;
    QString keys;
};

// The last keys cells of each SQLite row are split off as the sort key and case-folded, so keys
// that differ only by case group together as they do under COLLATE NOCASE. For example, the visual
// concept statement selects ten columns with keys 4, so its first six are joined into cells and
// the last four form the key.
std::vector<OracleRow> oracle(const QString& path, const char* sql, int keys)
{
    std::vector<OracleRow> rows;
    for (const QStringList& cells : test::sqliteRows(path, QString::fromUtf8(sql))) {
        const qsizetype selected = cells.size() - keys;
        rows.push_back(
            {cells.first(selected).join(u'|'), cells.sliced(selected).join(u'|').toCaseFolded()});
    }
    return rows;
}

// One row-order check: ask sets the kind and its inputs on a freshly reset state, and keys counts
// the trailing columns of oracle that hold the sort key rather than shown cells.
struct OrderCase
{
    const char* name;
    bool hebrewDisplay;
    std::function<void(AppState&)> ask;
    const char* oracle; // the expected rows with the sort keys last, in order
    int keys;
};

// Each kind's rows through the engine come in the order of the sort keys (year, book, prefix
// and place; the place alone within one book); rows with equal keys may come in any order.
TEST_F(ReferenceList, EveryKindListsItsReferencesInTheirOrder)
{
    // Each oracle restates the engine's query in plain SQLite, with CASE WHEN in place of IIf.
    // coalesce turns a null into '', so the joined oracle row has an empty cell where the value is
    // missing.
    const OrderCase cases[] = {
        {"concept, visual", false,
         [](AppState& s) {
             s.ReferenceListKind = ReferenceListKind::Concept;
             s.SelectedConceptNumber = 247;
         },
         "SELECT r.MU_Tamzit, r.MU_Shita, r.MU_Mikum, s.SF_Sefer, coalesce(s.SF_Prfx, ''), "
         "CASE WHEN r.MU_EXIST THEN '*' ELSE '' END, s.SF1Year, s.SF1Sefer, s.SF1Prfx, r.MU1Mikum "
         "FROM M_SHUT_N r JOIN SEFER s ON s.Number = r.MU_Sefer WHERE r.MU_Musag = 247 "
         "ORDER BY s.SF1Year, s.SF1Sefer COLLATE NOCASE, s.SF1Prfx COLLATE NOCASE, "
         "r.MU1Mikum COLLATE NOCASE",
         4},
        {"concept, display", true,
         [](AppState& s) {
             s.ReferenceListKind = ReferenceListKind::Concept;
             s.SelectedConceptNumber = 376;
         },
         "SELECT r.MU_Tamzit, CASE WHEN r.MU_EXIST THEN '*' ELSE '' END, coalesce(s.SF0Prfx, ''), "
         "s.SF0Sefer, r.MU0Mikum, r.MU0Shita, s.SF1Year, s.SF1Sefer, s.SF1Prfx, r.MU1Mikum "
         "FROM M_SHUT_N r JOIN SEFER s ON s.Number = r.MU_Sefer WHERE r.MU_Musag = 376 "
         "ORDER BY s.SF1Year, s.SF1Sefer COLLATE NOCASE, s.SF1Prfx COLLATE NOCASE, "
         "r.MU1Mikum COLLATE NOCASE",
         4},
        {"book, all reference topics", false,
         [](AppState& s) {
             // All topics of book 9; the oracle marks every row with a constant '*' and sorts on
             // the place alone, hence one key column.
             s.ReferenceListKind = ReferenceListKind::BookAndTopic;
             s.SearchKind = SearchKind::BookReferenceTopics;
             s.BookNumber = 9;
             s.AllTopics = true;
         },
         "SELECT t.Number, u.MS_Musag, t.TZ_Mikum, '*', t.TZ1Mikum FROM TAMZIT t "
         "JOIN MUSAG u ON u.NUMBER = t.TZ_Musag WHERE t.TZ_Shut = 9 "
         "ORDER BY t.TZ1Mikum COLLATE NOCASE",
         1},
        {"book and a concept topic, display", true,
         [](AppState& s) {
             // The join through NOSETREE can repeat a reference, so the oracle groups on the shown
             // columns to leave one row for each distinct combination.
             s.ReferenceListKind = ReferenceListKind::BookAndTopic;
             s.SearchKind = SearchKind::BookConceptTopics;
             s.BookNumber = 15;
             s.TopicNumber = 5;
         },
         "SELECT r.MU_Tamzit, CASE WHEN r.MU_Tamzit > 0 THEN '*' ELSE '' END, r.MU0Mikum, "
         "u.MS0Musag, r.MU1Mikum FROM M_SHUT_N r JOIN MUSAG u ON u.NUMBER = r.RefMusag "
         "JOIN NOSETREE n ON n.NT_MUSAG = r.MU_Musag WHERE r.MU_Sefer = 15 AND n.NT_NOSE2 = 5 "
         "GROUP BY r.MU_Tamzit, r.MU0Mikum, r.MU1Mikum, u.MS0Musag "
         "ORDER BY r.MU1Mikum COLLATE NOCASE",
         1},
        // SearchText is logical whatever the display mode; this one holds both quotation marks.
        {"text in all books, visual", false,
         [](AppState& s) {
             s.ReferenceListKind = ReferenceListKind::Text;
             // In the oracle's SQL literal the single quote is doubled, while the double quote
             // stands as it is.
             s.SearchText = QStringLiteral("יו\"ד סי' ר");
             s.AllBooks = true;
             s.AllTopics = true;
         },
         "SELECT t.Number, u.MS_Musag, coalesce(t.TZ_Mikum, '') || ' ' || coalesce(s.SF_Sefer, "
         "''), "
         "s.SF1Year, s.SF1Sefer, s.SF1Prfx, t.TZ1Mikum FROM SEFER s "
         "JOIN TAMZIT t ON s.Number = t.TZ_Shut JOIN MUSAG u ON u.NUMBER = t.TZ_Musag "
         "WHERE instr(t.Tz0Tamzit, 'יו\"ד סי'' ר') > 0 "
         "ORDER BY s.SF1Year, s.SF1Sefer COLLATE NOCASE, s.SF1Prfx COLLATE NOCASE, "
         "t.TZ1Mikum COLLATE NOCASE",
         4},
        {"text under a topic, display", true,
         [](AppState& s) {
             s.ReferenceListKind = ReferenceListKind::Text;
             s.SearchText = QStringLiteral("ס\"ק");
             s.AllBooks = true;
             s.TopicNumber = 11;
         },
         "SELECT t.Number, coalesce(s.SF0Sefer, '') || ' ' || coalesce(t.TZ0Mikum, ''), "
         "u.MS0Musag, "
         "s.SF1Year, s.SF1Sefer, s.SF1Prfx, t.TZ1Mikum FROM SEFER s "
         "JOIN TAMZIT t ON s.Number = t.TZ_Shut JOIN MUSAG u ON u.NUMBER = t.TZ_Musag "
         "JOIN T_Nose_N n ON n.TN_Tamzit = t.Number "
         "WHERE n.TN_Nose = 11 AND instr(t.Tz0Tamzit, 'ס\"ק') > 0 "
         "ORDER BY s.SF1Year, s.SF1Sefer COLLATE NOCASE, s.SF1Prfx COLLATE NOCASE, "
         "t.TZ1Mikum COLLATE NOCASE",
         4},
    };
    // The state is reset for each case and HebrewDisplay is set before ask, so the statement is
    // built for that case's mode only.
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetAppState();
        appState().HebrewDisplay = c.hebrewDisplay;
        c.ask(appState());
        const ReferenceListKind kind = appState().ReferenceListKind;
        // Kinds for which ReferenceListUsesTextDatabase holds are read from Tavlino2.mdb, and the
        // rest from Tavlino.mdb; the oracle reads the same file.
        const QString path = kSystem
            + (ReferenceListUsesTextDatabase(kind) ? QStringLiteral("Tavlino2.mdb")
                                                   : QStringLiteral("Tavlino.mdb"));
        auto database = db::Database::open(path, false, true);
        auto rs = database->openRecordset(ReferenceListSql());
        QStringList engine;
        // Each engine row becomes its fields as text joined by '|', the same form oracle gives its
        // cells, so whole rows compare as strings.
        for (; !rs->eof(); rs->moveNext()) {
            QStringList cells;
            for (int i = 0; i < rs->fieldCount(); ++i)
                cells << rs->value(i).toString();
            engine << cells.join(u'|');
        }
        const std::vector<OracleRow> expected = oracle(path, c.oracle, c.keys);
        // Without this, an empty result on both sides would pass with nothing checked.
        ASSERT_FALSE(expected.empty());
        ASSERT_EQ(engine.size(), qsizetype(expected.size()));
        // Every field the statement returns must have a column in the grid layout of its kind.
        EXPECT_EQ(rs->fieldCount(), int(ReferenceGridLayout(kind).size()));
        // Walks runs of rows with equal sort keys, [start, end). Each run is sorted on both sides
        // before comparison, so order inside a run is free, but every run must sit at the same
        // positions. With keys A, A, B, rows 0 to 1 form one run and row 2 the next.
        for (size_t start = 0; start < expected.size();) {
            size_t end = start + 1;
            while (end < expected.size() && expected[end].keys == expected[start].keys)
                ++end;
            QStringList want;
            for (size_t i = start; i < end; ++i)
                want << expected[i].cells;
            QStringList got = engine.mid(qsizetype(start), qsizetype(end - start));
            want.sort();
            got.sort();
            EXPECT_EQ(got.join(u'\n').toStdString(), want.join(u'\n').toStdString())
                << "rows " << start << " to " << end - 1;
            start = end;
        }
    }
}

// Checks every kind with the same layout size in both modes.
TEST_F(ReferenceList, RolesStandInTheSamePlaceOnScreenInBothModes)
{
    // The grid runs right to left under HebrewDisplay, so grid column c there stands where
    // column (count - c) stands in the left-to-right grid (column 0 is hidden in both).
    for (ReferenceListKind kind :
         {ReferenceListKind::Concept, ReferenceListKind::BookAndTopic, ReferenceListKind::Text}) {
        appState().HebrewDisplay = false;
        const ColumnMap ltr = ReferenceColumnMap(kind);
        const auto ltrLayout = ReferenceGridLayout(kind);
        appState().HebrewDisplay = true;
        const ColumnMap rtl = ReferenceColumnMap(kind);
        const auto rtlLayout = ReferenceGridLayout(kind);
        // For example, with a layout of 7 columns, left-to-right column 2 must be right-to-left
        // column 5.
        const int count = int(ltrLayout.size());
        ASSERT_EQ(rtlLayout.size(), ltrLayout.size());
        // A negative column means the kind has no such role, and it must then be missing in the
        // other mode too.
        auto mirrored = [&](int16_t ltrColumn, int16_t rtlColumn) {
            if (ltrColumn < 0)
                return rtlColumn < 0;
            return rtlColumn == count - ltrColumn;
        };
        EXPECT_TRUE(mirrored(ltr.ShitaCol, rtl.ShitaCol)) << int(kind);
        EXPECT_TRUE(mirrored(ltr.PlaceCol, rtl.PlaceCol)) << int(kind);
        EXPECT_TRUE(mirrored(ltr.BookCol, rtl.BookCol)) << int(kind);
        EXPECT_TRUE(mirrored(ltr.PrefixCol, rtl.PrefixCol)) << int(kind);
        EXPECT_TRUE(mirrored(ltr.ExistCol, rtl.ExistCol)) << int(kind);
        EXPECT_TRUE(mirrored(ltr.ConceptCol, rtl.ConceptCol)) << int(kind);
        // Starts at 1 because column 0 is hidden and has no mirrored partner.
        for (int c = 1; c < count; ++c) {
            EXPECT_EQ(ltrLayout[size_t(c)].width, rtlLayout[size_t(count - c)].width);
            EXPECT_EQ(ltrLayout[size_t(c)].heading.english,
                      rtlLayout[size_t(count - c)].heading.english);
        }
    }
}

// One stepping case: the window result before and after, the current and last rows, the answer
// queued for the message box and the row StepToReference should return.
struct StepCase
{
    const char* name;
    WindowResult windowResult;
    int row;
    int lastRow;
    int answer; // 0: no question expected
    std::optional<int> next;
    WindowResult windowResultAfter;
    const char* questionTitle;
};

TEST_F(ReferenceList, StepsToTheNextAndPreviousReferenceAtBothEnds)
{
    constexpr WindowResult nothing = WindowResult::Nothing;
    constexpr WindowResult chosen = WindowResult::ConceptChosen;
    constexpr WindowResult next = WindowResult::NextReference;
    constexpr WindowResult previous = WindowResult::PreviousReference;
    // In the middle, a step moves by one with no question. At either end, a question is asked: one
    // answer wraps to row 1 or to lastRow, and the other returns no row and leaves the result
    // Nothing. A closed window or a chosen concept returns no row and keeps its result.
    const StepCase cases[] = {
        {"next in the middle", next, 3, 5, 0, 4, next, nullptr},
        {"previous in the middle", previous, 3, 5, 0, 2, previous, nullptr},
        {"next on the last row, Yes", next, 5, 5, 6, 1, next, "End of List"},
        {"next on the last row, No", next, 5, 5, 7, std::nullopt, nothing, "End of List"},
        {"previous on the first row, Yes", previous, 1, 5, 6, 5, previous, "Beginning of List"},
        {"previous on the first row, No", previous, 1, 5, 7, std::nullopt, nothing,
         "Beginning of List"},
        {"a list of one, next, Yes", next, 1, 1, 6, 1, next, "End of List"},
        {"closed with Exit", nothing, 2, 5, 0, std::nullopt, nothing, nullptr},
        {"a concept chosen", chosen, 2, 5, 0, std::nullopt, chosen, nullptr},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh script for each case, so the recorded messages hold only the question this case
        // raises.
        test::ScriptedDialogs script;
        if (c.answer)
            script.answerMessage(platform::Answer(c.answer));
        appState().WindowResult = c.windowResult;
        EXPECT_EQ(StepToReference(c.row, c.lastRow), c.next);
        EXPECT_EQ(appState().WindowResult, c.windowResultAfter);
        ASSERT_EQ(script.messages.size(), c.answer ? 1u : 0u);
        if (c.answer) {
            EXPECT_EQ(script.messages[0].title, QString::fromUtf8(c.questionTitle));
            EXPECT_EQ(platform::buttonsOf(script.messages[0].style), platform::MessageStyle::YesNo);
        }
    }
}

// In visual mode the concept header is the name, five spaces, then the number, and display mode
// reverses that order. The text header is SearchText reversed in visual mode and as it is in
// display mode. Only the concept kind shows New Search in these cases.
TEST_F(ReferenceList, TextsOfEachKindInBothModes)
{
    AppState& s = appState();
    s.SelectedConceptNumber = 42;
    s.SelectedConceptName = QStringLiteral("name");
    s.BookName = QStringLiteral("book");
    s.BookPrefix = QStringLiteral("pfx");
    s.TopicName = QStringLiteral("topic");
    s.SearchText = QStringLiteral("abc");
    const QString five = QStringLiteral("     ");
    constexpr ReferenceListKind conceptKind = ReferenceListKind::Concept;
    constexpr ReferenceListKind bookKind = ReferenceListKind::BookAndTopic;
    constexpr ReferenceListKind textKind = ReferenceListKind::Text;
    struct Case
    {
        ReferenceListKind kind;
        bool display;
        int32_t topic;
        QString title;
        QString header;
        bool newSearch;
    } cases[] = {
        {conceptKind, false, 0, QStringLiteral("References for the Concept"), "name" + five + "42",
         true},
        {conceptKind, true, 0, QStringLiteral("References for the Concept"), "42" + five + "name",
         true},
        {bookKind, false, 7, QStringLiteral("Book and Topic"), "topic" + five + "book pfx", false},
        {bookKind, true, 0, QStringLiteral("Book"), "pfx book" + five + "topic", false},
        {textKind, false, 0, QStringLiteral("Containing Text"), QStringLiteral("cba"), false},
        {textKind, true, 0, QStringLiteral("Containing Text"), QStringLiteral("abc"), false},
    };
    for (const Case& c : cases) {
        s.HebrewDisplay = c.display;
        s.TopicNumber = c.topic;
        const ReferenceTexts t = ReferenceWindowTexts(c.kind);
        EXPECT_EQ(t.title, c.title) << int(c.kind);
        EXPECT_EQ(t.header, c.header) << int(c.kind);
        EXPECT_EQ(t.newSearchVisible, c.newSearch) << int(c.kind);
    }
}

// SelectedConceptNumber starts at 5 so the test can see the lookup zero it.
TEST_F(ReferenceList, TextSearchReferenceTakesItsBookFromTheMainDatabase)
{
    AppState& s = appState();
    s.MainDb = db::Database::open(kSystem + QStringLiteral("Tavlino.mdb"), false, true);
    s.TeshuvaTable = s.MainDb->openTable(QStringLiteral("TAMZIT"));
    s.TeshuvaTable->setIndex(QStringLiteral("NUMBER"));
    s.SelectedConceptNumber = 5;

    // The expected place, book and prefix come straight from the main database for Teshuva 297,
    // independent of the function under test.
    auto expected = s.MainDb->openRecordset(QStringLiteral(
        "SELECT Tamzit.TZ_Mikum, Sefer.SF_Sefer, Sefer.SF_Prfx FROM Tamzit INNER JOIN Sefer ON "
        "Sefer.Number = Tamzit.TZ_Shut WHERE Tamzit.Number = 297"));
    ASSERT_FALSE(expected->eof());
    const QString book = expected->value(1).toString();
    const QString prefix = expected->value(2).toString();
    // The result is the place, five spaces, then the book and prefix joined by one space; the
    // lookup also stores the book and prefix in the state.
    EXPECT_EQ(ReferenceTextOfTextSearch(297, QStringLiteral("row")),
              expected->value(0).toString() + QStringLiteral("     ") + book + u' ' + prefix);
    EXPECT_EQ(s.BookName, book);
    EXPECT_EQ(s.BookPrefix, prefix);
    EXPECT_EQ(s.SelectedConceptNumber, 0);

    // A Teshuva the main database lacks keeps the row's own place and book.
    EXPECT_EQ(ReferenceTextOfTextSearch(999999, QStringLiteral("place book")),
              QStringLiteral("place book"));
    EXPECT_TRUE(s.BookName.isEmpty());
}

} // namespace
} // namespace tavlino
