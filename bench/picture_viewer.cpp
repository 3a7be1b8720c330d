// The picture viewer on a file of twenty 600 dpi A4 pages in CCITT G4, as scans come:
// - picture_page: from a click on Next in the single view to the next page painted, against
//   Qt's TIFF reader (QImageReader, jumpToImage) decoding the same page, turning it grey and
//   scaling it smoothly into a QLabel of the same size;
// - picture_gallery: a gallery page of six such pictures painted, against the same anchor for
//   six pages into six labels of the tiles' size;
// - picture_memory: the resident memory with the viewer open after paging through every
//   picture in both views, against a budget of 200 MB.
// Which one runs is fixed when the program is built (TAVLINO_PICTURE_BENCH).

#include "bench_util.h"
#include "core/app_state.h"
#include "core/program_dir.h"
#include "media/frm_picture.h"
#include "platform/imagebuffer/image_buffer_control.h"

#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <tiffio.h>
#include <vector>

using namespace tavlino;

namespace {

constexpr int PageWidth = 4960; // A4 at 600 dpi
constexpr int PageHeight = 7016;
constexpr int Pages = 20;

// A page of print: lines of words (black runs) with margins, different on every page.
void writeScan(TIFF* tif, int page)
{
    TIFFSetField(tif, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
    TIFFSetField(tif, TIFFTAG_PAGENUMBER, page, Pages);
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, PageWidth);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, PageHeight);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, PageHeight);
    TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(tif, TIFFTAG_XRESOLUTION, 600.0f);
    TIFFSetField(tif, TIFFTAG_YRESOLUTION, 600.0f);
    QRandomGenerator random(quint32(page + 1));
    std::vector<uint8_t> row(size_t(PageWidth + 7) / 8);
    std::vector<std::pair<int, int>> words;
    for (int y = 0; y < PageHeight; ++y) {
        const int inLine = y % 90;
        if (inLine == 0) {
            words.clear();
            for (int x = 500; x < PageWidth - 500;) {
                const int length = 60 + int(random.bounded(300));
                words.emplace_back(x, std::min(x + length, PageWidth - 500));
                x += length + 40;
            }
        }
        std::fill(row.begin(), row.end(), 0);
        const bool printed = y > 400 && y < PageHeight - 400 && inLine < 55;
        if (printed) {
            for (const auto& [from, to] : words)
                for (int x = from; x < to; ++x)
                    // Letters: vertical strokes with gaps, not solid bars.
                    if ((x + inLine / 7) % 9 < 4)
                        row[size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
        }
        TIFFWriteScanline(tif, row.data(), uint32_t(y), 0);
    }
    TIFFWriteDirectory(tif);
}

QByteArray scanFile(const QString& path)
{
    TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "w");
    for (int page = 0; page < Pages; ++page)
        writeScan(tif, page);
    TIFFClose(tif);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// What a plain Qt program does to show page of path in label: read it, make it grey so it
// scales smoothly, scale it into the label and paint.
void anchorShow(QImageReader& reader, int page, QLabel& label)
{
    reader.jumpToImage(page);
    QImage image = reader.read();
    if (image.isNull()) {
        std::fprintf(stderr, "the anchor cannot read page %d: %s\n", page,
                     qPrintable(reader.errorString()));
        std::exit(1);
    }
    if (image.depth() == 1)
        image = image.convertToFormat(QImage::Format_Grayscale8);
    label.setPixmap(QPixmap::fromImage(
        image.scaled(label.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    label.repaint();
}

} // namespace

int main(int argc, char** argv)
{
    bench::offscreenUnlessAsked();
    QApplication app(argc, argv);
    QTemporaryDir programDir;
    setProgramDirectory(programDir.path());
    const QString anchorPath = programDir.filePath(QStringLiteral("scans.tif"));
    const QByteArray scans = scanFile(anchorPath);
    std::printf("picture viewer: %d pages of %d x %d in G4, %.1f MB\n", Pages, PageWidth,
                PageHeight, scans.size() / 1048576.0);

    frmPicture viewer;
    viewer.PicField = QByteArray("L") + scans;
    viewer.PicEntity = QStringLiteral("Concept");
    viewer.PicEntityType = QStringLiteral("M");
    viewer.PicDesc = QStringLiteral("Scans");
    viewer.ensureLoaded();
    viewer.show();
    QApplication::processEvents();
    const QString mode = QStringLiteral(TAVLINO_PICTURE_BENCH);

    if (mode == QStringLiteral("page")) {
        viewer.ShowSingle();
        QApplication::processEvents();
        QLabel label;
        label.resize(viewer.pbfPicture->viewport()->size());
        label.show();
        QImageReader reader(anchorPath);
        // Qt refuses a page of more than 128 MB as it would decode it; these are less as 1-bit.
        reader.setAllocationLimit(0);
        int ourPage = 0;
        int anchorPage = 0;
        const int steps = 5;
        const auto ours = [&] {
            for (int i = 0; i < steps; ++i) {
                // Left to right: Next is the button right of centre; back at the end.
                (ourPage == Pages - 1 ? viewer.cmdLast : viewer.cmdPrev)->click();
                viewer.pbfPicture->viewport()->repaint();
                ourPage = viewer.pbfPicture->buffer().imageNumber();
            }
        };
        const auto anchor = [&] {
            for (int i = 0; i < steps; ++i) {
                anchorPage = (anchorPage + 1) % Pages;
                anchorShow(reader, anchorPage, label);
            }
        };
        bench::compare("picture_page", 5, ours, anchor);
    } else if (mode == QStringLiteral("gallery")) {
        std::vector<std::unique_ptr<QLabel>> labels;
        for (const auto* tile : viewer.pbfPic) {
            labels.push_back(std::make_unique<QLabel>());
            labels.back()->resize(tile->viewport()->size());
            labels.back()->show();
        }
        QImageReader reader(anchorPath);
        // Qt refuses a page of more than 128 MB as it would decode it; these are less as 1-bit.
        reader.setAllocationLimit(0);
        int anchorFirst = 0;
        const auto ours = [&] {
            // Forward through the gallery's pages, back to the start at the end.
            (viewer.FirstPicture + 6 >= Pages ? viewer.cmdLast : viewer.cmdPrev)->click();
            for (auto* tile : viewer.pbfPic)
                tile->viewport()->repaint();
        };
        const auto anchor = [&] {
            anchorFirst = anchorFirst + 6 >= Pages ? 0 : std::min(anchorFirst + 6, Pages - 6);
            for (int i = 0; i < 6; ++i)
                anchorShow(reader, anchorFirst + i, *labels[size_t(i)]);
        };
        bench::compare("picture_gallery", 7, ours, anchor);
    } else {
        // Every page in both views, zoomed in and rotated on the way.
        for (int first = 0; first < Pages; first += 6)
            viewer.cmdPrev->click();
        viewer.ShowSingle();
        for (int i = 0; i < Pages; ++i) {
            viewer.cmdPrev->click();
            viewer.pbfPicture->viewport()->repaint();
        }
        viewer.cmdZoomIn->click();
        viewer.cmdRotate->click();
        viewer.cmdGallery->click();
        QApplication::processEvents();
        const double rss = bench::residentMegabytes();
        std::printf("picture_memory: resident %.1f MB with the viewer open on %d pages\n", rss,
                    Pages);
        bench::printRatio("picture_memory", rss / 200.0);
    }
    return 0;
}
