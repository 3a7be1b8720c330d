/*
 * Builds the system-choice window and, at loading, lists the data systems found under the data
 * disk's Tavlino folder. Each subfolder goes through AddSystem, which opens its database and lists
 * it as "name version" when the SysInfo table holds both rows, keeping the folder name in Systems
 * at the index stored as the item's data. load loops until a disk yields systems. With none it
 * copies data to the hard disk, reports a lock-file refusal or beeps, then clears DataDrive and
 * asks for a disk again. A single system is selected without showing the window; OK, Exit and a
 * double click all end in SelectSystem.
 */
#include "install/frm_sub_dir.h"

#include "core/app_state.h"
#include "core/database.h"
#include "core/fonts.h"
#include "core/hebrew_text.h"
#include "core/messages.h"
#include "core/texts.h"
#include "core/utilities.h"
#include "core/window_utilities.h"
#include "install/data_copy.h"
#include "install/frm_sel_drive.h"
#include "install/install_texts.h"
#include "platform/controls/selector.h"
#include "platform/controls/vp_list_box.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/display/twips.h"
#include "platform/display/visual_widgets.h"
#include "platform/system/path_lookup.h"
#include "platform/system/system_services.h"
#include "platform/windows/modal_runner.h"

#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

#include <optional>

namespace tavlino {

namespace {

// The default data-disk asker: it runs the drive window modally, and load then reads DataDrive
// again to see whether a drive was given.
void showDataDiskWindow()
{
    frmSelDrive window;
    platform::modalRunner().runModal(window);
}

// The folder Tavlino of the data drive, in the letter case the disk uses.
QString dataFolder(const QString& drive)
{
    // An empty result means no folder matched in any letter case; the plainly joined path is
    // returned instead, and listing a folder that does not exist yields no names.
    const QString found = platform::findPathIgnoringCase(drive, QStringLiteral("Tavlino"));
    return found.isEmpty() ? JoinPath(drive, QStringLiteral("Tavlino")) : found;
}

// Seeks on the index the caller has set (Name in AddSystem). Returns nullopt when no row matches,
// otherwise the Fld_Text value with null turned to empty, so a row with null text still counts as
// present.
std::optional<QString> sysInfoText(db::Recordset& sysInfo, const QString& name)
{
    sysInfo.seek(QStringLiteral("="), name);
    if (sysInfo.noMatch())
        return std::nullopt;
    return NullToEmpty(sysInfo.value(FieldForm(QStringLiteral("Fld_Text"))));
}

// Centres the outer frame in the primary screen's available area; for an area of 1920x1040 at the
// origin and a 400x200 frame, the window moves to (760, 420). With no primary screen the position
// is left alone.
void centreOnScreen(QWidget& window)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize size = window.frameGeometry().size();
    window.move(area.left() + (area.width() - size.width()) / 2,
                area.top() + (area.height() - size.height()) / 2);
}

} // namespace

