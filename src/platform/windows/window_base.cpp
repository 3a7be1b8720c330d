#include "platform/windows/window_base.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPointer>
#include <QShowEvent>

#include <algorithm>

namespace tavlino::platform {

namespace {
QList<WindowBase*>& registry()
{
    static QList<WindowBase*> windows;
    return windows;
}
} // namespace

WindowBase::WindowBase(QWidget* parent)
    : QDialog(parent)
{
    setFrame(WindowFrame::sizable(true, true));
}

WindowBase::~WindowBase()
{
    registry().removeAll(this);
}

void WindowBase::ensureLoaded()
{
    if (loaded || loading)
        return;
    // Registered before its loading runs: a window counts as loaded while it loads, and a
    // loading that closes the window again takes it out at once.
    loading = true;
    loaded = true;
    registry().append(this);
    load();
    loading = false;
}

void WindowBase::raiseActivation()
{
    if (loaded)
        activate();
}

void WindowBase::reject()
{
    exitWindow();
}

void WindowBase::exitWindow()
{
    QDialog::reject();
}

void WindowBase::setFrame(const WindowFrame& frame)
{
    applyWindowFrame(*this, frame);
    drawsOwnBorder = !frame.titleBar && frame.border != WindowFrame::Border::None;
}

void WindowBase::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    if (!drawsOwnBorder)
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Shadow));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void WindowBase::closeEvent(QCloseEvent* event)
{
    // Only the window manager's close request is the close box; the program's own close() and
    // the closing at the end of a modal run take the usual way.
    if (!event->spontaneous() || !isVisible()) {
        QDialog::closeEvent(event);
        return;
    }
    const QPointer<WindowBase> self(this);
    closeBox();
    if (self && isVisible())
        event->ignore();
    else
        event->accept();
}

void WindowBase::done(int result)
{
    loaded = false;
    shownOnce = false;
    registry().removeAll(this);
    QDialog::done(result);
}

void WindowBase::unload()
{
    done(QDialog::Rejected);
}

QList<WindowBase*> WindowBase::loadedWindows()
{
    return registry();
}

void WindowBase::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous() || shownOnce)
        return;
    shownOnce = true;
    // The first activation runs from the window's own event loop, once the window is on the
    // screen, as the old toolkit raised it after the window had been shown.
    QMetaObject::invokeMethod(this, &WindowBase::raiseActivation, Qt::QueuedConnection);
}

} // namespace tavlino::platform
