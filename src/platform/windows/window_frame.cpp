/*
 * Turns a WindowFrame into Qt window flags and, when the frame has a border but no minimize box,
 * gives the window a child filter that undoes minimizing. applyWindowFrame finds that filter by
 * object name among the direct children, so applying a frame again neither stacks a second filter
 * nor leaves a stale one.
 */
#include "platform/windows/window_frame.h"

#include <QEvent>
#include <QWidget>

namespace tavlino::platform {

namespace {

// Brings a window back whenever the window manager minimizes it.
class MinimizeRefusal : public QObject
{
public:
    explicit MinimizeRefusal(QWidget& window)
        : QObject(&window)
    {
        setObjectName(QStringLiteral("MinimizeRefusal"));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowStateChange) {
            // The filter is installed only on the window that is its parent, so the watched object
            // is that widget.
            auto* window = static_cast<QWidget*>(watched);
            // Restored from the event loop, once the window manager has finished minimizing.
            if (window->windowState() & Qt::WindowMinimized)
                QMetaObject::invokeMethod(
                    window,
                    [window] {
                        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
                    },
                    Qt::QueuedConnection);
        }
        // The event is never consumed; the window and Qt still see the change.
        return false;
    }
};

} // namespace

// Fields in order: border, titleBar, controlBox, minimizeBox, maximizeBox, inTaskbar.
WindowFrame WindowFrame::fixedDialog()
{
    return {Border::Fixed, true, true, false, false, false};
}

WindowFrame WindowFrame::fixedWithoutControlBox()
{
    return {Border::Fixed, true, false, false, false, false};
}

WindowFrame WindowFrame::fixedWithoutTitleBar()
{
    return {Border::Fixed, false, false, false, false, false};
}

WindowFrame WindowFrame::sizable(bool minimizeBox, bool maximizeBox)
{
    return {Border::Sizable, true, true, minimizeBox, maximizeBox, false};
}

WindowFrame WindowFrame::borderless()
{
    return {Border::None, false, false, false, false, false};
}

// fixedDialog gives Dialog, CustomizeWindowHint, the fixed-size hint, a title, the window menu and
// a close button. borderless gives only Dialog, CustomizeWindowHint and FramelessWindowHint.
// fixedWithoutTitleBar stops at the fixed-size hint with no title hint.
Qt::WindowFlags windowFlagsFor(const WindowFrame& frame)
{
    // Without CustomizeWindowHint Qt adds the buttons it thinks a window of the type needs.
    Qt::WindowFlags flags = (frame.inTaskbar ? Qt::Window : Qt::Dialog) | Qt::CustomizeWindowHint;
    if (frame.border == WindowFrame::Border::None)
        return flags | Qt::FramelessWindowHint;
    if (frame.border == WindowFrame::Border::Fixed)
        flags |= Qt::MSWindowsFixedSizeDialogHint;
    // Without a title bar the button fields are not read.
    if (!frame.titleBar)
        return flags;
    flags |= Qt::WindowTitleHint;
    if (frame.controlBox)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (frame.minimizeBox)
        flags |= Qt::WindowMinimizeButtonHint;
    if (frame.maximizeBox)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

void applyWindowFrame(QWidget& window, const WindowFrame& frame)
{
    window.setWindowFlags(windowFlagsFor(frame));
    auto* refusal = window.findChild<MinimizeRefusal*>(QStringLiteral("MinimizeRefusal"),
                                                       Qt::FindDirectChildrenOnly);
    // A borderless window, or one with a minimize box, keeps no filter, and one left from an
    // earlier frame is removed.
    if (frame.minimizeBox || frame.border == WindowFrame::Border::None) {
        if (refusal) {
            window.removeEventFilter(refusal);
            delete refusal;
        }
    } else if (!refusal) {
        window.installEventFilter(new MinimizeRefusal(window));
    }
}

} // namespace tavlino::platform
