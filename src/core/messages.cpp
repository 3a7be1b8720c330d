/*
 * Sends every standard message through ShowMessageBox, which beeps when enabled, adds the Hebrew
 * style for the Hebrew interface, and marks the text as visual order when Hebrew display is off
 * before asking the Dialogs seam. The Ask helpers turn the answer into a bool; in the DefaultNo
 * ones true means No. AskYesNoOwnWindow goes to a separate yes/no window instead, and
 * AskYesNoHebrewSafe chooses between the two by HebrewDisplay. The last two functions remove
 * access-key ampersands from captions in the Hebrew interface.
 */
#include "core/messages.h"

#include "core/app_state.h"
#include "platform/dialogs/dialogs.h"
#include "platform/system/system_services.h"

#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

namespace tavlino {

using platform::Answer;
using Style = platform::MessageStyle;

Answer ShowMessageBox(const QString& text, Style style, const QString& title)
{
    BeepIfEnabled();
    // The Hebrew flag is added on top of the caller's style, so icon and button choices are kept.
    if (appState().HebrewInterface)
        style = style | Style::Hebrew;
    platform::MessageBoxRequest request;
    request.text = text;
    request.style = style;
    request.title = title;
    // Without Hebrew display any Hebrew a message holds comes from visual-order data.
    request.visualOrder = !appState().HebrewDisplay;
    return platform::dialogs().messageBox(request);
}

void BeepIfEnabled()
{
    if (appState().BeepingMessages)
        platform::systemServices().beep();
}

void ShowInformation(const QString& title, const QString& text)
{
    ShowMessageBox(text, Style::Information | Style::OkOnly, title);
}

void ShowExclamation(const QString& title, const QString& text)
{
    ShowMessageBox(text, Style::Exclamation | Style::OkOnly, title);
}

void ShowCritical(const QString& title, const QString& text)
{
    ShowMessageBox(text, Style::Critical | Style::OkOnly, title);
}

bool AskYesNo(const QString& title, const QString& text)
{
    return ShowMessageBox(text, Style::Question | Style::YesNo, title) == Answer::Yes;
}

bool AskYesNoDefaultNo(const QString& title, const QString& text)
{
    // This returns true for No, the default button, so a caller that wants Yes must negate the
    // result.
    return ShowMessageBox(text, Style::Question | Style::YesNo | Style::DefaultButton2, title)
        == Answer::No;
}

bool AskInfoYesNoDefaultNo(const QString& title, const QString& text)
{
    return ShowMessageBox(text, Style::Information | Style::YesNo | Style::DefaultButton2, title)
        == Answer::No;
}

bool AskOkCancel(const QString& title, const QString& text)
{
    return ShowMessageBox(text, Style::Exclamation | Style::OkCancel, title) == Answer::Ok;
}

Answer AskYesNoCancel(const QString& title, const QString& text)
{
    return ShowMessageBox(text, Style::Question | Style::YesNoCancel, title);
}

bool AskYesNoOwnWindow(const QString& title, const QString& text)
{
    platform::YesNoWindowRequest request;
    request.title = title;
    request.text = text;
    const QString face = appState().CustomFonts[0].face;
    // When custom font 0 has no face, the window falls back to Miryam at 10 points.
    request.fontFace = face.isEmpty() ? QStringLiteral("Miryam") : face;
    request.fontPointSize = 10;
    request.visualOrder = !appState().HebrewDisplay;
    return platform::dialogs().yesNoWindow(request) == Answer::Yes;
}

bool AskYesNoHebrewSafe(const QString& title, const QString& text)
{
    if (appState().HebrewDisplay)
        return AskYesNo(title, text);
    return AskYesNoOwnWindow(title, text);
}

QString WithoutAccessKey(const QString& caption)
{
    QString result = caption;
    // Only the first "&" is removed: "&&Save" becomes "&Save", and "Save" stays as it is.
    const qsizetype amp = result.indexOf(u'&');
    if (amp >= 0)
        result.remove(amp, 1);
    return result;
}

void StripAccessKeys(QWidget* window)
{
    // A null window or a non-Hebrew interface leaves every caption untouched.
    if (!appState().HebrewInterface || !window)
        return;
    // Command buttons and option buttons only: check boxes and labels keep theirs.
    for (QPushButton* button : window->findChildren<QPushButton*>())
        button->setText(WithoutAccessKey(button->text()));
    for (QRadioButton* button : window->findChildren<QRadioButton*>())
        button->setText(WithoutAccessKey(button->text()));
}

} // namespace tavlino
