/*
 * The window in which the user picks the data disk. On load, the combo box is filled with the
 * mounted drives, with a final entry that opens a folder picker, and a proposal is made. The
 * parallel entries list holds the drive behind each combo entry except the last one.
 * lastDriveEntry remembers the last real choice, so that a cancelled folder pick can go back to
 * it. OK checks that the chosen path can be stored and holds Tavlino/Zuruzez; it then saves
 * DataDrive and closes the window.
 */
#include "install/frm_sel_drive.h"

#include "core/app_state.h"
#include "core/messages.h"
#include "core/options_files.h"
#include "core/services.h"
#include "core/texts.h"
#include "core/window_utilities.h"
#include "install/install_texts.h"
#include "platform/display/twips.h"
#include "platform/display/visual_widgets.h"
#include "platform/system/path_lookup.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace tavlino {

namespace {

// A folder that is not a mounted volume; empty when the user cancelled.
QString pickFolder(QWidget* parent)
{
    // An installed folder picker is used first; otherwise the standard folder dialog is used.
    if (const auto& picker = services().folderPicker)
        return picker(parent);
    return QFileDialog::getExistingDirectory(parent, PickByLanguage(texts::Caption));
}

QString entryText(const platform::Drive& drive)
{
    QString text = QDir::toNativeSeparators(drive.rootPath);
    const QString name = drive.displayName;
    if (!name.isEmpty() && name != drive.rootPath && name != text)
        text += QStringLiteral("  [") + name + u']';
    return text;
}

bool isReadableFolder(const QString& path)
{
    const QFileInfo info(path);
    return info.isDir() && info.isReadable() && QDir(path).exists();
}

} // namespace

frmSelDrive::frmSelDrive(QWidget* parent)
    : WindowBase(parent)
    , Label1(new QLabel(this))
    , Drive1(new QComboBox(this))
    , cmdOK(new QPushButton(this))
    , cmdCancel(new QPushButton(this))
{
    setObjectName(QStringLiteral("frmSelDrive"));
    setFrame(platform::WindowFrame::fixedDialog());
    // Sizes and positions are given in twips and converted to pixels.
    setFixedSize(platform::twipsToPixelsX(3525), platform::twipsToPixelsY(2430));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    platform::setDesignAlignment(Label1, 2);
    platform::setGeometryTwips(Label1, 255, 180, 2955, 615);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    // Paths read left to right in either language.
    platform::setRightToLeft(Drive1, false);
    platform::setGeometryTwips(Drive1, 255, 1080, 2955, 315);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    platform::setGeometryTwips(cmdOK, 255, 1680, 1395, 495);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    platform::setGeometryTwips(cmdCancel, 1815, 1680, 1395, 495);

    connect(cmdOK, &QPushButton::clicked, this, &frmSelDrive::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSelDrive::cmdCancel_Click);
    connect(Drive1, &QComboBox::activated, this, &frmSelDrive::entryChosen);
}

void frmSelDrive::load()
{
    const AppState& s = appState();
    setWindowTitle(PickByLanguage(texts::Caption));
    Label1->setText(PickByLanguage(texts::Prompt));
    QFont font = Label1->font();
    font.setPointSize(10);
    Label1->setFont(font);
    cmdOK->setText(PickByLanguage(texts::Ok));
    cmdCancel->setText(PickByLanguage(texts::Cancel));
    // The direction is switched only for a Hebrew display, and then follows HebrewInterface; the
    // drive list always stays left to right.
    if (s.HebrewDisplay) {
        for (QWidget* widget : {static_cast<QWidget*>(this), static_cast<QWidget*>(Label1),
                                static_cast<QWidget*>(cmdOK), static_cast<QWidget*>(cmdCancel)})
            platform::setRightToLeft(widget, s.HebrewInterface);
    }
    appState().CurrentPointCode = 1;
    fillDrives();
    CenterForm(*this);
}

