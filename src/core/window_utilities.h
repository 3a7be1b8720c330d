#pragma once

#include <Qt>

class QKeyEvent;
class QWidget;

namespace tavlino {

namespace db {
class DbError;
}
namespace platform {
class SelectorControl;
class WindowBase;
} // namespace platform

// Pending window events are processed (user input waits, as in RepaintPending), then the
// pointer becomes the hourglass.
void ShowBusy();
// The default pointer, however often ShowBusy ran.
void ShowNormal();

// A database error that escaped a window's handler: the usual "Error" message with the engine's
// description, after which the program goes on. The application object calls it.
void ReportDatabaseError(const db::DbError& error);

// Centres a window in its normal state in the upper 85 % of the screen; its caption bar may rise
// at most 105 twips above the screen's top. Minimized and maximized windows are left alone.
void CenterForm(QWidget& window);

// Gives the control the focus and selects its whole text, unless it is a multi-line text box.
void FocusAndSelect(QWidget* control);
// The same for a selector of either member: a combo selector gets its whole text selected.
void FocusAndSelect(platform::SelectorControl& selector);
// Sets a text box's selection again and repaints it, so the selection is shown and in view.
void RefreshSelection(QWidget* textBox);

// Loads the window. When its loading set LoadAborted, the window is closed again, LoadAborted
// is cleared and the result is true; otherwise the window stays loaded, not yet shown.
bool LoadWindowUnlessAborted(platform::WindowBase& window);

// The old platform's key code of F1 and shift-state bits (1 Shift, 2 Ctrl, 4 Alt).
inline constexpr int KeyF1 = 112;
int ShiftStateOf(Qt::KeyboardModifiers modifiers);

// F1 without a shift key shows the help window modally; returns whether the key was that F1,
// which the caller then takes no further.
bool ShowHelpOnF1(int keyCode, int shift);
bool ShowHelpOnF1(const QKeyEvent& event);

// Lets the windows repaint what is pending (exposing and painting); user input waits.
void RepaintPending();
// Waits until the shown window is on the screen (at most two seconds) and paints it there.
void PaintOnScreen(QWidget& window);
// Waits until the seconds-since-midnight clock reaches moment + seconds, or has passed
// midnight. The windows keep repainting meanwhile; user input waits until it is over.
void WaitSince(double moment, double seconds);

} // namespace tavlino
