/*
 * Exercises frmPicture, the viewer for a Picture value: a mark byte, R for a reversed book and L
 * otherwise, followed by a TIFF file whose pages are the pictures. One page opens the single view.
 * Several pages open a gallery of up to six tiles a page, paged from the book's side, where a
 * click selects a tile and a double-click opens it in the single view. The PictureViewer fixture
 * builds each window through open, which sets the Picture fields and shows the window unless
 * loading aborted; fake system services count beeps and scripted dialogs record messages. Further
 * tests cover zoom limits, rotation, compressions, damaged files, the temporary TIFF file and
 * printing.
 */
#include "core/app_state.h"
#include "core/window_utilities.h"
#include "media/frm_picture.h"
#include "platform/imagebuffer/image_buffer_control.h"
#include "support/fake_system_services.h"
#include "support/fresh_program.h"
#include "support/scripted_dialogs.h"
#include "support/tiff_fixtures.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>

#include <gtest/gtest.h>
#include <stdexcept>
#include <tiffio.h>

namespace tavlino {
namespace {

using platform::ImageBufferControl;
using test::makeTestTiff;
using test::TestCompression;
using test::TestPage;

std::vector<TestPage> pages(int count)
{
    // Builds count identical 40 by 30 pages.
    return std::vector<TestPage>(size_t(count), TestPage {40, 30});
}

// Black block over the top-left quarter: the page is read right side up, not inverted.
bool showsTestPattern(const QImage& image)
{
    // Samples one pixel inside the top-left block and one near the bottom-right corner, each one
    // pixel in from the edge. Dark (gray below 64) followed by light (above 192) means the page is
    // upright and not negated.
    return !image.isNull() && qGray(image.pixel(1, 1)) < 64
        && qGray(image.pixel(image.width() - 2, image.height() - 2)) > 192;
}

class PictureViewer : public ::testing::Test
{
protected:
    void SetUp() override { appState().BeepingMessages = true; }

    // Loads and shows the viewer on a Picture value of file with the mark for reversed.
    frmPicture& open(const QByteArray& file, bool reversed = false)
    {
        window = std::make_unique<frmPicture>();
        // The Picture value is one mark byte followed by the file bytes.
        window->PicField = QByteArray(reversed ? "R" : "L") + file;
        window->PicEntity = QStringLiteral("Concept");
        window->PicEntityType = QStringLiteral("M");
        window->PicDesc = QStringLiteral("Kiddush on wine");
        // The window is shown only when loading did not abort; otherwise it stays unloaded and the
        // tests check isLoaded. processEvents lets pending show, layout and paint events run
        // before anything is checked.
        if (!LoadWindowUnlessAborted(*window)) {
            window->show();
            QApplication::processEvents();
        }
        return *window;
    }

    void resizeWindow(const QSize& size)
    {
        // The resize event is sent by hand, carrying the old size, so the window's resize handling
        // runs at once instead of on a later pass of the event loop.
        QResizeEvent event(size, window->size());
        window->resize(size);
        QApplication::sendEvent(window.get(), &event);
    }

    QList<int> tileImages() const
    {
        // Lists the image number of each tile visible within the window, in tile order, skipping
        // hidden tiles: a gallery of 5 pictures yields 5 numbers.
        QList<int> shown;
        for (const ImageBufferControl* tile : window->pbfPic)
            if (tile->isVisibleTo(window.get()))
                shown << tile->buffer().imageNumber();
        return shown;
    }

    QString sizeLabel() const { return window->lblSize->text(); }

