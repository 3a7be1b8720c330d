#pragma once

#include "platform/dialogs/dialogs.h"

#include <QRect>

#include <memory>

class QLabel;
class QMessageBox;
class QPrinter;
class QScrollArea;
class QTranslator;
class QWidget;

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
    bool print(const PrintRequest& request) override;
};

// Qt's own Hebrew texts, for the dialogs of Qt shown right to left; null when not installed.
const QTranslator* qtHebrewTranslation();

// The system's default printer (or its first, when none is the default) with its current
// settings; throws std::runtime_error when the system has no printer.
std::unique_ptr<QPrinter> systemPrinter();
// Lays request's pages out on printer; rethrows a failure.
void printOn(QPrinter& printer, const PrintRequest& request);

// Sets up box as request asks (buttons, icon, default button, direction, visual-order text),
// without showing it; messageBox() runs it. Apart so that tests can look at a box.
void configureMessageBox(QMessageBox& box, const MessageBoxRequest& request);
// The answer number of the button that closed box (its escape button when none was clicked).
Answer answerOf(const QMessageBox& box);

// The available area of the screen the widget is on (the primary screen without one).
QRect availableScreenArea(const QWidget* widget);
// A scroll area of the given size in parent that takes over label (word-wrapped, scrolling
// vertically), for a message too long for the screen.
QScrollArea* scrollingLabel(QLabel* label, QWidget* parent, int width, int height);

// The text as a label paints it: line ends made "\n", and for visual-order text every line
// prefixed with LEFT-TO-RIGHT MARK + LEFT-TO-RIGHT OVERRIDE so that it is drawn in stored order.
QString paintedMessageText(const QString& text, bool visualOrder);

} // namespace tavlino::platform
