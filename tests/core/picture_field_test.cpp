/*
 * Tests LoadPictureField, which takes a picture stored in a field as one mark byte followed by
 * TIFF data. It writes the TIFF part to the first free TEMPn.TIF in the program directory and
 * loads it into an ImageBuffer. A mark of 'R' sets PictureReversed, and the kind "M" or "T" picks
 * the buffer's load option (7 or 1); TempPictureFile and PictureImageCount are recorded in the
 * application state. MemoryField stands in for a database field so that reads can fail or come
 * back short. After a failure, exactly one message must be shown, no file may be left, the state
 * must be cleared, and no descriptor may remain open in the folder.
 */
#include "core/app_state.h"
#include "core/picture_field.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "support/fake_system_services.h"
#include "support/fresh_program.h"
#include "support/sample_disk.h"
#include "support/scripted_dialogs.h"
#include "support/tiff_fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <tiffio.h>

namespace tavlino {
namespace {

using platform::ImageBuffer;
using test::makeTestTiff;
using test::TestCompression;
using test::TestPage;

const QString kTextDatabase = test::sampleDisk() + QStringLiteral("/Tavlino/Zuruzez/Tavlino2.mdb");

// A field held in memory; it can fail its nth chunk read, or return it short.
class MemoryField : public LongField
{
public:
    explicit MemoryField(QByteArray bytes)
        : bytes_(std::move(bytes))
    { }

    qint64 size() const override { return bytes_.size(); }
    QByteArray chunk(qint64 offset, qint64 count) const override
    {
        ++reads;
        if (reads == failingRead)
            throw db::DbError(3021, QStringLiteral("No current record."));
        if (reads == shortRead)
            --count;
        return bytes_.mid(offset, count);
    }

    int failingRead = 0;
    int shortRead = 0;
    mutable int reads = 0;

private:
    QByteArray bytes_;
};

// Gives an empty array when the file cannot be opened, so a comparison with expected contents then
// fails.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether this process holds a descriptor on a file of folder.
bool holdsFileIn(const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/self/fd"));
    // QDir::System keeps descriptor links whose targets are not regular files.
    for (const QFileInfo& fd : fds.entryInfoList(QDir::Files | QDir::System)) {
        if (fd.symLinkTarget().startsWith(canonical + QLatin1Char('/')))
            return true;
    }
    return false;
}

class PictureField : public ::testing::Test
{
protected:
    test::FreshProgram programDir;

    void SetUp() override { ASSERT_TRUE(programDir.isValid()); }

    // QDir::System also counts special files and dangling links, such as the TEMP3.TIF link in the
    // name test. The list is sorted by name.
    QStringList temporaryFiles() const
    {
        return QDir(programDir.path()).entryList(QDir::Files | QDir::System, QDir::Name);
    }

    QString path(const QString& name) const { return programDir.filePath(name); }

