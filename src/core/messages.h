#pragma once

#include "platform/dialogs/dialogs.h"

#include <QString>

class QWidget;

namespace tavlino {

// The one message box: beeps when BeepingMessages is set, adds right-aligned right-to-left
// reading for the Hebrew interface, shows the box modally through the Dialogs seam and returns
// its answer.
platform::Answer ShowMessageBox(const QString& text, platform::MessageStyle style,
                                const QString& title);

// Sounds the beep when BeepingMessages is set: before every message box, and the only answer
// to several refused actions.
void BeepIfEnabled();

void ShowInformation(const QString& title, const QString& text);
// The usual error message, mostly with the title ErrorTitle().
void ShowExclamation(const QString& title, const QString& text);
void ShowCritical(const QString& title, const QString& text);
// True when the answer is Yes.
bool AskYesNo(const QString& title, const QString& text);
// No is the default button; true when the answer is No.
bool AskYesNoDefaultNo(const QString& title, const QString& text);
// Information icon, No is the default button; true when the answer is No.
bool AskInfoYesNoDefaultNo(const QString& title, const QString& text);
// True when the answer is OK.
bool AskOkCancel(const QString& title, const QString& text);
// Yes, No or Cancel.
platform::Answer AskYesNoCancel(const QString& title, const QString& text);

// Asks in the program's own yes/no window frmMyMsgBox (message in custom font 0); true exactly
// when Yes was pressed.
bool AskYesNoOwnWindow(const QString& title, const QString& text);
// For questions whose text may hold visual-order Hebrew: the message box where the system shows
// Hebrew, the own window elsewhere.
bool AskYesNoHebrewSafe(const QString& title, const QString& text);

// caption without its first "&" (the character after it stays).
QString WithoutAccessKey(const QString& caption);
// In the Hebrew interface, takes the first "&" out of the caption of every push button and
// option button of window; nothing otherwise. Called after the Hebrew captions are set.
void StripAccessKeys(QWidget* window);

} // namespace tavlino
