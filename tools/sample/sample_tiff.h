#pragma once

#include <QByteArray>

#include <cstdint>

namespace tavlino::sample {

// How a page of a scanned picture is stored; the scans of the data mix all three.
enum class PageCompression { CcittG4, Lzw, Jpeg };

// A multi-page TIFF file that looks like scanned pages of a book: right-aligned lines of
// print on paper. Page i uses compressions[i % 3] of {G4, LZW, JPEG}, starting at
// firstCompression. The same seed gives the same bytes. Throws std::runtime_error when libtiff
// fails.
QByteArray makeScanTiff(uint64_t seed, int pageCount, int firstCompression = 0);

// The compression of page `page` in a file made with firstCompression.
PageCompression scanPageCompression(int page, int firstCompression);

} // namespace tavlino::sample
