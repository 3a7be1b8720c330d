#include "platform/db/converter/jet_copy_provider.h"

#include "platform/db/converter/conversion_progress_dialog.h"
#include "platform/db/database.h"

#include <QApplication>

namespace tavlino::db {

void installJetCopyProvider(std::shared_ptr<JetCopyCache> cache)
{
    setJetCopyProvider([cache](const QString& jetPath) { return cache->copyFor(jetPath); });
}

std::shared_ptr<JetCopyCache> programJetCopyCache(std::function<bool()> hebrew)
{
    auto cache = std::make_shared<JetCopyCache>();
    cache->setHebrew(hebrew);
    cache->setProgressFactory([hebrew](const QString& source) -> ProgressCallback {
        // A tool without windows converts silently.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            return {};
        return conversionProgressDialog(source, hebrew && hebrew());
    });
    return cache;
}

} // namespace tavlino::db
