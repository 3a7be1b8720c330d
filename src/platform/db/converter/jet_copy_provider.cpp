/*
 * Connects the Jet copy cache and the text-index builder to the program's windows.
 * jetCopiesThrough sends every Jet path through one shared cache. programJetCopyCache sets that
 * cache up with a warning box for what a conversion left out and a progress dialog for each
 * conversion. textIndexBuilderWithProgress builds an index on a worker thread while the calling
 * thread keeps the same kind of dialog moving. A process without a QApplication gets no dialog
 * from either.
 */
#include "platform/db/converter/jet_copy_provider.h"

#include "platform/db/converter/conversion_progress_dialog.h"
#include "platform/db/database.h"
#include "platform/db/text_index.h"
#include "platform/dialogs/dialogs.h"

#include <QApplication>
#include <QThread>

#include <atomic>
#include <exception>
#include <thread>

namespace tavlino::db {

JetCopyProvider jetCopiesThrough(std::shared_ptr<JetCopyCache> cache)
{
    // The lambda holds the shared_ptr, so the cache lives as long as any copy of the provider
    // does.
    return [cache](const QString& jetPath) {
        return cache->copyFor(jetPath);
    };
}

std::shared_ptr<JetCopyCache> programJetCopyCache(std::function<bool()> hebrew)
{
    auto cache = std::make_shared<JetCopyCache>();
    cache->setHebrew(hebrew);
    // The notice runs before the incomplete copy is used, so the user sees the warning first.
    cache->setNotice([](const QString& message, bool hebrew) {
        platform::MessageBoxRequest request;
        request.text = message;
        request.style = hebrew
            ? platform::MessageStyle::Exclamation | platform::MessageStyle::Hebrew
            : platform::MessageStyle::Exclamation;
        request.title = hebrew ? QStringLiteral("אזהרה") : QStringLiteral("Warning");
        platform::dialogs().messageBox(request);
    });
    // hebrew is captured and asked again at each conversion, so the dialog follows the language in
    // force at that time.
    cache->setProgressFactory([hebrew](const QString& source) -> ProgressCallback {
        // A tool without windows converts silently.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            return {};
        return conversionProgressDialog(source, hebrew && hebrew());
    });
    return cache;
}

TextIndexBuilder textIndexBuilderWithProgress(std::function<bool()> hebrew)
{
    return [hebrew](const QString& enginePath, const QString& indexPath) {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
            buildTextIndexFile(enginePath, indexPath);
            return;
        }
        const ProgressCallback dialog = conversionProgressDialog(enginePath, hebrew && hebrew());
        // The worker writes these while the loop below reads them, so they are atomic; failure is
        // plain because it is read only after join.
        std::atomic<qint64> done {0};
        std::atomic<qint64> total {0};
        std::atomic<bool> finished {false};
        std::exception_ptr failure;
        // Capturing by reference holds because join comes before this lambda returns, whether or
        // not the build failed.
        std::thread worker([&] {
            try {
                buildTextIndexFile(enginePath, indexPath, [&](qint64 rows, qint64 of) {
                    total = of;
                    done = rows;
                });
            } catch (...) {
                failure = std::current_exception();
            }
            finished = true;
        });
        // The dialog gets new counts about every 50 ms until the worker says it is done.
        while (!finished) {
            dialog(ConversionProgress {1, done, total});
            QThread::msleep(50);
        }
        worker.join();
        // A failure on the worker thread reaches the caller as the same exception, here on the
        // calling thread.
        if (failure)
            std::rethrow_exception(failure);
    };
}

} // namespace tavlino::db
