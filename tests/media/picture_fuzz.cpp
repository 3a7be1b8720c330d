// picture_fuzz [COUNT [SEED]]: shows COUNT mutated picture files (1000 by default) as the viewer
// does: each Picture value written to its temporary file and loaded, then every page loaded,
// turned, inverted and painted at a reduced and an enlarged size. A crash ends the run with the
// signal; a file that takes more than ten seconds ends it as a hang. Either way the file is
// kept as picture_fuzz_failure.tif in the current folder to be looked at.

#include "core/app_state.h"
#include "core/picture_field.h"
#include "core/program_dir.h"
#include "platform/dialogs/dialogs.h"
#include "platform/imagebuffer/image_buffer.h"
#include "support/tiff_fixtures.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

using namespace tavlino;
using test::TestCompression;

namespace {

// Message boxes are answered at once: a damaged file is expected to give one.
class SilentDialogs : public platform::Dialogs
{
public:
    platform::Answer messageBox(const platform::MessageBoxRequest&) override
    {
        return platform::Answer::Ok;
    }
    platform::Answer yesNoWindow(const platform::YesNoWindowRequest&) override
    {
        return platform::Answer::No;
    }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    bool print(const platform::PrintRequest&) override { return false; }
};

QByteArray mutated(const QByteArray& base, QRandomGenerator& random)
{
    QByteArray bytes = base;
    switch (random.bounded(5)) {
    case 0: // flip bits anywhere
        for (int i = 0, n = 1 + int(random.bounded(8)); i < n; ++i)
            bytes[int(random.bounded(bytes.size()))] ^= char(1 << random.bounded(8));
        break;
    case 1: // overwrite bytes of the directories and headers, where offsets and sizes live
        for (int i = 0, n = 1 + int(random.bounded(6)); i < n; ++i) {
            const int at = random.bounded(2)
                ? int(random.bounded(std::min<qsizetype>(16, bytes.size())))
                : int(bytes.size() - 1 - random.bounded(qMin<qsizetype>(bytes.size(), 400)));
            bytes[at] = char(random.bounded(256));
        }
        break;
    case 2: // cut short
        bytes.truncate(int(random.bounded(bytes.size())));
        break;
    case 3: // a run of large values (0xff) somewhere
    {
        const int at = int(random.bounded(bytes.size()));
        for (int i = at; i < std::min<qsizetype>(bytes.size(), at + 4); ++i)
            bytes[i] = char(0xff);
        break;
    }
    default: // bytes of one page pasted into another place
    {
        const int from = int(random.bounded(bytes.size()));
        const int to = int(random.bounded(bytes.size()));
        const int length = int(random.bounded(64));
        bytes.replace(to, length, bytes.mid(from, length));
        break;
    }
    }
    return bytes;
}

struct Tally
{
    int pagesShown = 0;
    int pagesRefused = 0;
    int filesRefused = 0;
};

void show(const QByteArray& file, Tally& tally)
{
    platform::ImageBuffer buffer;
    if (!LoadPictureField(BytesField(QByteArray("R") + file), buffer, QStringLiteral("M"))
        && buffer.imageCount() == 0) {
        ++tally.filesRefused;
        return;
    }
    const int count = std::min(buffer.imageCount(), 12);
    QImage target(120, 90, QImage::Format_RGB32);
    for (int page = 0; page < count; ++page) {
        buffer.setLoadOption(platform::ImageBuffer::LoadPage);
        buffer.setImageNumber(page);
        if (!buffer.load().ok()) {
            ++tally.pagesRefused;
            continue;
        }
        ++tally.pagesShown;
        buffer.rotate(90);
        buffer.negate();
        QPainter painter(&target);
        buffer.paintPage(painter, buffer.fittedRect(QRectF(target.rect())));
        buffer.paintPage(painter, QRectF(-500, -500, 4000, 3000));
    }
    QFile::remove(appState().TempPictureFile);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    const quint32 seed = argc > 2 ? quint32(std::strtoul(argv[2], nullptr, 10)) : 14;
    QTemporaryDir programDir;
    setProgramDirectory(programDir.path());
    SilentDialogs dialogs;
    platform::setDialogs(&dialogs);

    // Every kind of page, a few sizes, in files of one to four pages.
    const std::vector<std::vector<test::TestPage>> bases = {
        {{64, 48, TestCompression::G4},
         {40, 30, TestCompression::Lzw},
         {48, 32, TestCompression::Jpeg}},
        {{100, 80, TestCompression::G3}, {24, 50, TestCompression::None}},
        {{300, 200, TestCompression::G4, 600, 600, true}},
        {{40, 30, TestCompression::Lzw},
         {40, 30, TestCompression::G4},
         {40, 30, TestCompression::G3},
         {40, 30, TestCompression::None, 200, 100, true}},
    };
    std::vector<QByteArray> files;
    for (const auto& pages : bases)
        files.push_back(test::makeTestTiff(pages));

    QRandomGenerator random(seed);
    Tally tally;
    for (int i = 0; i < count; ++i) {
        const QByteArray file = mutated(files[size_t(i) % files.size()], random);
        QFile keep(QStringLiteral("picture_fuzz_failure.tif"));
        if (keep.open(QIODevice::WriteOnly | QIODevice::Truncate))
            keep.write(file);
        keep.close();
        alarm(10);
        show(file, tally);
        alarm(0);
    }
    QFile::remove(QStringLiteral("picture_fuzz_failure.tif"));
    std::printf("picture_fuzz: %d mutated pictures (seed %u) without a crash or hang: %d pages "
                "shown, %d pages and %d files refused with a message\n",
                count, seed, tally.pagesShown, tally.pagesRefused, tally.filesRefused);
    return 0;
}