void frmSelDrive::fillDrives()
{
    entries = platform::systemServices().mountedDrives();
    Drive1->clear();
    for (const platform::Drive& drive : entries)
        Drive1->addItem(entryText(drive));
    Drive1->addItem(PickByLanguage(texts::OtherFolder));

    // The first CD-ROM with a disc in it; otherwise the drive of the current folder.
    int proposed = -1;
    for (int i = 0; i < entries.size() && proposed < 0; ++i) {
        // The first CD-ROM whose root reads as a folder is proposed.
        if (entries.at(i).type == platform::DriveType::CdRom
            && isReadableFolder(entries.at(i).rootPath))
            proposed = i;
    }
    if (proposed < 0) {
        // Otherwise, the entry whose root is the longest prefix of the current folder is proposed.
        // For "/media/u/disc", both "/" and "/media/u/disc" hold it, and the longer one wins. When
        // no entry holds it, proposed stays -1 and nothing is selected.
        const QString here = QDir::currentPath();
        qsizetype longest = -1;
        for (int i = 0; i < entries.size(); ++i) {
            QString root = QDir::cleanPath(entries.at(i).rootPath);
            const bool holds
                = here == root || here.startsWith(root.endsWith(u'/') ? root : root + u'/');
            if (holds && root.size() > longest) {
                longest = root.size();
                proposed = i;
            }
        }
    }
    lastDriveEntry = proposed;
    Drive1->setCurrentIndex(proposed);
}

void frmSelDrive::addFolder(const QString& folder)
{
    const QString path = QDir::cleanPath(folder);
    int index = -1;
    for (int i = 0; i < entries.size(); ++i) {
        // Paths are compared in clean form, so "/mnt/x/" matches "/mnt/x"; when several match, the
        // last one is kept.
        if (QDir::cleanPath(entries.at(i).rootPath) == path)
            index = i;
    }
    if (index < 0) {
        // Inserting at entries.size() places the new item just before the "other folder" entry,
        // which keeps the combo box and entries in step.
        index = static_cast<int>(entries.size());
        entries.append({path, QString(), platform::systemServices().driveType(path)});
        Drive1->insertItem(index, entryText(entries.last()));
    }
    lastDriveEntry = index;
    Drive1->setCurrentIndex(index);
}

void frmSelDrive::entryChosen(int index)
{
    // The last combo entry is the "other folder" entry; any other entry is a real choice and is
    // only remembered.
    if (index != Drive1->count() - 1) {
        lastDriveEntry = index;
        return;
    }
    const QString folder = pickFolder(this);
    if (folder.isEmpty())
        Drive1->setCurrentIndex(lastDriveEntry);
    else
        addFolder(folder);
}

void frmSelDrive::cmdOK_Click()
{
    const int index = Drive1->currentIndex();
    // No selection, or the "other folder" entry, has no drive behind it; the window only beeps.
    if (index < 0 || index >= entries.size()) {
        BeepIfEnabled();
        return;
    }
    const QString drive = entries.at(index).rootPath;
    // A path with a double quotation mark or a line break is refused with the
    // texts::UnstorablePath message.
    if (drive.contains(u'"') || drive.contains(u'\n') || drive.contains(u'\r')) {
        ShowCritical(ErrorTitle(), PickByLanguage(texts::UnstorablePath));
        return;
    }
    // The folder Zuruzez is what marks a data disk, whatever systems it holds.
    const QString marker = platform::findPathIgnoringCase(drive, QStringLiteral("Tavlino/Zuruzez"));
    if (marker.isEmpty() || !isReadableFolder(marker)) {
        ShowCritical(ErrorTitle(), PickByLanguage(texts::InvalidSelection));
        return;
    }
    // The choice is saved to the options file at once, before the window closes.
    appState().DataDrive = drive;
    SaveOptions();
    accept();
}

void frmSelDrive::cmdCancel_Click()
{
    reject();
}

void frmSelDrive::activate()
{
    // When the window becomes active, the pointer goes back to normal.
    ShowNormal();
}

void frmSelDrive::done(int result)
{
    // The hourglass is shown again as the window closes, whether it was accepted or cancelled.
    ShowBusy();
    WindowBase::done(result);
}

} // namespace tavlino
