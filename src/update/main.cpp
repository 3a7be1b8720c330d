#include "update/app_paths.h"
#include "update/updater.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>

// Update shows no window of its own: it replaces the files and reports in one message box.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    tavlino::update::UpdateSetup setup;
    setup.keyFile = tavlino::update::appPathsKeyFile();
    setup.sourceFolder = QDir::currentPath();
    const tavlino::update::UpdateMessage message = tavlino::update::runUpdate(setup);
    QMessageBox box(message.icon == tavlino::update::MessageIcon::Stop ? QMessageBox::Critical
                                                                       : QMessageBox::Information,
                    message.title, message.text, QMessageBox::Ok);
    box.exec();
    return 0;
}
