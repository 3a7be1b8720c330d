/*
 * Checks the Jet-to-SQLite converter against libmdb's own command-line tools, and checks how it
 * fails. For real fixture files, the tables, row counts, values and indexes of each copy are
 * compared with what mdb-tables, mdb-count, mdb-export and mdb-schema print. A small CSV parser
 * and the value comparer sameValue bridge mdb-export's text and the QVariants that copyRows
 * returns. Crafted, cut, unwritable and randomly mutated inputs must end in a ConversionError of
 * the expected kind, within a time bound and with no output file left behind. JetConverterTest
 * gives each test its own temporary directory and a convert helper that writes into it.
 */
#include "mdb_test_support.h"
#include "platform/db/converter/jet_converter.h"
#include "platform/db/engine_copy_format.h"
#include "platform/db/sqlite_handle.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace tavlino::db {
namespace {

using test::copyRows;
using test::copyTables;
using test::fixture;
using test::runTool;
using test::testOptions;

// One CSV field; quoted records whether quotes appeared, so that an unquoted NULL can be told
// apart from the text "NULL".
struct CsvField
{
    QString text;
    bool quoted = false;
};
using CsvRow = QList<CsvField>;

// mdb-export's CSV: fields in double quotes with quotes doubled; line breaks inside quotes.
QList<CsvRow> parseCsv(const QString& text)
{
    QList<CsvRow> rows;
    CsvRow row;
    CsvField field;
    // Inside quotes, commas and line breaks are field text, not separators.
    bool inQuotes = false;
    // Whether the current line holds anything yet, so that a last line without a newline still
    // gives a row while a text ending in "\n" gives no extra empty row; for "a,b" the loop ends
    // with row [a] and field b, and the code after the loop adds [a,b].
    bool any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (inQuotes) {
            if (c == QLatin1Char('"')) {
                // A doubled quote inside quotes stands for one quote: "a""b" gives the text a"b.
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    field.text += c;
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                field.text += c;
            }
        } else if (c == QLatin1Char('"')) {
            // An opening quote marks the field as quoted and as content, so that an empty "" on
            // its own line still yields a row.
            inQuotes = field.quoted = any = true;
        } else if (c == QLatin1Char(',')) {
            row << field;
            field = {};
        } else if (c == QLatin1Char('\n')) {
            row << field;
            rows << row;
            row = {};
            field = {};
            any = false;
        } else {
            field.text += c;
            any = true;
        }
    }
    if (any || !row.isEmpty()) {
        row << field;
        rows << row;
    }
    return rows;
}

