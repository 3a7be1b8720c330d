/*
 * Builds small multi-page TIFF files with libtiff for tests, then lets a test edit their bytes by
 * hand. makeTestTiff writes each TestPage through writePage into a file in a temporary folder,
 * reads the whole file back and returns it, and the folder goes away when the function ends.
 * stripPlace and withTagValue find a page's directory entry through tagEntry, which follows the
 * classic little-endian layout: the header gives the first directory's offset, and each directory
 * holds a 16-bit entry count, 12-byte entries and then the next directory's offset. Every libtiff
 * call goes through check, which turns a zero result into std::runtime_error.
 */
#include "support/tiff_fixtures.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <stdexcept>
#include <tiffio.h>

namespace tavlino::test {

namespace {

// libtiff reports failure as 0, so any zero ok throws, with what naming the step that failed.
void check(int ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(std::string("libtiff failed: ") + what);
}

// Integer halves, so a 40 by 30 page has its block over x 0 to 19 and y 0 to 14, and an odd size
// leaves the block the smaller part.
bool inBlock(const TestPage& p, int x, int y)
{
    return x < p.width / 2 && y < p.height / 2;
}

// index and count go into PAGENUMBER. ROWSPERSTRIP equal to the height makes one strip per page,
// which stripPlace relies on; the JPEG case raises it again below.
void writePage(TIFF* tif, const TestPage& p, int index, int count)
{
    check(TIFFSetField(tif, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE), "subfile type");
    check(TIFFSetField(tif, TIFFTAG_PAGENUMBER, index, count), "page number");
    check(TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, p.width), "width");
    check(TIFFSetField(tif, TIFFTAG_IMAGELENGTH, p.height), "length");
    check(TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, p.height), "rows per strip");
    check(TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG), "planar");
    check(TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH), "unit");
    // A resolution of 0 or less leaves the tag out, as TestPage documents.
    if (p.xResolution > 0)
        check(TIFFSetField(tif, TIFFTAG_XRESOLUTION, p.xResolution), "x resolution");
    if (p.yResolution > 0)
        check(TIFFSetField(tif, TIFFTAG_YRESOLUTION, p.yResolution), "y resolution");

    // Reused for every row; each row starts with assign, so nothing is carried over from the row
    // before.
    std::vector<uint8_t> row;
    switch (p.compression) {
    case TestCompression::G3:
    case TestCompression::G4:
        check(TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 1), "bits");
        check(TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1), "samples");
        check(TIFFSetField(tif, TIFFTAG_COMPRESSION,
                           p.compression == TestCompression::G3 ? COMPRESSION_CCITTFAX3
                                                                : COMPRESSION_CCITTFAX4),
              "compression");
        check(TIFFSetField(tif, TIFFTAG_PHOTOMETRIC,
                           p.otherPhotometric ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_MINISWHITE),
              "photometric");
        // Bilevel rows pack 8 pixels per byte, most significant bit first, so width 40 takes 5
        // bytes and width 41 takes 6. Under MINISWHITE a set bit is black, so only block pixels
        // are set; with otherPhotometric the test flips and every pixel outside the block is set
        // instead.
        for (int y = 0; y < p.height; ++y) {
            row.assign(size_t((p.width + 7) / 8), 0);
            for (int x = 0; x < p.width; ++x)
                if (inBlock(p, x, y) != p.otherPhotometric)
                    row[size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
            // TIFFWriteScanline gives 1 on success and -1 on error, so the result is compared with
            // 1 before check sees it.
            check(TIFFWriteScanline(tif, row.data(), uint32_t(y), 0) == 1, "scanline");
        }
        break;
    case TestCompression::Jpeg:
        check(TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8), "bits");
        check(TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3), "samples");
        check(TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_JPEG), "compression");
        check(TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_YCBCR), "photometric");
        check(TIFFSetField(tif, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB), "colour mode");
        // JPEG strips are whole blocks of 16 rows.
        check(TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, (p.height + 15) / 16 * 16), "rows");
        // RGB triples, white (255) except the block, which is zeroed three bytes per pixel.
        for (int y = 0; y < p.height; ++y) {
            row.assign(size_t(p.width) * 3, 255);
            for (int x = 0; x < p.width; ++x)
                if (inBlock(p, x, y))
                    std::memset(row.data() + size_t(x) * 3, 0, 3);
            check(TIFFWriteScanline(tif, row.data(), uint32_t(y), 0) == 1, "scanline");
        }
        break;
    // Under MINISBLACK 0 is black, so the row starts at 255 and the block is 0; with
    // otherPhotometric the tag is MINISWHITE and both values swap, keeping the same picture.
    case TestCompression::None:
    case TestCompression::Lzw:
        check(TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8), "bits");
        check(TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1), "samples");
        check(TIFFSetField(tif, TIFFTAG_COMPRESSION,
                           p.compression == TestCompression::Lzw ? COMPRESSION_LZW
                                                                 : COMPRESSION_NONE),
              "compression");
        check(TIFFSetField(tif, TIFFTAG_PHOTOMETRIC,
                           p.otherPhotometric ? PHOTOMETRIC_MINISWHITE : PHOTOMETRIC_MINISBLACK),
              "photometric");
        for (int y = 0; y < p.height; ++y) {
            row.assign(size_t(p.width), p.otherPhotometric ? 0 : 255);
            for (int x = 0; x < p.width; ++x)
                if (inBlock(p, x, y))
                    row[size_t(x)] = p.otherPhotometric ? 255 : 0;
            check(TIFFWriteScanline(tif, row.data(), uint32_t(y), 0) == 1, "scanline");
        }
        break;
    }
    // Ends this page's directory, so the next writePage call starts a new page.
    check(TIFFWriteDirectory(tif), "directory");
}

