/*
 * Checks the multi-page scan TIFF that makeScanTiff builds. Each test writes the TIFF to a
 * temporary file and reads every page back through libtiff. For each page, readPages records the
 * compression tag, the size, and whether the page decodes to an RGBA raster with enough dark
 * pixels. The tests expect page compressions to rotate through fax G4, LZW and JPEG, starting from
 * the kind named by the third argument. They also expect equal seeds to give identical bytes.
 */
#include "sample/sample_tiff.h"

#include <QByteArray>
#include <QTemporaryFile>

#include <gtest/gtest.h>
#include <tiffio.h>
#include <vector>

namespace tavlino::sample {
namespace {

struct PageInfo
{
    uint16_t compression = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    bool decodes = false;
};

// Reads every page back through libtiff, as the image buffer will.
std::vector<PageInfo> readPages(const QByteArray& bytes)
{
    QTemporaryFile file;
    EXPECT_TRUE(file.open());
    file.write(bytes);
    // The flush must come before TIFFOpen, because libtiff reads the file by name and would
    // otherwise miss bytes still held in Qt's buffer.
    file.flush();
    std::vector<PageInfo> pages;
    TIFF* tif = TIFFOpen(file.fileName().toLocal8Bit().constData(), "r");
    if (!tif)
        return pages;
    do {
        PageInfo page;
        TIFFGetField(tif, TIFFTAG_COMPRESSION, &page.compression);
        TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &page.width);
        TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &page.height);
        // Widened to size_t before multiplying, so a large page cannot overflow 32-bit arithmetic.
        std::vector<uint32_t> raster(size_t(page.width) * page.height);
        page.decodes = TIFFReadRGBAImage(tif, page.width, page.height, raster.data(), 0) == 1;
        // A blank page would hide a drawing fault: some pixels must be dark.
        size_t dark = 0;
        for (uint32_t p : raster)
            dark += TIFFGetG(p) < 100;
        // More than one pixel in a hundred must be dark; a 200 by 100 page needs over 200 of its
        // 20000 pixels.
        page.decodes = page.decodes && dark > raster.size() / 100;
        pages.push_back(page);
    } while (TIFFReadDirectory(tif));
    TIFFClose(tif);
    return pages;
}

TEST(SampleTiff, WritesEveryPageInItsCompressionAndTheyDecode)
{
    const std::vector<PageInfo> pages = readPages(makeScanTiff(42, 4, 0));
    ASSERT_EQ(pages.size(), 4u);
    const uint16_t expected[]
        = {COMPRESSION_CCITTFAX4, COMPRESSION_LZW, COMPRESSION_JPEG, COMPRESSION_CCITTFAX4};
    for (size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pages[i].compression, expected[i]);
        EXPECT_GT(pages[i].width, 100u);
        EXPECT_TRUE(pages[i].decodes);
    }
}

TEST(SampleTiff, FirstCompressionRotatesTheKinds)
{
    const std::vector<PageInfo> pages = readPages(makeScanTiff(7, 1, 2));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].compression, COMPRESSION_JPEG);
    EXPECT_TRUE(pages[0].decodes);
}

TEST(SampleTiff, SameSeedSameBytes)
{
    EXPECT_EQ(makeScanTiff(5, 3), makeScanTiff(5, 3));
    EXPECT_NE(makeScanTiff(5, 3), makeScanTiff(6, 3));
}

} // namespace
} // namespace tavlino::sample