// Whether a value of the copy is what mdb-export printed for it.
bool sameValue(const QVariant& ours, const CsvField& theirs)
{
    // Only a bare NULL is null, because mdb-export was told to print NULL for missing values, and
    // a quoted "NULL" is text.
    const bool theirNull = !theirs.quoted && theirs.text == QLatin1String("NULL");
    // An invalid QVariant is how the copy gives SQL NULL.
    if (!ours.isValid())
        return theirNull;
    switch (ours.typeId()) {
    case QMetaType::LongLong:
        // Integers are compared as numbers; text that does not parse becomes 0.
        return theirs.text.toLongLong() == ours.toLongLong();
    case QMetaType::Double: {
        const double a = ours.toDouble();
        const double b = theirs.text.toDouble();
        // Relative tolerance with a floor of 1: for a = 1000000 the two may differ by 1.0, for a =
        // 0.5 only by 1e-6.
        return std::abs(a - b) <= 1e-6 * std::max(1.0, std::abs(a));
    }
    // Blobs are compared as uppercase hex, the form that "-b hex" prints.
    case QMetaType::QByteArray:
        // libmdb prints an empty value as NULL.
        return ours.toByteArray().isEmpty()
            ? theirNull
            : ours.toByteArray().toHex().toUpper() == theirs.text.toLatin1().toUpper();
    default: {
        const QString text = ours.toString();
        // An empty string is printed as NULL in the same way as an empty blob.
        if (text.isEmpty())
            return theirNull;
        if (text == theirs.text)
            return true;
        // libmdb prints a control character, also a byte that code page 1252 leaves
        // undefined (Windows reads those as C1 controls), as "?", ...
        QString printed = text;
        // Masks the characters in ours that mdb-export shows as "?": controls below 0x20 other
        // than newline, carriage return and tab, and U+0080 to U+009F.
        for (QChar& c : printed)
            if ((c.unicode() < 0x20 && c != QLatin1Char('\n') && c != QLatin1Char('\r')
                 && c != QLatin1Char('\t'))
                || (c.unicode() >= 0x80 && c.unicode() < 0xa0))
                c = QLatin1Char('?');
        if (printed == theirs.text)
            return true;
        // ... a date before 30 December 1899 as day 0 of 1900, ...
        static const QRegularExpression date(QStringLiteral(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$)"));
        // Both sides are in the same zero-padded year-month-day form, so a plain string comparison
        // with the cutoff orders them by calendar.
        if (theirs.text == QLatin1String("1900-01-00 00:00:00") && date.match(text).hasMatch())
            return text < QLatin1String("1899-12-30");
        // ... and a GUID, with "-b hex", as the hex of its text, which lacks the last dash.
        const QByteArray theirGuid = QByteArray::fromHex(theirs.text.toLatin1());
        // QByteArray::fromHex skips characters that are not hex digits; dashes are removed from
        // both sides before comparing, so the missing last dash does not matter.
        return !theirGuid.isEmpty()
            && QString(text).remove(QLatin1Char('-'))
            == QString::fromLatin1(theirGuid).remove(QLatin1Char('-'));
    }
    }
}

// Fixture for converter tests; the temporary directory and everything written into it are removed
// when each test ends.
class JetConverterTest : public ::testing::Test
{
protected:
    // Converts a fixture, named relative to the fixture folder, into <base name>.sqlite in the
    // temporary directory and returns that path; a ConversionError propagates to the test, and the
    // report is copied out only when asked for.
    QString convert(const QString& relative, const QByteArray& codec = "windows-1255",
                    ConversionReport* report = nullptr)
    {
        ConversionOptions options = testOptions();
        options.jet3Codec = codec;
        const QString out
            = dir.filePath(QFileInfo(relative).completeBaseName() + QStringLiteral(".sqlite"));
        const ConversionReport r = convertJetFile(fixture(relative), out, options);
        if (report)
            *report = r;
        return out;
    }

    QTemporaryDir dir;
};

class RealFileTest
    : public JetConverterTest
    , public ::testing::WithParamInterface<const char*>
{ };

// Every table, row and value as libmdb's own tools see them. The files were written by a
// Western Access, so their Jet 3 text is read as code page 1252 here.
TEST_P(RealFileTest, EveryTableMatchesMdbExport)
{
    const QString source = fixture(QString::fromLatin1(GetParam()));
    // The Jet 3 text of these files is read with code page 1252 rather than the helper's default
    // of 1255.
    const QString copy = convert(QString::fromLatin1(GetParam()), "windows-1252");

    // "-1" makes mdb-tables print one name per line; empty pieces from the trailing newline are
    // dropped.
    QStringList tables
        = QString::fromUtf8(runTool(QStringLiteral("mdb-tables"), {QStringLiteral("-1"), source}))
              .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList ours = copyTables(copy);
    // Both lists are sorted the same way, so only the set of names is compared, not the order in
    // which each side lists them.
    tables.sort(Qt::CaseInsensitive);
    ours.sort(Qt::CaseInsensitive);
    ASSERT_EQ(ours, tables);

    for (const QString& table : tables) {
        SCOPED_TRACE(table.toStdString());
        const auto rows = copyRows(copy, table);
        // mdb-count gives the row count on its own, independently of the export below.
        const qint64 count
            = runTool(QStringLiteral("mdb-count"), {source, table}).trimmed().toLongLong();
        ASSERT_EQ(qint64(rows.size()), count);

        // The options choose NULL for missing values, hex for binary data and a date-time form
        // that sameValue's pattern recognizes.
        const QString csv = QString::fromUtf8(runTool(
            QStringLiteral("mdb-export"),
            {QStringLiteral("-0"), QStringLiteral("NULL"), QStringLiteral("-b"),
             QStringLiteral("hex"), QStringLiteral("-D"), QStringLiteral("%Y-%m-%d %H:%M:%S"),
             QStringLiteral("-T"), QStringLiteral("%Y-%m-%d %H:%M:%S"), source, table}));
        const QList<CsvRow> exported = parseCsv(csv);
        // The first exported row is the header of column names.
        ASSERT_EQ(exported.size(), qsizetype(rows.size()) + 1); // with its header
        for (size_t r = 0; r < rows.size(); ++r) {
            // Offset by one to skip the header, which the failure message below uses for column
            // names.
            const CsvRow& theirs = exported[qsizetype(r) + 1];
            ASSERT_EQ(theirs.size(), rows[r].size()) << "row " << r;
            for (qsizetype c = 0; c < theirs.size(); ++c)
                EXPECT_TRUE(sameValue(rows[r][c], theirs[c]))
                    << "row " << r << " column " << exported[0][c].text.toStdString() << ": ours "
                    << rows[r][c].toString().toStdString() << ", mdb-export "
                    << theirs[c].text.toStdString();
        }
    }
}

// Indexes keep their stored names, key columns, order and uniqueness, as mdb-schema lists
// them; one that libmdb gives without columns is left out.
TEST_P(RealFileTest, IndexesMatchMdbSchema)
{
    const QString source = fixture(QString::fromLatin1(GetParam()));
    ConversionReport report;
    const QString copy = convert(QString::fromLatin1(GetParam()), "windows-1252", &report);

    // "table|name|keys|unique", with a primary key named PRIMARY as mdb-schema names none
    QStringList expected;
    // Builds one comparable line per index; the last field is empty when the index is not unique.
    const auto index = [](const QString& table, const QString& name, const QString& keys,
                          bool unique) {
        return QStringList {table, name, keys, unique ? QStringLiteral("unique") : QString()}.join(
            QLatin1Char('|'));
    };
    const QString schema
        = QString::fromUtf8(runTool(QStringLiteral("mdb-schema"),
                                    {QStringLiteral("--indexes"), QStringLiteral("--no-relations"),
                                     source, QStringLiteral("mysql")}));
    // Captures: 1 the table, 2 the kind of index, 3 the name of a unique index, 4 the name of a
    // plain index, 5 the backquoted column list.
    static const QRegularExpression line(
        QStringLiteral(
            R"(^ALTER TABLE `([^`]*)` ADD (PRIMARY KEY|UNIQUE INDEX `([^`]*)`|INDEX `([^`]*)`) \((.*)\);$)"),
        QRegularExpression::MultilineOption);
    int withoutColumns = 0;
    for (auto it = line.globalMatch(schema); it.hasNext();) {
        const auto m = it.next();
        QString keys = m.captured(5);
        keys.remove(QLatin1Char('`'));
        // An index listed with no columns is only counted, and its count is checked against the
        // report's notes at the end.
        if (keys.isEmpty()) {
            ++withoutColumns;
            continue;
        }
        const bool primary = m.captured(2) == QLatin1String("PRIMARY KEY");
        // Only one of captures 3 and 4 matches, so joining them gives the name.
        const QString name = primary ? QStringLiteral("PRIMARY") : m.captured(3) + m.captured(4);
        expected << index(m.captured(1), name, keys, primary || !m.captured(3).isEmpty());
    }

    QStringList ours;
    SqliteDb db(copy, SQLITE_OPEN_READONLY);
    // The inner query orders the catalog rows by position, so that group_concat joins each index's
    // columns in key order, with ", " between them as mdb-schema prints once its backquotes are
    // removed.
    SqliteStatement stmt(db.get(),
                         QStringLiteral("SELECT table_name, index_name, group_concat(column_name "
                                        "|| CASE descending WHEN 1 THEN ' DESC' ELSE '' END, "
                                        "', '), is_unique, is_primary FROM (SELECT * FROM %1 "
                                        "ORDER BY position) GROUP BY table_name, index_name")
                             .arg(QLatin1String(kCatalogTable)));
    while (stmt.step()) {
        const bool primary = stmt.columnInt64(4) != 0;
        QString keys = stmt.columnText(2);
        // mdb-schema prints no order for the columns of a primary key.
        if (primary)
            keys.remove(QStringLiteral(" DESC"));
        ours << index(stmt.columnText(0), primary ? QStringLiteral("PRIMARY") : stmt.columnText(1),
                      keys, stmt.columnInt64(3) != 0);
    }
    // Both sides are sorted, so only the set of indexes is compared, not the order in which they
    // are listed.
    ours.sort();
    expected.sort();
    EXPECT_EQ(ours.join(QLatin1Char('\n')).toStdString(),
              expected.join(QLatin1Char('\n')).toStdString());
    // mdb-schema leaves out relationship indexes, which libmdb also gives without columns.
    EXPECT_GE(report.notes.filter(QStringLiteral("no readable columns")).size(), withoutColumns);
}

INSTANTIATE_TEST_SUITE_P(
    Jet, RealFileTest,
    ::testing::Values("jet3/testV1997.mdb", "jet3/test2V1997.mdb", "jet3/indexTestV1997.mdb",
                      "jet3/testIndexCodesV1997.mdb", "jet3/compIndexTestV1997.mdb",
                      "jet3/delColTestV1997.mdb", "jet3/overflowTestV1997.mdb",
                      "jet4/test2V2000.mdb", "jet4/indexTestV2000.mdb",
                      "jet4/testIndexPropertiesV2000.mdb", "jet4/testUnicodeCompV2003.mdb",
                      "jet4/fixedNumericTestV2000.mdb", "jet4/compIndexTestV2000.mdb",
                      "jet4/delColTestV2000.mdb", "jet4/overflowTestV2000.mdb"),
    [](const auto& info) {
        // Test names come from the file name without folder or extension: "jet3/testV1997.mdb"
        // gives "testV1997".
        return QFileInfo(QString::fromLatin1(info.param)).completeBaseName().toStdString();
    });

TEST_F(JetConverterTest, Jet3HebrewReadsInCodePage1255WithLettersInTheirOwnValues)
{
    // Uses the helper's default codec, windows-1255.
    const QString copy = convert(QStringLiteral("crafted/hebrewCP1255V1997.mdb"));
    const QString table = QStringLiteral("טבלאות");
    ASSERT_TRUE(copyTables(copy).contains(table));
    const auto rows = copyRows(copy, table);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0].toString(), QStringLiteral("א"));
    EXPECT_EQ(rows[0][1].toString(), QStringLiteral("ב"));
    // Combining points must come through as separate code points, in the order stored.
    EXPECT_EQ(rows[1][0].toString(),
              QStringLiteral("\u05d1\u05b0\u05bc\u05e8\u05b8\u05db\u05d4")); // בְּרָכה
    EXPECT_EQ(rows[1][1].toString(), QStringLiteral("שולחן ערך"));
}

