/*
 * Implements the shared frame of result windows and the free helpers around it. A derived window
 * is built with its opener; load() then counts it in OpenResultWindows, binds the data source to
 * the main database and lets the subclass fill the grid. Unless that load was aborted, load() goes
 * on to set texts, place the window in cascade and install key filters; done() undoes the count.
 * Grid row changes drive UpdateRowPicture, which asks the subclass for the picture table of the
 * row's key and shows its Picture field as a thumbnail through showRecordPicture. Copy, print and
 * picture viewing go through free functions that fall back to a message when the services hold no
 * print job or viewer.
 */
#include "results/result_window.h"

#include "core/app_state.h"
#include "core/database.h"
#include "core/fonts.h"
#include "core/messages.h"
#include "core/picture_field.h"
#include "core/texts.h"
#include "core/utilities.h"
#include "core/window_utilities.h"
#include "platform/db/data_source.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/display/twips.h"
#include "platform/display/visual_text.h"
#include "platform/display/visual_widgets.h"
#include "platform/grid/grid.h"
#include "platform/imagebuffer/image_buffer_view.h"
#include "platform/printer/print_layout.h"
#include "platform/windows/key_queue.h"
#include "platform/windows/modal_runner.h"
#include "results/result_texts.h"

#include <QClipboard>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <exception>

namespace tavlino {

// Any text without a leading whole number yields 0, which UpdateRowPicture treats as a row without
// a record.
int32_t LeadingNumber(const QString& text)
{
    return LeadingWholeNumber(text).value_or(0);
}

// Cascades by count: x moves by step per window and y by 330 per window, each clamped so the
// window stays on screen. For example n = 2, main window at (1000, 800), step 210: x = min(screen
// width - window width, 1420), y = min(screen height - window height, 1460).
QPoint PlaceResultWindowAt(int n, const QRect& mainWindow, const QSize& window, const QSize& screen)
{
    // Screens at least 12000 twips wide get the wider horizontal step.
    const int step = screen.width() >= 12000 ? 330 : 210;
    return {std::min(screen.width() - window.width(), mainWindow.left() + n * step),
            std::min(screen.height() - window.height(), mainWindow.top() + n * 330)};
}

void PlaceResultWindow(ResultWindow& window)
{
    using namespace platform;
    // Without a main window the rectangle stays empty, so the cascade starts from the screen's
    // origin.
    QRect main;
    if (QWidget* m = window.mainWindow())
        main = QRect(leftTwips(m), topTwips(m), widthTwips(m), heightTwips(m));
    // load increments OpenResultWindows before calling this, so the count includes this window and
    // the first window already sits one step off the main window.
    const QPoint at = PlaceResultWindowAt(appState().OpenResultWindows, main,
                                          {widthTwips(&window), heightTwips(&window)},
                                          {screenWidthTwips(), screenHeightTwips()});
    window.move(twipsToPixelsX(at.x()), twipsToPixelsY(at.y()));
}

QString GridClipboardText(platform::Grid& grid, bool withHeadings)
{
    QString text;
    if (withHeadings) {
        QStringList headings;
        // Row 0 holds the headings, so its cells are read column by column. With headings A and B
        // and a clip of 1\t2 the result is \rA\tB\r\r1\t2\r.
        for (int c = 0; c < grid.cols(); ++c)
            headings << grid.textMatrix(0, c);
        text += QLatin1Char('\r') + headings.join(QLatin1Char('\t')) + QStringLiteral("\r\r");
    }
    return text + grid.clip() + QLatin1Char('\r');
}

void CopyGridToClipboard(platform::Grid& grid, bool withHeadings)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    const QString text = GridClipboardText(grid, withHeadings);
    // The grids show visual-order Hebrew where the system cannot show it right to left; other
    // programs read the clipboard in logical order.
    clipboard->setText(appState().HebrewDisplay ? text : platform::turnHebrewFields(text));
}

