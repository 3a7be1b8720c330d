/*
 * Builds a multi-page TIFF entirely in memory. libtiff is opened on a MemoryFile through client
 * callbacks, and each page is drawn as an 8-bit grey GreyPage by drawPage, then handed to the
 * writer for that page's compression. One Rng, seeded once, feeds every page in turn, so the bytes
 * depend on the seed, the page count and the first compression together. A change in the number of
 * draws on one page shifts every later page. Per page, the common tags come first, then the
 * writer's own tags and scanlines, and TIFFWriteDirectory ends the page before the next one
 * starts.
 */
#include "sample/sample_tiff.h"

#include "sample/sample_text.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <tiffio.h>
#include <vector>

namespace tavlino::sample {

namespace {

// libtiff writes through these callbacks into a growing byte array.
struct MemoryFile
{
    QByteArray bytes;
    // The current offset, shared by read, write and seek.
    qint64 pos = 0;
};

// Copies only the bytes left after pos. The clamp makes the count 0 when pos is at or past the
// end, so nothing is copied and 0 is returned.
tsize_t memRead(thandle_t h, tdata_t buf, tsize_t size)
{
    auto* f = static_cast<MemoryFile*>(h);
    const qint64 n = std::clamp<qint64>(f->bytes.size() - f->pos, 0, size);
    std::memcpy(buf, f->bytes.constData() + f->pos, size_t(n));
    f->pos += n;
    return tsize_t(n);
}

// Grows the array when a write runs past its end. libtiff may also write over earlier bytes in
// place, which only overwrites them.
tsize_t memWrite(thandle_t h, tdata_t buf, tsize_t size)
{
    auto* f = static_cast<MemoryFile*>(h);
    if (f->pos + size > f->bytes.size())
        f->bytes.resize(f->pos + size);
    std::memcpy(f->bytes.data() + f->pos, buf, size_t(size));
    f->pos += size;
    return size;
}

// SEEK_SET keeps base 0. Seeking past the end grows the array to that offset, so a later size
// query or write sees the new length.
toff_t memSeek(thandle_t h, toff_t off, int whence)
{
    auto* f = static_cast<MemoryFile*>(h);
    qint64 base = 0;
    if (whence == SEEK_CUR)
        base = f->pos;
    else if (whence == SEEK_END)
        base = f->bytes.size();
    f->pos = base + qint64(off);
    if (f->pos > f->bytes.size())
        f->bytes.resize(f->pos);
    return toff_t(f->pos);
}

// There is nothing to free here: the MemoryFile belongs to makeScanTiff and outlives the TIFF
// handle.
int memClose(thandle_t)
{
    return 0;
}

toff_t memSize(thandle_t h)
{
    return toff_t(static_cast<MemoryFile*>(h)->bytes.size());
}

// Returning 0 reports that no mapping was made, so libtiff reads through memRead instead.
int memMap(thandle_t, tdata_t*, toff_t*)
{
    return 0;
}

void memUnmap(thandle_t, tdata_t, toff_t) { }

// A page drawn in 8-bit grey (0 black, 255 white): a frame, a heading and lines of words set
// from the right margin, as a Hebrew page of print.
struct GreyPage
{
    int width;
    int height;
    // Row-major, one byte per pixel: pixel (x, y) is at y * width + x, and all pixels start white.
    std::vector<uint8_t> pixels;

    GreyPage(int w, int h)
        : width(w)
        , height(h)
        , pixels(size_t(w) * size_t(h), 255)
    { }

