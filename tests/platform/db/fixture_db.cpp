/*
 * Builds the shared test database with EngineCopyWriter and supplies the texts stored in it, so
 * translator tests can compute expected rows from the same source. writeFixtureDatabase creates
 * each table, fills it right away using short helpers for column and index definitions, and calls
 * finish() once at the end. The returned path names a complete file only after that call.
 * fixtureTeshuvaText feeds TAMZIT's memo columns, and tests call it again to predict which rows a
 * text search matches.
 */
#include "fixture_db.h"

#include "platform/db/engine_copy_writer.h"

#include <QDir>

namespace tavlino::db::testing {

namespace {

// Column definition with only name and type; Latin-1 decoding suffices because every name passed
// here is ASCII.
ColumnDef col(const char* name, ColumnType type)
{
    return {QString::fromLatin1(name), type};
}

// Builds an index whose columns all use the default sort direction; the fourth IndexDef field is
// always false here, so no fixture index is marked primary.
IndexDef idx(const char* name, std::initializer_list<const char*> columns, bool unique = false)
{
    IndexDef def {QString::fromLatin1(name), {}, unique, false};
    for (const char* c : columns)
        def.columns << IndexColumn {QString::fromLatin1(c)};
    return def;
}

} // namespace

// Three fixed texts numbered 1 to 3; any other number gives a null QString. Text 3 packs both
// quote marks, percent, brackets, asterisk, underscore and a double minus, so searches for those
// characters find a real row. Text 2 holds an embedded double quote, and only texts 1 and 3
// contain a Latin 'a'.
QString fixtureTeshuvaText(int number)
{
    switch (number) {
    case 1:
        return QStringLiteral("Shabbat candles are lit before sunset; a \"tosefet\" is added.");
    case 2:
        return QStringLiteral("הדלקת נרות שבת בערב פסח, סי' קכג, ובשו\"ת אחרות.");
    case 3:
        return QStringLiteral("Text with 100% of 'both' \"marks\" -- and ; and [brackets] *_x");
    default:
        return QString();
    }
}

QString writeFixtureDatabase(const QString& folder)
{
    // The file carries an .mdb name, but its content is the writer's SQLite copy.
    const QString path = QDir(folder).filePath(QStringLiteral("Tavlino.mdb"));
    EngineCopyWriter w(path);
    const auto L = ColumnType::Long;
    const auto T = ColumnType::Text;
    const auto B = ColumnType::Boolean;

    // Each text is stored in both MS_Musag and MS0Musag, and the MUSAG numbers follow list order
    // as i + 1, so 'Pesach' is row 3.
    w.createTable({QStringLiteral("MUSAG"),
                   {col("NUMBER", L), col("MS_Musag", T), col("MS0Musag", T)},
                   {idx("NUMBER", {"NUMBER"}, true)}});
    const QStringList concepts = {QStringLiteral("Shabbat candles"), QStringLiteral("נרות שבת"),
                                  QStringLiteral("Pesach"), QStringLiteral("סי' קכג")};
    for (int i = 0; i < concepts.size(); ++i)
        w.insertRow(QStringLiteral("MUSAG"), {i + 1, concepts[i], concepts[i]});

    // Keyword 1 is lower case, so a search for 'SHABBAT' matches only through case-insensitive
    // comparison; keyword 3 carries an apostrophe and keyword 4 a double quote for the quoting
    // tests.
    w.createTable({QStringLiteral("MILOT"),
                   {col("NUMBER", L), col("ML_Mila", T), col("ML0Mila", T)},
                   {idx("NUMBER", {"NUMBER"}, true), idx("I_MILOT", {"ML_Mila"}),
                    idx("I0MILOT", {"ML0Mila"})}});
    const QStringList keywords = {QStringLiteral("shabbat"), QStringLiteral("נר"),
                                  QStringLiteral("סי'"), QStringLiteral("שו\"ת")};
    for (int i = 0; i < keywords.size(); ++i)
        w.insertRow(QStringLiteral("MILOT"), {i + 1, keywords[i], keywords[i]});

    w.createTable({QStringLiteral("M_MILA_N"),
                   {col("ML_MILA", L), col("ML_MUSAG", L)},
                   {idx("IMILA", {"ML_MILA"}), idx("IMUSAG", {"ML_MUSAG"})}});
    // keyword -> concepts
    const int links[][2] = {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {2, 3}, {3, 4}, {4, 2}};
    // Each pair is (ML_MILA, ML_MUSAG): keyword 1 links concepts 1 and 2, keyword 2 links 1, 2 and
    // 3, keyword 3 links only 4, and keyword 4 only 2.
    for (const auto& l : links)
        w.insertRow(QStringLiteral("M_MILA_N"), {l[0], l[1]});

    // Book 11 gets the earlier SF1Year 1900, so queries ordered by SF1Year list it before book 10
    // despite the insertion order.
    w.createTable({QStringLiteral("SEFER"),
                   {col("Number", L), col("SF_Sefer", T), col("SF0Sefer", T), col("SF_Prfx", T),
                    col("SF0Prfx", T), col("SF1Year", L), col("SF1Sefer", T), col("SF1Prfx", T)},
                   {idx("NUMBER", {"Number"}, true), idx("ISEFER", {"SF1Sefer"})}});
    // QVariant() leaves SF_Prfx, SF0Prfx and SF1Prfx NULL for book 10, which the translator tests
    // read back as <null>.
    w.insertRow(QStringLiteral("SEFER"),
                {10, QStringLiteral("Igrot"), QStringLiteral("Igrot"), QVariant(), QVariant(), 1950,
                 QStringLiteral("b"), QVariant()});
    w.insertRow(QStringLiteral("SEFER"),
                {11, QStringLiteral("Avnei"), QStringLiteral("Avnei"), QStringLiteral("shut"),
                 QStringLiteral("shut"), 1900, QStringLiteral("a"), QStringLiteral("s")});

    w.createTable({QStringLiteral("M_SHUT_N"),
                   {col("MU_Musag", L), col("RefMusag", L), col("MU_Sefer", L), col("MU_Mikum", T),
                    col("MU0Mikum", T), col("MU1Mikum", T), col("MU_Shita", T), col("MU0Shita", T),
                    col("MU_Tamzit", L), col("MU_EXIST", B)},
                   {idx("IMSHM", {"MU_Musag"})}});
    // Rows 1 and 2 share MU_Musag 1 and point at books 10 and 11. Row 2 has a NULL MU_Shita,
    // MU_Tamzit 0 and MU_EXIST false, so one row carries a null field, a zero and a false boolean.
    w.insertRow(QStringLiteral("M_SHUT_N"),
                {1, 1, 10, QStringLiteral("a:1"), QStringLiteral("a:1"), QStringLiteral("0001"),
                 QStringLiteral("x"), QStringLiteral("x"), 1, true});
    w.insertRow(QStringLiteral("M_SHUT_N"),
                {1, 1, 11, QStringLiteral("b:2"), QStringLiteral("b:2"), QStringLiteral("0002"),
                 QVariant(), QVariant(), 0, false});
    w.insertRow(QStringLiteral("M_SHUT_N"),
                {2, 2, 11, QStringLiteral("c:3"), QStringLiteral("c:3"), QStringLiteral("0003"),
                 QStringLiteral("y"), QStringLiteral("y"), 2, true});

    w.createTable({QStringLiteral("TAMZIT"),
                   {col("Number", L), col("TZ_Shut", L), col("TZ_Musag", L), col("TZ_Mikum", T),
                    col("TZ0Mikum", T), col("TZ1Mikum", T), col("Tz_Tamzit", ColumnType::Memo),
                    col("Tz0Tamzit", ColumnType::Memo), col("Picture", ColumnType::Binary)},
                   {idx("NUMBER", {"Number"}, true)}});
    // Row n takes book 10 for n = 1 and 11 otherwise, MUSAG n, location 't' plus n and sort key n.
    // For n = 1 that gives TZ_Shut 10, TZ_Mikum t1 and a three-byte blob, which only that row has.
    for (int n = 1; n <= 3; ++n) {
        QString reversed = fixtureTeshuvaText(n);
        // Reversing character by character keeps the same characters, so Tz_Tamzit holds the
        // letters of the text in another order while Tz0Tamzit keeps it as is.
        std::reverse(reversed.begin(), reversed.end());
        w.insertRow(QStringLiteral("TAMZIT"),
                    {n, n == 1 ? 10 : 11, n, QStringLiteral("t%1").arg(n),
                     QStringLiteral("t%1").arg(n), QStringLiteral("%1").arg(n), reversed,
                     fixtureTeshuvaText(n),
                     n == 1 ? QVariant(QByteArray("R\x01\x02", 3)) : QVariant()});
    }

    // An empty index list is accepted. Texts 1 and 2 fall under TN_Nose 5 and text 3 under 6.
    w.createTable({QStringLiteral("T_Nose_N"), {col("TN_Tamzit", L), col("TN_Nose", L)}, {}});
    w.insertRow(QStringLiteral("T_Nose_N"), {1, 5});
    w.insertRow(QStringLiteral("T_Nose_N"), {2, 5});
    w.insertRow(QStringLiteral("T_Nose_N"), {3, 6});

    // NT_NOSE2 5 holds concepts 1 and 2 under NT_SHUA1 1, and 6 holds concept 3 under NT_SHUA1 2,
    // so grouping by the first two columns yields 1|5 and 2|6.
    w.createTable({QStringLiteral("NOSETREE"),
                   {col("NT_SHUA1", ColumnType::Integer), col("NT_NOSE2", ColumnType::Integer),
                    col("NT_NOSE3", ColumnType::Integer), col("NT_MUSAG", L)},
                   {idx("INDX_M", {"NT_MUSAG"})}});
    w.insertRow(QStringLiteral("NOSETREE"), {1, 5, 0, 1});
    w.insertRow(QStringLiteral("NOSETREE"), {1, 5, 0, 2});
    w.insertRow(QStringLiteral("NOSETREE"), {2, 6, 7, 3});

    w.createTable({QStringLiteral("NSH_NOSE"),
                   {col("Number", L), col("NO_SHUA", T), col("NO_Teur", T), col("NO0Teur", T),
                    col("Has_Musag", B)},
                   {}});
    // Row 2 has a NULL NO_Teur and a false Has_Musag, for the tests of & over NULL and of boolean
    // conditions.
    w.insertRow(QStringLiteral("NSH_NOSE"),
                {1, QStringLiteral("1"), QStringLiteral("rosh"), QStringLiteral("rosh"), true});
    w.insertRow(QStringLiteral("NSH_NOSE"),
                {2, QStringLiteral("1"), QVariant(), QStringLiteral("sof"), false});

    // The table and column names are SQL keywords and one contains a space, so the translator must
    // keep bracketed names as names.
    w.createTable({QStringLiteral("Order Details"), {col("Key", L), col("Select", T)}, {}});
    w.insertRow(QStringLiteral("Order Details"), {1, QStringLiteral("x")});

    // Commits the copy; without this call the writer leaves no file at path.
    w.finish();
    return path;
}

} // namespace tavlino::db::testing
