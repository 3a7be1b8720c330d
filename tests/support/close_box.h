#pragma once

#include <QCloseEvent>
#include <QCoreApplication>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>

namespace tavlino::test {

// The window manager's close request, as a click on the window's close box delivers it: a
// spontaneous close event, which the program's own close() never sends. Needs Qt6::Test.
inline void pressCloseBox(QWidget& window)
{
    QCloseEvent event;
    QSpontaneKeyEvent::setSpontaneous(&event);
    QCoreApplication::instance()->notify(&window, &event);
}

} // namespace tavlino::test
