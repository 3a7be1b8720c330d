#pragma once

#include "platform/windows/window_base.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace tavlino {

// The opening window: the program's name, the data version and the rights notice while a data
// system is chosen, and again as the about box, then with its OK button.
class Opener : public platform::WindowBase
{
    Q_OBJECT

public:
    explicit Opener(QWidget* parent = nullptr);
    ~Opener() override;

    QLabel* Image1;
    QLabel* lblTitle;
    QLabel* lblMessage;
    QPushButton* cmdOK;

    // The copy to the hard disk tells its progress here, under the message: bytes copied of
    // total. A total of 0 hides the bar again.
    void showProgress(qint64 copied, qint64 total);
    QProgressBar* progressBar() const { return progress; }

    // Makes the loaded window the about box: cmdOK shown below the notice.
    void becomeAboutBox();

protected:
    void load() override;
    void done(int result) override;

private:
    QProgressBar* progress;
};

// The message of the opening window: the data version and the rights notice.
QString OpenerMessage();

// A new opening window, loaded and shown without waiting; it deletes itself when it closes.
Opener* ShowOpener();
// The opening window that is loaded, or nullptr.
Opener* LoadedOpener();
// Shows a new opening window modally as the about box ("&About...").
void ShowAboutBox();

// The main window's first activation: the opening window closes (when it is loaded) and the
// envelope window is maximized again behind every other window.
void CloseOpenerAndMaximizeEnvelope();

} // namespace tavlino
