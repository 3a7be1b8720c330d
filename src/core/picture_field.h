#pragma once

#include "platform/imagebuffer/image_buffer.h"

#include <QByteArray>
#include <QString>

namespace tavlino {

namespace db {
class Recordset;
}

// A long binary field read in pieces, as a picture is read from its table.
class LongField
{
public:
    virtual ~LongField() = default;
    // The stored length in bytes (0 for Null).
    virtual qint64 size() const = 0;
    // count bytes from offset (counted from 0). Throws (db::DbError) when they cannot be read.
    virtual QByteArray chunk(qint64 offset, qint64 count) const = 0;
};

// A field of the current record of a cursor.
class RecordsetField : public LongField
{
public:
    RecordsetField(const db::Recordset& recordset, QString name);
    qint64 size() const override;
    QByteArray chunk(qint64 offset, qint64 count) const override;

private:
    const db::Recordset& recordset_;
    QString name_;
};

// A value already read whole, as a result window hands its Picture value to the viewer.
class BytesField : public LongField
{
public:
    explicit BytesField(QByteArray bytes)
        : bytes_(std::move(bytes))
    { }
    qint64 size() const override { return bytes_.size(); }
    QByteArray chunk(qint64 offset, qint64 count) const override
    {
        return bytes_.mid(offset, count);
    }

private:
    QByteArray bytes_;
};

// Writes the image file of a Picture value (its bytes after the leading mark) to a new
// TEMPn.TIF of the program directory (n from 1 to 100, made exclusively, never through an
// existing name), records its path in TempPictureFile, sets PictureReversed from the mark
// ("R": right-to-left pages) and loads the file's first page into buffer: load option 7 for
// kind "M" (a concept's pictures), 1 otherwise (a reference's). PictureImageCount becomes the
// buffer's image count.
//
// When all 100 names are taken, or none can be made: a beep (when enabled), nothing loaded, and
// the three AppState fields keep their values.
// When the field cannot be read or the file cannot be written: the user is told, the partial
// file is removed and TempPictureFile and PictureImageCount are cleared.
// When the file is no picture at all: the same, with the message that the picture is damaged.
// When the file has pictures but its first page cannot be read: the user is told which page;
// the file stays (the viewer may still show the other pages) and PictureImageCount is set.
// The file is closed before the buffer reads it. The result is true when the buffer holds a
// page, and tells the callers that must say more (the viewer) which case it was.
struct PictureFieldLoad
{
    enum Outcome {
        Loaded,
        NoTemporaryFile, // only beeped
        Failed, // told; no file stays
        FirstPageFailed, // told; the file stays with its other pages
    };
    Outcome outcome = Loaded;
    operator bool() const { return outcome == Loaded; }
};
PictureFieldLoad LoadPictureField(const LongField& field, platform::ImageBuffer& buffer,
                                  const QString& kind);

// The message for a page the buffer could not load: imageNumber is 0-based, imageCount the
// number of images the file has (0 when the file could not be read as pictures at all).
QString PictureLoadErrorText(const platform::ImageLoadResult& result, int imageNumber,
                             int imageCount);

} // namespace tavlino
