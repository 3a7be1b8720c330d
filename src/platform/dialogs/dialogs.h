#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QPagedPaintDevice;

namespace tavlino::platform {

// The old platform's message-box style numbers. A style is one value of each group joined with
// |: buttons, icon, default button, and the direction flags.
enum class MessageStyle : int {
    // Buttons.
    OkOnly = 0,
    OkCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,
    // Icon.
    Critical = 16,
    Question = 32,
    Exclamation = 48,
    Information = 64,
    // Default button (the first unless one of these).
    DefaultButton2 = 256,
    DefaultButton3 = 512,
    // Direction.
    RightAligned = 524288,
    RightToLeftReading = 1048576,
    // What a Hebrew message adds: right-aligned text read right to left.
    Hebrew = RightAligned | RightToLeftReading,
};

constexpr MessageStyle operator|(MessageStyle a, MessageStyle b)
{
    return MessageStyle(int(a) | int(b));
}
// The buttons, the icon and the default button of a style.
constexpr MessageStyle buttonsOf(MessageStyle style)
{
    return MessageStyle(int(style) & 0x7);
}
constexpr MessageStyle iconOf(MessageStyle style)
{
    return MessageStyle(int(style) & 0x70);
}
constexpr int defaultButtonIndexOf(MessageStyle style)
{
    return (int(style) & 0x300) >> 8;
}
// Whether style holds every flag of flags.
constexpr bool hasFlags(MessageStyle style, MessageStyle flags)
{
    return (int(style) & int(flags)) == int(flags);
}

// The answer numbers of a message box and of the program's own yes/no window.
enum class Answer : int {
    None = 0, // the yes/no window closed without a button
    Ok = 1,
    Cancel = 2,
    Abort = 3,
    Retry = 4,
    Ignore = 5,
    Yes = 6,
    No = 7,
};

// The answer a message box of this style gives when its default button is pressed (Enter).
Answer defaultAnswer(MessageStyle style);

// What a message box was asked to show.
struct MessageBoxRequest
{
    QString text;
    MessageStyle style = MessageStyle::OkOnly;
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

// A document to print: the print dialog lets the user choose the printer, copies and pages, look
// at the pages first or save them as a PDF file. Whatever is chosen, the pages are the ones
// render lays out on the device it is given.
struct PrintRequest
{
    // The job's name in the printer queue and the PDF file's title.
    QString documentName;
    // The caption of the print dialog's Preview button.
    QString previewCaption;
    // The print dialog laid out right to left (the Hebrew interface).
    bool rightToLeft = false;
    // Lays the pages out on device; a printer failure is an exception (std::exception).
    std::function<void(QPagedPaintDevice& device)> render;
};

// Every message box, input box and yes/no question of the program goes through this one seam,
// so that tests can answer them and see what the user would have seen.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // Shows a modal message box; returns the button pressed.
    virtual Answer messageBox(const MessageBoxRequest& request) = 0;

    // Shows the program's own modal yes/no window; returns Yes, No, or None when it was closed
    // without a button.
    virtual Answer yesNoWindow(const YesNoWindowRequest& request) = 0;

    // Shows a modal input box; nullopt when the user cancels.
    virtual std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                            const QString& defaultText)
        = 0;

    // Shows the print dialog and prints the request where the user chose; false when the user
    // cancelled. A missing printer or a failure while printing is an exception (std::exception).
    virtual bool print(const PrintRequest& request) = 0;
};

// The dialogs in force. The program installs the Qt dialogs at start; tests install a script.
Dialogs& dialogs();
// Installs d (not owned) and returns the previous one.
Dialogs* setDialogs(Dialogs* d);

} // namespace tavlino::platform