    test::FreshProgram program;
    test::FakeSystemServices system;
    test::ScriptedDialogs dialogs;
    std::unique_ptr<frmPicture> window;
};

TEST_F(PictureViewer, OnePictureOpensTheSingleViewWithoutNavigation)
{
    frmPicture& w = open(makeTestTiff(pages(1)));
    EXPECT_FALSE(w.GalleryMode);
    EXPECT_TRUE(w.pbfPicture->isVisible());
    for (QPushButton* b : {w.cmdFirst, w.cmdLast, w.cmdNext, w.cmdPrev, w.cmdGallery})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_FALSE(w.lblPicIndex->isVisible());
    EXPECT_EQ(w.lblHeader->text(), QStringLiteral("Picture Associated with the Concept"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Associated Pictures"));
    // Fitted: the zoom box and the label say the same scale.
    EXPECT_EQ(sizeLabel(), QStringLiteral("Size = ") + w.cmbZoom->currentText());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(PictureViewer, UpToSixPicturesOpenTheGalleryWithoutPaging)
{
    // 2, 5 and 6 pictures all fit on one gallery page of six tiles, so every paging button stays
    // disabled and the index covers them all.
    for (const int count : {2, 5, 6}) {
        SCOPED_TRACE(count);
        frmPicture& w = open(makeTestTiff(pages(count)));
        EXPECT_TRUE(w.GalleryMode);
        EXPECT_FALSE(w.pbfPicture->isVisible());
        EXPECT_EQ(tileImages().size(), count);
        for (QPushButton* b :
             {w.cmdFirst, w.cmdLast, w.cmdNext, w.cmdPrev, w.cmdZoomIn, w.cmdZoomOut, w.cmdRotate})
            EXPECT_FALSE(b->isEnabled());
        EXPECT_FALSE(w.cmbZoom->isEnabled());
        EXPECT_TRUE(w.cmdSingle->isVisible());
        EXPECT_FALSE(w.cmdGallery->isVisible());
        EXPECT_EQ(w.lblPicIndex->text(), QStringLiteral("Pictures 1-%1 of %1").arg(count));
        w.unload();
    }
}

TEST_F(PictureViewer, TenPicturesPageThroughTheGalleryFromTheBooksSide)
{
    // With ten pictures, the last gallery page starts at picture 4 so that it is full: the pages
    // are 0-5 and 4-9, not 6-9. A reversed book lays out each row of three tiles from right to
    // left, so the tiles read 2,1,0 then 5,4,3.
    const struct
    {
        bool reversed;
        QList<int> firstPage;
        QList<int> secondPage;
    } cases[] = {
        {false, {0, 1, 2, 3, 4, 5}, {4, 5, 6, 7, 8, 9}},
        {true, {2, 1, 0, 5, 4, 3}, {6, 5, 4, 9, 8, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reversed);
        frmPicture& w = open(makeTestTiff(pages(10)), c.reversed);
        EXPECT_EQ(tileImages(), c.firstPage);
        // Forward is the button right of centre in a left-to-right book, left in the other.
        QPushButton* forward = c.reversed ? w.cmdNext : w.cmdPrev;
        QPushButton* back = c.reversed ? w.cmdPrev : w.cmdNext;
        EXPECT_TRUE(forward->isEnabled());
        forward->click();
        EXPECT_EQ(w.FirstPicture, 4);
        EXPECT_EQ(tileImages(), c.secondPage);
        EXPECT_EQ(w.lblPicIndex->text(), QStringLiteral("Pictures 5-10 of 10"));
        forward->click();
        EXPECT_EQ(w.FirstPicture, 4);
        // Forward on the last page stays at 4, and back returns to picture 0. The end button is
        // mirrored like forward: First in a left-to-right book and Last in a reversed one both
        // jump to the last page at 4.
        back->click();
        EXPECT_EQ(tileImages(), c.firstPage);
        (c.reversed ? w.cmdLast : w.cmdFirst)->click();
        EXPECT_EQ(w.FirstPicture, 4);
        w.unload();
    }
}

TEST_F(PictureViewer, TilesAreSelectedByAClickAndOpenedByADoubleClick)
{
    frmPicture& w = open(makeTestTiff(pages(5)), true);
    // A click negates the tile to mark it as selected. SelectedTile holds the tile's position,
    // which in this reversed book differs from the picture number.
    Q_EMIT w.pbfPic[1]->clicked();
    EXPECT_EQ(w.SelectedTile, 1);
    EXPECT_TRUE(w.pbfPic[1]->buffer().isNegated());
    EXPECT_EQ(w.lblPicIndex->text(), QStringLiteral("Picture 2 of 5"));
    // Selecting another tile clears the mark on the previous one.
    Q_EMIT w.pbfPic[3]->clicked();
    EXPECT_FALSE(w.pbfPic[1]->buffer().isNegated());
    EXPECT_TRUE(w.pbfPic[3]->buffer().isNegated());
    // Tile 3 sits under the middle one and shows picture 5 in a right-to-left book.
    EXPECT_EQ(w.lblPicIndex->text(), QStringLiteral("Picture 5 of 5"));

    // A double-click opens that tile's picture, number 4, in the single view without the
    // selection's negation.
    Q_EMIT w.pbfPic[3]->doubleClicked();
    EXPECT_FALSE(w.GalleryMode);
    EXPECT_EQ(w.pbfPicture->buffer().imageNumber(), 4);
    EXPECT_FALSE(w.pbfPicture->buffer().isNegated());
    EXPECT_EQ(w.lblPicIndex->text(), QStringLiteral("Picture 5 of 5"));

    // Escape is Global View; Single Picture without a selection opens the page's first picture,
    // which a right-to-left book has at the right.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape returns from the single view to the gallery, keeps the window open and drops the
    // selection.
    QApplication::sendEvent(&w, &escape);
    ASSERT_TRUE(w.GalleryMode);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.pbfPic[3]->buffer().isNegated());
    w.cmdSingle->click();
    EXPECT_EQ(w.pbfPicture->buffer().imageNumber(), 0);
    // This book is reversed, so cmdNext moves forward to picture 1 and cmdFirst returns to 0. A
    // left-to-right book goes forward with cmdPrev, as the compression test does.
    w.cmdNext->click();
    EXPECT_EQ(w.pbfPicture->buffer().imageNumber(), 1);
    w.cmdFirst->click();
    EXPECT_EQ(w.pbfPicture->buffer().imageNumber(), 0);
}

TEST_F(PictureViewer, ZoomStepsToItsLimitsAndTheBoxRefusesOtherValues)
{
    frmPicture& w = open(makeTestTiff({{400, 300}}));
    // Sets the box's text and applies it directly, the same path as confirming edited text.
    w.cmbZoom->setEditText(QStringLiteral("100%"));
    w.ApplyZoomText();
    EXPECT_EQ(sizeLabel(), QStringLiteral("Size = 100%"));
    QStringList shown;
    // Each zoom-in doubles the scale from 100% up to the 1600% limit; the fifth click stays at
    // 1600% and beeps once.
    for (int i = 0; i < 5; ++i) {
        w.cmdZoomIn->click();
        shown << sizeLabel();
    }
    EXPECT_EQ(shown,
              (QStringList {QStringLiteral("Size = 200%"), QStringLiteral("Size = 400%"),
                            QStringLiteral("Size = 800%"), QStringLiteral("Size = 1600%"),
                            QStringLiteral("Size = 1600%")}));
    EXPECT_EQ(system.beeps, 1);
    // At 1600% the 400-pixel-wide picture overflows the view, so there is room to scroll.
    EXPECT_TRUE(w.pbfPicture->horizontalScrollBar()->maximum() > 0);
    EXPECT_EQ(w.cmbZoom->currentText(), QStringLiteral("1600%"));

    // The box accepts 7% to 1600% inclusive, and takes a bare number as a percentage. Anything
    // outside that range is refused with a message and leaves the scale as it was.
    const struct
    {
        const char* text;
        const char* label; // nullptr: refused
    } boxCases[] = {{"5%", nullptr},
                    {"2000%", nullptr},
                    {"7%", "Size = 7%"},
                    {"1600%", "Size = 1600%"},
                    {"150", "Size = 150%"}};
    for (const auto& c : boxCases) {
        SCOPED_TRACE(c.text);
        dialogs.messages.clear();
        const QString before = sizeLabel();
        w.cmbZoom->setEditText(QString::fromUtf8(c.text));
        w.ApplyZoomText();
        if (c.label) {
            EXPECT_TRUE(dialogs.messages.empty());
            EXPECT_EQ(sizeLabel(), QString::fromUtf8(c.label));
        } else {
            EXPECT_EQ(dialogs.messageTexts(),
                      std::vector {QStringLiteral("Values should be between 7% and 1600%")});
            EXPECT_EQ(sizeLabel(), before);
        }
    }

    // Choosing an item of the list applies it at once; a resize fits the picture again.
    w.cmbZoom->setCurrentIndex(w.cmbZoom->findText(QStringLiteral("25%")));
    // activated is emitted by hand because setCurrentIndex alone does not send it.
    Q_EMIT w.cmbZoom->activated(w.cmbZoom->currentIndex());
    EXPECT_EQ(sizeLabel(), QStringLiteral("Size = 25%"));
    // Shrinking the window by 40 pixels each way refits the picture, so the 25% chosen from the
    // list no longer holds and the scroll bars are gone.
    resizeWindow(w.size() - QSize(40, 40));
    EXPECT_NE(sizeLabel(), QStringLiteral("Size = 25%"));
    EXPECT_EQ(w.pbfPicture->scrollBars(), ImageBufferControl::NoScrollBars);
}

TEST_F(PictureViewer, EnterInTheZoomBoxAppliesItAndPressesNoButton)
{
    frmPicture& w = open(makeTestTiff({{400, 300}}));
    w.activateWindow();
    w.cmbZoom->setFocus();
    // The whole text is selected so that the typed keys replace it rather than add to it.
    w.cmbZoom->lineEdit()->selectAll();
    for (const QChar c : QStringLiteral("75%")) {
        // Each key carries only its text, as typing does, which should mark the zoom text as
        // changed.
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w.cmbZoom->lineEdit(), &key);
    }
    EXPECT_TRUE(w.ZoomTextChanged);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Return goes to the line edit. It must apply 75% and press no button: the window stays loaded
    // and nothing beeps.
    QApplication::sendEvent(w.cmbZoom->lineEdit(), &enter);
    EXPECT_EQ(sizeLabel(), QStringLiteral("Size = 75%"));
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(system.beeps, 0);
}

TEST_F(PictureViewer, RotationTurnsThePictureAndFitsItAgain)
{
    // A 400 by 100 page fits wider than it is tall.
    frmPicture& w = open(makeTestTiff({{400, 100}}));
    const QSize before = w.pbfPicture->size();
    ASSERT_GT(before.width(), before.height());
    // Zooming in first makes the refit visible: rotation swaps width and height and removes the
    // scroll bars of the zoomed view.
    w.cmdZoomIn->click();
    w.cmdRotate->click();
    EXPECT_EQ(w.pbfPicture->buffer().imageWidth(), 100);
    EXPECT_EQ(w.pbfPicture->buffer().imageHeight(), 400);
    EXPECT_LT(w.pbfPicture->width(), w.pbfPicture->height());
    EXPECT_EQ(w.pbfPicture->scrollBars(), ImageBufferControl::NoScrollBars);
    // The picture fits the area below the header.
    EXPECT_LE(w.pbfPicture->geometry().bottom(), w.height());
}

TEST_F(PictureViewer, ShowsEveryKindOfPageOfAMultiPageFile)
{
    // One page per compression, five in all, so the single gallery page shows every one of them.
    const TestCompression kinds[] = {TestCompression::G3, TestCompression::G4, TestCompression::Lzw,
                                     TestCompression::Jpeg, TestCompression::None};
    std::vector<TestPage> file;
    for (const TestCompression kind : kinds)
        file.push_back({64, 48, kind});
    frmPicture& w = open(makeTestTiff(file));
    for (const ImageBufferControl* tile : w.pbfPic) {
        if (tile->isVisibleTo(&w)) {
            EXPECT_TRUE(tile->message().isEmpty());
            EXPECT_TRUE(showsTestPattern(tile->buffer().image())) << tile->buffer().imageNumber();
        }
    }
    // In the single view of a left-to-right book, cmdPrev is the forward button, so the loop steps
    // through pages 0 to 4.
    w.cmdSingle->click();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(w.pbfPicture->buffer().imageNumber(), i);
        const QImage shown = w.pbfPicture->viewport()->grab().toImage();
        // Only the page's own rectangle is tested, because the viewport also shows the margin
        // around a fitted page.
        const QRect page(w.pbfPicture->pageOrigin(), w.pbfPicture->shownSize());
        // Fitted to the whole twip, the page may be a few pixels wider than its control.
        EXPECT_TRUE(showsTestPattern(shown.copy(page.intersected(shown.rect()))));
        w.cmdPrev->click();
    }
}

TEST_F(PictureViewer, DamagedFilesAreToldAndTheOtherPagesStayUsable)
{
    const QByteArray good = makeTestTiff(pages(3));
    // A strip offset 1000 bytes past the end of the file points at data that is not there.
    const uint32_t outside = uint32_t(good.size()) + 1000;
    // Failures of the file as a whole keep the window closed behind a message box. A bad later
    // page, or a 60000 by 60000 one that is refused as too large, only marks its own tile. A bad
    // first-page strip offset both shows the box and marks tile 0.
    const struct
    {
        const char* name;
        QByteArray file;
        // Empty: the window does not open and the message box says why.
        const char* boxMessage;
        int damagedPage;
        const char* pageMessage;
    } cases[] = {
        {"not a picture", QByteArrayLiteral("GIF89a and more"),
         "The picture is damaged and cannot be shown.", -1, nullptr},
        {"truncated in its first page", good.left(test::stripPlace(good, 0).offset + 10),
         "The picture is damaged and cannot be shown.", -1, nullptr},
        {"empty", QByteArray(), "The picture is damaged and cannot be shown.", -1, nullptr},
        {"wrong strip offset", test::withTagValue(good, 1, TIFFTAG_STRIPOFFSETS, outside), nullptr,
         1, "Picture 2 of 3 is damaged and cannot be shown."},
        {"bad compression tag", test::withTagValue(good, 2, TIFFTAG_COMPRESSION, 12345), nullptr, 2,
         "Picture 3 of 3 is damaged and cannot be shown."},
        {"huge page",
         test::withTagValue(test::withTagValue(good, 1, TIFFTAG_IMAGEWIDTH, 60000), 1,
                            TIFFTAG_IMAGELENGTH, 60000),
         nullptr, 1, "Picture 2 of 3 is too large to be shown."},
        {"first page broken", test::withTagValue(good, 0, TIFFTAG_STRIPOFFSETS, outside),
         "Picture 1 of 3 is damaged and cannot be shown.", 0,
         "Picture 1 of 3 is damaged and cannot be shown."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.messages.clear();
        frmPicture& w = open(c.file);
        if (c.boxMessage)
            EXPECT_EQ(dialogs.messageTexts(), std::vector {QString::fromUtf8(c.boxMessage)});
        else
            EXPECT_TRUE(dialogs.messages.empty());
        // Cases with damagedPage -1 never open, so no tile checks follow.
        if (c.damagedPage < 0) {
            EXPECT_FALSE(w.isLoaded());
            continue;
        }
        ASSERT_TRUE(w.isLoaded());
        ASSERT_TRUE(w.GalleryMode);
        for (int i = 0; i < 3; ++i) {
            const ImageBufferControl* tile = w.pbfPic[i];
            // In this left-to-right gallery, tiles 0 to 2 show pictures 0 to 2, so the damaged
            // tile is found by its image number.
            const bool damaged = tile->buffer().imageNumber() == c.damagedPage;
            EXPECT_EQ(tile->buffer().isEmpty(), damaged);
            EXPECT_EQ(tile->message(), damaged ? QString::fromUtf8(c.pageMessage) : QString());
        }
        // The single view shows the message in place of the page and still pages on.
        Q_EMIT w.pbfPic[c.damagedPage]->doubleClicked();
        EXPECT_EQ(w.pbfPicture->message(), QString::fromUtf8(c.pageMessage));
        // Zoom and rotate on a damaged page must not break the view. Stepping away (cmdPrev is
        // forward from page 0, cmdNext goes back from pages 1 and 2) then shows a readable page
        // with no message.
        w.cmdZoomIn->click();
        w.cmdRotate->click();
        (c.damagedPage == 0 ? w.cmdPrev : w.cmdNext)->click();
        EXPECT_FALSE(w.pbfPicture->buffer().isEmpty());
        EXPECT_TRUE(w.pbfPicture->message().isEmpty());
        w.unload();
    }
}

TEST_F(PictureViewer, CloseDeletesTheTemporaryFile)
{
    frmPicture& w = open(makeTestTiff(pages(2)));
    // The viewer records its temporary picture file in TempPictureFile; Exit must remove that
    // file.
    const QString temp = appState().TempPictureFile;
    ASSERT_TRUE(QFile::exists(temp));
    w.cmdExit->click();
    EXPECT_FALSE(w.isLoaded());
    EXPECT_FALSE(QFile::exists(temp));
}

TEST_F(PictureViewer, NoFreeTemporaryNameIsToldAndNothingOpens)
{
    // Takes TEMP1.TIF through TEMP100.TIF in the program folder, leaving the viewer no free name
    // for its temporary file.
    for (int n = 1; n <= 100; ++n) {
        QFile file(program.filePath(QStringLiteral("TEMP%1.TIF").arg(n)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // With the Hebrew interface the message is in Hebrew; only its start is checked.
    appState().HebrewInterface = true;
    ShowPictureViewer(nullptr, QByteArray("L") + makeTestTiff(pages(1)), QStringLiteral("מושג"),
                      QStringLiteral("M"), QStringLiteral("קידוש"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(QStringLiteral("לא ניתן להציג את התמונות")));
    // The files that were there are not the viewer's to delete.
    EXPECT_TRUE(QFile::exists(program.filePath(QStringLiteral("TEMP1.TIF"))));
    // The failure is reported by message, and LoadAborted stays false.
    EXPECT_EQ(appState().LoadAborted, false);
}

TEST_F(PictureViewer, PrintsTheSelectedPictureWithoutItsSelection)
{
    frmPicture& w = open(makeTestTiff(pages(3)));
    // With no tile selected, Print only explains what to do.
    w.cmdPrint->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Print Picture"));
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("Please select a picture first by clicking it with the mouse"));

    QStringList printed;
    // Printer is replaced to record the call. The caption is the picture description, and the
    // buffer must be the plain picture 2 even though its tile on screen is negated.
    w.Printer = [&](const QString& caption, const platform::ImageBuffer& buffer) {
        printed << caption
                + QStringLiteral(" %1 %2")
                      .arg(buffer.imageNumber())
                      .arg(buffer.isNegated() ? QStringLiteral("inverted")
                                              : QStringLiteral("plain"));
    };
    Q_EMIT w.pbfPic[2]->clicked();
    w.cmdPrint->click();
    EXPECT_EQ(printed, QStringList {QStringLiteral("Kiddush on wine 2 plain")});
    EXPECT_TRUE(w.pbfPic[2]->buffer().isNegated());

    dialogs.messages.clear();
    // A Printer that throws is reported as Printer Error, and the tile stays selected.
    w.Printer = [](const QString&, const platform::ImageBuffer&) {
        throw std::runtime_error("no printer");
    };
    w.cmdPrint->click();
    EXPECT_EQ(dialogs.messageTexts(), std::vector {QStringLiteral("Printer Error")});
    EXPECT_TRUE(w.pbfPic[2]->buffer().isNegated());
}

} // namespace
} // namespace tavlino
