#include "update/updater.h"

#include <cstdio>
#include <unistd.h>

// update_runner KEY_FILE SOURCE_FOLDER [PAUSE_TARGET]: runs an update and prints the icon, title
// and text of its message. With PAUSE_TARGET it prints "paused" once the first block of that
// target is written and waits to be killed.
int main(int argc, char* argv[])
{
    if (argc < 3)
        return 2;
    tavlino::update::UpdateSetup setup;
    setup.keyFile = QString::fromLocal8Bit(argv[1]);
    setup.sourceFolder = QString::fromLocal8Bit(argv[2]);
    if (argc > 3) {
        const QString pauseTarget = QString::fromLocal8Bit(argv[3]);
        setup.progress = [pauseTarget](const QString& target, qint64) {
            if (target != pauseTarget)
                return;
            std::puts("paused");
            std::fflush(stdout);
            for (;;)
                ::pause();
        };
    }
    const tavlino::update::UpdateMessage message = tavlino::update::runUpdate(setup);
    std::printf("%s\n%s\n%s\n",
                message.icon == tavlino::update::MessageIcon::Stop ? "stop" : "information",
                message.title.toLocal8Bit().constData(), message.text.toLocal8Bit().constData());
    return 0;
}
