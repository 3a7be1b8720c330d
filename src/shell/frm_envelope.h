#pragma once

#include "core/startup.h"
#include "platform/windows/window_base.h"

namespace tavlino {

namespace platform {
class StretchedPicture;
}

// The program's first window: maximized behind every other window with its background
// picture, and the window whose first activation runs Main. When Main returns it closes the
// windows still loaded and then itself, which ends the program.
class frmEnvelope : public platform::WindowBase
{
    Q_OBJECT

public:
    // pictureFolder holds WP1.BMP (the installation's folder).
    frmEnvelope(StartupSteps& steps, const QString& pictureFolder);

    bool EnvelopeActivated = false;
    platform::StretchedPicture* Image1;

Q_SIGNALS:
    // Main has returned and every window is closed.
    void finished();

protected:
    void activate() override;
    // Escape and the close box do nothing: Main decides when the program ends.
    void exitWindow() override { }

private:
    StartupSteps& steps;
    QString pictureFolder;
};

// The envelope window while it is loaded, or nullptr.
frmEnvelope* LoadedEnvelope();

} // namespace tavlino