TEST_F(JetConverterTest, LongValuesComeWhole)
{
    const QString sentence = QStringLiteral("בראשית ברא אלהים את השמים ואת הארץ. ");
    // The memo is cut to its length and ends in END, so a copy that loses its tail no longer
    // matches.
    const QString memo = sentence.repeated(3000).left(70000 - 3) + QStringLiteral("END");
    QByteArray ole(300000, Qt::Uninitialized);
    // A repeating byte pattern: i = 37 gives 259 & 0xff = 3, so a shifted or truncated blob
    // differs.
    for (int i = 0; i < ole.size(); ++i)
        ole[i] = char((i * 7) & 0xff);

    const struct
    {
        const char* file;
        const char* table;
        const char* column;
        QVariant expected;
    } cases[] = {
        {"crafted/bigMemoV1997.mdb", "MSP_PROJECTS", "PROJ_PROP_AUTHOR", memo},
        {"crafted/bigMemoV2000.mdb", "test", "col1", memo},
        {"crafted/bigOleV1997.mdb", "MSP_PROJECTS", "RESERVED_BINARY_DATA", ole},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString copy = convert(QString::fromLatin1(c.file));
        SqliteDb db(copy, SQLITE_OPEN_READONLY);
        SqliteStatement stmt(db.get(),
                             QStringLiteral("SELECT %1 FROM %2")
                                 .arg(QString::fromLatin1(c.column), QString::fromLatin1(c.table)));
        ASSERT_TRUE(stmt.step());
        // Binary cases are read as blobs and text cases as text, each compared whole.
        if (c.expected.typeId() == QMetaType::QByteArray)
            EXPECT_TRUE(stmt.columnBlob(0) == c.expected.toByteArray());
        else
            EXPECT_TRUE(stmt.columnText(0) == c.expected.toString());
    }
}

