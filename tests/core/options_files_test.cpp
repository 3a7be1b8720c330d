/*
 * Tests how the options file, the version file and the flags file are read and written, and how
 * the program directory is chosen. Each test runs in a fresh program directory and calls the real
 * ReadOptions, WriteOptions, SaveOptions, ReadVersionFile and ReadFlagsFile on files it writes
 * byte for byte, then compares the application state. readOptionsFrom fixes the order every read
 * case relies on: remove any old file, write the new bytes, reset the state, apply the defaults,
 * then read, so an item the file lacks keeps its default. The FIFO, symbolic-link and
 * unwritable-folder cases check that reads do not block and that writes go only to regular files.
 */
#include "core/app_state.h"
#include "core/options_files.h"
#include "core/program_dir.h"
#include "core/utilities.h"
#include "support/fresh_program.h"
#include "support/scripted_dialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace tavlino {

namespace {

// Reads a file from the options fixtures folder. If the fixture cannot be opened, a non-fatal
// failure naming it is recorded and the result is an empty array, so the comparison that follows
// fails as well.
QByteArray fixture(const char* name)
{
    QFile file(QStringLiteral(TAVLINO_FIXTURES "/options/") + QString::fromUtf8(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// ASSERT_TRUE in a void helper returns only from this helper, so a failed open skips the write
// while the calling test goes on. Truncate makes shorter bytes replace a longer file left from an
// earlier case.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The options as read: the saved version, the eight flags in file order and the drive.
struct Options
{
    QString saved;
    std::array<bool, 8> flags;
    QString drive;

    // Takes SavedDataVersion rather than DataVersion because a read fills SavedDataVersion, as the
    // round-trip test shows by finding DataVersion empty afterwards.
    static Options current()
    {
        const AppState& s = appState();
        return {s.SavedDataVersion,
                {s.HebrewAsked, s.HebrewDisplay, s.ShowToolbar, s.EnhancedColors, s.BeepingMessages,
                 s.ConfirmExit, s.HebrewInterface, s.SkipTopicsScreen},
                s.DataDrive};
    }
    // The defaulted comparison checks all three members, so EXPECT_EQ can compare whole snapshots.
    bool operator==(const Options&) const = default;
};

// Lets gtest print a mismatch readably. The defaults with version 4.1 and drive d: print as "4.1"
// FFTTTTFF "d:", one letter per flag in file order.
std::ostream& operator<<(std::ostream& os, const Options& o)
{
    os << '"' << o.saved.toStdString() << "\" ";
    for (bool f : o.flags)
        os << (f ? 'T' : 'F');
    return os << " \"" << o.drive.toStdString() << '"';
}

// The flags SetDefaults leaves, in Options order: ShowToolbar, EnhancedColors, BeepingMessages and
// ConfirmExit on; HebrewAsked, HebrewDisplay, HebrewInterface and SkipTopicsScreen off.
constexpr std::array<bool, 8> kDefaultFlags {false, false, true, true, true, true, false, false};

class OptionsFiles : public ::testing::Test
{
protected:
    test::FreshProgram dir;

    // Reads options from a file of these bytes; a null array means no file at all.
    Options readOptionsFrom(const QByteArray& bytes)
    {
        // The old file is removed first so that a null array really means no file, and a file from
        // the previous case cannot be read again.
        QFile::remove(OptionsFilePath());
        if (!bytes.isNull())
            writeFile(OptionsFilePath(), bytes);
        // The state is reset and then the defaults are applied, so an item the file does not
        // supply shows its default and not a value left by an earlier case.
        resetAppState();
        SetDefaults();
        ReadOptions();
        return Options::current();
    }
};

} // namespace

// The version is set in DataVersion, and the read case for this fixture expects 4.1 as the saved
// version. The first item written therefore comes from DataVersion and is read back into
// SavedDataVersion.
TEST_F(OptionsFiles, WritesTheDefaultsByteForByte)
{
    SetDefaults();
    appState().DataVersion = QStringLiteral("4.1");
    appState().DataDrive = QStringLiteral("d:");
    ASSERT_TRUE(WriteOptions());
    QFile written(OptionsFilePath());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), fixture("written_defaults.opt"));
}

// Worked examples from the table. "five lines" supplies the version and four flags (T,T,F,F); the
// last four keep their defaults (T,T,F,F). In "items of the wrong kind", #TRUE# where the version
// belongs leaves it empty, "yes" and 7 leave their flags at the defaults F and T, the lowercase
// #false# still sets EnhancedColors off, and #TRUE# where the drive belongs leaves the drive
// empty.
TEST_F(OptionsFiles, ReadsEachItemAndKeepsTheDefaultOfEveryItemNotRead)
{
    const auto allFlags = [](bool v) {
        return std::array<bool, 8> {v, v, v, v, v, v, v, v};
    };
    const struct
    {
        const char* name;
        QByteArray bytes;
        Options expected;
    } cases[] = {
        {"written by the program", fixture("written_defaults.opt"), {"4.1", kDefaultFlags, "d:"}},
        {"old program, code page 1255",
         fixture("old_program_cp1255.opt"),
         {QStringLiteral("גירסה 2"), {true, true, false, false, false, false, true, true}, "e:"}},
        {"no file", QByteArray(), {"", kDefaultFlags, ""}},
        {"five lines",
         "\"3.0\"\r\n#TRUE#\r\n#TRUE#\r\n#FALSE#\r\n#FALSE#\r\n",
         {"3.0", {true, true, false, false, true, true, false, false}, ""}},
        {"cut inside the third item",
         "\"5\"\r\n#TRUE#\r\n#FAL",
         {"5", {true, false, true, true, true, true, false, false}, ""}},
        {"cut inside the last text",
         "\"5\"\r\n#TRUE#\r\n#TRUE#\r\n#TRUE#\r\n#TRUE#\r\n#TRUE#"
         "\r\n#TRUE#\r\n#TRUE#\r\n#TRUE#\r\n\"/media/c",
         {"5", allFlags(true), "/media/c"}},
        {"items of the wrong kind",
         "#TRUE#\r\n\"yes\"\r\n#FALSE#\r\n7\r\n#false#\r\n#TRUE#\r\n#TRUE#\r\n#TRUE#\r\n#TRUE#"
         "\r\n#TRUE#\r\n",
         {"", {false, false, true, false, true, true, true, true}, ""}},
        {"unquoted texts, LF line ends and blanks",
         "  4.2  \n#TRUE#\n#FALSE#\n#TRUE#\n#TRUE#"
         "\n#TRUE#\n#TRUE#\n#FALSE#\n#FALSE#\n /mnt/cd ",
         {"4.2", {true, false, true, true, true, true, false, false}, "/mnt/cd"}},
        {"text after a closing quote is passed over",
         "\"4.1\"xyz\r\n#FALSE#\r\n#FALSE#\r\n#TRUE#\r\n#TRUE#\r\n#TRUE#\r\n#TRUE#\r\n#FALSE#"
         "\r\n#FALSE#\r\n\"d:\"\r\n",
         {"4.1", kDefaultFlags, "d:"}},
        {"a UTF-8 byte order mark",
         "\xEF\xBB\xBF\"4.1\"\r\n#TRUE#\r\n",
         {"4.1", {true, false, true, true, true, true, false, false}, ""}},
        {"empty lines give empty texts", "\r\n", {"", kDefaultFlags, ""}},
    };
    // SCOPED_TRACE attaches the case name to any failure inside this iteration.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readOptionsFrom(c.bytes), c.expected);
    }
}