// An empty asker falls back to showDataDiskWindow, so askForDataDisk is always callable from load.
frmSubDir::frmSubDir(DataDiskAsker askForDataDisk, QWidget* parent)
    : WindowBase(parent)
    , lblSystem(new QLabel(this))
    , lstSystems0(new QListWidget(this))
    , lstSystems1(new platform::VPListBox(this))
    , cmdOK(new QPushButton(this))
    , cmdExit(new QPushButton(this))
    , askForDataDisk(askForDataDisk ? std::move(askForDataDisk) : showDataDiskWindow)
{
    setObjectName(QStringLiteral("frmSubDir"));
    setFrame(platform::WindowFrame::fixedWithoutControlBox());
    // The window cannot be resized, and it has no control box.
    setFixedSize(platform::twipsToPixelsX(4680), platform::twipsToPixelsY(1845));
    lblSystem->setObjectName(QStringLiteral("lblSystem"));
    platform::setGeometryTwips(lblSystem, 120, 60, 3195, 195);
    lstSystems0->setObjectName(QStringLiteral("lstSystems0"));
    lstSystems1->setObjectName(QStringLiteral("lstSystems1"));
    // Both list variants get the same rectangle and start hidden; load binds one of them and shows
    // only that one.
    for (QWidget* list : {static_cast<QWidget*>(lstSystems0), static_cast<QWidget*>(lstSystems1)}) {
        platform::setGeometryTwips(list, 120, 360, 3195, 1425);
        list->setVisible(false);
    }
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Enter presses OK.
    cmdOK->setDefault(true);
    platform::setGeometryTwips(cmdOK, 3480, 120, 1095, 495);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    platform::setGeometryTwips(cmdExit, 3480, 720, 1095, 495);
    connect(cmdOK, &QPushButton::clicked, this, &frmSubDir::cmdOK_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmSubDir::cmdExit_Click);
    // Keys are previewed by the window, whichever control has the focus.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

void frmSubDir::load()
{
    AppState& s = appState();
    setWindowTitle(ProgramTitle());
    lblSystem->setText(PickByLanguage(texts::SelectSystemLabel));
    cmdOK->setText(PickByLanguage(texts::Ok));
    cmdExit->setText(PickByLanguage(texts::ExitCaption));

    // Every later list call goes through lstSystems; which member of the pair is bound depends on
    // the Hebrew display and platform flags.
    lstSystems = platform::bindSelector(
        lstSystems0, lstSystems1, platform::usesLeftToRightMember(s.HebrewDisplay, s.IsNtPlatform));
    // A double click on an entry acts as OK.
    connect(lstSystems, &platform::SelectorControl::doubleClicked, this, &frmSubDir::cmdOK_Click);

    if (s.HebrewDisplay) {
        for (QWidget* widget : {static_cast<QWidget*>(this), static_cast<QWidget*>(cmdOK),
                                static_cast<QWidget*>(cmdExit), static_cast<QWidget*>(lblSystem)})
            platform::setRightToLeft(widget, s.HebrewInterface);
        // The label's alignment code is picked by the interface language, 0 for English and 1 for
        // Hebrew.
        platform::setDesignAlignment(lblSystem, PickByLanguage(0, 1));
        StripAccessKeys(this);
    }
    lstSystems->setFont(CustomFontOf(0, 10));
    lstSystems->setVisible(true);
    centreOnScreen(*this);

    for (;;) {
        // A blank drive is asked for first; if it is still blank afterwards, no system is chosen:
        // SelectSystem gets an empty name and LoadAborted keeps the window from showing.
        if (IsBlank(s.DataDrive)) {
            askForDataDisk();
            if (IsBlank(s.DataDrive)) {
                SelectSystem(QString());
                s.LoadAborted = true;
                return;
            }
        }
        // DataRoot uses the literal folder name, while the listing below uses the folder found in
        // the disk's own letter case.
        s.DataRoot = JoinPath(JoinPath(s.DataDrive, QStringLiteral("Tavlino")), QString());

        // Everything gathered is reset on each pass, so a retry on another drive keeps nothing
        // from the last one. SystemCount starts at -1 so that the first listed system gets index
        // 0.
        bool needCopy = false;
        lockFileRefused = false;
        SystemCount = -1;
        Systems.clear();
        lstSystems->clear();
        const QString folder = dataFolder(s.DataDrive);
        // Only subfolders are taken, sorted by name without regard to case; . and .. are left out.
        const QStringList names = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot,
                                                         QDir::Name | QDir::IgnoreCase);
        // A single folder that can only be used from a hard-disk copy is enough to set needCopy.
        for (const QString& name : names) {
            if (!AddSystem(s.DataRoot, name))
                needCopy = true;
        }

        // With nothing listed, the order of checks decides: a needed copy comes before a lock-file
        // refusal, which comes before a plain beep. After any of them the drive is cleared and the
        // loop asks for a disk again.
        if (lstSystems->count() == 0) {
            if (needCopy) {
                CopyDataToHardDisk();
            } else if (lockFileRefused) {
                ShowNormal();
                ShowExclamation(
                    ErrorTitle(),
                    PickByLanguage(
                        QStringLiteral(
                            "The data systems on %1 cannot be used: Flags.txt asks for them to be "
                            "opened shared and writable, which needs a lock file beside each "
                            "database, "
                            "and none can be made on this disk. Set the first or second line of "
                            "Flags.txt to True, or copy the data to a disk that can be written."),
                        QStringLiteral(
                            "לא ניתן להשתמש במערכות הנתונים שב-%1: הקובץ Flags.txt מבקש לפתוח אותן "
                            "במשותף ולכתיבה, דבר הדורש קובץ נעילה ליד כל מסד נתונים, ולא ניתן "
                            "ליצור "
                            "קובץ כזה בדיסק זה. יש לשנות את השורה הראשונה או השנייה של Flags.txt "
                            "ל-True, "
                            "או להעתיק את הנתונים לדיסק שניתן לכתוב בו."))
                        .arg(QDir::toNativeSeparators(s.DataDrive)));
            } else {
                BeepIfEnabled();
            }
            s.DataDrive.clear();
            continue;
        }
        // Exactly one system is selected directly; here LoadAborted means the window is not shown,
        // not that loading failed.
        if (lstSystems->count() == 1) {
            SelectSystem(Systems.at(0));
            s.LoadAborted = true;
            return;
        }
        // Several systems: the window stays up for the choice, and CurrentPointCode, which the
        // help window reads, becomes 2.
        ShowNormal();
        s.CurrentPointCode = 2;
        return;
    }
}