// A damaged file ends in a clear message within a few seconds and leaves no copy behind,
// whether libmdb crashes, loops or refuses it.
TEST_F(JetConverterTest, BrokenFilesEndWithAClearMessage)
{
    QFile text(dir.filePath(QStringLiteral("notes.mdb")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // Plain text, so the input is not a Jet file at all.
    text.write("These are not the tables you are looking for.\n");
    text.close();
    QFile::copy(fixture(QStringLiteral("jet3/testV1997.mdb")),
                dir.filePath(QStringLiteral("cut.mdb")));
    // Keeps only the first 6144 bytes of a valid file, so that its content breaks off.
    QFile::resize(dir.filePath(QStringLiteral("cut.mdb")), 2048 * 3);

    const struct
    {
        QString source;
        ConversionError::Kind kind;
    } cases[] = {
        {fixture(QStringLiteral("crafted/corruptSegvV1997.mdb")), ConversionError::Kind::Crashed},
        {fixture(QStringLiteral("crafted/corruptCatalogLoopV1997.mdb")),
         ConversionError::Kind::TimedOut},
        {text.fileName(), ConversionError::Kind::NotJet},
        {dir.filePath(QStringLiteral("cut.mdb")), ConversionError::Kind::Damaged},
    };
    ConversionOptions options = testOptions();
    // A short stall timeout keeps the looping case within the 10 seconds checked below.
    options.stallTimeoutMs = 2000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source.toStdString());
        const QString out = dir.filePath(QStringLiteral("out.sqlite"));
        QElapsedTimer timer;
        timer.start();
        try {
            convertJetFile(c.source, out, options);
            ADD_FAILURE() << "converted";
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.kind(), c.kind) << e.detail().toStdString();
            // The one form of the message names the source path; the other must contain the Hebrew
            // word checked here.
            EXPECT_TRUE(e.userMessage(false).contains(c.source));
            EXPECT_TRUE(e.userMessage(true).contains(QStringLiteral("מסד")));
        }
        EXPECT_LT(timer.elapsed(), 10000);
        EXPECT_FALSE(QFile::exists(out));
        // No partial output, matched as "*.part*", may remain in the folder.
        EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.part*")}).isEmpty());
    }
}

