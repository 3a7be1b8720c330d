#include "app/program_services.h"
#include "core/fonts.h"
#include "core/window_utilities.h"
#include "install/frm_sel_drive.h"
#include "install/frm_sub_dir.h"
#include "platform/windows/modal_runner.h"
#include "platform/windows/window_application.h"
#include "search/frm_main.h"
#include "shell/frm_envelope.h"
#include "shell/program_startup.h"
#include "update/app_paths.h"

#include <QApplication>
#include <QFont>

int main(int argc, char* argv[])
{
    tavlino::platform::WindowApplication app(argc, argv);
    tavlino::platform::WindowApplication::setDatabaseErrorReport(tavlino::ReportDatabaseError);
    QApplication::setApplicationName(QStringLiteral("Tavlino"));
    // A system-wide package cannot record itself in each user's folder; the program does.
    tavlino::update::registerInstalledProgram(QCoreApplication::applicationFilePath());
    // The program ends when Main returns, not when a window closes: between the system choice
    // and the main window no window may be visible at all.
    QApplication::setQuitOnLastWindowClosed(false);
    // Every window was laid out for the old desktop's 8-point window font; the larger default
    // of today's desktops cuts captions off in their buttons.
    QFont windowFont(tavlino::FontFamilyFor(QStringLiteral("MS Sans Serif")));
    windowFont.setPointSize(8);
    QApplication::setFont(windowFont);
    tavlino::installServices(tavlino::ProgramServices());

    tavlino::ProgramWindows windows;
    windows.dataDisk = [] {
        return std::make_unique<tavlino::frmSelDrive>();
    };
    windows.systemChoice = [] {
        return std::make_unique<tavlino::frmSubDir>();
    };
    windows.mainWindow = [] {
        return std::make_unique<tavlino::frmMain>();
    };
    tavlino::ProgramStartupSteps steps(std::move(windows));
    tavlino::frmEnvelope envelope(steps, QCoreApplication::applicationDirPath());
    QObject::connect(&envelope, &tavlino::frmEnvelope::finished, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    tavlino::platform::modalRunner().showModeless(envelope);
    return app.exec();
}
