#include "media/print_job.h"

#include "core/app_state.h"
#include "core/fonts.h"
#include "core/messages.h"
#include "core/texts.h"
#include "core/window_utilities.h"
#include "platform/dialogs/dialogs.h"
#include "platform/printer/paint_printer.h"
#include "platform/printer/print_layout.h"
#include "platform/printer/printer_service.h"

#include <QCursor>
#include <QGuiApplication>

#include <cmath>
#include <exception>

namespace tavlino {

namespace {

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
    content(print);
    printer.EndDoc();
}

QRectF PicturePrintRect(double scaleWidth, double scaleHeight, double currentY,
                        double heightOverWidth)
{
    // The page's own proportions, so that the picture fills the rectangle undistorted.
    double width = std::round(0.9 * scaleWidth);
    double height = width * heightOverWidth;
    const double room = 0.95 * (scaleHeight - currentY);
    if (room > 0 && height / room > 1) {
        const double q = height / room;
        width /= q;
        height /= q;
    }
    return {(scaleWidth - width) * 0.5, currentY, width, height};
}

void PrintPicture(platform::Print& print, double heightOverWidth,
                  const std::function<void(QPainter&, const QRectF&)>& paint)
{
    platform::PrinterService& printer = print.printer();
    printer.paintPicture(PicturePrintRect(printer.ScaleWidth(), printer.ScaleHeight(),
                                          printer.CurrentY, heightOverWidth),
                         paint);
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