// libmdb passes over a row or a catalog entry it cannot read; the file's own counts (rows in each
// table's definition, objects in the catalog's) tell that something is missing, and a copy
// without it is never made.
TEST_F(JetConverterTest, AFileThatLostRowsOrTablesIsDamagedNotConvertedShort)
{
    const QString third = dir.filePath(QStringLiteral("third.mdb"));
    QFile::copy(fixture(QStringLiteral("jet4/compIndexTestV2000.mdb")), third);
    // Keeps the first third of a real file.
    QFile::resize(third, QFileInfo(third).size() / 3);
    const struct
    {
        QString source;
        const char* detail;
    } cases[] = {
        {fixture(QStringLiteral("crafted/lostRowV1997.mdb")), "Table1 holds 2 rows, 1 could"},
        {fixture(QStringLiteral("crafted/lostTableV1997.mdb")), "lists"},
        {third, ""},
        // Not the disk's fault: the file gives one key twice.
        {fixture(QStringLiteral("crafted/duplicateKeyV1997.mdb")), "UNIQUE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source.toStdString());
        const QString out = dir.filePath(QStringLiteral("out.sqlite"));
        try {
            const ConversionReport report = convertJetFile(c.source, out, testOptions());
            ADD_FAILURE() << "converted: " << report.tables << " tables, " << report.rows
                          << " rows";
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.kind(), ConversionError::Kind::Damaged) << e.detail().toStdString();
            EXPECT_TRUE(e.detail().contains(QString::fromUtf8(c.detail)))
                << e.detail().toStdString();
        }
        EXPECT_FALSE(QFile::exists(out));
    }
}

