/*
 * Copies a picture held in a long field into a newly created TEMPn.TIF in the program directory,
 * then loads that file into an image buffer. The field's first byte is a marker, and "R" sets
 * PictureReversed; the rest is image bytes, copied as a leftover piece first and then in pieces of
 * PieceSize. Any read or write failure goes through giveUp, which deletes the file, clears the
 * picture state and the buffer, and shows a message. PictureLoadErrorText turns a buffer's load
 * result into the text shown to the user.
 */
#include "core/picture_field.h"

#include "core/app_state.h"
#include "core/messages.h"
#include "core/program_dir.h"
#include "core/texts.h"
#include "core/utilities.h"
#include "core/window_utilities.h"
#include "platform/db/recordset.h"

#include <QFile>

#include <exception>

namespace tavlino {

namespace {

constexpr qint64 PieceSize = 16384;
// Names are tried from TEMP1.TIF to TEMP100.TIF.
constexpr int TemporaryNames = 100;

// The first TEMPn.TIF that can be made anew in folder, open for writing; closed when none.
void openFreeTemporaryFile(QFile& file, const QString& folder)
{
    for (int n = 1; n <= TemporaryNames; ++n) {
        file.setFileName(JoinPath(folder, QStringLiteral("TEMP%1.TIF").arg(n)));
        // NewOnly is O_CREAT | O_EXCL: an existing name, a dangling link included, is skipped.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return;
    }
}

struct WriteFailed
{ };

} // namespace

RecordsetField::RecordsetField(const db::Recordset& recordset, QString name)
    : recordset_(recordset)
    , name_(std::move(name))
{ }

qint64 RecordsetField::size() const
{
    return recordset_.fieldSize(name_);
}

QByteArray RecordsetField::chunk(qint64 offset, qint64 count) const
{
    return recordset_.getChunk(name_, offset, count).toByteArray();
}

QString PictureLoadErrorText(const platform::ImageLoadResult& result, int imageNumber,
                             int imageCount)
{
    using platform::ImageLoadError;
    if (result.error == ImageLoadError::CannotOpen || result.error == ImageLoadError::NoFileName)
        return PickByLanguage(texts::CannotOpen);
    // An image count of zero means no page could be read, so the whole file is reported as
    // damaged.
    if (imageCount <= 0 || result.error == ImageLoadError::NotAnImage)
        return PickByLanguage(texts::Damaged);
    const TextPair& text = result.error == ImageLoadError::TooLarge ? texts::PageTooLarge
        : result.error == ImageLoadError::NoSuchImage               ? texts::NoSuchPage
                                                                    : texts::PageDamaged;
    // imageNumber counts from zero and is shown from one: imageNumber 2 of 5 reads as page 3 of 5.
    return PickByLanguage(text).arg(imageNumber + 1).arg(imageCount);
}

PictureFieldLoad LoadPictureField(const LongField& field, platform::ImageBuffer& buffer,
                                  const QString& kind)
{
    QFile file;
    openFreeTemporaryFile(file, ProgramDirectory());
    if (!file.isOpen()) {
        BeepIfEnabled();
        return {PictureFieldLoad::NoTemporaryFile};
    }

    AppState& state = appState();
    // Nothing of a picture that could not be written may stay behind, nor be shown.
    auto giveUp = [&](const QString& message) {
        file.close();
        file.remove();
        state.TempPictureFile.clear();
        state.PictureImageCount = 0;
        buffer.clear();
        ShowNormal();
        ShowExclamation(ErrorTitle(), message);
        return PictureFieldLoad {PictureFieldLoad::Failed};
    };

    try {
        auto copy = [&](qint64 offset, qint64 count) {
            const QByteArray bytes = field.chunk(offset, count);
            // A short piece means the value changed or ended under us: a read fault.
            if (bytes.size() != count)
                throw std::runtime_error("short read of a picture field");
            if (file.write(bytes) != count)
                throw WriteFailed();
        };
        const qint64 size = field.size();
        // Byte 0 is the marker, so a field of 0 or 1 byte gives an empty image and copies nothing.
        const qint64 imageBytes = std::max<qint64>(size - 1, 0);
        const qint64 pieces = imageBytes / PieceSize;
        const qint64 rest = imageBytes % PieceSize;
        // A field of size 0 is not read at all, and PictureReversed becomes false.
        state.PictureReversed = size > 0 && field.chunk(0, 1) == QByteArrayLiteral("R");
        // Trace for a size of 40000: imageBytes is 39999, rest is 7231 and pieces is 2. copy(1,
        // 7231) runs first, then 16384 bytes at offsets 7232 and 23616, ending exactly at byte
        // 39999.
        if (rest > 0)
            copy(1, rest);
        for (qint64 k = 1; k <= pieces; ++k)
            copy(rest + 1 + (k - 1) * PieceSize, PieceSize);
        if (!file.flush())
            throw WriteFailed();
    } catch (const WriteFailed&) {
        return giveUp(PickByLanguage(texts::NotWritten).arg(file.fileName()));
    } catch (const std::exception&) {
        return giveUp(PickByLanguage(texts::NotRead));
    }
    // Errors raised when the file is closed are checked as well, since close can fail after a
    // successful flush.
    file.close();
    if (file.error() != QFileDevice::NoError)
        return giveUp(PickByLanguage(texts::NotWritten).arg(file.fileName()));

    state.TempPictureFile = file.fileName();
    buffer.setFileName(file.fileName());
    // A new file: a page number left from the previous one means nothing here.
    buffer.setImageNumber(0);
    // Kind "M" asks for LoadFirstPage; any other kind asks for LoadPage of image 0.
    buffer.setLoadOption(kind == QStringLiteral("M") ? platform::ImageBuffer::LoadFirstPage
                                                     : platform::ImageBuffer::LoadPage);
    const platform::ImageLoadResult result = buffer.load();
    state.PictureImageCount = int16_t(buffer.imageCount());
    if (result.ok())
        return {PictureFieldLoad::Loaded};
    // With no readable page, nothing is kept. With pages, the file and the page count stay, and
    // only the error is shown.
    if (buffer.imageCount() == 0) {
        return giveUp(PickByLanguage(texts::Damaged));
    }
    ShowNormal();
    ShowExclamation(ErrorTitle(),
                    PictureLoadErrorText(result, buffer.imageNumber(), buffer.imageCount()));
    return {PictureFieldLoad::FirstPageFailed};
}

} // namespace tavlino
