/*
 * A picture viewer with a single view and a gallery of tiles, sharing one header of buttons. load
 * gives the picture field to LoadPictureField, which fills the main control's buffer and can fail
 * for want of a temporary file. Every page shown afterwards, in the single view or on a tile, is
 * loaded through showPage by file name and page number. In the single view FitAndPlace works out
 * the scale, the scroll bars and the placement from area(). In the gallery, consecutive pages from
 * FirstPicture fill the tiles in TileSlots order, and the selected tile is marked by negating its
 * buffer. The first resize after loading picks the mode, and done deletes the temporary file.
 */
#include "media/frm_picture.h"

#include "core/app_state.h"
#include "core/fonts.h"
#include "core/messages.h"
#include "core/picture_field.h"
#include "core/program_dir.h"
#include "core/texts.h"
#include "core/window_utilities.h"
#include "media/media_texts.h"
#include "media/viewer_icons.h"
#include "platform/display/twips.h"
#include "platform/display/visual_widgets.h"
#include "platform/imagebuffer/image_buffer_control.h"
#include "platform/windows/modal_runner.h"

#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <exception>

namespace tavlino {

namespace {

// The designed height of the header panel; area() measures the panel's actual height.
constexpr int HeaderHeight = 1335;

// The preset zoom values, largest first; the box also takes typed values, which ZoomBoxPercent
// parses.
const QStringList ZoomItems {
    QStringLiteral("1000%"), QStringLiteral("400%"), QStringLiteral("200%"),
    QStringLiteral("150%"),  QStringLiteral("100%"), QStringLiteral("75%"),
    QStringLiteral("50%"),   QStringLiteral("25%"),  QStringLiteral("10%")};

QPushButton* pictureButton(QWidget* parent, ViewerIcon icon)
{
    auto* button = new QPushButton(parent);
    button->setIcon(viewerIcon(icon));
    button->setIconSize(QSize(22, 22));
    // With TabFocus, clicking a header button leaves the focus where it was, so the zoom box's
    // focus-out filter does not fire from a click.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

double twipsPerPixelX()
{
    // At 96 dpi, and with a twip being 1/1440 inch, this gives 15 twips per pixel.
    return platform::TwipsPerInch / platform::logicalDpiX();
}

double twipsPerPixelY()
{
    return platform::TwipsPerInch / platform::logicalDpiY();
}

} // namespace

frmPicture::frmPicture(QWidget* opener)
    : platform::WindowBase(opener)
    , pnlHeader(new QFrame(this))
    , cmdZoomIn(pictureButton(pnlHeader, ViewerIcon::ZoomIn))
    , cmdZoomOut(pictureButton(pnlHeader, ViewerIcon::ZoomOut))
    , lblZoom(new QLabel(pnlHeader))
    , cmbZoom(new QComboBox(pnlHeader))
    , cmdSingle(pictureButton(pnlHeader, ViewerIcon::Single))
    , cmdGallery(pictureButton(pnlHeader, ViewerIcon::Gallery))
    , cmdLast(pictureButton(pnlHeader, ViewerIcon::LeftEnd))
    , cmdNext(pictureButton(pnlHeader, ViewerIcon::Left))
    , cmdPrev(pictureButton(pnlHeader, ViewerIcon::Right))
    , cmdFirst(pictureButton(pnlHeader, ViewerIcon::RightEnd))
    , cmdExit(pictureButton(pnlHeader, ViewerIcon::Close))
    , cmdRotate(pictureButton(pnlHeader, ViewerIcon::Rotate))
    , cmdPrint(pictureButton(pnlHeader, ViewerIcon::Print))
    , lblPicIndex(new QLabel(pnlHeader))
    , lblHeader(new QLabel(pnlHeader))
    , lblSize(new QLabel(pnlHeader))
    , lblDesc(new QLabel(pnlHeader))
    , pbfPicture(new platform::ImageBufferControl(this))
{
    // The tiles fit their page into their own size and stay hidden until ShowGallery places them.
    for (auto& tile : pbfPic) {
        tile = new platform::ImageBufferControl(this);
        tile->setFitsPage(true);
        tile->hide();
    }
    layoutHeader();
    // Enter belongs to the zoom box: no button of the header is pressed by it.
    for (QPushButton* b : pnlHeader->findChildren<QPushButton*>())
        b->setAutoDefault(false);
    // NoInsert keeps typed values out of the preset list.
    cmbZoom->setEditable(true);
    cmbZoom->setInsertPolicy(QComboBox::NoInsert);
    // Both the combo box and its line edit are watched, because either can lose the focus.
    cmbZoom->installEventFilter(this);
    cmbZoom->lineEdit()->installEventFilter(this);
    // The sizable border with all three buttons; the window opens maximised.
    setFrame(platform::WindowFrame::sizable(true, true));
    setWindowState(Qt::WindowMaximized);

    connect(cmdZoomIn, &QPushButton::clicked, this, &frmPicture::zoomIn);
    connect(cmdZoomOut, &QPushButton::clicked, this, &frmPicture::zoomOut);
    connect(cmdGallery, &QPushButton::clicked, this, &frmPicture::ShowGallery);
    connect(cmdSingle, &QPushButton::clicked, this, &frmPicture::ShowSingle);
    connect(cmdFirst, &QPushButton::clicked, this, [this] { navigate(PictureButton::First); });
    connect(cmdLast, &QPushButton::clicked, this, [this] { navigate(PictureButton::Last); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { navigate(PictureButton::Next); });
    connect(cmdPrev, &QPushButton::clicked, this, [this] { navigate(PictureButton::Prev); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { unload(); });
    connect(cmdRotate, &QPushButton::clicked, this, &frmPicture::rotate);
    connect(cmdPrint, &QPushButton::clicked, this, &frmPicture::printPicture);
    // textEdited comes only from typing, not from setEditText, so the flag marks the user's own
    // edits.
    connect(cmbZoom->lineEdit(), &QLineEdit::textEdited, this, [this] { ZoomTextChanged = true; });
    // Choosing a preset applies it at once.
    connect(cmbZoom, &QComboBox::activated, this, [this] { ApplyZoomText(); });
    // Return applies the text only when it was edited, so pressing Return on the shown value does
    // not refit.
    connect(cmbZoom->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        if (ZoomTextChanged)
            ApplyZoomText();
    });
    // The tile index is captured by value, so each tile reports its own number.
    for (int i = 0; i < int(pbfPic.size()); ++i) {
        connect(pbfPic[i], &platform::ImageBufferControl::clicked, this,
                [this, i] { tileClicked(i); });
        connect(pbfPic[i], &platform::ImageBufferControl::doubleClicked, this,
                [this, i] { tileDoubleClicked(i); });
    }
}

frmPicture::~frmPicture() = default;

void frmPicture::layoutHeader()
{
    using platform::setGeometryTwips;
    setGeometryTwips(pnlHeader, 0, 0, 8835, HeaderHeight);
    setGeometryTwips(cmdZoomIn, 120, 120, 495, 495);
    setGeometryTwips(cmdZoomOut, 660, 120, 495, 495);
    setGeometryTwips(lblZoom, 1260, 60, 705, 195);
    cmbZoom->move(platform::twipsToPixelsX(1200), platform::twipsToPixelsY(300));
    // The box keeps its own natural height; only its position and width come from the design.
    cmbZoom->resize(platform::twipsToPixelsX(855), cmbZoom->sizeHint().height());
    setGeometryTwips(cmdSingle, 2100, 120, 495, 495);
    // Single and Gallery share one place; the code keeps only one of them visible at a time.
    setGeometryTwips(cmdGallery, 2100, 120, 495, 495);
    setGeometryTwips(cmdLast, 2760, 120, 495, 495);
    setGeometryTwips(cmdNext, 3240, 120, 495, 495);
    setGeometryTwips(cmdPrev, 3720, 120, 495, 495);
    setGeometryTwips(cmdFirst, 4200, 120, 495, 495);
    setGeometryTwips(cmdExit, 4800, 120, 495, 495);
    setGeometryTwips(cmdRotate, 5400, 120, 495, 495);
    setGeometryTwips(cmdPrint, 6000, 120, 495, 495);
    setGeometryTwips(lblPicIndex, 120, 660, 1500, 195);
    // The picture number and the title both start at the same left edge.
    setGeometryTwips(lblHeader, 120, 660, 8595, 195);
    setGeometryTwips(lblSize, 7000, 660, 1500, 195);
    setGeometryTwips(lblDesc, 120, 900, 8595, 315);
    platform::setDesignAlignment(lblZoom, 2);
    platform::setDesignAlignment(lblHeader, 2);
    platform::setDesignAlignment(lblSize, 1);
    platform::setDesignAlignment(lblPicIndex, 0);
    lblDesc->setAlignment(Qt::AlignCenter | Qt::AlignAbsolute);
    lblDesc->setFrameStyle(QFrame::Box | QFrame::Plain);
    // The picture number is drawn over the centred title's left end.
    lblPicIndex->raise();
}

int frmPicture::imageCount() const
{
    return appState().PictureImageCount;
}

void frmPicture::setNavigationEnabled(bool enabled)
{
    for (QPushButton* b : {cmdLast, cmdNext, cmdPrev, cmdFirst})
        b->setEnabled(enabled);
}

// On either failure LoadAborted is set and the temporary file is not taken over, so done deletes
// nothing.
void frmPicture::load()
{
    AppState& s = appState();
    // The picture's own file: the tiles and the pages are read from it while the window is open.
    const PictureFieldLoad loaded
        = LoadPictureField(BytesField(PicField.toByteArray()), pbfPicture->buffer(), PicEntityType);
    if (loaded.outcome == PictureFieldLoad::NoTemporaryFile) {
        ShowExclamation(ErrorTitle(),
                        PickByLanguage(texts::ViewerNoTemporaryFile).arg(ProgramDirectory()));
    }
    if (loaded.outcome == PictureFieldLoad::NoTemporaryFile
        || loaded.outcome == PictureFieldLoad::Failed) {
        s.LoadAborted = true;
        return;
    }
    // The file is owned only once loading has succeeded.
    ownsTemporaryFile = true;
    setTexts();
    // The presets are added only here, after a successful load.
    cmbZoom->addItems(ZoomItems);
    // The buffer already holds what LoadPictureField put in it: the same file by definition, so
    // page 0 is reloaded only if it is another page, failed, or is empty.
    showPage(*pbfPicture, 0, false);
    FitAndPlace(true);
    // The next resize after loading lays out the chosen mode.
    FirstResize = true;
}

void frmPicture::setTexts()
{
    const AppState& s = appState();
    setWindowTitle(PickByLanguage(texts::ViewerCaption));
    lblZoom->setText(PickByLanguage(texts::ViewerSize));
    lblHeader->setText(PictureHeaderText(imageCount(), PicEntity));
    lblDesc->setFont(CustomFontOf(1, 12));
    platform::setLabelText(lblDesc, PicDesc, !s.HebrewDisplay);
    // A single image disables moving between pages and the gallery, and hides the picture number.
    if (imageCount() == 1) {
        setNavigationEnabled(false);
        cmdGallery->setEnabled(false);
        lblPicIndex->hide();
    } else {
        UpdatePictureIndex();
    }
    // The window opens in the single view, where only Gallery is offered.
    cmdSingle->hide();

    // Without PictureReversed, each arrow's tip names its opposite: cmdLast's left-end arrow is
    // labelled First, cmdNext is labelled Previous, and so on. With it, each tip matches its name.
    const bool reversed = s.PictureReversed;
    const struct
    {
        QPushButton* button;
        TextPair tip;
    } tips[] = {
        {cmdZoomIn, texts::ViewerZoomIn},
        {cmdZoomOut, texts::ViewerZoomOut},
        {cmdSingle, texts::ViewerSingle},
        {cmdGallery, texts::ViewerGallery},
        {cmdLast, reversed ? texts::ViewerLast : texts::ViewerFirst},
        {cmdNext, reversed ? texts::ViewerNext : texts::ViewerPrevious},
        {cmdPrev, reversed ? texts::ViewerPrevious : texts::ViewerNext},
        {cmdFirst, reversed ? texts::ViewerFirst : texts::ViewerLast},
        {cmdExit, texts::ViewerClose},
        {cmdRotate, texts::ViewerRotate},
        {cmdPrint, texts::ViewerPrint},
    };
    for (const auto& t : tips) {
        t.button->setToolTip(PickByLanguage(t.tip));
        t.button->setAccessibleName(PickByLanguage(t.tip));
    }

    // The window is mirrored only when Hebrew is both displayed and used for the interface.
    const bool rtl = s.HebrewDisplay && s.HebrewInterface;
    platform::setRightToLeft(this, rtl);
    for (QPushButton* b : pnlHeader->findChildren<QPushButton*>())
        platform::setRightToLeft(b, rtl);
    for (QLabel* l : {lblHeader, lblDesc, lblPicIndex, lblSize})
        platform::setRightToLeft(l, rtl);
    platform::setRightToLeft(lblZoom, rtl);
    // The zoom box holds a number and a percent sign, so it stays left-to-right.
    platform::setRightToLeft(cmbZoom, false);
    if (s.HebrewDisplay)
        StripAccessKeys(this);
}

PictureArea frmPicture::area() const
{
    // Sizes in twips together with the twip-per-pixel ratios, as the geometry helpers need.
    return {platform::pixelsToTwipsX(width()), platform::pixelsToTwipsY(height()),
            platform::pixelsToTwipsY(pnlHeader->height()), twipsPerPixelX(), twipsPerPixelY()};
}

void frmPicture::showPage(platform::ImageBufferControl& control, int number, bool always)
{
    platform::ImageBuffer& buffer = control.buffer();
    const QString file = pbfPicture->buffer().fileName();
    // The page is left as it is when the same file and page number loaded successfully and are not
    // empty. Passing always=true forces a fresh load, which also undoes any rotation.
    if (!always && buffer.fileName() == file && buffer.imageNumber() == number
        && buffer.lastResult().ok() && !buffer.isEmpty()) {
        // The page is there already: only its selection inversion is given up.
        if (buffer.isNegated())
            buffer.negate();
        return;
    }
    buffer.setFileName(file);
    buffer.setLoadOption(platform::ImageBuffer::LoadPage);
    buffer.setImageNumber(number);
    const platform::ImageLoadResult result = buffer.load();
    // The control shows an error text for a failed load and an empty message after a good one.
    control.setMessage(result.ok() ? QString()
                                   : PictureLoadErrorText(result, number, buffer.imageCount()));
}

void frmPicture::FitAndPlace(bool fitting)
{
    // In the gallery the main control is hidden, and nothing is placed.
    if (pbfPicture->isHidden())
        return;
    const platform::ImageBuffer& buffer = pbfPicture->buffer();
    // fitting=true fits the page to the window; false keeps the scale that zooming has just set
    // and only places the control.
    const PicturePlacement placement
        = FitAndPlaceGeometry(area(), buffer.imageWidth(), buffer.imageHeight(), fitting,
                              {pbfPicture->scaleScreen(), pbfPicture->scaleImage()});
    pbfPicture->setScale(placement.scale.screen, placement.scale.image);
    pbfPicture->setScrollBars(placement.scrollBars ? platform::ImageBufferControl::BothScrollBars
                                                   : platform::ImageBufferControl::NoScrollBars);
    const QRect& c = placement.control;
    platform::setGeometryTwips(pbfPicture, c.left(), c.top(), c.width(), c.height());
    // In reversed order the view is scrolled to the image's right edge. For a control 600 pixels
    // wide with an edge allowance of 20, that edge is shown at x = 575.
    if (appState().PictureReversed && !buffer.isEmpty()) {
        const int displayX = platform::twipsToPixelsX(c.width()) - pbfPicture->edgeAllowance() - 5;
        pbfPicture->showPoint(buffer.imageWidth() - 1, 0, displayX, 0);
    }
    UpdateSizeLabel();
}

void frmPicture::UpdateSizeLabel()
{
    // In the gallery, a view with no tile selected reports tile 0.
    const platform::ImageBufferControl* control
        = GalleryMode ? pbfPic[std::max(0, SelectedTile)] : pbfPicture;
    const int percent = control->zoomPercent();
    lblSize->setText(SizeLabelText(percent));
    lblSize->adjustSize();
    // Right-aligned: the label keeps its right end where the window's width puts it.
    lblSize->move(width() - platform::twipsToPixelsX(150) - lblSize->width(), lblSize->y());
    // The zoom box shows the percent only in the single view; clearing the flag keeps the text
    // just set from counting as an edit.
    if (!GalleryMode) {
        cmbZoom->setEditText(QString::number(percent) + QLatin1Char('%'));
        ZoomTextChanged = false;
    }
}

void frmPicture::UpdatePictureIndex()
{
    // In the gallery with no tile selected, the label shows the range of tiles from FirstPicture
    // instead of one page.
    const bool range = GalleryMode && SelectedTile < 0;
    const platform::ImageBufferControl* control
        = GalleryMode ? pbfPic[std::max(0, SelectedTile)] : pbfPicture;
    lblPicIndex->setText(PictureIndexText(range, FirstPicture, LastTile,
                                          control->buffer().imageNumber(), imageCount()));
    lblPicIndex->adjustSize();
}

void frmPicture::ShowGallery()
{
    const PictureArea a = area();
    const int count = imageCount();
    // Each tile shows page FirstPicture + TileSlots[i]; with FirstPicture 6 and a slot of 2, that
    // is page 8.
    LastTile = LastTileFor(count);
    const int tiles = LastTile + 1;
    const bool reversed = appState().PictureReversed;
    TileSlots = TileSlotsFor(tiles, reversed);
    const QList<QRect> places
        = GalleryTilePlaces(tiles, reversed, a.innerWidth, a.innerHeight, a.headerHeight);
    // Tiles beyond the count needed are hidden. Pages reused through showPage lose their negation,
    // so no tile stays marked once the selection is reset below.
    for (int i = 0; i < int(pbfPic.size()); ++i) {
        if (i >= tiles) {
            pbfPic[i]->hide();
            continue;
        }
        const QRect& p = places[i];
        platform::setGeometryTwips(pbfPic[i], p.left(), p.top(), p.width(), p.height());
        showPage(*pbfPic[i], FirstPicture + TileSlots[i], false);
        pbfPic[i]->show();
    }
    for (QWidget* w : {static_cast<QWidget*>(cmdZoomIn), static_cast<QWidget*>(cmdZoomOut),
                       static_cast<QWidget*>(cmdRotate), static_cast<QWidget*>(cmbZoom)})
        w->setEnabled(false);
    // The box is emptied of its text; its list stays for the single view.
    cmbZoom->setEditText(QString());
    // With six images or fewer, navigation is disabled in the gallery.
    if (count <= 6)
        setNavigationEnabled(false);
    cmdSingle->show();
    cmdGallery->hide();
    pbfPicture->hide();
    SelectedTile = -1;
    // GalleryMode is set before the labels are updated, so they report on the gallery.
    GalleryMode = true;
    UpdatePictureIndex();
    UpdateSizeLabel();
}

void frmPicture::ShowSingle()
{
    // With no tile selected, the page shown comes from the tile in slot 0, or from tile 0 when
    // there is no such slot.
    int tile = SelectedTile;
    if (tile < 0)
        tile = std::max(0, int(TileSlots.indexOf(0)));
    // The reload is forced, so the main control gets a fresh, unrotated page.
    showPage(*pbfPicture, pbfPic[tile]->buffer().imageNumber(), true);
    pbfPicture->show();
    for (auto* t : pbfPic)
        t->hide();
    cmdGallery->show();
    cmdSingle->hide();
    for (QWidget* w : {static_cast<QWidget*>(cmdZoomIn), static_cast<QWidget*>(cmdZoomOut),
                       static_cast<QWidget*>(cmbZoom), static_cast<QWidget*>(cmdRotate)})
        w->setEnabled(true);
    setNavigationEnabled(true);
    // GalleryMode is cleared before FitAndPlace, which does nothing while the main control is
    // hidden.
    GalleryMode = false;
    FitAndPlace(true);
    UpdatePictureIndex();
}

void frmPicture::navigate(PictureButton button)
{
    const int count = imageCount();
    const bool reversed = appState().PictureReversed;
    if (GalleryMode) {
        // In the gallery, navigation moves the first picture by a page of tiles and redraws all
        // the tiles.
        FirstPicture = GalleryPageTarget(button, FirstPicture, LastTile + 1, count, reversed);
        ShowGallery();
        return;
    }
    const int n = pbfPicture->buffer().imageNumber();
    // No target means the page stays; the picture is still refitted and the index updated.
    if (const std::optional<int> target = SingleViewTarget(button, n, count, reversed))
        showPage(*pbfPicture, *target, true);
    FitAndPlace(true);
    UpdatePictureIndex();
}

void frmPicture::zoomIn()
{
    const std::optional<PictureScale> scale
        = ZoomedIn({pbfPicture->scaleScreen(), pbfPicture->scaleImage()});
    // No scale beyond the limit: a beep, and the scale stays as it was.
    if (!scale) {
        BeepIfEnabled();
        return;
    }
    pbfPicture->setScale(scale->screen, scale->image);
    // false keeps the new scale instead of refitting it away.
    FitAndPlace(false);
}

void frmPicture::zoomOut()
{
    const std::optional<PictureScale> scale
        = ZoomedOut({pbfPicture->scaleScreen(), pbfPicture->scaleImage()});
    // The same limit check as zooming in, on the smaller side.
    if (!scale) {
        BeepIfEnabled();
        return;
    }
    pbfPicture->setScale(scale->screen, scale->image);
    FitAndPlace(false);
}

void frmPicture::ApplyZoomText()
{
    const std::optional<int> percent = ZoomBoxPercent(cmbZoom->currentText());
    // An invalid value is reported, and the box is focused with its text selected for retyping.
    if (!percent) {
        ShowExclamation(ErrorTitle(), PickByLanguage(texts::ZoomRangeMessage));
        FocusAndSelect(cmbZoom);
        return;
    }
    // A percent of 150 becomes setScale(150, 100).
    pbfPicture->setScale(*percent, 100);
    FitAndPlace(false);
}

void frmPicture::rotate()
{
    // A quarter turn swaps the width and the height, so the picture is refitted.
    pbfPicture->buffer().rotate(90);
    FitAndPlace(true);
}

void frmPicture::tileClicked(int tile)
{
    // Clicking the tile that is already selected changes nothing; otherwise the old tile is
    // un-negated and the new one negated, so only one tile is ever inverted.
    if (tile != SelectedTile) {
        if (SelectedTile >= 0)
            pbfPic[SelectedTile]->buffer().negate();
        pbfPic[tile]->buffer().negate();
        SelectedTile = tile;
    }
    UpdatePictureIndex();
    UpdateSizeLabel();
}

void frmPicture::tileDoubleClicked(int tile)
{
    // The click before it has selected the tile; a double click that came alone selects it too.
    if (tile != SelectedTile)
        tileClicked(tile);
    ShowSingle();
}

void frmPicture::printPicture()
{
    // In the gallery, printing needs a selected tile.
    if (GalleryMode && SelectedTile < 0) {
        ShowExclamation(PickByLanguage(texts::ViewerPrintTitle),
                        PickByLanguage(texts::ViewerSelectFirst));
        return;
    }
    // Without a printer function, printing is reported as not available.
    if (!Printer) {
        ShowInformation(ProgramTitle(), PickByLanguage(texts::PrintingNotAvailable));
        return;
    }
    platform::ImageBuffer& buffer
        = GalleryMode ? pbfPic[SelectedTile]->buffer() : pbfPicture->buffer();
    // The selection's inversion is not part of the picture.
    if (GalleryMode)
        buffer.negate();
    // The negation is put back whether printing succeeded or threw.
    try {
        Printer(platform::labelText(lblDesc), buffer);
    } catch (const std::exception&) {
        ShowNormal();
        ShowExclamation(ErrorTitle(), PickByLanguage(texts::PrinterError));
    }
    if (GalleryMode)
        buffer.negate();
}

void frmPicture::done(int result)
{
    // The file was the viewer's own; a failure to delete it changes nothing for the user.
    const QString temp = appState().TempPictureFile;
    if (ownsTemporaryFile && !temp.isEmpty())
        QFile::remove(temp);
    // Clearing the flag means a second done deletes nothing.
    ownsTemporaryFile = false;
    platform::WindowBase::done(result);
}

void frmPicture::resizeEvent(QResizeEvent* event)
{
    platform::WindowBase::resizeEvent(event);
    const Qt::WindowStates state = windowState();
    const bool minimized = state & Qt::WindowMinimized;
    const bool normal
        = !(state & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    if (normal) {
        const int w = platform::pixelsToTwipsX(width());
        const int h = platform::pixelsToTwipsY(height());
        // A normal window smaller than 5900x4900 twips is grown: each dimension below its limit
        // goes to 6000 or 5000, and the other is kept, so 5000x6000 becomes 6000x6000. The resize
        // sends a new event that does the layout.
        if (h < 4900 || w < 5900) {
            resize(platform::twipsToPixelsX(w < 5900 ? 6000 : w),
                   platform::twipsToPixelsY(h < 4900 ? 5000 : h));
            return;
        }
    }
    if (minimized)
        return;
    pnlHeader->resize(width(), pnlHeader->height());
    const int inner = platform::pixelsToTwipsX(width());
    // The title and the description run the window's width less 255 twips.
    const int headerWidth = inner - 255;
    lblHeader->resize(platform::twipsToPixelsX(headerWidth), lblHeader->height());
    lblDesc->resize(platform::twipsToPixelsX(headerWidth), lblDesc->height());
    lblSize->move(width() - platform::twipsToPixelsX(150) - lblSize->width(), lblSize->y());
    // Before loading only the header is laid out; the picture is placed once load has run.
    if (!isLoaded())
        return;
    // On the first resize after loading, more than one image opens the gallery and a single image
    // is fitted.
    if (FirstResize) {
        FirstResize = false;
        if (imageCount() > 1)
            ShowGallery();
        else
            FitAndPlace(true);
    } else if (GalleryMode) {
        ShowGallery();
    } else {
        FitAndPlace(true);
    }
}

void frmPicture::keyPressEvent(QKeyEvent* event)
{
    if (ShowHelpOnF1(*event))
        return;
    // Only a plain Escape is handled, and it never reaches the base handler, even when Gallery is
    // not offered.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Global View is the window's cancel button.
        if (cmdGallery->isVisible() && cmdGallery->isEnabled())
            cmdGallery->click();
        return;
    }
    platform::WindowBase::keyPressEvent(event);
}

bool frmPicture::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == cmbZoom || watched == cmbZoom->lineEdit()) && event->type() == QEvent::FocusOut
        && ZoomTextChanged && cmbZoom->isEnabled()) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // A message box or the list popping up takes the focus for a moment: not leaving.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            ApplyZoomText();
    }
    return platform::WindowBase::eventFilter(watched, event);
}

void ShowPictureViewer(QWidget* opener, const QVariant& picField, const QString& picEntity,
                       const QString& picEntityType, const QString& picDesc,
                       const PicturePrinter& printer)
{
    frmPicture viewer(opener);
    frmPicture* window = &viewer;
    window->PicField = picField;
    window->PicEntity = picEntity;
    window->PicEntityType = picEntityType;
    window->PicDesc = picDesc;
    window->Printer = printer;
    // When this returns true, the viewer is not shown.
    if (LoadWindowUnlessAborted(*window))
        return;
    // Maximised also where no window manager maximises it.
    if (const QScreen* screen = window->screen())
        window->setGeometry(screen->availableGeometry());
    platform::modalRunner().runModal(*window);
}

} // namespace tavlino
