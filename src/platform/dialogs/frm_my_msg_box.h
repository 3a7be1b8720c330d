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

    // 6 after Yes, 7 after No, 0 while no button was pressed (the close box leaves it).
    int ReturnValue = 0;

    QLabel* lblMsg = nullptr;
    QPushButton* cmdYes = nullptr;
    QPushButton* cmdNo = nullptr;
};

} // namespace tavlino::platform