// Where the copy cannot be written, the message says why; nothing but an engine copy is ever
// replaced, least of all the source itself.
TEST_F(JetConverterTest, ADestinationThatCannotBeWrittenIsToldWhyAndNothingIsReplaced)
{
    using Problem = ConversionError::WriteProblem;
    const QString source = dir.filePath(QStringLiteral("source.mdb"));
    QFile::copy(fixture(QStringLiteral("jet3/testV1997.mdb")), source);
    // The source bytes are kept to prove after every case that the file was not touched.
    const QByteArray sourceBytes = [&] {
        QFile f(source);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    const QString notes = dir.filePath(QStringLiteral("notes.txt"));
    {
        QFile f(notes);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep me");
    }
    const QString folder = dir.filePath(QStringLiteral("folder"));
    QDir().mkpath(folder);
    const struct
    {
        const char* name;
        QString destination;
        Problem problem;
        const char* says;
    } cases[] = {
        {"the source itself", source, Problem::IsSource, "is the source file itself"},
        {"the source by another path", dir.filePath(QStringLiteral("./folder/../source.mdb")),
         Problem::IsSource, "is the source file itself"},
        {"a folder", folder, Problem::IsFolder, "is a folder"},
        {"in a missing folder", dir.filePath(QStringLiteral("nowhere/out.sqlite")),
         Problem::NoFolder, "does not exist"},
        {"a file of another kind", notes, Problem::NotACopy, "is not a working copy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            convertJetFile(source, c.destination, testOptions());
            ADD_FAILURE() << "converted";
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.kind(), ConversionError::Kind::CannotWrite);
            EXPECT_EQ(e.writeProblem(), c.problem);
            EXPECT_TRUE(e.userMessage(false).contains(QString::fromUtf8(c.says)))
                << e.userMessage(false).toStdString();
            EXPECT_FALSE(e.userMessage(false).contains(QStringLiteral("full")));
            EXPECT_FALSE(e.userMessage(true).isEmpty());
        }
    }
    // After all the refused cases, the source and the unrelated notes file must be byte-for-byte
    // unchanged.
    QFile sourceNow(source);
    ASSERT_TRUE(sourceNow.open(QIODevice::ReadOnly));
    EXPECT_TRUE(sourceNow.readAll() == sourceBytes);
    QFile notesNow(notes);
    ASSERT_TRUE(notesNow.open(QIODevice::ReadOnly));
    EXPECT_EQ(notesNow.readAll(), QByteArray("keep me"));
    // An engine copy made earlier is replaced.
    const QString copy = dir.filePath(QStringLiteral("copy.sqlite"));
    // The first conversion makes an engine copy; the second one must be allowed to replace it.
    convertJetFile(source, copy, testOptions());
    EXPECT_NO_THROW(convertJetFile(source, copy, testOptions()));
}

// libmdb loops on this file only in the properties of objects that are not tables, which the
// converter never reads: the tables come whole.
TEST_F(JetConverterTest, CorruptPropertiesOfOtherObjectsDoNotStopTheTables)
{
    // The corrupt file and the intact one are converted alike and must give the same rows for
    // Table1.
    const QString copy = convert(QStringLiteral("crafted/corruptHangV1997.mdb"));
    const QString original = convert(QStringLiteral("jet3/testV1997.mdb"));
    EXPECT_EQ(copyRows(copy, QStringLiteral("Table1")),
              copyRows(original, QStringLiteral("Table1")));
}

