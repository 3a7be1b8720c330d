/*
 * Tests the recordset cursors of the database layer. Most tests use the fixture database from
 * writeFixtureDatabase; the rest use small databases built with EngineCopyWriter. A test opens a
 * result set with openRecordset or a table with openTable, moves the cursor, and reads values by
 * name or position. Misuse is checked through errorOf, which turns each DbError into its number.
 * Table cursors need setIndex before seek, and readOn then walks from the current record to eof in
 * index order. Later tests cover chunked reads of long fields, edits in a writable help database,
 * and how link-table indexes order rows that share a key.
 */
#include "fixture_db.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/engine_copy_writer.h"
#include "platform/db/recordset.h"
#include "platform/db/sqlite_handle.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tavlino::db;
using namespace tavlino::db::testing;

namespace {

// Each test gets its own temporary folder and a freshly written fixture database, so no test sees
// another's cursor or changes.
class FixtureCursors : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Stops the test before Database::open if the temporary folder could not be made, so db is
        // never used unset.
        ASSERT_TRUE(dir.isValid());
        db = Database::open(writeFixtureDatabase(dir.path()), true, true);
    }

    // The values of field in index order from the current record on.
    static QString readOn(Recordset& rs, const char* field)
    {
        QStringList values;
        // Consumes the cursor: it ends at eof, so a caller must seek or move back before reading
        // again.
        while (!rs.eof()) {
            values << rs.value(QString::fromLatin1(field)).toString();
            rs.moveNext();
        }
        return values.join(QLatin1Char(','));
    }

    QTemporaryDir dir;
    std::shared_ptr<Database> db;
};

// Returns the number of the DbError that f throws, or 0 if f returns normally; exceptions of any
// other type pass through and fail the test.
int errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const DbError& e) {
        return e.number();
    }
    return 0;
}

} // namespace

TEST_F(FixtureCursors, ResultSetMovesCountsClonesAndCloses)
{
    // Descending order puts NUMBER 4 on the first row, and the second column is reachable only by
    // its alias Name.
    auto rs = db->openRecordset(
        QStringLiteral("SELECT MUSAG.NUMBER, MS_Musag AS Name FROM MUSAG ORDER BY NUMBER DESC"));
    EXPECT_FALSE(rs->bof());
    EXPECT_FALSE(rs->eof());
    // For a result set, recordCount counts only the rows visited: 1 on the first row, 4 after
    // moveLast.
    EXPECT_EQ(rs->recordCount(), 1) << "only the rows reached so far";
    EXPECT_EQ(rs->value(QStringLiteral("number")).toInt(), 4);
    // Field names match without regard to letter case, with or without the table qualifier.
    EXPECT_EQ(rs->value(QStringLiteral("MUSAG.Number")).toInt(), 4);
    EXPECT_EQ(rs->value(QStringLiteral("NAME")).toString(), QStringLiteral("סי' קכג"));
    // Once a column has an alias, its source name is no longer a field of the result, so the
    // lookup fails with ItemNotFound.
    EXPECT_EQ(errorOf([&] { rs->value(QStringLiteral("MS_Musag")); }), errors::ItemNotFound);

    rs->moveLast();
    EXPECT_EQ(rs->recordCount(), 4);
    EXPECT_EQ(rs->value(0).toInt(), 1);
    auto clone = rs->clone();
    rs->moveNext();
    EXPECT_TRUE(rs->eof());
    // Past the last row, moving on or reading raises NoCurrentRecord instead of staying put or
    // returning empty.
    EXPECT_EQ(errorOf([&] { rs->moveNext(); }), errors::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs->value(0); }), errors::NoCurrentRecord);
    rs->moveFirst();
    EXPECT_EQ(rs->value(0).toInt(), 4);
    rs->movePrevious();
    EXPECT_TRUE(rs->bof());

    EXPECT_EQ(clone->value(0).toInt(), 4) << "a clone starts on the first row";
    // After close every call on rs, even eof, throws ObjectClosed, while the clone keeps its own
    // position.
    rs->close();
    EXPECT_EQ(errorOf([&] { rs->eof(); }), errors::ObjectClosed);
    clone->moveNext();
    EXPECT_EQ(clone->value(0).toInt(), 3) << "a clone outlives the recordset it came from";

    // A query with no rows is at bof and eof at once and counts 0.
    auto empty = db->openRecordset(QStringLiteral("SELECT NUMBER FROM MUSAG WHERE NUMBER > 99"));
    EXPECT_TRUE(empty->eof());
    EXPECT_TRUE(empty->bof());
    EXPECT_EQ(empty->recordCount(), 0);
}

