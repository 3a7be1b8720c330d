#include "shell/frm_envelope.h"

#include "core/utilities.h"
#include "platform/windows/stretched_picture.h"

namespace tavlino {

frmEnvelope::frmEnvelope(StartupSteps& steps, const QString& pictureFolder)
    : Image1(new platform::StretchedPicture(this))
    , steps(steps)
    , pictureFolder(pictureFolder)
{
    // The one window in the taskbar; its fixed single border has no minimize or maximize button.
    platform::WindowFrame frame = platform::WindowFrame::fixedDialog();
    frame.inTaskbar = true;
    setFrame(frame);
    setObjectName(QStringLiteral("frmEnvelope"));
}

void frmEnvelope::activate()
{
    if (EnvelopeActivated)
        return;
    EnvelopeActivated = true;
    showMaximized();
    // A missing picture leaves the window plain; the program goes on.
    Image1->load(JoinPath(pictureFolder, QStringLiteral("WP1.BMP")));

    Main(*this, steps);

    for (;;) {
        const QList<platform::WindowBase*> loaded = platform::WindowBase::loadedWindows();
        if (loaded.size() <= 1)
            break;
        (loaded.first() == this ? loaded.at(1) : loaded.first())->unload();
    }
    unload();
    Q_EMIT finished();
}

frmEnvelope* LoadedEnvelope()
{
    for (platform::WindowBase* window : platform::WindowBase::loadedWindows()) {
        if (auto* envelope = qobject_cast<frmEnvelope*>(window))
            return envelope;
    }
    return nullptr;
}

} // namespace tavlino
