#pragma once

#include "media/help_logic.h"
#include "platform/windows/window_base.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace tavlino {

// The help window: the help text of the point the user stands at, in the interface's language;
// with HelpEditMode on, the editor of the help texts. HelpLogic does the work.
class frmHelp : public platform::WindowBase
{
    Q_OBJECT

public:
    explicit frmHelp(QWidget* parent = nullptr);

    QPushButton* cmdExit;
    QPushButton* cmdRelate;
    QPushButton* cmdCopy;
    QLabel* lblPoints;
    QListWidget* lstPoints;
    QPlainTextEdit* txtHelpH;
    QPlainTextEdit* txtHelpE;
    // The text box of the interface's language, chosen at loading.
    QPlainTextEdit* HelpTextBox = nullptr;

    void cmdExit_Click();
    void cmdRelate_Click();
    void cmdCopy_Click();

    const HelpLogic& logic() const { return helpLogic; }

protected:
    void load() override;
    void exitWindow() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Shows the logic's state; the text box gets the logic's text only where it changed it.
    void showState();

    HelpLogic helpLogic;
};

// Shows the help window modally for CurrentPointCode: what F1 and Help > Instructions do.
void ShowHelpWindow();

} // namespace tavlino