bool RunResultPrintJob(const QString& caption,
                       const std::function<void(platform::Print& print)>& content)
{
    const auto& printJob = services().printJob;
    // Without an installed print job the user is told, and false is returned just as for a job
    // that did not print.
    if (!printJob) {
        ShowInformation(ProgramTitle(), PickByLanguage(texts::PrintingNotAvailable));
        return false;
    }
    return printJob(caption, content);
}

void PrintResultGrid(const QString& caption, platform::Grid& grid, const QList<int>& widths)
{
    // grid and widths are captured by reference, so they must still exist whenever the job calls
    // content.
    RunResultPrintJob(caption, [&grid, &widths](platform::Print& print) {
        platform::GridPrintSource source(grid);
        print.PrintGrid(source, widths);
    });
}

void OpenPictureViewer(QWidget* opener, const PictureViewerRequest& request)
{
    // ShowNormal runs even when no viewer is installed and only the message follows.
    ShowNormal();
    const auto& pictureViewer = services().pictureViewer;
    if (!pictureViewer) {
        ShowInformation(ProgramTitle(), PickByLanguage(texts::PicturesNotAvailable));
        return;
    }
    pictureViewer(opener, request);
}

ResultWindow::ResultWindow(QWidget* opener)
    : platform::WindowBase(opener)
    , pnlHeader(new QFrame(this))
    , cmdDisplay(new QPushButton(pnlHeader))
    , cmdPicture(new QPushButton(pnlHeader))
    , cmdCopy(new QPushButton(pnlHeader))
    , cmdPrint(new QPushButton(pnlHeader))
    , cmdExit(new QPushButton(pnlHeader))
    , imgPicture(new platform::ImageBufferView(pnlHeader))
    , titleLabel(new QLabel(pnlHeader))
    , headerLine(new QLabel(pnlHeader))
    , grid(new platform::Grid(this))
    , dataSource(new db::DataSource(this))
{
    // A result window opened from another inherits that window's main window, so a stack of result
    // windows cascades from one main window; any other opener is itself the main window.
    auto* top = qobject_cast<ResultWindow*>(opener);
    mainWindow_ = top ? top->mainWindow() : opener;
    setFrame(platform::WindowFrame::sizable(false, true));
    cmdDisplay->setDefault(true);
    // Stays disabled until a current-row update finds a picture.
    cmdPicture->setEnabled(false);
    titleLabel->setAlignment(platform::absoluteAlignment(2));
    headerLine->setAlignment(Qt::AlignCenter | Qt::AlignAbsolute);
    headerLine->setFrameShape(QFrame::Box);
    headerLine->setFrameShadow(QFrame::Plain);
    // Bound here so that the grid follows the data source, which load later binds to the main
    // database.
    grid->bindDataSource(dataSource);

    // Button clicks and a grid double click all lead to the subclass's display(); row or column
    // changes refresh the thumbnail.
    connect(cmdDisplay, &QPushButton::clicked, this, [this] { display(); });
    connect(cmdPicture, &QPushButton::clicked, this, [this] { showPicture(); });
    connect(cmdCopy, &QPushButton::clicked, this, &ResultWindow::copy);
    connect(cmdPrint, &QPushButton::clicked, this, [this] { print(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { exitWindow(); });
    connect(grid, &platform::Grid::dblClick, this, [this] { display(); });
    connect(grid, &platform::Grid::rowColChange, this, &ResultWindow::UpdateRowPicture);
}

ResultWindow::~ResultWindow() = default;

QString ResultWindow::headerLineText() const
{
    return platform::labelText(headerLine);
}

void ResultWindow::layoutHeader(int windowWidth, const QList<int>& lefts, const QList<int>& widths,
                                int pictureLeft)
{
    using platform::setGeometryTwips;
    // New Search exists only when a sixth left is given, and it is created once however often the
    // layout runs.
    if (lefts.size() > 5 && !cmdRestart) {
        cmdRestart = new QPushButton(pnlHeader);
        connect(cmdRestart, &QPushButton::clicked, this, &ResultWindow::newSearch);
    }
    QPushButton* buttons[] = {cmdDisplay, cmdPicture, cmdCopy, cmdPrint, cmdExit, cmdRestart};
    // widths needs an entry for each left that is used; at most six buttons are placed, matching
    // the array.
    for (int i = 0; i < lefts.size() && i < 6; ++i)
        setGeometryTwips(buttons[i], lefts[i], 120, widths[i], 495);
    setGeometryTwips(pnlHeader, 0, 0, windowWidth, 1335);
    setGeometryTwips(imgPicture, pictureLeft, 120, 495, 495);
    setGeometryTwips(titleLabel, 120, 660, 8595, 195);
    setGeometryTwips(headerLine, 120, 900, 8595, 315);
}

void ResultWindow::setCommonTexts(const TextPair& displayCaption, const TextPair& printCaption)
{
    const AppState& s = appState();
    cmdDisplay->setText(PickByLanguage(displayCaption));
    cmdPicture->setText(PickByLanguage(texts::PictureCaption));
    cmdCopy->setText(PickByLanguage(texts::CopyCaption));
    cmdPrint->setText(PickByLanguage(printCaption));
    cmdExit->setText(PickByLanguage(texts::ExitCaption));
    if (cmdRestart)
        cmdRestart->setText(PickByLanguage(texts::NewSearchCaption));
    headerLine->setFont(CustomFontOf(1, 12));
    // In Hebrew display the window and its buttons follow the interface language, while the grid
    // and header line are always right to left.
    if (s.HebrewDisplay) {
        const bool rtl = s.HebrewInterface;
        platform::setRightToLeft(this, rtl);
        for (QPushButton* b : {cmdDisplay, cmdPicture, cmdPrint, cmdExit, cmdRestart}) {
            if (b)
                platform::setRightToLeft(b, rtl);
        }
        platform::setRightToLeft(titleLabel, rtl);
        platform::setRightToLeft(grid, true);
        platform::setRightToLeft(headerLine, true);
    } else {
        // Visual mode: everything left to right, stored Hebrew drawn in its stored order.
        for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(grid),
                           static_cast<QWidget*>(headerLine), static_cast<QWidget*>(titleLabel)})
            platform::setRightToLeft(w, false);
        grid->setVisualOrder(true);
    }
    // Access keys are stripped and captions fitted only after every caption above is set, which is
    // why the window's own captions must come first.
    StripAccessKeys(this);
    for (QPushButton* b : findChildren<QPushButton*>())
        platform::fitCaption(b);
}