TEST_F(FixtureCursors, ReadNumbersTakesTheRestOfTheRowsAndLeavesOutWhatIsNoNumber)
{
    // Rows are ordered by MU_Sefer then MU1Mikum; columns 0 to 2 are MU_Tamzit, MU_Shita and
    // MU1Mikum.
    auto rs = db->openRecordset(QStringLiteral("SELECT MU_Tamzit, MU_Shita, MU1Mikum FROM "
                                               "M_SHUT_N ORDER BY MU_Sefer, MU1Mikum"));
    // Cloned before any move, so again still starts on the first row after rs moves.
    auto again = rs->clone();
    rs->moveNext();
    // readNumbers collects the column from the current row to the end and leaves the cursor at
    // eof, so starting on the second row skips the first row's value.
    EXPECT_EQ(rs->readNumbers(0), (std::vector<qint64> {0, 2})) << "from the current row on";
    EXPECT_TRUE(rs->eof());
    // At eof readNumbers returns an empty vector rather than throwing.
    EXPECT_EQ(rs->readNumbers(0), std::vector<qint64> {}) << "nothing is left";

    // Column 1 holds only texts and Null, so nothing is kept; this call also runs again to eof,
    // hence the moveFirst before the next read.
    EXPECT_EQ(again->readNumbers(1), std::vector<qint64> {}) << "texts and Null";
    again->moveFirst();
    // Texts made of digits are converted, giving 1,2,3 from the first row on.
    EXPECT_EQ(again->readNumbers(2), (std::vector<qint64> {1, 2, 3})) << "texts of digits";
    // Index 3 is past the three selected columns.
    EXPECT_EQ(errorOf([&] { again->readNumbers(3); }), errors::ItemNotFound);
    // Only a query result supports readNumbers; on a table cursor it fails with SyntaxError.
    EXPECT_EQ(errorOf([&] { db->openTable(QStringLiteral("MUSAG"))->readNumbers(0); }),
              errors::SyntaxError);
}

TEST_F(FixtureCursors, FieldsComeBackAsTheirTypes)
{
    auto rs = db->openRecordset(QStringLiteral(
        "SELECT MU_EXIST, MU_Shita, MU_Tamzit, MU_Mikum FROM M_SHUT_N WHERE MU_Tamzit = 0"));
    EXPECT_EQ(rs->value(0).typeId(), QMetaType::Bool);
    EXPECT_FALSE(rs->value(0).toBool());
    EXPECT_FALSE(rs->value(1).isValid()) << "Null";
    EXPECT_EQ(rs->value(2).typeId(), QMetaType::Int);
    EXPECT_EQ(rs->value(3).typeId(), QMetaType::QString);
}

