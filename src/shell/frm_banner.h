#pragma once

#include "platform/windows/window_base.h"

#include <QPointer>

namespace tavlino {

namespace platform {
class StretchedPicture;
}

// The banner shown while the main window loads. A key or a click closes it at once; F1 opens
// help instead.
class frmBanner : public platform::WindowBase
{
    Q_OBJECT

public:
    explicit frmBanner(QWidget* parent = nullptr);

    platform::StretchedPicture* imgPicture;

    // Placement by the main window's loading: caption, top at a tenth of the screen height,
    // square with 0.6 of the screen height, centred across; shows pictureFile.
    void place(const QString& pictureFile);

protected:
    void load() override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

// The main window's first loading step: a new banner, placed, given scr2.bmp of the
// installation and shown without waiting. It deletes itself when it closes; the pointer then
// becomes null, so the loading closes it only if the user has not.
QPointer<frmBanner> ShowBanner();

} // namespace tavlino
