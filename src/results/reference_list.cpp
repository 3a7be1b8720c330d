/*
 * Builds, from the shared AppState, the Jet SQL for the three kinds of reference list and
 * everything the references window needs to show them: which grid column holds each role, the grid
 * layout and widths, captions, print widths and the reference text of a chosen row. Each SQL
 * builder lists its columns in one order for English display and in the mirrored order under
 * HebrewDisplay. ReferenceColumnMap, ReferenceGridLayout and ReferencePrintWidths index those same
 * positions, so a change to one select list must be matched in all three. ReferenceTextOfRow,
 * ReferenceTextOfTextSearch and StepToReference also write back into AppState fields.
 */
#include "results/reference_list.h"

#include "core/app_state.h"
#include "core/hebrew_text.h"
#include "core/messages.h"
#include "core/utilities.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "results/result_texts.h"

namespace tavlino {

namespace {

// Separator between the parts of header and reference texts, in both display modes.
const QString kFiveBlanks = QStringLiteral("     ");

// Decimal text of a record number, spliced straight into the SQL.
QString number(int32_t value)
{
    return QString::number(value);
}

// Kind 1: the references of SelectedConceptNumber in M_SHUT_N with their book from SEFER, ordered
// by the book's year, name and prefix and then the place. Exist is '*' where MU_EXIST is true. The
// English list puts Number at 0, Shita 1, place 2, book 3, prefix 4 and Exist 5; the Hebrew list
// runs from Exist at 1 to Shita at 5.
QString conceptReferencesSql()
{
    const AppState& s = appState();
    return QStringLiteral("SELECT M_SHUT_N.MU_Tamzit, ")
        + PickByDisplay(QStringLiteral("M_SHUT_N.MU_Shita, M_SHUT_N.MU_Mikum, SEFER.SF_Sefer, "
                                       "SEFER.SF_Prfx, IIf(M_SHUT_N.MU_EXIST, '*', '') As Exist"),
                        QStringLiteral("IIf(M_SHUT_N.MU_EXIST, '*', '') As Exist, SEFER.SF0Prfx, "
                                       "SEFER.SF0Sefer, M_SHUT_N.MU0Mikum, M_SHUT_N.MU0Shita"))
        + QStringLiteral(" FROM M_SHUT_N INNER JOIN SEFER ")
        + QStringLiteral("ON M_SHUT_N.MU_Sefer = SEFER.Number ")
        + QStringLiteral("WHERE MU_MUSAG = ") + number(s.SelectedConceptNumber)
        + QStringLiteral(
               " ORDER BY SEFER!SF1Year, SEFER!SF1Sefer, Sefer!SF1Prfx, M_SHUT_N.MU1Mikum");
}

// Search kind 41: the Teshuva records of the book, maybe under a topic of T_Nose_N.
QString referenceTopicsSql()
{
    // Both branches keep only TAMZIT rows of BookNumber; without AllTopics the T_Nose_N join also
    // limits them to rows filed under TopicNumber.
    const AppState& s = appState();
    QString sql = QStringLiteral("SELECT Tamzit!Number, ")
        + PickByDisplay(QStringLiteral("Musag!MS_Musag, Tamzit!TZ_Mikum, "
                                       "IIf(Tamzit.Number > 0, '*', '') As Exist"),
                        QStringLiteral("IIf(Tamzit.Number > 0, '*', '') As Exist, "
                                       "Tamzit!TZ0Mikum, Musag!MS0Musag"));
    if (s.AllTopics) {
        sql += QStringLiteral(" FROM Tamzit INNER JOIN Musag ")
            + QStringLiteral("ON Tamzit.TZ_Musag = Musag.Number ")
            + QStringLiteral("WHERE Tamzit.TZ_Shut = ") + number(s.BookNumber);
    } else {
        sql += QStringLiteral(" FROM T_Nose_N INNER JOIN (")
            + QStringLiteral("Tamzit INNER JOIN Musag ")
            + QStringLiteral("ON Tamzit.TZ_Musag = Musag.Number) ")
            + QStringLiteral("ON T_Nose_N.TN_Tamzit = Tamzit.Number ")
            + QStringLiteral("WHERE T_Nose_N.TN_Nose = ") + number(s.TopicNumber)
            + QStringLiteral(" AND ") + QStringLiteral("Tamzit.TZ_Shut = ") + number(s.BookNumber);
    }
    return sql + QStringLiteral(" ORDER BY Tamzit!TZ1Mikum");
}

// Search kind 42: the references of the book in M_SHUT_N, maybe of concepts filed under a topic.
QString conceptTopicsSql()
{
    // Column positions are Number 0, then concept 1, place 2 and Exist 3 in English, mirrored
    // under HebrewDisplay.
    const AppState& s = appState();
    QString sql = QStringLiteral("SELECT M_Shut_N!MU_Tamzit, ");
    if (!s.HebrewDisplay) {
        sql += QStringLiteral("Musag!MS_Musag, M_Shut_N!MU_Mikum, "
                              "IIf(M_SHUT_N.MU_TAMZIT > 0, '*', '') As Exist");
    } else if (s.AllTopics) {
        sql += QStringLiteral("IIf(M_SHUT_N.MU_TAMZIT > 0, '*', '') As Exist, "
                              "M_Shut_N!MU0Mikum, Musag!MS0Musag");
    } else {
        sql += QStringLiteral("IIf(M_Shut_N!MU_Tamzit > 0, '*', '') As Exist, "
                              "M_Shut_N!MU0Mikum, Musag!MS0Musag");
    }
    // The LEFT JOIN keeps references that have no TAMZIT record, and Exist marks only those whose
    // MU_Tamzit is above 0. Without AllTopics, NoseTree limits the concepts to those whose
    // NT_Nose2 is TopicNumber.
    if (s.AllTopics) {
        sql += QStringLiteral(" FROM Musag INNER JOIN (M_Shut_N LEFT JOIN Tamzit ")
            + QStringLiteral("ON Tamzit.Number = M_Shut_N.MU_Tamzit) ")
            + QStringLiteral("ON M_Shut_N.RefMusag = Musag.Number ")
            + QStringLiteral("WHERE M_Shut_N.MU_SEFER = ") + number(s.BookNumber);
    } else {
        sql += QStringLiteral(" FROM Musag INNER JOIN (NoseTree INNER JOIN ")
            + QStringLiteral("(M_Shut_N LEFT JOIN Tamzit ")
            + QStringLiteral("ON M_Shut_N.MU_Tamzit = Tamzit.Number) ")
            + QStringLiteral("ON NoseTree.NT_Musag = M_Shut_N.MU_Musag) ")
            + QStringLiteral("ON M_Shut_N.RefMusag = Musag.Number ")
            + QStringLiteral("WHERE M_Shut_N.MU_SEFER = ") + number(s.BookNumber)
            + QStringLiteral(" AND NoseTree.NT_Nose2 = ") + number(s.TopicNumber);
    }
    // GROUP BY collapses rows that agree on Teshuva number, place, place sort key and concept,
    // such as one reference reached through several NoseTree rows.
    return sql + QStringLiteral(" GROUP BY M_Shut_N!MU_Tamzit, M_Shut_N!")
        + FieldForm(QStringLiteral("MU_Mikum, ")) + QStringLiteral("M_Shut_N!MU1Mikum, ")
        + FieldForm(QStringLiteral("Musag!MS_Musag"))
        + QStringLiteral(" ORDER BY M_Shut_N!MU1Mikum");
}

// Kind 3: TAMZIT rows whose TZ0Tamzit text contains SearchText, with the book name joined into the
// place column. SqlTextLiteral turns SearchText into the literal that is spliced into InStr.
QString textSearchSql()
{
    const AppState& s = appState();
    const QString literal = SqlTextLiteral(s.SearchText);
    QString sql = QStringLiteral("SELECT Tamzit!Number, ")
        + PickByDisplay(QStringLiteral("Musag!MS_Musag, Tamzit!TZ_Mikum & ' ' & Sefer!Sf_Sefer"),
                        QStringLiteral("Sefer!Sf0Sefer & ' ' & Tamzit!TZ0Mikum, Musag!MS0Musag"));
    // AllBooks and AllTopics choose among four filters. With both set there is no filter, and with
    // AllBooks alone the filter is TopicNumber. With neither set it is BookNumber and TopicNumber,
    // and with AllTopics alone it is BookNumber. Each branch ends right after the literal, leaving
    // InStr open.
    if (s.AllBooks && s.AllTopics) {
        sql += QStringLiteral(" FROM Sefer INNER JOIN (Tamzit INNER JOIN Musag ")
            + QStringLiteral("ON Tamzit.TZ_Musag = Musag.Number) ")
            + QStringLiteral("ON Sefer.Number = Tamzit.TZ_Shut ")
            + QStringLiteral("WHERE InStr(1, Tamzit.TZ0Tamzit, ") + literal;
    } else if (s.AllBooks) {
        sql += QStringLiteral(" FROM Sefer INNER JOIN (") + QStringLiteral("T_Nose_N INNER JOIN (")
            + QStringLiteral("Tamzit INNER JOIN Musag ")
            + QStringLiteral("ON Tamzit.TZ_Musag = Musag.Number) ")
            + QStringLiteral("ON T_Nose_N.TN_Tamzit  = Tamzit.Number) ")
            + QStringLiteral("ON Sefer.Number = Tamzit.TZ_Shut ")
            + QStringLiteral("WHERE T_Nose_N.TN_Nose = ") + number(s.TopicNumber)
            + QStringLiteral(" AND InStr(1, Tamzit.TZ0Tamzit, ") + literal;
    } else if (!s.AllTopics) {
        sql += QStringLiteral(" FROM Sefer INNER JOIN (") + QStringLiteral("T_Nose_N INNER JOIN (")
            + QStringLiteral("Tamzit INNER JOIN Musag ")
            + QStringLiteral("ON Tamzit.TZ_Musag = Musag.Number) ")
            + QStringLiteral("ON T_Nose_N.TN_Tamzit = Tamzit.Number) ")
            + QStringLiteral("ON Sefer.Number = Tamzit.TZ_Shut ")
            + QStringLiteral("WHERE Sefer.Number = ") + number(s.BookNumber)
            + QStringLiteral(" AND T_Nose_N.TN_Nose = ") + number(s.TopicNumber)
            + QStringLiteral(" AND InStr(1, Tamzit.TZ0Tamzit, ") + literal;
    } else {
        sql += QStringLiteral(" FROM Sefer INNER JOIN (Tamzit INNER JOIN Musag ")
            + QStringLiteral("ON Tamzit.TZ_Musag = Musag.Number) ")
            + QStringLiteral("ON Sefer.Number = Tamzit.TZ_Shut ")
            + QStringLiteral("WHERE Sefer.Number = ") + number(s.BookNumber)
            + QStringLiteral(" AND InStr(1, Tamzit.TZ0Tamzit, ") + literal;
    }
    // Closes every branch's InStr with compare mode 0, a binary comparison, and keeps the rows
    // where the text was found, that is where InStr did not return 0.
    return sql + QStringLiteral(", 0) <> 0 ")
        + QStringLiteral("ORDER BY SEFER!SF1Year, SEFER!SF1Sefer, Sefer!SF1Prfx, Tamzit!TZ1Mikum");
}

} // namespace

// Positions follow the select list of the kind's SQL builder in the current display mode, with
// Number always at 0. Kind 2's map fits both of its builders, which share one order. Example: kind
// 1 under HebrewDisplay has Exist 1, prefix 2, book 3, place 4 and Shita 5.
ColumnMap ReferenceColumnMap(ReferenceListKind kind)
{
    const bool hebrew = appState().HebrewDisplay;
    ColumnMap map;
    switch (kind) {
    case ReferenceListKind::Concept:
        map.ShitaCol = hebrew ? 5 : 1;
        map.PlaceCol = hebrew ? 4 : 2;
        map.BookCol = 3;
        map.PrefixCol = hebrew ? 2 : 4;
        map.ExistCol = hebrew ? 1 : 5;
        break;
    case ReferenceListKind::BookAndTopic:
        map.ConceptCol = hebrew ? 3 : 1;
        map.PlaceCol = 2;
        map.ExistCol = hebrew ? 1 : 3;
        break;
    case ReferenceListKind::Text:
        map.ConceptCol = hebrew ? 2 : 1;
        map.PlaceCol = hebrew ? 1 : 2;
        break;
    // An unknown kind keeps every role at -1 except NumberCol.
    default:
        break;
    }
    return map;
}

QString ReferenceListSql()
{
    const AppState& s = appState();
    // Kind 2 has two statements. SearchKind BookConceptTopics takes the M_SHUT_N references, and
    // any other search kind takes the TAMZIT records.
    switch (s.ReferenceListKind) {
    case ReferenceListKind::Concept:
        return conceptReferencesSql();
    case ReferenceListKind::BookAndTopic:
        return s.SearchKind == SearchKind::BookConceptTopics ? conceptTopicsSql()
                                                             : referenceTopicsSql();
    case ReferenceListKind::Text:
        return textSearchSql();
    default:
        // Unknown kinds give an empty statement.
        return {};
    }
}

bool ReferenceListUsesTextDatabase(ReferenceListKind kind)
{
    return kind == ReferenceListKind::Text;
}

std::vector<ReferenceGridColumn> ReferenceGridLayout(ReferenceListKind kind)
{
    const ColumnMap map = ReferenceColumnMap(kind);
    std::vector<ReferenceGridColumn> columns;
    // Places a role at its column, growing the vector with default entries; roles at -1 are
    // skipped. Example: kind 1 under HebrewDisplay puts Shita at column 5, so the vector grows to
    // six entries.
    auto put = [&columns](int16_t column, ReferenceGridColumn role) {
        if (column < 0)
            return;
        if (columns.size() <= size_t(column))
            columns.resize(size_t(column) + 1);
        columns[size_t(column)] = role;
    };
    // The Number column has no heading and width 0, so it takes no space while still carrying the
    // record number.
    put(map.NumberCol, {{}, 0, 0, false});
    switch (kind) {
    case ReferenceListKind::Concept:
        // takesRest marks the role whose width RestColumnWidth replaces: the Shita for kind 1 and
        // the main concept for kinds 2 and 3.
        put(map.ShitaCol, {texts::kShitaHeading, 2000, AlignRight, true});
        put(map.PlaceCol, {texts::ReferenceEntity, 2400, AlignRight, false});
        put(map.BookCol, {texts::kBookHeading, 2400, AlignRight, false});
        put(map.PrefixCol, {{}, 700, AlignRight, false});
        put(map.ExistCol, {{}, 300, AlignCentre, false});
        break;
    case ReferenceListKind::BookAndTopic:
        put(map.ConceptCol, {texts::kConceptHeading, 6000, AlignRight, true});
        put(map.PlaceCol, {texts::ReferenceEntity, 2100, AlignRight, false});
        put(map.ExistCol, {{}, 300, AlignCentre, false});
        break;
    case ReferenceListKind::Text:
        put(map.ConceptCol, {texts::kConceptHeading, 6000, AlignRight, true});
        put(map.PlaceCol, {texts::ReferenceEntity, 2400, AlignRight, false});
        break;
    default:
        break;
    }
    return columns;
}

int RestColumnWidth(ReferenceListKind kind, int gridWidth, int otherColumnsWidth)
{
    // Example: a 12000-twip grid with 4000 twips of other columns gives 12000 - 4000 - 345 = 7655
    // for kind 3. A 9000-twip grid gives 4655, which is raised to the minimum of 6000.
    const int minimum = kind == ReferenceListKind::Concept ? 2000 : 6000;
    return MaxOf(minimum, gridWidth - otherColumnsWidth - 345);
}

int ReferenceMinimumWidth(ReferenceListKind kind, int screenWidth)
{
    // Kind 1 needs only 3200 twips. The other kinds need 9200, capped by the screen width so the
    // minimum never exceeds the screen.
    return kind == ReferenceListKind::Concept ? 3200 : MinOf(9200, screenWidth);
}

ReferenceTexts ReferenceWindowTexts(ReferenceListKind kind)
{
    const AppState& s = appState();
    ReferenceTexts t;
    switch (kind) {
    case ReferenceListKind::Concept:
        t.caption = PickByLanguage("References for Selected Concept", "מראי-מקומות למושג נבחר");
        t.title = PickByLanguage("References for the Concept", "מראי-מקומות למושג");
        t.newSearchVisible = true;
        // Header order mirrors with the display mode. Example: concept 17 named N reads "17     N"
        // under HebrewDisplay and "N     17" otherwise.
        t.header = s.HebrewDisplay
            ? number(s.SelectedConceptNumber) + kFiveBlanks + s.SelectedConceptName
            : s.SelectedConceptName + kFiveBlanks + number(s.SelectedConceptNumber);
        break;
    case ReferenceListKind::BookAndTopic:
        t.caption = PickByLanguage("References for Selected Book", "מראי-מקומות לספר נבחר");
        t.title = PickByLanguage("Book", "הספר");
        // With TopicNumber 0 the title names the book only.
        if (s.TopicNumber != 0)
            t.title += PickByLanguage(" and Topic", " והנושא");
        t.header = s.HebrewDisplay ? s.BookPrefix + u' ' + s.BookName + kFiveBlanks + s.TopicName
                                   : s.TopicName + kFiveBlanks + s.BookName + u' ' + s.BookPrefix;
        break;
    case ReferenceListKind::Text:
        t.caption = PickByLanguage("References for Requested Text", "מראי-מקומות לטקסט מבוקש");
        t.title = PickByLanguage("Containing Text", "הטקסט המבוקש");
        // Outside HebrewDisplay the search text is shown through ReverseText.
        t.header = s.HebrewDisplay ? s.SearchText : ReverseText(s.SearchText);
        break;
    default:
        break;
    }
    return t;
}

QList<int> ReferencePrintWidths(ReferenceListKind kind)
{
    const bool hebrew = appState().HebrewDisplay;
    switch (kind) {
    case ReferenceListKind::Concept:
        // Widths follow ReferenceGridLayout's column order, with Number and Exist at 0 so they are
        // left out of print. Under HebrewDisplay the order is mirrored: kind 1 runs Number, Exist,
        // prefix 700, book 2400, place 2400 and Shita 4800.
        return hebrew ? QList<int> {0, 0, 700, 2400, 2400, 4800}
                      : QList<int> {0, 4800, 2400, 2400, 700, 0};
    case ReferenceListKind::BookAndTopic:
        return hebrew ? QList<int> {0, 0, 2100, 6000} : QList<int> {0, 6000, 2100, 0};
    case ReferenceListKind::Text:
        return hebrew ? QList<int> {0, 2400, 6000} : QList<int> {0, 6000, 2400};
    default:
        return {};
    }
}

int16_t ReferencePointCode(ReferenceListKind kind)
{
    switch (kind) {
    case ReferenceListKind::BookAndTopic:
        return 1054;
    case ReferenceListKind::Text:
        return 1055;
    default:
        // Kind 1 and any unknown kind share 1051.
        return 1051;
    }
}

QString ReferenceTextOfRow(ReferenceListKind kind, const ReferenceRow& row)
{
    AppState& s = appState();
    // Kind 2 rows carry no book cells, so the text uses AppState's BookName and BookPrefix with
    // the row's place. The other kinds join the row's own prefix, book and place, in mirrored
    // order between the display modes.
    if (kind == ReferenceListKind::BookAndTopic) {
        s.SelectedConceptNumber = 0;
        return s.HebrewDisplay ? s.BookPrefix + u' ' + s.BookName + kFiveBlanks + row.place
                               : row.place + kFiveBlanks + s.BookName + u' ' + s.BookPrefix;
    }
    return s.HebrewDisplay ? row.prefix + kFiveBlanks + row.book + u' ' + row.place
                           : row.place + u' ' + row.book + kFiveBlanks + row.prefix;
}

QString ReferenceTextOfTextSearch(int32_t teshuvaNumber, const QString& rowPlace)
{
    AppState& s = appState();
    // The book fields are cleared before any lookup, so every early return leaves them empty.
    s.SelectedConceptNumber = 0;
    s.BookName.clear();
    s.BookPrefix.clear();
    if (!s.TeshuvaTable || !s.MainDb)
        return rowPlace;
    db::Recordset& teshuva = *s.TeshuvaTable;
    // Seeks by teshuvaNumber with whatever index TeshuvaTable already has. A missing table or
    // database, or a number that is not found, falls back to rowPlace.
    teshuva.seek(QStringLiteral("="), teshuvaNumber);
    if (teshuva.noMatch())
        return rowPlace;
    auto books = s.MainDb->openTable(QStringLiteral("SEFER"));
    books->setIndex(QStringLiteral("NUMBER"));
    books->seek(QStringLiteral("="), teshuva.value(QStringLiteral("tz_shut")));
    if (books->noMatch())
        return rowPlace;
    s.BookName = NullToEmpty(books->value(FieldForm(QStringLiteral("sf_sefer"))));
    // BookPrefix is read only when the raw sf_prfx value is valid; otherwise it stays empty.
    const QVariant prefix = books->value(QStringLiteral("sf_prfx"));
    s.BookPrefix = prefix.isValid()
        ? NullToEmpty(books->value(FieldForm(QStringLiteral("sf_prfx"))))
        : QString();
    books->close();
    // Under HebrewDisplay the text takes TZ0Mikum, otherwise TZ_Mikum; a null place becomes empty
    // through NullToEmpty.
    return s.HebrewDisplay ? s.BookPrefix + u' ' + s.BookName + kFiveBlanks
            + NullToEmpty(teshuva.value(QStringLiteral("Tz0Mikum")))
                           : NullToEmpty(teshuva.value(QStringLiteral("Tz_Mikum"))) + kFiveBlanks
            + s.BookName + u' ' + s.BookPrefix;
}

std::optional<int> StepToReference(int row, int lastRow)
{
    AppState& s = appState();
    // Example: NextReference on row 5 of 5 asks whether to wrap, and Yes gives row 1.
    // PreviousReference on row 1 wraps to lastRow in the same way.
    if (s.WindowResult == WindowResult::NextReference) {
        if (row < lastRow)
            return row + 1;
        if (AskYesNo(PickByLanguage(texts::EndOfListTitle), PickByLanguage(texts::EndOfList)))
            return 1;
    } else if (s.WindowResult == WindowResult::PreviousReference) {
        if (row > 1)
            return row - 1;
        if (AskYesNo(PickByLanguage(texts::BeginningOfListTitle),
                     PickByLanguage(texts::BeginningOfList)))
            return lastRow;
    } else {
        // Any other WindowResult returns here and leaves WindowResult unchanged.
        return std::nullopt;
    }
    // Reached only when the user declined to wrap: WindowResult is reset to Nothing and no row is
    // given.
    s.WindowResult = WindowResult::Nothing;
    return std::nullopt;
}

} // namespace tavlino