void ResultWindow::load()
{
    AppState& s = appState();
    // Counted before filling so that placement sees this window; done decrements only for a loaded
    // window.
    ++s.OpenResultWindows;
    BindDataControl(*dataSource, s.MainDatabasePath);
    fillGrid();
    // When fillGrid sets LoadAborted, texts, placement and key filters are all skipped.
    if (s.LoadAborted)
        return;
    setTexts();
    // Reset so that the opener sees Nothing unless a command in this window sets another result.
    s.WindowResult = WindowResult::Nothing;
    PlaceResultWindow(*this);
    // The first picture update waits for the first activation.
    FirstActivationPending = true;
    // The window sees key presses before its controls.
    installEventFilter(this);
    // Only the widgets that exist at this point get the filter.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

void ResultWindow::done(int result)
{
    // Matches the increment in load, for windows that got as far as loading.
    if (isLoaded())
        --appState().OpenResultWindows;
    platform::WindowBase::done(result);
}

void ResultWindow::exitWindow()
{
    unload();
}

void ResultWindow::activate()
{
    appState().CurrentPointCode = pointCode();
    focusOnActivation();
    if (FirstActivationPending) {
        UpdateRowPicture();
        FirstActivationPending = false;
    }
}

void ResultWindow::focusOnActivation()
{
    grid->setFocus();
    // The key goes through the modal runner's key queue after the grid has the focus.
    platform::modalRunner().keys().send(QStringLiteral("{RIGHT}"));
}

void ResultWindow::copy()
{
    CopyGridToClipboard(*grid);
}

void ResultWindow::newSearch()
{
    // For example, with three result windows open this sends {ESC 3}, one Escape for each.
    platform::modalRunner().keys().send(
        QStringLiteral("{ESC %1}").arg(appState().OpenResultWindows));
}

bool ResultWindow::singleRowSelected()
{
    // Equal current and selection rows mean exactly one row is selected.
    if (grid->row() == grid->rowSel())
        return true;
    ShowExclamation(ErrorTitle(), PickByLanguage(texts::SingleRowOnly));
    return false;
}

void ResultWindow::disablePicture()
{
    cmdPicture->setEnabled(false);
    pictureField.clear();
    imgPicture->clear();
}

QVariant ResultWindow::currentPictureField() const
{
    return pictureField;
}

void ResultWindow::UpdateRowPicture()
{
    // A selection over several rows leaves the thumbnail and the stored key as they are.
    if (grid->row() != grid->rowSel())
        return;
    const int row = grid->row();
    // Row 0 is the heading row, so it gives key 0, as does any row whose column 0 does not start
    // with a whole number; a cell starting 1234 gives key 1234.
    const int32_t key = row > 0 ? LeadingNumber(grid->textMatrix(row, 0)) : 0;
    // The key is stored before any lookup, so the window keeps it even when no picture follows.
    storeRowKey(key, row);
    if (key == 0) {
        disablePicture();
        return;
    }
    const std::shared_ptr<db::Recordset> table = pictureTable();
    bool found = false;
    try {
        if (table) {
            // A database error during the seek counts as no match.
            table->seek(QStringLiteral("="), key);
            found = !table->noMatch();
        }
    } catch (const db::DbError&) {
        found = false;
    }
    // A listed record missing from the text database has no picture to show.
    if (!found) {
        disablePicture();
        return;
    }
    // table is non-null here because found is only set true inside the null check.
    showRecordPicture(*table, pictureEntity());
}

bool ResultWindow::showRecordPicture(const db::Recordset& record, const QString& entity)
{
    QVariant picture;
    try {
        // A read error is treated like a missing picture.
        picture = record.value(QStringLiteral("Picture"));
    } catch (const db::DbError&) {
        picture.clear();
    }
    if (!picture.isValid() || picture.isNull()) {
        disablePicture();
        return false;
    }
    // Kept so that subclasses can read it through currentPictureField.
    pictureField = picture;
    // The button is enabled only when the system includes texts; the thumbnail is loaded either
    // way.
    cmdPicture->setEnabled(appState().TextsIncluded);
    LoadPictureField(RecordsetField(record, QStringLiteral("Picture")), imgPicture->buffer(),
                     entity);
    // The thumbnail holds its page in memory; the file is not needed any more.
    const QString temp = appState().TempPictureFile;
    if (!temp.isEmpty())
        QFile::remove(temp);
    return true;
}

void ResultWindow::resizeEvent(QResizeEvent* event)
{
    platform::WindowBase::resizeEvent(event);
    // The header panel is aligned to the top: it follows the window's width.
    pnlHeader->resize(width(), pnlHeader->height());
}

bool ResultWindow::eventFilter(QObject* watched, QEvent* event)
{
    // F1 is checked for every filtered widget and stops there when ShowHelpOnF1 handles it;
    // everything else goes to the base filter.
    if (event->type() == QEvent::KeyPress && ShowHelpOnF1(*static_cast<QKeyEvent*>(event)))
        return true;
    return platform::WindowBase::eventFilter(watched, event);
}

} // namespace tavlino
