/*
 * frmRefs lists references for the ReferenceListKind taken from the app state at construction and
 * walks the user through their Teshuva windows. fillGrid runs ReferenceListSql and applies column
 * widths, alignments and headings from ReferenceGridLayout. On each resize, layOutColumns gives
 * the leftover width to the takesRest column. Display and Picture both go through
 * DisplayReference, which stores the row's Teshuva number and reference text in the app state. It
 * then opens either the picture viewer or the Teshuva window, stepping to another row after each
 * Teshuva window until there is no next row or a concept is chosen. OpenReferences runs the window
 * modally only when its loading was not aborted.
 */
#include "results/frm_refs.h"

#include "core/app_state.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/texts.h"
#include "core/utilities.h"
#include "core/window_utilities.h"
#include "platform/db/data_source.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/display/twips.h"
#include "platform/display/visual_widgets.h"
#include "platform/grid/grid.h"
#include "platform/windows/key_queue.h"
#include "platform/windows/modal_runner.h"
#include "results/frm_tam.h"
#include "results/result_texts.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

namespace tavlino {

// The kind is read once; later changes to appState().ReferenceListKind do not affect an open
// window.
frmRefs::frmRefs(QWidget* opener)
    : ResultWindow(opener)
    , kind_(appState().ReferenceListKind)
{
    setObjectName(QStringLiteral("frmRefs"));
    // The smallest size the user may give it; a list of a book's references starts wider.
    setMinimumSize(
        platform::twipsToPixelsX(ReferenceMinimumWidth(kind_, platform::screenWidthTwips())),
        platform::twipsToPixelsY(ReferenceMinimumHeight));
    resize(platform::twipsToPixelsX(8820), platform::twipsToPixelsY(4605));
    layoutHeader(8820, {120, 1380, 2580, 3840, 5100, 6360}, {1095, 1035, 1095, 1095, 1095, 1095},
                 7620);
    platform::setGeometryTwips(grid, 0, 1380, 8835, 3195);
    // By default a Teshuva window runs modally with this window as opener. The call returns only
    // when it closes, so DisplayReference can read WindowResult right after.
    openTeshuva = [](QWidget* opener) {
        frmTam window(opener);
        platform::modalRunner().runModal(window);
    };
}

void frmRefs::fillGrid()
{
    BuildReferenceList();
}

// ColumnMap_ is set first because DisplayReference reads its column numbers. Only kinds that need
// the text database rebind the data source to it; the others keep its existing binding.
void frmRefs::BuildReferenceList()
{
    AppState& s = appState();
    ShowBusy();
    ColumnMap_ = ReferenceColumnMap(kind_);
    if (ReferenceListUsesTextDatabase(kind_))
        BindDataControl(*dataSource, s.TextDatabasePath);
    try {
        dataSource->setRecordSource(ReferenceListSql());
        dataSource->refresh();
    } catch (const db::DbError& e) {
        // A damaged or foreign database: the user is told, and the list is not shown.
        ShowNormal();
        ShowExclamation(ErrorTitle(),
                        PickByLanguage(texts::ListNotRead) + QStringLiteral("\r\n") + e.message());
        // LoadAborted keeps the window from being shown.
        s.LoadAborted = true;
        return;
    }
    // No recordset, or one already at its end, means no references: the user is told and loading
    // is aborted.
    if (!dataSource->recordset() || dataSource->recordset()->eof()) {
        ShowNormal();
        ShowExclamation(PickByLanguage(texts::NoReferencesTitle),
                        PickByLanguage(texts::NoReferences));
        s.LoadAborted = true;
        return;
    }
    // Per-column settings from the layout; an alignment of 0 leaves the grid's own alignment.
    const std::vector<ReferenceGridColumn> layout = ReferenceGridLayout(kind_);
    for (int c = 0; c < int(layout.size()); ++c) {
        grid->setColWidth(c, layout[size_t(c)].width);
        if (layout[size_t(c)].alignment)
            grid->setColAlignment(c, layout[size_t(c)].alignment);
        grid->setTextMatrix(0, c, PickByLanguage(layout[size_t(c)].heading));
    }
    // Fixed widths must already be set, because layOutColumns sums them to find what is left.
    layOutColumns();
    // A concept list is scrolled back to its first column.
    if (kind_ == ReferenceListKind::Concept)
        grid->setLeftCol(0);
    ShowNormal();
}

// The last role takes what the other columns leave of the grid.
void frmRefs::layOutColumns()
{
    // others sums the widths of the columns that do not take the rest. If no column takes the
    // rest, no width changes.
    const std::vector<ReferenceGridColumn> layout = ReferenceGridLayout(kind_);
    int others = 0;
    int rest = -1;
    for (int c = 0; c < int(layout.size()); ++c) {
        if (layout[size_t(c)].takesRest)
            rest = c;
        else
            others += grid->colWidth(c);
    }
    if (rest >= 0)
        grid->setColWidth(rest, RestColumnWidth(kind_, platform::widthTwips(grid), others));
}

void frmRefs::setTexts()
{
    const AppState& s = appState();
    const ReferenceTexts t = ReferenceWindowTexts(kind_);
    setWindowTitle(t.caption);
    titleLabel->setText(t.title);
    platform::setLabelText(headerLine, t.header, !s.HebrewDisplay);
    // cmdRestart may be null, so it is checked before use.
    if (cmdRestart)
        cmdRestart->setVisible(t.newSearchVisible);
    setCommonTexts(texts::ReferencesDisplayCaption, texts::ListPrintCaption);
    // Queues an {UP} key through the modal runner's key queue.
    platform::modalRunner().keys().send(QStringLiteral("{UP}"));
}

int16_t frmRefs::pointCode() const
{
    return ReferencePointCode(kind_);
}

// Only the Teshuva number is kept; the row is not needed here.
void frmRefs::storeRowKey(int32_t key, int)
{
    appState().SelectedTeshuvaNumber = key;
}

std::shared_ptr<db::Recordset> frmRefs::pictureTable() const
{
    return appState().TextTeshuvaTable;
}

QString frmRefs::pictureEntity() const
{
    return QStringLiteral("T");
}

void frmRefs::display()
{
    DisplayReference();
}

// PictureMode is true only while this call runs. It makes DisplayReference open the picture
// viewer, even for a row whose number is 0.
void frmRefs::showPicture()
{
    PictureMode = true;
    DisplayReference();
    PictureMode = false;
}

void frmRefs::print()
{
    PrintResultGrid(headerLineText(), *grid, ReferencePrintWidths(kind_));
}

// Each pass handles the current row. After a Teshuva window closes, the walk moves to the row from
// StepToReference and opens that one, until there is no next row or a concept is chosen.
void frmRefs::DisplayReference()
{
    AppState& s = appState();
    for (;;) {
        // A current-cell change made by the previous pass is processed now.
        QCoreApplication::processEvents();
        if (!singleRowSelected())
            return;
        const int r = grid->row();
        s.SelectedTeshuvaNumber = LeadingNumber(grid->textMatrix(r, ColumnMap_.NumberCol));
        // The picture hint is added only when the Picture button is enabled.
        if (s.SelectedTeshuvaNumber == 0 && !PictureMode) {
            QString text = PickByLanguage(texts::NoTeshuva);
            if (cmdPicture->isEnabled())
                text += QStringLiteral("\r\n\r\n") + PickByLanguage(texts::PictureHintInList);
            ShowExclamation(PickByLanguage(texts::NoTeshuvaTitle), text);
            return;
        }
        // The reference text is built by kind. Concept uses the prefix, book and place columns;
        // BookAndTopic uses only the place; every other kind uses the Teshuva number with the
        // place.
        switch (kind_) {
        case ReferenceListKind::Concept:
            s.SelectedReferenceText = ReferenceTextOfRow(
                kind_,
                {grid->textMatrix(r, ColumnMap_.PrefixCol), grid->textMatrix(r, ColumnMap_.BookCol),
                 grid->textMatrix(r, ColumnMap_.PlaceCol)});
            break;
        case ReferenceListKind::BookAndTopic:
            s.SelectedReferenceText
                = ReferenceTextOfRow(kind_, {{}, {}, grid->textMatrix(r, ColumnMap_.PlaceCol)});
            break;
        default:
            s.SelectedReferenceText = ReferenceTextOfTextSearch(
                s.SelectedTeshuvaNumber, grid->textMatrix(r, ColumnMap_.PlaceCol));
            break;
        }
        if (PictureMode) {
            OpenPictureViewer(this,
                              {currentPictureField(), PickByLanguage(texts::ReferenceEntity),
                               QStringLiteral("T"), s.SelectedReferenceText});
            return;
        }
        openTeshuva(this);
        // The list closes without opening another row.
        if (s.WindowResult == WindowResult::ConceptChosen) {
            // A concept was chosen there: the opener shows its references.
            unload();
            return;
        }
        // StepToReference gets the current row and the last row index (rows - 1). An empty result
        // ends the walk.
        const std::optional<int> next = StepToReference(r, grid->rows() - 1);
        if (!next)
            return;
        grid->setRow(*next);
    }
}

void frmRefs::resizeEvent(QResizeEvent* event)
{
    ResultWindow::resizeEvent(event);
    // Measured from the window's own size, not from the event.
    const int inner = platform::pixelsToTwipsX(width());
    const int innerHeight = platform::pixelsToTwipsY(height());
    platform::setGeometryTwips(titleLabel, 120, 660, inner - 255, 195);
    platform::setGeometryTwips(headerLine, 120, 900, inner - 255, 315);
    platform::setGeometryTwips(grid, 0, 1380, inner - 15, innerHeight - 1395);
    // An unfilled grid has no columns to fit.
    if (grid->cols() > 0)
        layOutColumns();
}

// Returns false without showing anything when LoadWindowUnlessAborted reports the load as aborted.
bool OpenReferences(QWidget* opener)
{
    frmRefs window(opener);
    if (LoadWindowUnlessAborted(window))
        return false;
    platform::modalRunner().runModal(window);
    return true;
}

} // namespace tavlino
