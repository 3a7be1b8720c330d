/*
 * Runs printing through Qt's print dialog with an added preview button. print() picks the system
 * printer, shows the dialog (with Qt's Hebrew texts and a right-to-left layout when the request
 * asks for them), and then either renders straight onto that printer or hands the same printer to
 * a preview. All drawing is done by the request's render callback, which printOn and the preview
 * both call, so the dialog's choices reach the output only through the shared QPrinter.
 * QtTextsInHebrew keeps the Hebrew translation installed for exactly the span of one print() call,
 * whether it returns or throws.
 */
#include "platform/dialogs/qt_dialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>

#include <exception>
#include <stdexcept>

namespace tavlino::platform {

namespace {

// Qt's print dialog and preview speak Hebrew while a right-to-left request shows them.
class QtTextsInHebrew
{
public:
    // The translation is installed only when on is true and the shared translator loaded. The
    // destructor removes just what was installed here.
    explicit QtTextsInHebrew(bool on)
    {
        if (!on)
            return;
        hebrew_ = const_cast<QTranslator*>(qtHebrewTranslation());
        if (hebrew_)
            QCoreApplication::installTranslator(hebrew_);
    }
    ~QtTextsInHebrew()
    {
        if (hebrew_)
            QCoreApplication::removeTranslator(hebrew_);
    }
    // Not copyable, since each copy would remove the same translator again.
    QtTextsInHebrew(const QtTextsInHebrew&) = delete;
    QtTextsInHebrew& operator=(const QtTextsInHebrew&) = delete;

private:
    QTranslator* hebrew_ = nullptr;
};

// The preview renders whenever it repaints, inside its own event loop; a failure there closes
// it and is thrown once it has returned.
bool previewAndPrint(QPrinter& printer, const PrintRequest& request, QWidget* parent)
{
    // The preview is bound to the printer the print dialog just filled, so it shows and prints
    // with the settings accepted there.
    QPrintPreviewDialog preview(&printer, parent);
    preview.setLayoutDirection(request.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    // Holds the first exception thrown by render. It is carried past Qt's event loop instead of
    // being thrown through it, and rethrown after exec() has returned.
    std::exception_ptr failure;
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&](QPrinter* device) {
                         // After a failure, later repaints skip rendering, so the failing callback
                         // is not run again while the dialog closes.
                         if (failure)
                             return;
                         try {
                             request.render(*device);
                         } catch (...) {
                             failure = std::current_exception();
                             // The reject is queued on a zero timer, so the current paint request
                             // finishes before the dialog closes.
                             QTimer::singleShot(0, &preview, &QDialog::reject);
                         }
                     });
    const int result = preview.exec();
    if (failure)
        std::rethrow_exception(failure);
    return result == QDialog::Accepted;
}

} // namespace

std::unique_ptr<QPrinter> systemPrinter()
{
    // The default printer comes first; without one, the first printer the system lists is used.
    QString name = QPrinterInfo::defaultPrinterName();
    if (name.isEmpty()) {
        const QStringList names = QPrinterInfo::availablePrinterNames();
        if (names.isEmpty())
            throw std::runtime_error("the system has no printer");
        name = names.first();
    }
    // HighResolution makes render draw at the printer's resolution rather than the screen's.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setPrinterName(name);
    // The check is made after naming the printer, so a name Qt cannot use throws here rather than
    // at render.
    if (!printer->isValid())
        throw std::runtime_error("the system's printer cannot be used");
    return printer;
}

void printOn(QPrinter& printer, const PrintRequest& request)
{
    printer.setDocName(request.documentName);
    request.render(printer);
}

bool QtDialogs::print(const PrintRequest& request)
{
    std::unique_ptr<QPrinter> printer = systemPrinter();
    // The name is set before the dialog as well, because the preview path goes through
    // previewAndPrint, which does not set it.
    printer->setDocName(request.documentName);
    QWidget* parent = QApplication::activeWindow();
    // A const guard that lives until print() returns; the dialog, and any preview, are shown while
    // it is alive.
    const QtTextsInHebrew hebrew(request.rightToLeft);

    QPrintDialog dialog(printer.get(), parent);
    // Printing to a file is allowed. Selection and current-page ranges are turned off because
    // render receives only the printer and could not be told about them.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    bool preview = false;
    // When no button box is found, no preview button is added and the dialog offers printing only.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        QPushButton* previewButton
            = buttons->addButton(request.previewCaption, QDialogButtonBox::ActionRole);
        previewButton->setObjectName(QStringLiteral("previewButton"));
        // Accepting takes the choices of the dialog into the printer, which the preview shows.
        QObject::connect(previewButton, &QPushButton::clicked, &dialog, [&] {
            preview = true;
            dialog.accept();
        });
    }
    // Set once every button is there, so that the button row is laid out anew.
    dialog.setLayoutDirection(request.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    // Cancelling the dialog returns false without rendering anything.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (preview)
        return previewAndPrint(*printer, request, parent);
    printOn(*printer, request);
    return true;
}

} // namespace tavlino::platform