TEST_F(OptionsFiles, CorruptFileGivesDefaultsWithoutCrashing)
{
    // Only the drive and the flags are checked. The binary fixture must yield defaults without the
    // read stopping the process.
    const Options read = readOptionsFrom(fixture("corrupt_binary.opt"));
    EXPECT_EQ(read.drive, QString());
    // Every flag still has a value of its own: binary noise holds no #TRUE# or #FALSE#.
    EXPECT_EQ(read.flags, kDefaultFlags);
}

// Each version tests the quoting. A comma would end an unquoted item, " 5 " must keep spaces that
// an unquoted item would lose, and an empty version must survive the round trip.
TEST_F(OptionsFiles, WhatOneRunWritesTheNextReadsTheSame)
{
    const QString versions[]
        = {QStringLiteral("4,1"), QStringLiteral(" 5 "), QStringLiteral("גרסה, 3"), QString()};
    for (const QString& version : versions) {
        SetDefaults();
        appState().DataVersion = version;
        // A drive with a comma and non-ASCII text checks that the last item is quoted and encoded
        // so that it reads back unchanged.
        appState().DataDrive = QStringLiteral("/media/דיסק, 1");
        appState().HebrewInterface = true;
        appState().BeepingMessages = false;
        ASSERT_TRUE(WriteOptions());
        resetAppState();
        SetDefaults();
        ReadOptions();
        EXPECT_EQ(appState().SavedDataVersion, version);
        EXPECT_TRUE(appState().DataVersion.isEmpty());
        EXPECT_EQ(appState().DataDrive, QStringLiteral("/media/דיסק, 1"));
        EXPECT_TRUE(appState().HebrewInterface);
        EXPECT_FALSE(appState().BeepingMessages);
    }
}

