#pragma once

#include "platform/dialogs/dialogs.h"

class QMessageBox;

namespace tavlino::platform {

// The real dialogs: QMessageBox and QInputDialog with the old platform's style numbers, and the
// own yes/no window frmMyMsgBox.
class QtDialogs : public Dialogs
{
public:
    Answer messageBox(const MessageBoxRequest& request) override;
    Answer yesNoWindow(const YesNoWindowRequest& request) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override;
};

// Sets up box as request asks (buttons, icon, default button, direction, visual-order text),
// without showing it; messageBox() runs it. Apart so that tests can look at a box.
void configureMessageBox(QMessageBox& box, const MessageBoxRequest& request);
// The answer number of the button that closed box (its escape button when none was clicked).
Answer answerOf(const QMessageBox& box);

// The text as a label paints it: line ends made "\n", and for visual-order text every line
// prefixed with LEFT-TO-RIGHT MARK + LEFT-TO-RIGHT OVERRIDE so that it is drawn in stored order.
QString paintedMessageText(const QString& text, bool visualOrder);

} // namespace tavlino::platform
