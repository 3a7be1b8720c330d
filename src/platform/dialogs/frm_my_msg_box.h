#pragma once

#include "platform/dialogs/dialogs.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace tavlino::platform {

// The program's own yes/no window, for questions whose text may hold visual-order Hebrew on a
// system whose message box cannot show it: the message in the program's Hebrew font, English
// buttons.
class frmMyMsgBox : public QDialog
{
    Q_OBJECT
public:
    explicit frmMyMsgBox(const YesNoWindowRequest& request, QWidget* parent = nullptr);

    // Yes or No after a button, None while none was pressed (the close box leaves it).
    Answer ReturnValue = Answer::None;

    QLabel* lblMsg = nullptr;
    QPushButton* cmdYes = nullptr;
    QPushButton* cmdNo = nullptr;
};

} // namespace tavlino::platform
