#pragma once

#include <QString>

#include <memory>
#include <optional>

namespace tavlino::platform {

// The old platform's message-box style numbers: buttons + icon + default button + direction.
namespace MessageStyle {
inline constexpr int OkOnly = 0;
inline constexpr int OkCancel = 1;
inline constexpr int AbortRetryIgnore = 2;
inline constexpr int YesNoCancel = 3;
inline constexpr int YesNo = 4;
inline constexpr int RetryCancel = 5;
inline constexpr int Critical = 16;
inline constexpr int Question = 32;
inline constexpr int Exclamation = 48;
inline constexpr int Information = 64;
inline constexpr int DefaultButton2 = 256;
inline constexpr int DefaultButton3 = 512;
inline constexpr int RightAligned = 524288;
inline constexpr int RightToLeftReading = 1048576;
// What a Hebrew message adds: right-aligned text read right to left.
inline constexpr int Hebrew = RightAligned + RightToLeftReading;
} // namespace MessageStyle

// The answer numbers a message box returns.
namespace Answer {
inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;
inline constexpr int Abort = 3;
inline constexpr int Retry = 4;
inline constexpr int Ignore = 5;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
} // namespace Answer

// The answer a message box of this style gives when its default button is pressed (Enter).
int defaultAnswer(int style);

// What a message box was asked to show. Style and answer numbers are the old platform's
// message-box numbers, which the windows compute with and compare against.
struct MessageBoxRequest
{
    QString text;
    int style = 0;
    QString title;
    // The text may hold visual-order Hebrew (the system cannot show Hebrew right to left), so it
    // is drawn in its stored order.
    bool visualOrder = false;
};

// What the program's own yes/no window was asked to show (used where the system cannot show
// Hebrew, so its message may hold visual-order Hebrew in the program's own font).
struct YesNoWindowRequest
{
    QString title;
    QString text;
    // Font face and point size of the message.
    QString fontFace;
    int fontPointSize = 10;
    bool visualOrder = false;
};

// Every message box, input box and yes/no question of the program goes through this one seam,
// so that tests can answer them and see what the user would have seen.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // Shows a modal message box; returns the answer number (1 OK, 2 Cancel, 3 Abort, 4 Retry,
    // 5 Ignore, 6 Yes, 7 No).
    virtual int messageBox(const MessageBoxRequest& request) = 0;

    // Shows the program's own modal yes/no window; returns 6 for Yes, 7 for No and 0 when it was
    // closed without a button.
    virtual int yesNoWindow(const YesNoWindowRequest& request) = 0;

    // Shows a modal input box; nullopt when the user cancels.
    virtual std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                            const QString& defaultText)
        = 0;
};

// The dialogs in force. The program installs the Qt dialogs at start; tests install a script.
Dialogs& dialogs();
// Installs d (not owned) and returns the previous one.
Dialogs* setDialogs(Dialogs* d);

} // namespace tavlino::platform
