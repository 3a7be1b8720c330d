#pragma once

#include "platform/windows/window_base.h"

#include <QStringList>

#include <cstdint>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

namespace tavlino {

namespace platform {
class ListSelector;
class VPListBox;
} // namespace platform

// The system choice: lists the data systems of the data disk by their own names and versions
// and lets the user pick one. Its loading chooses the only system by itself, asks for the data
// disk where there is none, and copies the databases to the hard disk where the disk cannot be
// read in shared mode; it then sets LoadAborted instead of being shown.
class frmSubDir : public platform::WindowBase
{
    Q_OBJECT

public:
    // Shows the data-disk window modally; the real one unless a test gives its own.
    using DataDiskAsker = std::function<void()>;
    explicit frmSubDir(DataDiskAsker askForDataDisk = {}, QWidget* parent = nullptr);

    QLabel* lblSystem;
    QListWidget* lstSystems0;
    platform::VPListBox* lstSystems1;
    // The member of the pair in use, bound at loading.
    platform::ListSelector* lstSystems = nullptr;
    QPushButton* cmdOK;
    QPushButton* cmdExit;

    // Folder names of the listed systems; an entry's item data is its index here.
    QStringList Systems;
    int16_t SystemCount = -1;

    // Lists the system in folder name of root (the data disk's folder Tavlino). False when its
    // database can be opened only from a copy on the hard disk; true when it was listed or is
    // to be left out.
    bool AddSystem(const QString& root, const QString& name);

    void cmdOK_Click();
    void cmdExit_Click();

protected:
    void load() override;
    // No cancel button: Escape ends nothing; only OK and Exit end the choice.
    void exitWindow() override { }
    // The window has no close box of its own, but a window manager may still draw one: it
    // then acts as Exit.
    void closeBox() override { cmdExit_Click(); }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    DataDiskAsker askForDataDisk;
    // A system was left out because it is to be opened shared and writable, which needs a lock
    // file beside it, on a disk where none can be made and which is not a CD-ROM to copy from.
    bool lockFileRefused = false;
};

} // namespace tavlino
