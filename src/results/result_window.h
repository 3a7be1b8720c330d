#pragma once

#include "core/services.h"
#include "platform/windows/window_base.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;

namespace tavlino::db {
class DataSource;
class Recordset;
} // namespace tavlino::db

namespace tavlino::platform {
class Grid;
class ImageBufferView;
class Print;
} // namespace tavlino::platform

namespace tavlino {

struct TextPair;

// The frame every result window shares: the header panel with its buttons, thumbnail, title
// label and header line; the grid bound to a data source on the main database; the order of
// loading; placement above the main window; the keyboard; copy, print and picture commands;
// the current-row picture update. A window fills in its own query, texts and commands.
class ResultWindow : public platform::WindowBase
{
    Q_OBJECT

public:
    // opener is the window below; the main window is found through it.
    explicit ResultWindow(QWidget* opener);
    ~ResultWindow() override;

    // The window the result windows cascade from.
    QWidget* mainWindow() const { return mainWindow_; }

    QWidget* pnlHeader;
    QPushButton* cmdDisplay;
    QPushButton* cmdPicture;
    QPushButton* cmdCopy;
    QPushButton* cmdPrint;
    QPushButton* cmdExit;
    // New Search; only in the references and Teshuva windows.
    QPushButton* cmdRestart = nullptr;
    // The current row's thumbnail.
    platform::ImageBufferView* imgPicture;
    QLabel* titleLabel;
    QLabel* headerLine;
    platform::Grid* grid;
    db::DataSource* dataSource;

    bool FirstActivationPending = false;

    // The header line's text as it was set (without the marks of visual order).
    QString headerLineText() const;

    // The Display command (cmdDisplay, Enter, double click on the grid).
    virtual void display() = 0;
    virtual void showPicture() { }
    virtual void print() { }
    void copy();
    // Queues one Escape for every result window open.
    void newSearch();

    // The current-row picture update: the key of column 0 of the current row, its picture
    // record, the Picture button and the thumbnail.
    void UpdateRowPicture();

    // Display and Picture act on one row only: false, after telling the user, when the
    // selection spans several.
    bool singleRowSelected();

protected:
    // Loading, steps 3 and 4 of the frame.
    virtual void fillGrid() = 0;
    virtual void setTexts() = 0;
    virtual int16_t pointCode() const = 0;
    // Where the focus goes on activation; the list windows give it to the grid with "{RIGHT}".
    virtual void focusOnActivation();

    // What the current-row update needs of the window: it keeps the row's key, names the
    // picture table of the text database and the entity letter.
    virtual void storeRowKey(int32_t key, int row) = 0;
    virtual std::shared_ptr<db::Recordset> pictureTable() const = 0;
    virtual QString pictureEntity() const = 0;

    // The Picture field of the record the last current-row update found (Null when none).
    QVariant currentPictureField() const;
    // Steps 5 to 7 of the current-row update for the record the cursor stands on: no picture
    // disables the Picture button and clears the thumbnail; a picture enables the button (when
    // the system has texts and pictures), is shown as the thumbnail and its temporary file
    // removed again. False when the record has no picture.
    bool showRecordPicture(const db::Recordset& record, const QString& entity);
    void disablePicture();

    // The header panel's buttons at top 120, 495 high, and the thumbnail: lefts and widths in
    // twips for Display, Picture, Copy, Print, Exit and (when given) New Search.
    void layoutHeader(int windowWidth, const QList<int>& lefts, const QList<int>& widths,
                      int pictureLeft);
    // The captions of the common buttons, the header line's font and the right-to-left
    // settings for both Hebrew modes, and the access keys; after the window's own captions.
    void setCommonTexts(const TextPair& displayCaption, const TextPair& printCaption);

    void load() override;
    void activate() override;
    void exitWindow() override;
    void done(int result) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* mainWindow_;
    QVariant pictureField;
};

// The record number at the start of text (LeadingValue); 0 when there is none, or it is a
// fraction or does not fit in 32 bits.
int32_t LeadingNumber(const QString& text);

// Where a result window goes, in twips: n windows open (this one counted), the main window's
// rectangle, the window's size and the screen's size.
QPoint PlaceResultWindowAt(int n, const QRect& mainWindow, const QSize& window,
                           const QSize& screen);
// Places the window by OpenResultWindows above its main window.
void PlaceResultWindow(ResultWindow& window);

// The text Copy puts on the clipboard: with headings, a carriage return, row 0's texts joined
// by tabs and two carriage returns; then the selection's text and a carriage return.
QString GridClipboardText(platform::Grid& grid, bool withHeadings = true);
void CopyGridToClipboard(platform::Grid& grid, bool withHeadings = true);

// The print job of the list windows, through the services' print job. widths: one relative
// width per grid column, 0 leaves the column out.
void PrintResultGrid(const QString& caption, platform::Grid& grid, const QList<int>& widths);

// The print job of the services for a window's report: titled, captioned and filled with what
// content lays out; until one is installed, a message that printing is not available yet. True
// when the report was printed.
bool RunResultPrintJob(const QString& caption,
                       const std::function<void(platform::Print& print)>& content);

// The picture viewer of the services; until one is installed, a message that it is not
// available yet.
void OpenPictureViewer(QWidget* opener, const PictureViewerRequest& request);

} // namespace tavlino