// Tables share stored index names such as NUMBER; each case checks both the full order after
// setIndex and the rows from the sought key on.
TEST_F(FixtureCursors, IndexesOfOneStoredNameInSeveralTablesSeekAndReadInTheirOrder)
{
    // fromStart lists field values read from the first record after setIndex; fromKey lists them
    // read after seek "=" key.
    struct Case
    {
        const char* table;
        const char* index;
        const char* field;
        QVariant key;
        const char* fromStart;
        const char* fromKey;
    } cases[] = {
        {"MUSAG", "NUMBER", "NUMBER", 2, "1,2,3,4", "2,3,4"},
        {"milot", "number", "NUMBER", QStringLiteral("3"), "1,2,3,4", "3,4"},
        {"SEFER", "NUMBER", "Number", 11, "10,11", "11"},
        {"TAMZIT", "NUMBER", "Number", 1, "1,2,3", "1,2,3"},
        {"SEFER", "ISEFER", "Number", QStringLiteral("B"), "11,10", "10"},
        {"MILOT", "I_MILOT", "ML_Mila", QStringLiteral("SHABBAT"), "shabbat,נר,סי',שו\"ת",
         "shabbat,נר,סי',שו\"ת"},
        {"M_SHUT_N", "IMSHM", "MU_Mikum", 1, "a:1,b:2,c:3", "a:1,b:2,c:3"},
    };
    // Example: MUSAG on NUMBER reads 1,2,3,4 and from key 2 reads 2,3,4. On SEFER, ISEFER orders
    // 11 before 10, so key "B" lands on 10. On MILOT, key "SHABBAT" lands on "shabbat", so
    // matching ignores letter case.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "/" + c.index);
        auto table = db->openTable(QString::fromLatin1(c.table));
        table->setIndex(QString::fromLatin1(c.index));
        EXPECT_EQ(readOn(*table, c.field), QString::fromUtf8(c.fromStart));
        table->seek(QStringLiteral("="), c.key);
        // A failed seek leaves no current record, and readOn would then throw NoCurrentRecord, so
        // the case stops here.
        ASSERT_FALSE(table->noMatch());
        EXPECT_EQ(readOn(*table, c.field), QString::fromUtf8(c.fromKey));
    }
}

TEST_F(FixtureCursors, SeekThatFindsNothingLeavesNoCurrentRecord)
{
    auto table = db->openTable(QStringLiteral("MUSAG"));
    // A seek before any setIndex fails with NoCurrentIndex; an index name from another table is
    // ItemNotFound, and an unknown table is TableNotFound.
    EXPECT_EQ(errorOf([&] { table->seek(QStringLiteral("="), 1); }), errors::NoCurrentIndex);
    EXPECT_EQ(errorOf([&] { table->setIndex(QStringLiteral("I_MILOT")); }), errors::ItemNotFound);
    EXPECT_EQ(errorOf([&] { db->openTable(QStringLiteral("NOSUCH")); }), errors::TableNotFound);
    table->setIndex(QStringLiteral("NUMBER"));
    // 99 is not a key, so noMatch is set and reading any field raises NoCurrentRecord.
    table->seek(QStringLiteral("="), 99);
    EXPECT_TRUE(table->noMatch());
    EXPECT_EQ(errorOf([&] { table->value(QStringLiteral("NUMBER")); }), errors::NoCurrentRecord);
    // A later seek that succeeds makes the cursor usable again.
    table->seek(QStringLiteral("="), 3);
    EXPECT_FALSE(table->noMatch());
    EXPECT_EQ(table->value(QStringLiteral("MS_Musag")).toString(), QStringLiteral("Pesach"));
    // On a table cursor recordCount is the full row count even right after a seek, unlike a result
    // set that counts only rows visited.
    EXPECT_EQ(table->recordCount(), 4);
}

TEST(Recordset, LongFieldsAreReadWholeInChunks)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.mdb"));
    QString text;
    // Text grows until it has at least 70000 characters, so reading it takes three chunks of
    // 32767, the last one shorter.
    for (int i = 0; text.size() < 70000; ++i)
        text += QStringLiteral("שורה %1 line; ").arg(i);
    // 1 + 16384 + 500 = 16885 bytes needs two chunks of 16384, the second of 501 bytes; the i * 7
    // pattern makes misplaced or repeated chunks visible.
    QByteArray picture(1 + 16384 + 500, '\0');
    for (int i = 0; i < picture.size(); ++i)
        picture[i] = char(i * 7);
    {
        // The writer lives in its own block, so finish has run and the file is complete before
        // Database::open reads it.
        EngineCopyWriter w(path);
        w.createTable({QStringLiteral("TAMZIT"),
                       {{QStringLiteral("Number"), ColumnType::Long},
                        {QStringLiteral("Tz0Tamzit"), ColumnType::Memo},
                        {QStringLiteral("Picture"), ColumnType::Binary}},
                       {{QStringLiteral("NUMBER"), {{QStringLiteral("Number")}}, true, true}}});
        w.insertRow(QStringLiteral("TAMZIT"), {1, text, picture});
        // The second row leaves the memo and binary fields Null, for the checks at the end.
        w.insertRow(QStringLiteral("TAMZIT"), {2, QVariant(), QVariant()});
        w.finish();
    }
    auto db = Database::open(path, true, true);
    auto table = db->openTable(QStringLiteral("TAMZIT"));
    table->setIndex(QStringLiteral("NUMBER"));
    table->seek(QStringLiteral("="), 1);

    // fieldSize counts characters for a text field and bytes for a binary one.
    ASSERT_EQ(table->fieldSize(QStringLiteral("Tz0Tamzit")), text.size());
    QString joined;
    // Offsets go 0, 32767, 65534, and each chunk starts where the previous one ended.
    for (qint64 at = 0; at < text.size(); at += 32767)
        joined += table->getChunk(QStringLiteral("Tz0Tamzit"), at, 32767).toString();
    EXPECT_EQ(joined, text);

    ASSERT_EQ(table->fieldSize(QStringLiteral("Picture")), picture.size());
    QByteArray bytes;
    for (qint64 at = 0; at < picture.size(); at += 16384)
        bytes += table->getChunk(QStringLiteral("Picture"), at, 16384).toByteArray();
    EXPECT_EQ(bytes, picture);

    // On a Null long field, fieldSize is 0 and getChunk returns an invalid QVariant.
    table->moveNext();
    EXPECT_EQ(table->fieldSize(QStringLiteral("Tz0Tamzit")), 0);
    EXPECT_FALSE(table->getChunk(QStringLiteral("Picture"), 0, 16384).isValid());
}