    // Paints the half-open rectangle [x0, x1) × [y0, y1), clipped to the page, so shapes near an
    // edge may pass beyond it.
    void fill(int x0, int y0, int x1, int y1, uint8_t v)
    {
        x0 = std::max(x0, 0);
        y0 = std::max(y0, 0);
        x1 = std::min(x1, width);
        y1 = std::min(y1, height);
        for (int y = y0; y < y1; ++y)
            std::fill(pixels.begin() + ptrdiff_t(y) * width + x0,
                      pixels.begin() + ptrdiff_t(y) * width + x1, v);
    }
};

// For 1100 × 1500 the margin is 91 and a line is 31 pixels high; for 560 × 752 they are 46 and 15.
// The rng is drawn in a fixed order, so the same rng state gives the same page. The foot carries
// pageNumber % 5 + 1 marks, 3 pixels wide at a 6-pixel pitch, so page 7 has three.
GreyPage drawPage(Rng& rng, int width, int height, int pageNumber)
{
    GreyPage page(width, height);
    const int margin = width / 12;
    const int lineHeight = std::max(6, height / 48);
    // Ink is 20 to 59, and word shading adds up to 29. Every drawn pixel therefore stays below 128
    // and turns black under writeG4's threshold.
    const int ink = 20 + rng.below(40);
    // A thin frame around the print area.
    page.fill(margin / 2, margin / 2, width - margin / 2, margin / 2 + 2, uint8_t(ink));
    page.fill(margin / 2, height - margin / 2 - 2, width - margin / 2, height - margin / 2,
              uint8_t(ink));
    // A centred heading.
    const int headWidth = width / 3 + rng.below(width / 6);
    page.fill((width - headWidth) / 2, margin, (width + headWidth) / 2, margin + lineHeight,
              uint8_t(ink));
    // Lines of words, right-aligned, the last line of a paragraph shorter.
    int y = margin + 3 * lineHeight;
    while (y + lineHeight < height - margin) {
        int x = width - margin;
        // 15% of lines stop between half and three quarters of the way across. The rest run to the
        // left margin.
        const int lineEnd = rng.percent(15) ? width / 2 + rng.below(width / 4) : margin;
        while (x > lineEnd) {
            // A word is 1 to 5 line heights long. It is clipped at lineEnd and covers the lower
            // three quarters of the line.
            const int word = lineHeight + rng.below(lineHeight * 4);
            page.fill(std::max(x - word, lineEnd), y + lineHeight / 4, x, y + lineHeight,
                      uint8_t(ink + rng.below(30)));
            // The gap between words is half a line height plus up to another half.
            x -= word + lineHeight / 2 + rng.below(lineHeight / 2 + 1);
        }
        // Lines are 1.5 line heights apart. In 10% of cases an extra line height is added as a
        // paragraph gap.
        y += lineHeight + lineHeight / 2 + (rng.percent(10) ? lineHeight : 0);
    }
    // The page number as a row of small marks at the foot.
    for (int i = 0; i <= pageNumber % 5; ++i)
        page.fill(width / 2 + i * 6, height - margin + 4, width / 2 + i * 6 + 3,
                  height - margin + 10, uint8_t(ink));
    return page;
}

// Turns libtiff's zero result into a std::runtime_error that names the step. makeScanTiff catches
// it to close the handle.
void check(int ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(std::string("libtiff failed: ") + what);
}

// Thresholds each pixel at 128 into one bit. With PHOTOMETRIC_MINISWHITE a set bit is black, and
// the whole page is one strip.
void writeG4(TIFF* tif, const GreyPage& page)
{
    check(TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, page.width), "width");
    check(TIFFSetField(tif, TIFFTAG_IMAGELENGTH, page.height), "length");
    check(TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 1), "bits");
    check(TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1), "samples");
    check(TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4), "compression");
    check(TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE), "photometric");
    check(TIFFSetField(tif, TIFFTAG_FILLORDER, FILLORDER_MSB2LSB), "fill order");
    check(TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, page.height), "rows per strip");
    // For a width of 1100 this gives 138 bytes. The last 4 bits are padding, left 0, which is
    // white.
    const int rowBytes = (page.width + 7) / 8;
    std::vector<uint8_t> row(static_cast<size_t>(rowBytes));
    for (int y = 0; y < page.height; ++y) {
        // Bits are only OR-ed in, so the row must be cleared before each scanline.
        std::fill(row.begin(), row.end(), 0);
        const uint8_t* src = page.pixels.data() + size_t(y) * size_t(page.width);
        for (int x = 0; x < page.width; ++x)
            if (src[x] < 128)
                row[size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
        // TIFFWriteScanline returns 1 on success and -1 on failure, hence the comparison before
        // check.
        check(TIFFWriteScanline(tif, row.data(), uint32_t(y), 0) == 1, "G4 scanline");
    }
}

// Writes 8-bit grey with the horizontal predictor, which stores differences between neighbouring
// pixels so the flat paper areas compress well under LZW. Strips are 32 rows high.
void writeLzw(TIFF* tif, const GreyPage& page)
{
    check(TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, page.width), "width");
    check(TIFFSetField(tif, TIFFTAG_IMAGELENGTH, page.height), "length");
    check(TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8), "bits");
    check(TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1), "samples");
    check(TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW), "compression");
    check(TIFFSetField(tif, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL), "predictor");
    check(TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK), "photometric");
    check(TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 32), "rows per strip");
    std::vector<uint8_t> row(size_t(page.width));
    for (int y = 0; y < page.height; ++y) {
        const uint8_t* src = page.pixels.data() + size_t(y) * size_t(page.width);
        // Paper greys towards the foot of the page, as old paper scans do.
        const int paper = 240 - (y * 24) / page.height;
        for (int x = 0; x < page.width; ++x)
            row[size_t(x)] = src[x] == 255 ? uint8_t(paper) : src[x];
        check(TIFFWriteScanline(tif, row.data(), uint32_t(y), 0) == 1, "LZW scanline");
    }
}

