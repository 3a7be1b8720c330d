/*
 * A borderless splash window shown while the main window loads; a click, or any key other than a
 * lone modifier, closes it. ShowBanner creates it and loads it, so load() centres it. place() then
 * sizes it against the primary screen and loads the picture, before the window is shown modeless
 * and painted at once. The returned QPointer tracks the self-deleting window.
 */
#include "shell/frm_banner.h"

#include "core/app_state.h"
#include "core/program_dir.h"
#include "core/texts.h"
#include "core/utilities.h"
#include "core/window_utilities.h"
#include "platform/display/twips.h"
#include "platform/windows/modal_runner.h"
#include "platform/windows/stretched_picture.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace tavlino {

frmBanner::frmBanner(QWidget* parent)
    : WindowBase(parent)
    , imgPicture(new platform::StretchedPicture(this))
{
    setObjectName(QStringLiteral("frmBanner"));
    imgPicture->setObjectName(QStringLiteral("imgPicture"));
    // No border and no taskbar entry.
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    // This twips size is only the starting geometry; place() sets the real size afterwards.
    setGeometry(platform::twipsRect(0, 0, 6720, 6435));
}

void frmBanner::load()
{
    CenterForm(*this);
    appState().CurrentPointCode = 9501;
}

void frmBanner::place(const QString& pictureFile)
{
    setWindowTitle(PickByLanguage(texts::Tavlino));
    const QScreen* screen = QGuiApplication::primaryScreen();
    // When there is no primary screen, the area is taken as 1024 by 768 at the origin. For an area
    // of 1920 by 1040 at 0,0, side is 624, x is 648 and y is 104.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const int side = qRound(area.height() * 0.6);
    setGeometry(area.left() + (area.width() - side) / 2, area.top() + qRound(area.height() * 0.1),
                side, side);
    // A missing picture leaves the banner plain; the loading goes on.
    imgPicture->load(pictureFile);
}

void frmBanner::keyPressEvent(QKeyEvent* event)
{
    // F1 is handled first, so it opens help and leaves the banner open.
    if (ShowHelpOnF1(*event))
        return;
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
        return; // a shift key alone types nothing
    default:
        unload();
    }
}

void frmBanner::mousePressEvent(QMouseEvent*)
{
    unload();
}

QPointer<frmBanner> ShowBanner()
{
    auto* banner = new frmBanner;
    banner->setAttribute(Qt::WA_DeleteOnClose);
    banner->ensureLoaded();
    banner->place(JoinPath(InstallationDirectory(), QStringLiteral("scr2.bmp")));
    platform::modalRunner().showModeless(*banner);
    // Painted at once after the modeless show, before ShowBanner hands the pointer back to the
    // loading.
    PaintOnScreen(*banner);
    return banner;
}

} // namespace tavlino
