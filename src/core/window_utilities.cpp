#include "core/window_utilities.h"

#include "core/app_state.h"
#include "core/messages.h"
#include "core/services.h"
#include "core/texts.h"
#include "platform/controls/selector.h"
#include "platform/db/db_error.h"
#include "platform/system/system_services.h"
#include "platform/windows/window_base.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>
#include <QWindow>

#include <algorithm>
#include <thread>

namespace tavlino {

void ShowBusy()
{
    // Often called from inside an event: leaving a picker runs its check when a click on
    // Search Now takes the focus. Taking the user's input here would handle the button's
    // release before its press, and the click would be lost; it waits for its turn instead.
    RepaintPending();
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void ShowNormal()
{
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

void ReportDatabaseError(const db::DbError& error)
{
    ShowExclamation(ErrorTitle(), error.message());
}

void CenterForm(QWidget& window)
{
    if (window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize size = window.frameGeometry().size();
    const int overshoot = qRound(105.0 * screen->logicalDotsPerInchY() / 1440.0);
    const int floor = area.height() >= size.height() ? 0 : -overshoot;
    const int top = std::max(floor, static_cast<int>((area.height() * 0.85 - size.height()) / 2));
    const int left = (area.width() - size.width()) / 2;
    window.move(area.left() + left, area.top() + top);
}

void FocusAndSelect(QWidget* control)
{
    if (!control)
        return;
    control->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(control))
        line->selectAll();
    else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
}

void FocusAndSelect(platform::SelectorControl& selector)
{
    selector.widget()->setFocus();
    if (auto* combo = qobject_cast<platform::ComboSelector*>(&selector)) {
        combo->setSelStart(0);
        combo->setSelLength(int(combo->text().size()));
    }
}

void RefreshSelection(QWidget* textBox)
{
    if (auto* line = qobject_cast<QLineEdit*>(textBox)) {
        const int start = line->selectionStart();
        const int length = line->selectionLength();
        if (start >= 0)
            line->setSelection(start, length);
        line->update();
    } else if (auto* edit = qobject_cast<QTextEdit*>(textBox)) {
        edit->setTextCursor(edit->textCursor());
        edit->ensureCursorVisible();
        edit->viewport()->update();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(textBox)) {
        plain->setTextCursor(plain->textCursor());
        plain->ensureCursorVisible();
        plain->viewport()->update();
    }
}

bool LoadWindowUnlessAborted(platform::WindowBase& window)
{
    window.ensureLoaded();
    if (!appState().LoadAborted)
        return false;
    window.unload();
    appState().LoadAborted = false;
    return true;
}

namespace {

// Until the help subsystem installs its window, F1 says so rather than doing nothing.
void tellHelpNotAvailable()
{
    ShowNormal();
    ShowInformation(PickByLanguage(texts::Tavlino), PickByLanguage(texts::HelpNotAvailable));
}

} // namespace

int ShiftStateOf(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
        | (modifiers & Qt::AltModifier ? 4 : 0);
}

bool ShowHelpOnF1(int keyCode, int shift)
{
    if (keyCode != KeyF1 || shift != 0)
        return false;
    if (const auto& helpWindow = services().helpWindow)
        helpWindow();
    else
        tellHelpNotAvailable();
    return true;
}

bool ShowHelpOnF1(const QKeyEvent& event)
{
    return event.key() == Qt::Key_F1 && ShowHelpOnF1(KeyF1, ShiftStateOf(event.modifiers()));
}

void RepaintPending()
{
    // User input waits in the queue; what the screen needs to show the windows goes ahead.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents
                                    | QEventLoop::ExcludeSocketNotifiers);
}

void PaintOnScreen(QWidget& window)
{
    // A window manager maps a new window some time after it is shown; painted before, it
    // stays a black area.
    QElapsedTimer waited;
    waited.start();
    while (window.isVisible() && !(window.windowHandle() && window.windowHandle()->isExposed())
           && waited.elapsed() < 2000) {
        RepaintPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    window.repaint();
    RepaintPending();
}

void WaitSince(double moment, double seconds)
{
    for (;;) {
        const double now = platform::systemServices().secondsSinceMidnight();
        if (now >= moment + seconds || now < seconds)
            return;
        RepaintPending();
        // A short sleep between readings spares the processor.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace tavlino
