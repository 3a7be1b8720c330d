#pragma once

#include "media/picture_viewer.h"
#include "platform/windows/window_base.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace tavlino {

namespace platform {
class ImageBuffer;
class ImageBufferControl;
} // namespace platform

// Prints the picture of buffer as one print job titled caption; throws std::exception on a
// printer error.
using PicturePrinter
    = std::function<void(const QString& caption, const platform::ImageBuffer& buffer)>;

// The scanned pictures of a concept or a reference: one at a time with zoom and rotation, or
// six at a time in the gallery. The caller sets the four Pic members and shows the window
// modally; closing it deletes the temporary picture file.
class frmPicture : public platform::WindowBase
{
    Q_OBJECT

public:
    explicit frmPicture(QWidget* opener = nullptr);
    ~frmPicture() override;

    // Set by the caller before the window is loaded.
    QVariant PicField;
    QString PicEntity;
    QString PicEntityType;
    QString PicDesc;
    // The print job of the Print button; unset, the button says printing is not available yet.
    PicturePrinter Printer;

    QFrame* pnlHeader;
    QPushButton* cmdZoomIn;
    QPushButton* cmdZoomOut;
    QLabel* lblZoom;
    QComboBox* cmbZoom;
    QPushButton* cmdSingle;
    QPushButton* cmdGallery;
    QPushButton* cmdLast;
    QPushButton* cmdNext;
    QPushButton* cmdPrev;
    QPushButton* cmdFirst;
    QPushButton* cmdExit;
    QPushButton* cmdRotate;
    QPushButton* cmdPrint;
    QLabel* lblPicIndex;
    QLabel* lblHeader;
    QLabel* lblSize;
    QLabel* lblDesc;
    platform::ImageBufferControl* pbfPicture;
    std::array<platform::ImageBufferControl*, 6> pbfPic;

    bool GalleryMode = false;
    int FirstPicture = 0;
    int LastTile = 0;
    QList<int> TileSlots;
    int SelectedTile = -1;
    bool ZoomTextChanged = false;
    bool FirstResize = false;

    void ShowGallery();
    void ShowSingle();
    void FitAndPlace(bool fitting);
    void UpdateSizeLabel();
    void UpdatePictureIndex();
    void ApplyZoomText();
    void navigate(PictureButton button);
    void zoomIn();
    void zoomOut();
    void rotate();
    void printPicture();
    void tileClicked(int tile);
    void tileDoubleClicked(int tile);

protected:
    void load() override;
    void done(int result) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setTexts();
    void layoutHeader();
    // Loads picture number into control unless it shows that page already; a page that cannot
    // be read leaves its message in the control.
    void showPage(platform::ImageBufferControl& control, int number, bool always);
    PictureArea area() const;
    int imageCount() const;
    void setNavigationEnabled(bool enabled);

    // Whether this window's loading wrote the file TempPictureFile names.
    bool ownsTemporaryFile = false;
};

// Opens the viewer modally over opener for a picture field; nothing opens when the field could
// not be loaded (the user has been told why).
void ShowPictureViewer(QWidget* opener, const QVariant& picField, const QString& picEntity,
                       const QString& picEntityType, const QString& picDesc,
                       const PicturePrinter& printer = {});

} // namespace tavlino
