#pragma once

#include "platform/db/database.h"
#include "platform/db/text_index.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>

class QWidget;

namespace tavlino {

namespace platform {
class ImageBuffer;
class Print;
} // namespace platform

// What the picture viewer is asked to show: a picture field and the entity it belongs to.
struct PictureViewerRequest
{
    QVariant PicField;
    QString PicEntity;
    QString PicEntityType;
    QString PicDesc;
};

// What the Teshuva window prints: the part (-1 nothing, 0 the Teshuva text, 1 the related
// concepts, 2 both) and of the text (0 the full Teshuva, 1 the selected text only).
struct TeshuvaPrintChoice
{
    int16_t iPartToPrint = -1;
    int16_t iTextToPrint = 0;
};

// The collaborators one subsystem reaches in another, all in one value: the program installs
// its own at start-up (src/app) and tests put theirs in place. A member left empty keeps the
// subsystem's built-in behaviour, which for a feature of a later version is a message that it
// is not available yet.
struct Services
{
    // Data disks: the engine copy of a Jet (.mdb) file. Empty: Jet files cannot be read.
    db::JetCopyProvider jetCopies;
    // The text index of an engine copy made before copies carried one. Empty: built at once,
    // without progress.
    db::TextIndexBuilder textIndexBuilder;

    // Data-disk choice, "Other folder...": the folder picked, empty when cancelled. Empty: a
    // folder dialog.
    std::function<QString(QWidget* parent)> folderPicker;

    // The references window above opener by the result-window rule: false when its loading
    // found nothing to show, true once it was shown and has closed. Empty: frmRefs.
    std::function<bool(QWidget* opener)> referencesWindow;

    // The picture viewer. Empty: not available yet.
    std::function<void(QWidget* opener, const PictureViewerRequest&)> pictureViewer;

    // The print job of the print commands: the report titled, captioned and filled with what
    // content lays out through the print routines. It shows the print dialog and reports a
    // printer error itself; true when the report was printed. Empty: not available yet.
    std::function<bool(const QString& caption,
                        const std::function<void(platform::Print& print)>& content)>
        printJob;
    // The Teshuva window's print options, told whether any text is selected. Empty: not
    // available yet.
    std::function<TeshuvaPrintChoice(bool anyTextSelected)> printOptions;
    // Printing the picture the viewer shows, as one job titled caption; a printer error is
    // reported by the job or thrown. Empty: not available yet.
    std::function<void(const QString& caption, const platform::ImageBuffer& buffer)> picturePrinter;

    // The help window (F1, Help > Instructions...), shown modally. Empty: not available yet.
    std::function<void()> helpWindow;
};

// The services in use.
const Services& services();
// Puts s in place of the services in use and returns those.
Services installServices(Services s);

} // namespace tavlino
