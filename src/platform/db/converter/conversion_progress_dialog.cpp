/*
 * Builds the modal dialog shown while a database file is converted and returns the progress
 * callback that owns it. The dialog is held by a shared_ptr captured in the callback, so it lives
 * as long as any copy of the callback does. It starts as a busy indicator with range 0 to 0 and
 * becomes a per-mille bar once a progress report carries a row total.
 */
#include "platform/db/converter/conversion_progress_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>

#include <memory>

namespace tavlino::db {

ProgressCallback conversionProgressDialog(const QString& source, bool hebrew)
{
    const QString file = QDir::toNativeSeparators(source);
    // The deleter closes the dialog before deleting it, so it leaves the screen when the last
    // callback copy goes.
    auto dialog = std::shared_ptr<QProgressDialog>(new QProgressDialog, [](QProgressDialog* d) {
        d->close();
        delete d;
    });
    dialog->setWindowTitle(hebrew ? QStringLiteral("טבלינו") : QStringLiteral("TAVLINO"));
    dialog->setLabelText(hebrew ? QStringLiteral("מכין את קובץ מסד הנתונים \"%1\" לשימוש "
                                                 "ראשון...")
                                      .arg(file)
                                : QStringLiteral("Preparing the database file \"%1\" for its "
                                                 "first use...")
                                      .arg(file));
    if (hebrew)
        dialog->setLayoutDirection(Qt::RightToLeft);
    // The conversion cannot be stopped halfway without leaving the database unopened.
    dialog->setCancelButton(nullptr);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setMinimumDuration(0);
    // With auto-close and auto-reset off, reaching 1000 neither hides nor rewinds the bar; only
    // the deleter ends it.
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setRange(0, 0);
    dialog->show();
    // Lets the dialog paint before the caller starts the blocking conversion.
    QApplication::processEvents();
    return [dialog](const ConversionProgress& progress) {
        if (progress.rowsTotal > 0) {
            // QProgressDialog counts in int; rows are scaled to per mille.
            dialog->setRange(0, 1000);
            // Example: 2,500 rows of 10,000 give 250; the min keeps the bar at 1000 if rowsDone
            // passes rowsTotal.
            dialog->setValue(
                int(std::min<qint64>(1000, progress.rowsDone * 1000 / progress.rowsTotal)));
        }
        // Repaints without acting on clicks or keys while the conversion runs.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}

} // namespace tavlino::db
