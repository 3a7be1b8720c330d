#pragma once

#include <Qt>

class QWidget;

namespace tavlino::platform {

// The frame a window's design gives it: its border and the buttons of its title bar, as the old
// toolkit's border style, control box and minimize and maximize buttons described them.
struct WindowFrame
{
    enum class Border { None, Fixed, Sizable };

    Border border = Border::Sizable;
    // A window without control box and without caption has no title bar, only its border.
    bool titleBar = true;
    // The close box together with the window menu.
    bool controlBox = true;
    bool minimizeBox = true;
    bool maximizeBox = true;
    // Only the envelope window stands in the taskbar; every other window is the dialog of the
    // window below it.
    bool inTaskbar = false;

    // Fixed border with a close box and neither minimize nor maximize box: the dialogs, and the
    // main window, whose fixed single border has no minimize or maximize button either.
    static WindowFrame fixedDialog();
    // Fixed border, a title bar with the caption and no button at all.
    static WindowFrame fixedWithoutControlBox();
    // Fixed border without caption or control box: no title bar at all.
    static WindowFrame fixedWithoutTitleBar();
    // Sizable border with a close box and the boxes named.
    static WindowFrame sizable(bool minimizeBox, bool maximizeBox);
    // No border and no title bar.
    static WindowFrame borderless();
};

// The Qt window flags that ask the window manager for the frame. A size the window fixes itself
// (minimum equal to maximum) is what takes the maximize box away on window managers that keep
// the button hints for themselves.
Qt::WindowFlags windowFlagsFor(const WindowFrame& frame);

// Gives a window that is not shown yet its frame. A window manager may still draw a minimize box
// the frame does not have (openbox draws every button whatever the hints say); minimizing such a
// window would hide it with every window it stands above, with no taskbar entry to bring them
// back, so a window without the box comes straight back when minimized.
void applyWindowFrame(QWidget& window, const WindowFrame& frame);

} // namespace tavlino::platform
