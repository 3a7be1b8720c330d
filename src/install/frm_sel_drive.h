#pragma once

#include "platform/system/system_services.h"
#include "platform/windows/window_base.h"

#include <QList>

class QComboBox;
class QLabel;
class QPushButton;

namespace tavlino {

// The data-disk window: the user names the drive (a mounted volume, or any folder) that holds
// the folder Tavlino; the first CD-ROM with a disc is proposed. An accepted drive goes into
// DataDrive and the options file at once.
class frmSelDrive : public platform::WindowBase
{
    Q_OBJECT

public:
    explicit frmSelDrive(QWidget* parent = nullptr);

    QLabel* Label1;
    // The drives, then an entry that lets the user pick any other folder.
    QComboBox* Drive1;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    // The drive of each entry of Drive1 but the last.
    const QList<platform::Drive>& drives() const { return entries; }
    // Adds folder as an entry (unless it is one already) and makes it current.
    void addFolder(const QString& folder);

    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void load() override;
    void activate() override;
    void done(int result) override;

private:
    void entryChosen(int index);
    void fillDrives();

    QList<platform::Drive> entries;
    int lastDriveEntry = -1;
};

} // namespace tavlino
