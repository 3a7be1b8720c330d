/*
 * Keeps the report in a function-local static; setDatabaseErrorReport swaps it, and notify sends
 * to it any DbError a handler lets escape.
 */
#include "platform/windows/window_application.h"

#include <utility>

namespace tavlino::platform {

namespace {
WindowApplication::DatabaseErrorReport& databaseErrorReport()
{
    static WindowApplication::DatabaseErrorReport report;
    return report;
}
} // namespace

WindowApplication::WindowApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{ }

WindowApplication::DatabaseErrorReport
WindowApplication::setDatabaseErrorReport(DatabaseErrorReport report)
{
    return std::exchange(databaseErrorReport(), std::move(report));
}

bool WindowApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const db::DbError& error) {
        // Called through a copy, so a report that installs another while it runs still runs whole.
        const DatabaseErrorReport report = databaseErrorReport();
        if (!report)
            throw;
        report(error);
        // The event counts as handled. Other exceptions are not caught here.
        return true;
    }
}

} // namespace tavlino::platform
