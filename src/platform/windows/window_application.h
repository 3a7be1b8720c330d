#pragma once

#include "platform/db/db_error.h"

#include <QApplication>

#include <functional>

namespace tavlino::platform {

// The application object of the program (and of the tests). A database error that a window's
// handler lets escape would otherwise unwind through the event loop and end the program, most
// often on damaged data; here it ends only that handler and goes to the report, which shows the
// usual error message. Without a report it escapes as before.
class WindowApplication : public QApplication
{
    Q_OBJECT
public:
    using DatabaseErrorReport = std::function<void(const db::DbError&)>;

    WindowApplication(int& argc, char** argv);

    // Returns the report in force before.
    static DatabaseErrorReport setDatabaseErrorReport(DatabaseErrorReport report);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace tavlino::platform
