#pragma once

#include <QString>

#include <functional>

namespace tavlino {

namespace platform {
class ImageBuffer;
class Print;
class PrinterService;
} // namespace platform

// What a print command prints under its title and caption lines: a grid, a text, both, or a
// picture, through the print routines.
using PrintContent = std::function<void(platform::Print& print)>;

// The print routines with the report fonts and the display mode of AppState.
platform::Print ReportPrint(platform::PrinterService& printer);

// The pages of a report on printer: title, caption centred, two blank lines, the content, end of
// the document. A printer failure is an exception.
void LayOutReport(platform::PrinterService& printer, const QString& caption,
                  const PrintContent& content);

// The print job of every print command: the print dialog (printer, copies, pages, preview, PDF),
// then the report on what the user chose, with the busy pointer while it is laid out. A failure
// ends the job with "Printer Error". True when the report was printed.
bool RunPrintJob(const QString& caption, const PrintContent& content);

// The print job of the picture viewer's Print: the page of buffer under its caption, placed by
// PrintedPictureRect.
void PrintPictureJob(const QString& caption, const platform::ImageBuffer& buffer);

} // namespace tavlino