// Rows are given as RGB. With JPEGCOLORMODE_RGB, libtiff converts them to the YCbCr that the
// photometric tag declares. That pseudo-tag exists only once the compression is JPEG, so it must
// be set after the compression tag.
void writeJpeg(TIFF* tif, const GreyPage& page, Rng& rng)
{
    check(TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, page.width), "width");
    check(TIFFSetField(tif, TIFFTAG_IMAGELENGTH, page.height), "length");
    check(TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8), "bits");
    check(TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3), "samples");
    check(TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG), "planar");
    check(TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_JPEG), "compression");
    check(TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_YCBCR), "photometric");
    check(TIFFSetField(tif, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB), "colour mode");
    check(TIFFSetField(tif, TIFFTAG_JPEGQUALITY, 75), "quality");
    check(TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 16), "rows per strip");
    std::vector<uint8_t> row(size_t(page.width) * 3);
    for (int y = 0; y < page.height; ++y) {
        const uint8_t* src = page.pixels.data() + size_t(y) * size_t(page.width);
        for (int x = 0; x < page.width; ++x) {
            // Yellowed paper with a little grain.
            const int grain = rng.below(9) - 4;
            const int v = src[x];
            // Paper becomes 236/222/186, each ± 4. Ink pixels keep r = g = b and stay grey.
            const int r = v == 255 ? 236 + grain : v;
            const int g = v == 255 ? 222 + grain : v;
            const int b = v == 255 ? 186 + grain : v;
            row[size_t(x) * 3] = uint8_t(std::clamp(r, 0, 255));
            row[size_t(x) * 3 + 1] = uint8_t(std::clamp(g, 0, 255));
            row[size_t(x) * 3 + 2] = uint8_t(std::clamp(b, 0, 255));
        }
        check(TIFFWriteScanline(tif, row.data(), uint32_t(y), 0) == 1, "JPEG scanline");
    }
}

} // namespace

// The enum values follow declaration order 0, 1, 2. With firstCompression 1, page 0 is Lzw, page 1
// Jpeg and page 2 CcittG4.
PageCompression scanPageCompression(int page, int firstCompression)
{
    return PageCompression((page + firstCompression) % 3);
}

QByteArray makeScanTiff(uint64_t seed, int pageCount, int firstCompression)
{
    Rng rng(seed);
    MemoryFile file;
    // The callbacks receive &file as their handle, so file must outlive tif; it lives until the
    // function returns.
    TIFF* tif = TIFFClientOpen("scan", "w", &file, memRead, memWrite, memSeek, memClose, memSize,
                               memMap, memUnmap);
    if (!tif)
        throw std::runtime_error("libtiff cannot open an image in memory");
    try {
        for (int i = 0; i < pageCount; ++i) {
            const PageCompression kind = scanPageCompression(i, firstCompression);
            // TIFFWriteDirectory starts a fresh directory for the next page, so these tags are set
            // again on every page.
            check(TIFFSetField(tif, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE), "subfile type");
            // Pages are numbered from 0, together with the total count.
            check(TIFFSetField(tif, TIFFTAG_PAGENUMBER, i, pageCount), "page number");
            check(TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH), "resolution unit");
            // G4 pages are 1100 × 1500 at 200 dpi and the others 560 × 752 at 100 dpi, so both
            // come to about 5.5 × 7.5 inches of print.
            if (kind == PageCompression::CcittG4) {
                // A bilevel scan at 200 dpi, as fax-quality scans of books were made.
                check(TIFFSetField(tif, TIFFTAG_XRESOLUTION, 200.0f), "x resolution");
                check(TIFFSetField(tif, TIFFTAG_YRESOLUTION, 200.0f), "y resolution");
                writeG4(tif, drawPage(rng, 1100, 1500, i));
            } else {
                check(TIFFSetField(tif, TIFFTAG_XRESOLUTION, 100.0f), "x resolution");
                check(TIFFSetField(tif, TIFFTAG_YRESOLUTION, 100.0f), "y resolution");
                const GreyPage page = drawPage(rng, 560, 752, i);
                if (kind == PageCompression::Lzw)
                    writeLzw(tif, page);
                else
                    writeJpeg(tif, page, rng);
            }
            check(TIFFWriteDirectory(tif), "directory");
        }
    } catch (...) {
        // Closes the handle before rethrowing. The partial bytes are lost with file.
        TIFFClose(tif);
        throw;
    }
    // TIFFClose writes out what libtiff still holds, so file.bytes is complete only after it.
    TIFFClose(tif);
    return file.bytes;
}

} // namespace tavlino::sample
