#pragma once

#include "platform/windows/window_base.h"

#include <QList>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

namespace tavlino {

// The subject areas of the open data system, and on request the amount of data it holds.
class frmTopics : public platform::WindowBase
{
    Q_OBJECT

public:
    // atStartup: the window that follows the main window's opening, with its "skip" box.
    explicit frmTopics(bool atStartup, QWidget* parent = nullptr);
    ~frmTopics() override;

    QLabel* lblTopics = nullptr;
    QFrame* pnlTopics = nullptr;
    QList<QLabel*> lblTopic;
    QPushButton* cmdInfo = nullptr;
    QPushButton* cmdExit = nullptr;
    QCheckBox* chkNoMore = nullptr;

    void infoClicked();
    void okClicked();
    void done(int result) override;

protected:
    void load() override;
    void activate() override;
    void exitWindow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeControls();
    bool atStartup;
};

// Help > Topics... (modal) and the showing at start-up (without waiting).
void ShowTopicsWindow(bool atStartup);

} // namespace tavlino