TEST(Recordset, HelpTextsAreEditedAndAddedInTransactions)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Help.mdb"));
    {
        EngineCopyWriter w(path);
        w.createTable(
            {QStringLiteral("Map"),
             {{QStringLiteral("PointCode"), ColumnType::Integer},
              {QStringLiteral("HelpCode"), ColumnType::Integer}},
             {{QStringLiteral("PointCode"), {{QStringLiteral("PointCode")}}, true, false},
              {QStringLiteral("HelpCode"), {{QStringLiteral("HelpCode")}}, false, false}}});
        w.createTable({QStringLiteral("Texts"),
                       {{QStringLiteral("Number"), ColumnType::Integer},
                        {QStringLiteral("EngText"), ColumnType::Text},
                        {QStringLiteral("HebText"), ColumnType::Text}},
                       {{QStringLiteral("Number"), {{QStringLiteral("Number")}}, true, true}}});
        w.insertRow(QStringLiteral("Map"), {1001, 1});
        w.insertRow(QStringLiteral("Texts"),
                    {1, QStringLiteral("Search"), QStringLiteral("חיפוש")});
        w.finish();
    }
    {
        auto db = Database::open(path, true, false, DataKind::Help);
        ASSERT_TRUE(db->writable());
        auto map = db->openTable(QStringLiteral("Map"));
        map->setIndex(QStringLiteral("PointCode"));
        // The seek confirms that point 2001 is absent before the row is added.
        map->seek(QStringLiteral("="), 2001);
        ASSERT_TRUE(map->noMatch());
        // addNew starts a pending row that setValue fills and update writes.
        map->addNew();
        map->setValue(QStringLiteral("PointCode"), 2001);
        map->setValue(QStringLiteral("HelpCode"), 1);
        map->update();

        // A second row for one point breaks the unique index: nothing of it is kept.
        map->addNew();
        map->setValue(QStringLiteral("PointCode"), 2001);
        EXPECT_EQ(errorOf([&] { map->update(); }), errors::DuplicateKey);
        // cancelUpdate drops the rejected pending row, so the cursor can be used again.
        map->cancelUpdate();

        auto texts = db->openTable(QStringLiteral("Texts"));
        texts->setIndex(QStringLiteral("Number"));
        texts->seek(QStringLiteral("="), 1);
        // edit must come before setValue, and value returns the pending text even before update.
        texts->edit();
        texts->setValue(QStringLiteral("HebText"), QStringLiteral("חיפוש חופשי"));
        EXPECT_EQ(texts->value(QStringLiteral("HebText")).toString(),
                  QStringLiteral("חיפוש חופשי"));
        texts->update();
        EXPECT_EQ(texts->value(QStringLiteral("Number")).toInt(), 1) << "stays on the record";
        // update ends editing, so a further setValue without edit fails with UpdateWithoutEdit.
        EXPECT_EQ(errorOf([&] { texts->setValue(QStringLiteral("EngText"), 1); }),
                  errors::UpdateWithoutEdit);
    }
    // Reopened after the writing block has released its database, so the join shows what was
    // stored: the edited text and only one row for 2001.
    auto db = Database::open(path, true, true, DataKind::Help);
    EXPECT_FALSE(db->writable());
    auto rs = db->openRecordset(QStringLiteral(
        "SELECT Map.PointCode, Texts.HebText FROM Map INNER JOIN Texts ON Map.HelpCode = "
        "Texts.Number ORDER BY Map.PointCode"));
    EXPECT_EQ(rs->value(0).toInt(), 1001);
    EXPECT_EQ(rs->value(1).toString(), QStringLiteral("חיפוש חופשי"));
    rs->moveNext();
    EXPECT_EQ(rs->value(0).toInt(), 2001);
    rs->moveNext();
    EXPECT_TRUE(rs->eof());
}