// Little-endian: the loop starts at the highest byte, so bytes 08 00 00 00 give 8.
uint32_t readU32(const QByteArray& bytes, qint64 at)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | uint8_t(bytes.at(at + i));
    return v;
}

uint16_t readU16(const QByteArray& bytes, qint64 at)
{
    return uint16_t(uint8_t(bytes.at(at)) | (uint8_t(bytes.at(at + 1)) << 8));
}

// The file offset of page's directory entry for tag, a tag with a single value.
qint64 tagEntry(const QByteArray& tiff, int page, uint16_t tag)
{
    // Only the classic little-endian header is read; a big-endian or BigTIFF file throws here.
    if (tiff.left(4) != QByteArrayLiteral("II*\0"))
        throw std::runtime_error("not a classic little-endian TIFF");
    uint32_t ifd = readU32(tiff, 4);
    // Skips page directories: a directory of n entries keeps its next offset at ifd + 2 + 12n.
    for (int i = 0; i < page; ++i)
        ifd = readU32(tiff, ifd + 2 + 12 * qint64(readU16(tiff, ifd)));
    const int entries = readU16(tiff, ifd);
    for (int e = 0; e < entries; ++e) {
        const qint64 at = ifd + 2 + 12 * qint64(e);
        if (readU16(tiff, at) == tag) {
            // The count field sits 4 bytes into the entry. Only a single value lies in the entry
            // itself, so a tag with more values throws.
            if (readU32(tiff, at + 4) != 1)
                throw std::runtime_error("tag has more than one value");
            return at;
        }
    }
    throw std::runtime_error("page has no such tag");
}

// The value field starts 8 bytes into the entry; a SHORT takes its first two bytes, anything else
// all four.
uint32_t entryValue(const QByteArray& tiff, qint64 entry)
{
    return readU16(tiff, entry + 2) == TIFF_SHORT ? readU16(tiff, entry + 8)
                                                  : readU32(tiff, entry + 8);
}

} // namespace

QByteArray makeTestTiff(const std::vector<TestPage>& pages)
{
    // Removes the file when the function returns, which happens after readAll.
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("test.tif")));
    // "l": little-endian, so that stripPlace can read the directories by hand.
    TIFF* tif = TIFFOpen(path.constData(), "wl");
    if (!tif)
        throw std::runtime_error("libtiff cannot write a test file");
    // Closes the handle before rethrowing, so a failing page does not leave the file open.
    try {
        for (size_t i = 0; i < pages.size(); ++i)
            writePage(tif, pages[i], int(i), int(pages.size()));
    } catch (...) {
        TIFFClose(tif);
        throw;
    }
    TIFFClose(tif);
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("test file cannot be read back");
    return file.readAll();
}

// With one strip per page both tags hold one value; a page of several strips would make tagEntry
// throw.
StripPlace stripPlace(const QByteArray& tiff, int page)
{
    const qint64 offsets = tagEntry(tiff, page, TIFFTAG_STRIPOFFSETS);
    const qint64 lengths = tagEntry(tiff, page, TIFFTAG_STRIPBYTECOUNTS);
    return {entryValue(tiff, offsets), entryValue(tiff, lengths)};
}

// tiff is taken by value, so the caller gets an edited copy. The value is written little-endian
// into the entry's value field; a SHORT tag gets 2 bytes, so 0x12345 writes 0x2345.
QByteArray withTagValue(QByteArray tiff, int page, uint16_t tag, uint32_t value)
{
    const qint64 at = tagEntry(tiff, page, tag);
    const int bytes = readU16(tiff, at + 2) == TIFF_SHORT ? 2 : 4;
    for (int i = 0; i < bytes; ++i)
        tiff[at + 8 + i] = char((value >> (8 * i)) & 0xff);
    return tiff;
}

} // namespace tavlino::test
