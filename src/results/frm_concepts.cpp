/*
 * Two concept list windows share one base. ConceptListWindow runs the statement in
 * appState().ConceptListSql into its grid and sets up a hidden number column and a name column. On
 * Display it stores the chosen row's number and name in the app state and then calls
 * showChosenConcept. frmConcepts lists the concepts a search found; choosing one writes the
 * correlating-concepts statement into ConceptListSql and loads an frmRelCons over it. frmRelCons
 * puts the chosen concept at the head of its correlating concepts and opens the references for any
 * row chosen there. A fillGrid that gets no rows sets LoadAborted, and the window is then not
 * shown.
 */
#include "results/frm_concepts.h"

#include "core/app_state.h"
#include "core/hebrew_text.h"
#include "core/messages.h"
#include "core/texts.h"
#include "core/utilities.h"
#include "core/window_utilities.h"
#include "platform/db/data_source.h"
#include "platform/db/db_error.h"
#include "platform/display/twips.h"
#include "platform/display/visual_widgets.h"
#include "platform/grid/grid.h"
#include "platform/windows/modal_runner.h"
#include "results/result_texts.h"

#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

namespace tavlino {

namespace {

// Sizes in twips, turned into pixels with twipsToPixelsX/Y: the starting size, and the smallest
// either side may be made.
constexpr int WindowWidth = 8820;
constexpr int WindowHeight = 4605;
constexpr int MinimumSide = 3200;

} // namespace

// FieldForm shapes the name field; number is appended as decimal text. For example, 42 ends the
// statement with "M_MSG_N.MM_MUSAG = 42". The selected columns land in grid columns 0 (number) and
// 1 (name).
QString CorrelatingConceptsSql(int32_t number)
{
    return QStringLiteral("SELECT MUSAG.NUMBER, ") + FieldForm(QStringLiteral("MUSAG.MS_MUSAG"))
        + QStringLiteral(" FROM MUSAG INNER JOIN M_MSG_N ON ")
        + QStringLiteral("MUSAG.NUMBER = M_MSG_N.MM_MSG WHERE M_MSG_N.MM_MUSAG = ")
        + QString::number(number);
}

// lblConcepts and lblQuery are the base's titleLabel and headerLine under other names, so renaming
// or placing them changes the base widgets themselves.
ConceptListWindow::ConceptListWindow(QWidget* opener)
    : ResultWindow(opener)
    , lblConcepts(titleLabel)
    , lblQuery(headerLine)
{
    using namespace platform;
    resize(twipsToPixelsX(WindowWidth), twipsToPixelsY(WindowHeight));
    setMinimumSize(twipsToPixelsX(MinimumSide), twipsToPixelsY(MinimumSide));
    layoutHeader(WindowWidth, {120, 1500, 2880, 4260, 5640}, {1335, 1335, 1335, 1335, 1335}, 7020);
    // The grid starts 1380 twips down, below the header; resizeEvent keeps the same top.
    setGeometryTwips(grid, 0, 1380, 8835, 3195);
    lblConcepts->setObjectName(QStringLiteral("lblConcepts"));
    lblQuery->setObjectName(QStringLiteral("lblQuery"));
    grid->setObjectName(QStringLiteral("grdConcepts"));
    dataSource->setObjectName(QStringLiteral("datConcepts"));
}

// A blank statement counts as Empty without touching the data source. A DbError is reported here
// and counts as Failed, so callers must not report it again. Otherwise a rowsLoaded() of 1 or less
// counts as Empty.
ConceptListWindow::ListOutcome ConceptListWindow::runConceptList()
{
    const QString sql = appState().ConceptListSql;
    if (IsBlank(sql))
        return ListOutcome::Empty;
    ShowBusy();
    try {
        dataSource->setRecordSource(sql);
        dataSource->refresh();
    } catch (const db::DbError& e) {
        // The busy cursor is put back before the message, so it is not left showing while the
        // message box waits.
        ShowNormal();
        ShowExclamation(ErrorTitle(),
                        PickByLanguage(texts::ListNotRead) + QStringLiteral("\r\n") + e.message());
        return ListOutcome::Failed;
    }
    ShowNormal();
    return grid->rowsLoaded() > 1 ? ListOutcome::Rows : ListOutcome::Empty;
}

// Column 0 keeps the concept number at width 0: hidden, but display() still reads it. Column 1
// takes the grid width less 345 twips, the same margin resizeEvent keeps.
void ConceptListWindow::layOutColumns()
{
    grid->setTextMatrix(0, 0, PickByLanguage(texts::NumberHeading));
    grid->setTextMatrix(0, 1, PickByLanguage(texts::NameHeading));
    grid->setColAlignment(1, 7);
    grid->setColWidth(0, 0);
    grid->setColWidth(1, platform::widthTwips(grid) - 345);
}

void ConceptListWindow::setListTexts(const TextPair& caption, const TextPair& title,
                                     const QString& header)
{
    setWindowTitle(PickByLanguage(caption));
    lblConcepts->setText(PickByLanguage(title));
    // Stored Hebrew is in visual order where the system does not show Hebrew right to left.
    platform::setLabelText(lblQuery, header, !appState().HebrewDisplay);
    setCommonTexts(texts::ReferencesCaption, texts::ListPrintCaption);
}

// Row 0 is the heading, so it yields number 0, as does a first cell with no leading number. In
// both cases the window only beeps and stores nothing.
void ConceptListWindow::display()
{
    if (!singleRowSelected())
        return;
    AppState& s = appState();
    const int row = grid->row();
    const int32_t number = row > 0 ? LeadingNumber(grid->textMatrix(row, 0)) : 0;
    if (number == 0) {
        BeepIfEnabled();
        return;
    }
    // Number and name are stored before showChosenConcept, which reads them from the app state.
    s.SelectedConceptNumber = number;
    s.SelectedConceptName = grid->textMatrix(row, 1);
    showChosenConcept();
}

void ConceptListWindow::showPicture()
{
    if (!singleRowSelected())
        return;
    // The viewer is titled with the concept name kept by the last display() or storeRowKey().
    OpenPictureViewer(this,
                      {currentPictureField(), PickByLanguage(texts::ConceptEntity),
                       QStringLiteral("M"), appState().SelectedConceptName});
}

void ConceptListWindow::print()
{
    PrintResultGrid(headerLineText(), *grid, {840, 8460});
}

// A key of 0 changes only the number and leaves the previous name in place.
void ConceptListWindow::storeRowKey(int32_t key, int row)
{
    AppState& s = appState();
    s.SelectedConceptNumber = key;
    if (key != 0)
        s.SelectedConceptName = grid->textMatrix(row, 1);
}

std::shared_ptr<db::Recordset> ConceptListWindow::pictureTable() const
{
    return appState().TextConceptTable;
}

// Layout is recomputed in twips from the new size. Column widths are set only once the grid has
// its two columns, that is, after it has been filled.
void ConceptListWindow::resizeEvent(QResizeEvent* event)
{
    ResultWindow::resizeEvent(event);
    using namespace platform;
    const int innerWidth = pixelsToTwipsX(event->size().width());
    const int innerHeight = pixelsToTwipsY(event->size().height());
    setGeometryTwips(lblConcepts, 120, 660, innerWidth - 255, 195);
    setGeometryTwips(lblQuery, 120, 900, innerWidth - 255, 315);
    setGeometryTwips(grid, 0, 1380, innerWidth - 15, innerHeight - 1395);
    if (grid->cols() > 1) {
        grid->setColWidth(0, 0);
        grid->setColWidth(1, innerWidth - 15 - 345);
    }
}

// mainTexts is kept by value; setTexts picks the header from it.
frmConcepts::frmConcepts(QWidget* opener, const MainWindowTexts& mainTexts)
    : ConceptListWindow(opener)
    , mainTexts(mainTexts)
{
    setObjectName(QStringLiteral("frmConcepts"));
}

// An empty list gets its own message. A failed one was already reported by runConceptList. Both
// set LoadAborted so the window is not shown.
void frmConcepts::fillGrid()
{
    const ListOutcome outcome = runConceptList();
    if (outcome != ListOutcome::Rows) {
        if (outcome == ListOutcome::Empty)
            ShowExclamation(PickByLanguage(texts::NoConceptsTitle),
                            PickByLanguage(texts::NoConcepts));
        appState().LoadAborted = true;
        return;
    }
    layOutColumns();
}

void frmConcepts::setTexts()
{
    const AppState& s = appState();
    QString header;
    // Search kinds not listed here leave the header empty.
    switch (s.SearchKind) {
    case SearchKind::TopicTree:
        header = mainTexts.topicPath;
        break;
    case SearchKind::ShulchanAroch:
        header = s.PlaceDescription;
        break;
    case SearchKind::FreeFormulation:
        header = mainTexts.query;
        break;
    case SearchKind::KeywordList:
        header = mainTexts.keywords;
        break;
    default:
        break;
    }
    setListTexts({QStringLiteral("Related Concepts"), QStringLiteral("מושגים קשורים")},
                 {QStringLiteral("Concepts Related to the Query"),
                  QStringLiteral("מושגים המתקשרים לשאילתא")},
                 header);
}

// ConceptListSql now holds the correlating statement, which frmRelCons::runConceptList reads. If
// that window's load is aborted (no correlating concepts, or a statement error), the concept's
// references open directly above this window.
void frmConcepts::showChosenConcept()
{
    AppState& s = appState();
    s.ConceptListSql = CorrelatingConceptsSql(s.SelectedConceptNumber);
    frmRelCons correlating(this);
    if (LoadWindowUnlessAborted(correlating)) {
        ShowConceptReferences(this, nullptr);
        return;
    }
    // The busy cursor from loading is cleared before the modal run.
    ShowNormal();
    platform::modalRunner().runModal(correlating);
}

frmRelCons::frmRelCons(QWidget* opener)
    : ConceptListWindow(opener)
{
    setObjectName(QStringLiteral("frmRelCons"));
}

// Here no rows means no message at all: the window is skipped quietly.
void frmRelCons::fillGrid()
{
    if (runConceptList() != ListOutcome::Rows) {
        appState().LoadAborted = true;
        return;
    }
    const AppState& s = appState();
    grid->setTextMatrix(0, 0, PickByLanguage(texts::NumberHeading));
    grid->setTextMatrix(0, 1, PickByLanguage(texts::NameHeading));
    // The chosen concept itself heads its correlating concepts.
    grid->addItem(
        QString::number(s.SelectedConceptNumber) + QLatin1Char('\t') + s.SelectedConceptName, 1);
    // The tab splits the added line into the number and name columns, and index 1 places it
    // directly below the heading.
    layOutColumns();
}

void frmRelCons::setTexts()
{
    // The header shows the name of the concept chosen in frmConcepts.
    setListTexts(
        {QStringLiteral("More Correlating Concepts"), QStringLiteral("מושגים משתייכים נוספים")},
        {QStringLiteral("Concepts Correlating to the Concept You Have Chosen"),
         QStringLiteral("מושגים המתקשרים למושג שבחרת")},
        appState().SelectedConceptName);
}

// Any row chosen here, including the chosen concept in row 1, goes straight to its references.
void frmRelCons::showChosenConcept()
{
    ShowConceptReferences(this, nullptr);
}

} // namespace tavlino