TEST(Recordset, LinkTableIndexesThatCoverTheRowKeepTheirKeysSeekAndOrder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("links.mdb"));
    {
        EngineCopyWriter w(path);
        w.createTable({QStringLiteral("M_MILA_N"),
                       {{QStringLiteral("ML_MILA"), ColumnType::Long},
                        {QStringLiteral("ML_MUSAG"), ColumnType::Long}},
                       {{QStringLiteral("ML_MILA"), {{QStringLiteral("ML_MILA")}}},
                        {QStringLiteral("BACK"), {{QStringLiteral("ML_MUSAG"), true}}}}});
        // Ties on the key in an order the other column does not follow.
        const int links[][2] = {{1, 30}, {2, 10}, {1, 20}, {1, 10}, {2, 40}};
        // Inserted in this order, the rows show that rows sharing a key come back in insertion
        // order, e.g. key 1 reads 30,20,10.
        for (const auto& l : links)
            w.insertRow(QStringLiteral("M_MILA_N"), {l[0], l[1]});
        w.finish();
    }
    auto db = Database::open(path, true, true);

    // A join through the keyword index reads the concept from the index alone.
    {
        // Column 3 of SQLite's EXPLAIN QUERY PLAN holds the detail text; COVERING INDEX means the
        // query is answered from the index without reading the table.
        SqliteStatement plan(db->handle(),
                             QByteArray("EXPLAIN QUERY PLAN SELECT ML_MUSAG FROM M_MILA_N "
                                        "WHERE ML_MILA = 1"));
        QString details;
        while (plan.step())
            details += plan.columnText(3);
        EXPECT_TRUE(details.contains(QStringLiteral("COVERING INDEX"))) << details.toStdString();
    }

    // With BACK the expected order is 40,30,20,10 on ML_MUSAG, and the two rows with 10 come back
    // in insertion order, 2:10 before 1:10.
    struct Case
    {
        const char* index;
        QVariant key;
        const char* fromStart;
        const char* fromKey;
    } cases[] = {
        {"ML_MILA", 1, "1:30,1:20,1:10,2:10,2:40", "1:30,1:20,1:10,2:10,2:40"},
        {"ML_MILA", 2, "1:30,1:20,1:10,2:10,2:40", "2:10,2:40"},
        {"BACK", 10, "2:40,1:30,1:20,2:10,1:10", "2:10,1:10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        auto table = db->openTable(QStringLiteral("M_MILA_N"));
        table->setIndex(QString::fromLatin1(c.index));
        // Reads both columns by position, so each row is shown as key:other.
        const auto readOn = [&] {
            QStringList rows;
            for (; !table->eof(); table->moveNext())
                rows << QStringLiteral("%1:%2")
                            .arg(table->value(0).toInt())
                            .arg(table->value(1).toInt());
            return rows.join(QLatin1Char(','));
        };
        EXPECT_EQ(readOn(), QString::fromLatin1(c.fromStart));
        table->seek(QStringLiteral("="), c.key);
        ASSERT_FALSE(table->noMatch());
        EXPECT_EQ(readOn(), QString::fromLatin1(c.fromKey));
    }
}
