#pragma once

#include <QString>

#include <memory>
#include <optional>

namespace tavlino::platform {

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

// Every message box, input box and yes/no question of the program goes through this one seam,
// so that tests can answer them and see what the user would have seen.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // Shows a modal message box; returns the answer number (1 OK, 2 Cancel, 6 Yes, 7 No).
    virtual int messageBox(const MessageBoxRequest& request) = 0;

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