TEST_F(OptionsFiles, UnwritableFolderKeepsTheOptionsAndTellsTheUserOnce)
{
    test::ScriptedDialogs dialogs;
    // A file where the folder should be: no user, root included, can write under it.
    const QString blocked = JoinPath(dir.path(), QStringLiteral("blocked"));
    writeFile(blocked, "x");
    setProgramDirectory(blocked);
    appState().DataDrive = QStringLiteral("/media/cd");

    // Across one WriteOptions and two SaveOptions calls, the user is told exactly once. The style
    // is compared as a plain int.
    EXPECT_FALSE(WriteOptions());
    EXPECT_FALSE(SaveOptions());
    EXPECT_FALSE(SaveOptions());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(int(dialogs.messages[0].style), 48);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Error"));
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("Tavlino.opt")));
    // A failed save leaves the options in memory as they were.
    EXPECT_EQ(appState().DataDrive, QStringLiteral("/media/cd"));
}

// Each case seeds DataVersion with "unchanged" so that a failed read is seen to leave it alone. An
// unquoted item ends at a comma ("4,1" gives "4"). An empty line counts as a read of an empty
// item, but an empty or missing file is a failure.
TEST_F(OptionsFiles, VersionFileGivesItsFirstItemOrFails)
{
    const QString path = JoinPath(dir.path(), QStringLiteral("Version.ver"));
    const struct
    {
        const char* name;
        QByteArray bytes;
        bool read;
        const char* version;
    } cases[] = {
        {"quoted", "\"4.1\"\r\nmore\r\n", true, "4.1"},
        {"quoted with a comma", "\"4,1\"\r\n", true, "4,1"},
        {"unquoted stops at a comma", "4,1\r\n", true, "4"},
        {"blank item", "\"\"\r\n", true, ""},
        {"empty line", "\r\n", true, ""},
        {"empty file", "", false, "unchanged"},
        {"missing", QByteArray(), false, "unchanged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        if (!c.bytes.isNull())
            writeFile(path, c.bytes);
        appState().DataVersion = QStringLiteral("unchanged");
        EXPECT_EQ(ReadVersionFile(path), c.read);
        EXPECT_EQ(appState().DataVersion, QString::fromUtf8(c.version));
    }
}

// Each of the first three lines sets one flag, and a line counts as true when it begins with
// "true" in any case. Lines after the third are ignored. A missing or empty file gives true, true,
// false.
TEST_F(OptionsFiles, FlagsLinesAreTrueWhenTheyBeginWithTrueInAnyCase)
{
    const struct
    {
        const char* name;
        QByteArray bytes;
        std::array<bool, 3> expected; // DbExclusive, DbReadOnly, HelpEditMode
    } cases[] = {
        {"missing", QByteArray(), {true, true, false}},
        {"empty", "", {true, true, false}},
        {"False and TRUE only", "False\r\nTRUE\r\n", {false, true, false}},
        {"True followed by more words", "True exclusive please\r\n", {true, true, false}},
        {"all three, LF ends, no last line end", "false\nfalse\ntRuE", {false, false, true}},
        {"empty lines are false", "\r\n\r\n\r\n", {false, false, false}},
        {"lines after the third", "true\r\ntrue\r\ntrue\r\nfalse\r\n", {true, true, true}},
        {"short words", "tru\r\n1\r\nyes\r\n", {false, false, false}},
        {"binary noise", QByteArray("\xff\xfe\x00true\x01", 8), {false, true, false}},
    };
    const QString path = JoinPath(dir.path(), QStringLiteral("Flags.txt"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        if (!c.bytes.isNull())
            writeFile(path, c.bytes);
        // Each field is seeded with the opposite of the expected value, so the case passes only if
        // ReadFlagsFile sets every field itself. This holds even for a missing file, where it must
        // set the defaults true, true, false.
        appState().DbExclusive = !c.expected[0];
        appState().DbReadOnly = !c.expected[1];
        appState().HelpEditMode = !c.expected[2];
        ReadFlagsFile();
        EXPECT_EQ((std::array<bool, 3> {appState().DbExclusive, appState().DbReadOnly,
                                        appState().HelpEditMode}),
                  c.expected);
    }
}

// Something other than a regular file where a settings file belongs (a FIFO, a folder) reads
// as a missing file at once: opening a FIFO would wait for a writer for ever.
TEST_F(OptionsFiles, AFileThatIsNotARegularFileReadsAsMissingWithoutWaiting)
{
    const struct
    {
        const char* name;
        std::function<void()> read;
        QString path;
    } cases[] = {
        {"options", [] { ReadOptions(); }, OptionsFilePath()},
        {"flags", [] { ReadFlagsFile(); }, FlagsFilePath()},
        {"version", [this] { ReadVersionFile(JoinPath(dir.path(), QStringLiteral("V.ver"))); },
         JoinPath(dir.path(), QStringLiteral("V.ver"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray path = QFile::encodeName(c.path);
        QFile::remove(c.path);
        // The FIFO is made at the very path the reader under test would open.
        ASSERT_EQ(mkfifo(path.constData(), 0600), 0);
        // Should the read wait, a writer comes after a while to release it, and says so.
        std::atomic<bool> done {false};
        std::atomic<bool> released {false};
        // Polls for up to 300 × 10 ms, about 3 s. If the read has not returned by then, it opens
        // the FIFO for writing without blocking. On POSIX that open succeeds only while a reader
        // holds the FIFO open, so a successful open means the read was waiting, and it also
        // releases that read.
        std::thread guard([&] {
            for (int i = 0; i < 300 && !done; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const int fd = done ? -1 : ::open(path.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                released = true;
                ::close(fd);
            }
        });
        // Builds a known baseline of defaults, read flags and a marked DataVersion. The checks
        // after the read then show that treating the FIFO as missing changed none of these.
        resetAppState();
        SetDefaults();
        ReadFlagsFile();
        appState().DataVersion = QStringLiteral("unchanged");
        c.read();
        // done is set before the join so that the guard ends at its next poll instead of opening
        // the FIFO.
        done = true;
        guard.join();
        EXPECT_FALSE(released) << "the read waited on the FIFO";
        EXPECT_EQ(Options::current().flags, kDefaultFlags);
        // Both database flags true is what a missing flags file gives, as the flags test shows.
        EXPECT_TRUE(appState().DbExclusive && appState().DbReadOnly);
        EXPECT_EQ(appState().DataVersion, QStringLiteral("unchanged"));
        QFile::remove(c.path);
    }
}

// The options are written only over a regular file: never through a symbolic link into a
// device, a FIFO or a place where nothing is.
TEST_F(OptionsFiles, OptionsAreNeverWrittenOverAnythingButARegularFile)
{
    // One FIFO serves as the target of the link cases. After each case it is checked to still be a
    // FIFO, which shows the write neither replaced nor followed it.
    const QString fifo = JoinPath(dir.path(), QStringLiteral("fifo"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct
    {
        const char* name;
        QString linkTo; // empty: a FIFO in the file's own place
    } cases[] = {
        {"a FIFO", QString()},
        {"a link to a FIFO", fifo},
        {"a link to a device", QStringLiteral("/dev/null")},
        {"a link to nothing", JoinPath(dir.path(), QStringLiteral("nowhere/Tavlino.opt"))},
    };
    SetDefaults();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = OptionsFilePath();
        QFile::remove(path);
        if (c.linkTo.isEmpty())
            ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else
            ASSERT_TRUE(QFile::link(c.linkTo, path));
        // After the failed write, lstat shows the path is still the link or FIFO that was placed
        // there, and not a regular file put in its place. In "a link to nothing" the target's
        // folder does not exist.
        EXPECT_FALSE(WriteOptions());
        struct stat info = {};
        ASSERT_EQ(lstat(QFile::encodeName(path).constData(), &info), 0);
        EXPECT_EQ(S_ISLNK(info.st_mode), !c.linkTo.isEmpty());
        EXPECT_EQ(stat(QFile::encodeName(fifo).constData(), &info), 0);
        EXPECT_TRUE(S_ISFIFO(info.st_mode));
        QFile::remove(path);
    }
    // A regular file behind a link is written, the link kept.
    const QString real = JoinPath(dir.path(), QStringLiteral("real.opt"));
    writeFile(real, "old");
    ASSERT_TRUE(QFile::link(real, OptionsFilePath()));
    // The written file's bytes must equal OptionsFileBytes(), the same bytes a write produces
    // elsewhere.
    EXPECT_TRUE(WriteOptions());
    QFile written(real);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), OptionsFileBytes());
}

// ChooseProgramDirectory returns the installation folder when the last argument is true and
// creates nothing. When it is false it returns the per-user folder and copies the flags, help and
// options files into it. A later call keeps the user's own copy rather than copying again.
TEST(ProgramDirectory, UnwritableInstallationGivesAPerUserFolderWithCopies)
{
    QTemporaryDir root;
    const QString install = JoinPath(root.path(), QStringLiteral("install"));
    const QString user = JoinPath(root.path(), QStringLiteral("data/Tavlino"));
    QDir().mkpath(install);
    writeFile(JoinPath(install, QStringLiteral("Flags.txt")), "true\r\n");
    writeFile(JoinPath(install, QStringLiteral("Help.mdb")), "help");
    writeFile(JoinPath(install, QStringLiteral("Tavlino.opt")), "\"\"\r\n");

    EXPECT_EQ(ChooseProgramDirectory(install, user, true), install);
    EXPECT_FALSE(QFile::exists(user));

    EXPECT_EQ(ChooseProgramDirectory(install, user, false), user);
    QFile flags(JoinPath(user, QStringLiteral("Flags.txt")));
    ASSERT_TRUE(flags.open(QIODevice::ReadOnly));
    EXPECT_EQ(flags.readAll(), QByteArray("true\r\n"));
    EXPECT_TRUE(QFile::exists(JoinPath(user, QStringLiteral("Help.mdb"))));
    EXPECT_TRUE(QFile::exists(JoinPath(user, QStringLiteral("Tavlino.opt"))))
        << "the installation's first options name its sample disk";

    // A later start keeps the user's own copies.
    writeFile(JoinPath(user, QStringLiteral("Help.mdb")), "edited");
    EXPECT_EQ(ChooseProgramDirectory(install, user, false), user);
    QFile help(JoinPath(user, QStringLiteral("Help.mdb")));
    ASSERT_TRUE(help.open(QIODevice::ReadOnly));
    EXPECT_EQ(help.readAll(), QByteArray("edited"));

    // A path to a regular file does not count as a writable folder.
    EXPECT_TRUE(IsWritableFolder(install));
    EXPECT_FALSE(IsWritableFolder(JoinPath(install, QStringLiteral("Flags.txt"))));
}

} // namespace tavlino