TEST_F(JetConverterTest, MissingReaderIsReportedAsSuch)
{
    // Default options rather than testOptions, with a reader path that does not exist.
    ConversionOptions options;
    options.readerProgram = dir.filePath(QStringLiteral("no-such-reader"));
    try {
        convertJetFile(fixture(QStringLiteral("jet3/testV1997.mdb")),
                       dir.filePath(QStringLiteral("out.sqlite")), options);
        ADD_FAILURE() << "converted";
    } catch (const ConversionError& e) {
        EXPECT_EQ(e.kind(), ConversionError::Kind::ReaderMissing);
    }
}

// A damaged count can make libmdb allocate without end. The reader may take a few hundred
// megabytes beside a small file, not gigabytes: it is watched while libmdb loops on one.
TEST_F(JetConverterTest, TheReaderRunsUnderAMemoryLimitInProportionToItsFile)
{
    QProcess reader;
    reader.setStandardOutputFile(QProcess::nullDevice());
    // Starts the reader directly on a file that makes libmdb loop, so it stays alive long enough
    // for its limits to be read.
    reader.start(QStringLiteral(TAVLINO_MDB_READER),
                 {fixture(QStringLiteral("crafted/corruptCatalogLoopV1997.mdb")),
                  dir.filePath(QStringLiteral("out.sqlite"))});
    ASSERT_TRUE(reader.waitForStarted());
    QThread::msleep(500);
    // Reads the limit from Linux's per-process limits file.
    QFile limits(QStringLiteral("/proc/%1/limits").arg(reader.processId()));
    ASSERT_TRUE(limits.open(QIODevice::ReadOnly));
    qint64 limit = -1;
    for (const QByteArray& line : limits.readAll().split('\n')) {
        // The first number after the label is the soft limit, in bytes.
        if (line.startsWith("Max address space"))
            limit = line.mid(26).simplified().split(' ').value(0).toLongLong();
    }
    // The reader would otherwise keep looping, so it is killed once its limit has been read.
    reader.kill();
    reader.waitForFinished();
    // The limit must be above 256 MiB and below 1 GiB.
    EXPECT_GT(limit, qint64(256) << 20);
    EXPECT_LT(limit, qint64(1) << 30);
}

// Mutated copies never crash or hang the program: each ends converted or with a clear message.
TEST_F(JetConverterTest, MutatedFilesNeverCrashOrHang)
{
    const QStringList sources = {fixture(QStringLiteral("jet3/testV1997.mdb")),
                                 fixture(QStringLiteral("jet4/indexTestV2000.mdb"))};
    ConversionOptions options = testOptions();
    options.stallTimeoutMs = 1500;
    // A fixed seed makes every run flip the same bits, so a failing round can be repeated.
    QRandomGenerator random(20260101);
    // Twelve rounds, alternating between the two sources.
    for (int round = 0; round < 12; ++round) {
        QFile in(sources[round % sources.size()]);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QByteArray bytes = in.readAll();
        // Sixty-four flips of a single random bit, each at a random offset.
        for (int flip = 0; flip < 64; ++flip)
            bytes[random.bounded(int(bytes.size()))] ^= char(1 << random.bounded(8));
        const QString mutated = dir.filePath(QStringLiteral("mutated%1.mdb").arg(round));
        QFile out(mutated);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        out.close();
        try {
            convertJetFile(mutated, mutated + QStringLiteral(".sqlite"), options);
            // When the conversion succeeds anyway, the copy must still open and list its tables.
            EXPECT_NO_THROW(copyTables(mutated + QStringLiteral(".sqlite")));
        } catch (const ConversionError& e) {
            // When it fails, the failure must carry a message for the user.
            EXPECT_FALSE(e.userMessage(false).isEmpty());
        }
    }
}

} // namespace
} // namespace tavlino::db
