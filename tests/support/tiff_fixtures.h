#pragma once

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace tavlino::test {

enum class TestCompression { None, Lzw, G4, Jpeg, G3 };

// One page of a test TIFF: white, with a black block over its top-left quarter, so that a
// reader that flips the page or inverts black and white shows it. G3 and G4 pages are bilevel
// (0 is white, as fax scans store it), JPEG pages RGB, the others 8-bit grey.
struct TestPage
{
    int width = 40;
    int height = 30;
    TestCompression compression = TestCompression::None;
    // Dots per inch; 0 leaves the tag out.
    float xResolution = 200;
    float yResolution = 200;
    // Stores the other photometric interpretation (black as 0 for G4, white as 0 for grey),
    // with the pixel values turned round so that the page looks the same.
    bool otherPhotometric = false;
};

// A TIFF file with the pages in order. Throws std::runtime_error when libtiff fails.
QByteArray makeTestTiff(const std::vector<TestPage>& pages);

// Hand edits of a classic little-endian TIFF as makeTestTiff writes it (one strip per page),
// for damage a writer would refuse to make. page is 0-based.

// The first strip of page: its offset and length in the file.
struct StripPlace
{
    uint32_t offset = 0;
    uint32_t length = 0;
};
StripPlace stripPlace(const QByteArray& tiff, int page);

// The file with the one-value tag of page set to value (a SHORT tag takes the low 16 bits).
QByteArray withTagValue(QByteArray tiff, int page, uint16_t tag, uint32_t value);

} // namespace tavlino::test