    test::FakeSystemServices system;
    test::ScriptedDialogs dialogs;
    ImageBuffer buffer;
};

// Loads every non-empty Picture in the MUSAG rows with kind M and in the TAMZIT rows with kind T.
// Each time it checks that the temporary file holds the field minus its mark byte, that the mark
// decides PictureReversed, that the kind sets the load option, and that the page count matches
// Qt's own reader.
TEST_F(PictureField, WritesAndLoadsEverySamplePicture)
{
    auto database = db::Database::open(kTextDatabase, false, true);
    int pictures = 0;
    bool reversedSeen = false;
    bool multiPageSeen = false;
    for (const auto& [table, kind] : {std::pair {"MUSAG", "M"}, std::pair {"TAMZIT", "T"}}) {
        auto cursor = database->openTable(QString::fromLatin1(table));
        for (; !cursor->eof(); cursor->moveNext()) {
            const QByteArray value = cursor->value(QStringLiteral("Picture")).toByteArray();
            if (value.isEmpty())
                continue;
            SCOPED_TRACE(testing::Message() << table << " " << pictures);
            ++pictures;
            // A page number left from the previous picture must not carry over to this file.
            buffer.setImageNumber(3);
            ASSERT_TRUE(LoadPictureField(RecordsetField(*cursor, QStringLiteral("Picture")), buffer,
                                         QString::fromLatin1(kind)));
            const AppState& state = appState();
            EXPECT_EQ(state.TempPictureFile, path(QStringLiteral("TEMP1.TIF")));
            EXPECT_EQ(readFile(state.TempPictureFile), value.mid(1));
            EXPECT_EQ(state.PictureReversed, value.at(0) == 'R');
            EXPECT_EQ(buffer.loadOption(), kind == std::string("M") ? 7 : 1);
            EXPECT_EQ(buffer.imageNumber(), 0);
            ASSERT_FALSE(buffer.isEmpty());
            // The temporary file must be closed once the picture has been loaded.
            EXPECT_FALSE(holdsFileIn(programDir.path()));
            // Counted by Qt's own TIFF reader, which shares nothing with the buffer but libtiff.
            QImageReader reader(state.TempPictureFile);
            EXPECT_EQ(state.PictureImageCount, reader.imageCount());

            // Every page of the file, as the viewer pages through it.
            buffer.setLoadOption(ImageBuffer::LoadPage);
            // Pages are loaded from the last down to the first, and each is compared in size with
            // Qt's reader at the same index.
            for (int page = state.PictureImageCount - 1; page >= 0; --page) {
                buffer.setImageNumber(page);
                ASSERT_TRUE(buffer.load().ok()) << page;
                ASSERT_TRUE(reader.jumpToImage(page));
                EXPECT_EQ(buffer.image().size(), reader.size()) << page;
            }
            reversedSeen |= state.PictureReversed;
            multiPageSeen |= state.PictureImageCount > 1;
            // Removing the file lets the next picture take TEMP1.TIF again, as the check on the
            // name expects.
            QFile::remove(state.TempPictureFile);
        }
    }
    // The sample disk must supply at least one picture, one reversed picture and one picture of
    // several pages, or the loop would prove little.
    EXPECT_GT(pictures, 0);
    EXPECT_TRUE(reversedSeen);
    EXPECT_TRUE(multiPageSeen);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(PictureField, WritesTheWholeImageAcrossPieceBoundaries)
{
    const QByteArray tiff = makeTestTiff({{40, 30}});
    // Field sizes around the 16384-byte pieces it is read in; the image is padded to them
    // (a TIFF reader ignores bytes after the last page).
    for (qint64 size : {qint64(tiff.size()) + 1, qint64(16384), qint64(16385), qint64(16386),
                        qint64(3 * 16384 + 6)}) {
        SCOPED_TRACE(size);
        // The padding bytes follow their offset (i × 7), so a piece written twice, skipped or
        // misplaced shows up as different bytes. The mark byte counts toward the field size, so a
        // size of 16384 fills exactly one piece.
        QByteArray value = 'L' + tiff;
        for (qint64 i = value.size(); i < size; ++i)
            value += char(i * 7);
        ASSERT_TRUE(LoadPictureField(MemoryField(value), buffer, QStringLiteral("T")));
        EXPECT_EQ(readFile(appState().TempPictureFile), value.mid(1));
        EXPECT_EQ(appState().PictureImageCount, 1);
        QFile::remove(appState().TempPictureFile);
    }
}

// TEMP1, TEMP2 and TEMP4 are taken by regular files, and TEMP3 is a dangling link. The result is
// TEMP5: the link counts as taken, its target is never created, and the other files keep their
// contents.
TEST_F(PictureField, TakesTheFirstFreeNameAndLeavesOthersAlone)
{
    for (const char* name : {"TEMP1.TIF", "TEMP2.TIF", "TEMP4.TIF"}) {
        QFile file(path(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("someone else's");
    }
    // A link to a file that does not exist yet would be followed by a plain create.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("elsewhere")), path(QStringLiteral("TEMP3.TIF"))));

    ASSERT_TRUE(LoadPictureField(MemoryField('R' + makeTestTiff({{40, 30}, {40, 30}})), buffer,
                                 QStringLiteral("M")));
    EXPECT_EQ(appState().TempPictureFile, path(QStringLiteral("TEMP5.TIF")));
    EXPECT_TRUE(appState().PictureReversed);
    EXPECT_EQ(appState().PictureImageCount, 2);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("elsewhere"))));
    for (const char* name : {"TEMP1.TIF", "TEMP2.TIF", "TEMP4.TIF"})
        EXPECT_EQ(readFile(path(QString::fromLatin1(name))), "someone else's");
}

// With TEMP1 to TEMP100 all present, the load fails without a dialog. It beeps only when
// BeepingMessages is on, leaves the earlier picture state and the buffer's file name as they were,
// and creates no further file.
TEST_F(PictureField, AllNamesTakenOnlyBeeps)
{
    for (int n = 1; n <= 100; ++n) {
        QFile file(path(QStringLiteral("TEMP%1.TIF").arg(n)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    AppState& state = appState();
    for (bool beeping : {true, false}) {
        SCOPED_TRACE(beeping);
        state.BeepingMessages = beeping;
        state.TempPictureFile = QStringLiteral("earlier");
        state.PictureReversed = true;
        state.PictureImageCount = 3;
        system.beeps = 0;
        EXPECT_FALSE(LoadPictureField(MemoryField('L' + makeTestTiff({{40, 30}})), buffer,
                                      QStringLiteral("M")));
        EXPECT_EQ(system.beeps, beeping ? 1 : 0);
        EXPECT_EQ(state.TempPictureFile, QStringLiteral("earlier"));
        EXPECT_TRUE(state.PictureReversed);
        EXPECT_EQ(state.PictureImageCount, 3);
        EXPECT_TRUE(buffer.fileName().isEmpty());
    }
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(temporaryFiles().size(), 100);
}

// Read failures give the "could not be read" message, while data that is not a whole TIFF gives
// the "damaged" one. With failingRead 1, the very first chunk, which holds the mark, fails.
TEST_F(PictureField, FailuresAreToldAndLeaveNoFileBehind)
{
    const QByteArray tiff = makeTestTiff({{40, 30, TestCompression::Lzw}});
    const QByteArray large = 'L' + tiff + QByteArray(40000, 'x');
    const struct
    {
        const char* name;
        QByteArray value;
        int failingRead;
        int shortRead;
        const char* message;
    } cases[] = {
        {"read fails in the middle", large, 3, 0,
         "The picture could not be read from the database."},
        {"read comes back short", large, 0, 2, "The picture could not be read from the database."},
        {"reading the mark fails", large, 1, 0, "The picture could not be read from the database."},
        {"no image after the mark", QByteArrayLiteral("R"), 0, 0,
         "The picture is damaged and cannot be shown."},
        {"not a TIFF", QByteArrayLiteral("LGIF89a"), 0, 0,
         "The picture is damaged and cannot be shown."},
        {"cut in its image data", 'L' + tiff.left(tiff.size() / 2), 0, 0,
         "The picture is damaged and cannot be shown."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A good picture is loaded first so that the buffer and state hold something the failure
        // must clear.
        ASSERT_TRUE(LoadPictureField(MemoryField('L' + tiff), buffer, QStringLiteral("M")));
        QFile::remove(appState().TempPictureFile);
        dialogs.messages.clear();

        MemoryField field(c.value);
        field.failingRead = c.failingRead;
        field.shortRead = c.shortRead;
        EXPECT_FALSE(LoadPictureField(field, buffer, QStringLiteral("M")));
        ASSERT_EQ(dialogs.messageTexts(), std::vector {QString::fromUtf8(c.message)});
        EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Error"));
        EXPECT_TRUE(temporaryFiles().isEmpty());
        EXPECT_TRUE(appState().TempPictureFile.isEmpty());
        EXPECT_EQ(appState().PictureImageCount, 0);
        EXPECT_TRUE(buffer.isEmpty());
        EXPECT_FALSE(holdsFileIn(programDir.path()));
    }
}

// With SIGXFSZ ignored, a write beyond the file size limit fails with an error instead of ending
// the process. The field of over 60000 bytes then runs past the 20000-byte limit.
TEST_F(PictureField, FullDiskIsToldAndTheStartedFileRemoved)
{
    // A file size limit makes writes fail as a full disk does.
    rlimit previous {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    small.rlim_cur = 20000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool loaded
        = LoadPictureField(MemoryField('L' + makeTestTiff({{40, 30}}) + QByteArray(60000, 'x')),
                           buffer, QStringLiteral("T"));
    // The limit and the signal handler are restored before any check, so a failing expectation
    // cannot leave them changed for later tests.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(loaded);
    EXPECT_EQ(dialogs.messageTexts(),
              std::vector {QStringLiteral("The picture could not be written to the file %1.\r\n"
                                          "The disk may be full or write-protected.")
                               .arg(path(QStringLiteral("TEMP1.TIF")))});
    EXPECT_TRUE(temporaryFiles().isEmpty());
    EXPECT_TRUE(appState().TempPictureFile.isEmpty());
    EXPECT_FALSE(holdsFileIn(programDir.path()));
}

// withTagValue points one page's strip offsets 4096 bytes past the end of the file.
TEST_F(PictureField, UnreadablePageIsNamedAndTheOtherPagesStayAvailable)
{
    const QByteArray tiff = makeTestTiff({{40, 30}, {40, 30, TestCompression::G4}});
    const uint32_t outside = uint32_t(tiff.size()) + 4096;

    // The first page broken: told which, and the file stays for the viewer's other page.
    appState().HebrewInterface = true;
    // A broken first page makes the load fail, but the file and the count of 2 stay so the viewer
    // can still show the other page. The message uses the Hebrew interface and counts pages from
    // 1.
    EXPECT_FALSE(LoadPictureField(
        MemoryField('L' + test::withTagValue(tiff, 0, TIFFTAG_STRIPOFFSETS, outside)), buffer,
        QStringLiteral("M")));
    EXPECT_EQ(dialogs.messageTexts(),
              std::vector {QStringLiteral("תמונה 1 מתוך 2 פגומה ולא ניתן להציג אותה.")});
    EXPECT_EQ(appState().PictureImageCount, 2);
    EXPECT_EQ(appState().TempPictureFile, path(QStringLiteral("TEMP1.TIF")));
    EXPECT_TRUE(QFile::exists(appState().TempPictureFile));
    buffer.setLoadOption(ImageBuffer::LoadPage);
    buffer.setImageNumber(1);
    EXPECT_TRUE(buffer.load().ok());
    QFile::remove(appState().TempPictureFile);

    // The second page broken: the picture loads; the page gives its own message when reached.
    appState().HebrewInterface = false;
    ASSERT_TRUE(LoadPictureField(
        MemoryField('L' + test::withTagValue(tiff, 1, TIFFTAG_STRIPOFFSETS, outside)), buffer,
        QStringLiteral("T")));
    buffer.setImageNumber(1);
    const platform::ImageLoadResult result = buffer.load();
    // The page index is zero-based: index 1 of 2 pages is named as picture 2 of 2.
    EXPECT_EQ(PictureLoadErrorText(result, 1, buffer.imageCount()),
              QStringLiteral("Picture 2 of 2 is damaged and cannot be shown."));
}

} // namespace
} // namespace tavlino