bool frmSubDir::AddSystem(const QString& root, const QString& name)
{
    const AppState& s = appState();
    // root is DataRoot: the copy on the hard disk, where there is one, stands for the disk's
    // database, as it will when the system is selected.
    Q_UNUSED(root);
    try {
        // The database path comes from LocateDataFile and the folder name alone, not from root.
        auto database = OpenDatabaseFile(LocateDataFile(name, QStringLiteral("Tavlino.mdb")));
        auto sysInfo = database->openTable(QStringLiteral("SysInfo"));
        sysInfo->setIndex(QStringLiteral("Name"));
        const std::optional<QString> systemName = sysInfoText(*sysInfo, QStringLiteral("Name"));
        const std::optional<QString> version = sysInfoText(*sysInfo, QStringLiteral("Version"));
        // Both the Name row and the Version row are needed; a folder without either is skipped
        // without setting needCopy.
        if (!systemName || !version)
            return true; // not a data system: left out
        // For example, a Name of "Alpha" with a Version of "3.1" is listed as "Alpha 3.1".
        lstSystems->addItem(*systemName + u' ' + *version);
        // SystemCount is raised before the append, so it always equals the new entry's index in
        // Systems; storing it as item data lets cmdOK_Click map the entry back to its folder.
        ++SystemCount;
        Systems.append(name);
        lstSystems->setItemData(lstSystems->newIndex(), SystemCount);
        return true;
    } catch (const db::DbError& error) {
        // Only a FileInUse error counts here, and only when the settings ask for neither exclusive
        // nor read-only opening.
        const bool sharedWritable
            = error.number() == db::errors::FileInUse && !s.DbExclusive && !s.DbReadOnly;
        const bool cdRom
            = platform::systemServices().driveType(s.DataDrive) == platform::DriveType::CdRom;
        // A lock-file refusal is noted only off CD-ROM, and only when no lock file can be made
        // beside the database.
        if (sharedWritable && !cdRom
            && !platform::systemServices().canLockBeside(
                LocateDataFile(name, QStringLiteral("Tavlino.mdb"))))
            lockFileRefused = true;
        // Returns false only for a shared-writable open on a CD-ROM, the one case that calls for a
        // copy; every other database error leaves the folder out by returning true.
        return !(sharedWritable && cdRom);
    }
}

void frmSubDir::cmdOK_Click()
{
    // Before load binds the list there is no selection at all, and -1 stands for that.
    const int index = lstSystems ? lstSystems->listIndex() : -1;
    // With nothing selected there is a beep and the window stays open.
    if (index < 0) {
        platform::systemServices().beep();
        return;
    }
    // The item data is an index into Systems; QStringList::value gives an empty string for an
    // index out of range.
    SelectSystem(Systems.value(lstSystems->itemData(index)));
    accept();
}

void frmSubDir::cmdExit_Click()
{
    // An empty name tells SelectSystem that no system was chosen.
    SelectSystem(QString());
    accept();
}

bool frmSubDir::eventFilter(QObject* watched, QEvent* event)
{
    // F1 on any child is consumed once help has been shown; every other event goes to the base
    // filter.
    if (event->type() == QEvent::KeyPress && ShowHelpOnF1(*static_cast<QKeyEvent*>(event)))
        return true;
    return WindowBase::eventFilter(watched, event);
}

void frmSubDir::keyPressEvent(QKeyEvent* event)
{
    // F1 that reaches the window itself is handled the same way as in the child filter.
    if (ShowHelpOnF1(*event))
        return;
    WindowBase::keyPressEvent(event);
}

} // namespace tavlino
