// The current-row picture of a result window: a concept's Picture value written to its
// temporary file, its first page read and drawn into the 495-twip thumbnail, then the file
// deleted, as every move of the current row does. Against Qt's own TIFF reader doing the same
// from the same bytes, with its black-and-white pages turned grey before they are scaled (Qt
// scales 1-bit images by picking pixels even when asked to smooth them).

#include "bench_util.h"
#include "core/app_state.h"
#include "core/picture_field.h"
#include "core/program_dir.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/imagebuffer/image_buffer.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

using namespace tavlino;

int main(int argc, char** argv)
{
    bench::offscreenUnlessAsked();
    QGuiApplication app(argc, argv);
    const QString sample = bench::sampleFolder(argc, argv);
    if (sample.isEmpty())
        return 2;
    auto database
        = db::Database::open(bench::systemFile(sample, QStringLiteral("Tavlino2.mdb")), true, true);
    QTemporaryDir programDir;
    setProgramDirectory(programDir.path());

    // The first concepts with pictures: every compression and page count of the data.
    const auto pictures = database->openRecordset(
        QStringLiteral("SELECT NUMBER, Picture FROM MUSAG WHERE Picture Is Not Null"));
    int count = 0;
    for (; !pictures->eof() && count < 60; pictures->moveNext())
        ++count;
    std::printf("picture_thumbnail: %d pictures\n", count);

    // 495 twips at 96 dpi.
    QImage thumbnail(33, 33, QImage::Format_RGB32);
    platform::ImageBuffer buffer;
    const auto ours = [&] {
        pictures->moveFirst();
        for (int i = 0; i < count; ++i, pictures->moveNext()) {
            LoadPictureField(RecordsetField(*pictures, QStringLiteral("Picture")), buffer,
                             QStringLiteral("M"));
            thumbnail.fill(Qt::white);
            QPainter painter(&thumbnail);
            buffer.paintPage(painter, buffer.fittedRect(QRectF(thumbnail.rect())));
            painter.end();
            QFile::remove(appState().TempPictureFile);
        }
    };
    const QString anchorFile = programDir.filePath(QStringLiteral("anchor.tif"));
    const auto anchor = [&] {
        pictures->moveFirst();
        for (int i = 0; i < count; ++i, pictures->moveNext()) {
            const QByteArray value = pictures->value(QStringLiteral("Picture")).toByteArray();
            QFile file(anchorFile);
            if (!file.open(QIODevice::WriteOnly))
                continue;
            file.write(value.constData() + 1, value.size() - 1);
            file.close();
            QImageReader reader(anchorFile);
            QImage page = reader.read();
            if (page.depth() == 1)
                page = page.convertToFormat(QImage::Format_Grayscale8);
            thumbnail.fill(Qt::white);
            QPainter painter(&thumbnail);
            const QSize size = page.size().scaled(thumbnail.size(), Qt::KeepAspectRatio);
            painter.drawImage(QPoint((33 - size.width()) / 2, (33 - size.height()) / 2),
                              page.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            painter.end();
            QFile::remove(anchorFile);
        }
    };
    bench::compare("picture_thumbnail", 7, ours, anchor);
    return 0;
}
