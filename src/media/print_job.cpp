/*
 * Sends every print command through one path. RunPrintJob opens the print dialog with a render
 * callback, and each preview, print or save calls that callback, which lays the report out on a
 * fresh PaintPrinter through LayOutReport. LayOutReport writes the title, the centred caption and
 * two blank lines with the routines from ReportPrint, then runs the caller's content and ends the
 * document. PrintPictureJob supplies one such content, sizing the picture with PrintedPictureRect.
 */
#include "media/print_job.h"

#include "core/app_state.h"
#include "core/fonts.h"
#include "core/messages.h"
#include "core/texts.h"
#include "core/window_utilities.h"
#include "media/picture_viewer.h"
#include "platform/dialogs/dialogs.h"
#include "platform/display/twips.h"
#include "platform/imagebuffer/image_buffer.h"
#include "platform/printer/paint_printer.h"
#include "platform/printer/print_layout.h"
#include "platform/printer/printer_service.h"

#include <QCursor>
#include <QGuiApplication>

#include <exception>

namespace tavlino {

namespace {

// The ampersand in the English caption marks the button's access key.
const TextPair PreviewCaption {QStringLiteral("Pre&view..."), QStringLiteral("תצוגה מקדימה...")};

platform::PrintFonts reportFonts()
{
    QFont body = CustomFontOf(0, 10);
    body.setFamily(FontFamilyFor(body.family()));
    return {body, QFont(FontFamilyFor(QStringLiteral("Arial")), 12)};
}

} // namespace

platform::Print ReportPrint(platform::PrinterService& printer)
{
    return platform::Print(printer, reportFonts(), appState().HebrewDisplay, ProgramTitle());
}

void LayOutReport(platform::PrinterService& printer, const QString& caption,
                  const PrintContent& content)
{
    platform::Print print = ReportPrint(printer);
    print.StartPrintPage();
    print.PrintTitle();
    print.PrintCentered(caption);
    print.PrintBlankLines(2);
    // The content prints from the current line, under the blank lines; EndDoc follows it even when
    // the content prints nothing.
    content(print);
    printer.EndDoc();
}

void PrintPictureJob(const QString& caption, const platform::ImageBuffer& buffer)
{
    RunPrintJob(caption, [&buffer](platform::Print& print) {
        platform::PrinterService& printer = print.printer();
        PrintedPictureArea area;
        // The page size and the current line are read inside the content, after the heading, so
        // the picture starts below the caption.
        area.scaleWidth = printer.ScaleWidth();
        area.scaleHeight = printer.ScaleHeight();
        area.currentY = printer.CurrentY;
        // The printer service counts in twips, so a printer pixel is a twip here.
        area.printerTwipsPerPixelX = 1;
        area.printerTwipsPerPixelY = 1;
        // Screen twips per pixel come from the logical DPI; for example, 1440 twips an inch at 96
        // DPI gives 15.
        area.screenTwipsPerPixelX = platform::TwipsPerInch / platform::logicalDpiX();
        area.screenTwipsPerPixelY = platform::TwipsPerInch / platform::logicalDpiY();
        printer.paintPicture(
            PrintedPictureRect(area, buffer.xResolution(), buffer.yResolution()),
            [&buffer](QPainter& painter, const QRectF& target) {
                buffer.paintPage(painter, target);
            });
    });
}

bool RunPrintJob(const QString& caption, const PrintContent& content)
{
    // The preview lays the report out again whenever it repaints; every layout starts from the
    // margins the job started with, so that the pages previewed, printed and saved are the same.
    const platform::PrintMarginsState margins = platform::PrintMargins();
    platform::PrintRequest request;
    request.documentName = ProgramTitle();
    request.previewCaption = PickByLanguage(PreviewCaption);
    request.rightToLeft = appState().HebrewInterface;
    request.render = [margins, caption, content](QPagedPaintDevice& device) {
        platform::PrintMargins() = margins;
        // Not ShowBusy: the preview renders inside its own event loop, which must not run here.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        platform::PaintPrinter printer(device);
        LayOutReport(printer, caption, content);
        ShowNormal();
    };
    // ShowNormal runs before the dialog opens, and again on each way out of it.
    ShowNormal();
    try {
        const bool printed = platform::dialogs().print(request);
        ShowNormal();
        return printed;
    } catch (const std::exception&) {
        ShowNormal();
        ShowExclamation(ErrorTitle(), PickByLanguage(texts::PrinterError));
        return false;
    }
}

} // namespace tavlino
