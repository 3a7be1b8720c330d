#pragma once

#include "core/search_codes.h"
#include "core/texts.h"
#include "results/result_texts.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace tavlino {

// The grid column of each role, -1 for a role the kind does not have. The statement lists its
// columns in opposite orders in the two display modes, so that with the grid right to left
// under HebrewDisplay every role stands in the same place on screen in both.
struct ColumnMap
{
    int16_t NumberCol = 0; // the TAMZIT number, 0 when the reference has no Teshuva record
    int16_t ShitaCol = -1;
    int16_t PlaceCol = -1;
    int16_t BookCol = -1;
    int16_t PrefixCol = -1;
    int16_t ExistCol = -1;
    int16_t ConceptCol = -1;
};

// The map of kind in the current display mode.
ColumnMap ReferenceColumnMap(ReferenceListKind kind);

// The statement of the kind in AppState's ReferenceListKind, built from AppState's fields the
// way the window builds it, in the Jet dialect. Kind 3 runs on the text database.
QString ReferenceListSql();
bool ReferenceListUsesTextDatabase(ReferenceListKind kind);

// Grid alignments: 4 centred, 7 right and vertically centred; 0 the grid's default.
inline constexpr int AlignCentre = 4;
inline constexpr int AlignRight = 7;

struct ReferenceGridColumn
{
    TextPair heading;
    int width = 0; // twips; the last role's is set by RestColumnWidth
    int alignment = 0;
    bool takesRest = false;
};

// The grid's columns in grid order, for the kind in the current display mode.
std::vector<ReferenceGridColumn> ReferenceGridLayout(ReferenceListKind kind);
// The width the last role takes: the grid less the other columns and 345 twips, never below the
// role's minimum (2000 for the Shita, 6000 for the main concept).
int RestColumnWidth(ReferenceListKind kind, int gridWidth, int otherColumnsWidth);
// The smallest window the user may size it to, in twips (the width at most screenWidth).
int ReferenceMinimumWidth(ReferenceListKind kind, int screenWidth);
inline constexpr int ReferenceMinimumHeight = 3200;

// The texts of SetReferenceTexts in the current language and display mode.
struct ReferenceTexts
{
    QString caption;
    QString title; // lblRefs
    QString header; // lblConcept
    bool newSearchVisible = false;
};
ReferenceTexts ReferenceWindowTexts(ReferenceListKind kind);

// Relative print widths per grid column, in grid order; 0 leaves a column out.
QList<int> ReferencePrintWidths(ReferenceListKind kind);
int16_t ReferencePointCode(ReferenceListKind kind);

// The cells of one reference row the display step reads.
struct ReferenceRow
{
    QString prefix;
    QString book;
    QString place;
};

// SelectedReferenceText of a kind 1 or kind 2 row. Kind 2 also sets SelectedConceptNumber to 0.
QString ReferenceTextOfRow(ReferenceListKind kind, const ReferenceRow& row);

// Kind 3: looks the Teshuva up in the main database's TAMZIT (TeshuvaTable) and its book in
// SEFER, sets BookName, BookPrefix and SelectedConceptNumber = 0 and returns the reference text.
// When the main database lacks the Teshuva or its book, the row's own place column (place and
// book already joined) serves, and the book fields are left empty.
QString ReferenceTextOfTextSearch(int32_t teshuvaNumber, const QString& rowPlace);

// What the list does after the Teshuva window closed with WindowResult 2 (next) or 3
// (previous) on row of rows 1..lastRow: the row to show next. At either end the user is asked
// whether to go on from the other end; No sets WindowResult to 0 and gives nothing, as does
// any other WindowResult.
std::optional<int> StepToReference(int row, int lastRow);

} // namespace tavlino
