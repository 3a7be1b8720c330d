/*
 * Checks Database::open. It must tell files apart by content and give a specific error number for
 * each kind it refuses. It hands Jet files to the installed copy provider while never opening the
 * copy for writing. It must keep open modes visible to other processes through file locks, close
 * cleanly at program exit, and leave data systems unwritten whatever flags are passed. The helpers
 * turn an open into an error number and swap the process-wide provider for one scope at a time.
 */
#include "fixture_db.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/engine_copy_writer.h"
#include "platform/db/recordset.h"
#include "platform/db/sqlite_handle.h"
#include "support/fake_system_services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

using namespace tavlino::db;
using namespace tavlino::db::testing;

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Returns 0 when the open succeeds; the database is dropped straight away. The defaults ask for an
// exclusive, read-only data system.
int openErrorNumber(const QString& path, bool exclusive = true, bool readOnly = true,
                    DataKind kind = DataKind::DataSystem)
{
    try {
        Database::open(path, exclusive, readOnly, kind);
    } catch (const DbError& e) {
        // Every refusal must carry a message as well as a number.
        EXPECT_FALSE(e.message().isEmpty());
        return e.number();
    }
    return 0;
}

// Installs a provider for one scope and puts back the one it replaced. Guards nested in one scope
// unwind in reverse order.
struct ProviderGuard
{
    explicit ProviderGuard(JetCopyProvider p)
        : previous(setJetCopyProvider(std::move(p)))
    { }
    ~ProviderGuard() { setJetCopyProvider(previous); }
    JetCopyProvider previous;
};

// The explicit length of 20 is needed because the literal starts with a NUL, which would otherwise
// end it at once. Zero padding brings the total to 220 bytes.
const QByteArray kJetHeader
    = QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(200, '\0');

} // namespace

TEST(Database, RefusesWhatIsNotAnEngineCopyByContent)
{
    QTemporaryDir dir;
    const QString plainSqlite = dir.filePath(QStringLiteral("plain.mdb"));
    {
        // A valid SQLite file with a table is still refused, because it is not an engine copy.
        SqliteDb db(plainSqlite, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        db.exec("CREATE TABLE MUSAG (NUMBER INTEGER)");
    }
    const QString text = dir.filePath(QStringLiteral("text.mdb"));
    writeFile(text, "not a database at all");
    const QString empty = dir.filePath(QStringLiteral("empty.mdb"));
    writeFile(empty, QByteArray());
    const QString damaged = dir.filePath(QStringLiteral("damaged.mdb"));
    // The SQLite signature followed by junk, so the signature alone is not enough to be accepted.
    writeFile(damaged, QByteArray("SQLite format 3\0", 16) + QByteArray(4000, '\x7f'));
    const QString jet = dir.filePath(QStringLiteral("jet.mdb"));
    writeFile(jet, kJetHeader);

    const struct
    {
        QString path;
        int number;
    } cases[] = {
        {dir.filePath(QStringLiteral("missing.mdb")), errors::FileNotFound},
        {plainSqlite, errors::NotADatabase},
        {text, errors::NotADatabase},
        {empty, errors::NotADatabase},
        {damaged, errors::NotADatabase},
        {jet, errors::NotADatabase}, // no converter registered
    };
    // With no provider installed, a Jet file cannot be converted and is refused like any other
    // foreign file.
    const ProviderGuard noProvider {nullptr};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(openErrorNumber(c.path), c.number);
    }
}

TEST(Database, HandsAJetFileToTheConverterAndNeverWritesItsCopy)
{
    QTemporaryDir dir;
    const QString copy = writeFixtureDatabase(dir.path());
    const QString jet = dir.filePath(QStringLiteral("Help.mdb"));
    writeFile(jet, kJetHeader);
    QString asked;
    // The provider records the path it was asked for and returns a ready-made copy.
    const ProviderGuard provider {[&](const QString& path) {
        asked = path;
        return copy;
    }};

    auto db = Database::open(jet, true, false, DataKind::Help);
    EXPECT_EQ(asked, jet);
    // The database reports the Jet file's path, not the copy's.
    EXPECT_EQ(db->path(), jet);
    // Opened as writable Help, yet not writable, because a copy is only ever read.
    EXPECT_FALSE(db->writable());
    auto rs = db->openRecordset(QStringLiteral("SELECT MS_Musag FROM MUSAG WHERE NUMBER = 3"));
    // The column name is matched without regard to case.
    EXPECT_EQ(rs->value(QStringLiteral("ms_musag")).toString(), QStringLiteral("Pesach"));

    const ProviderGuard failing {[](const QString&) -> QString {
        throw DbError(errors::NotADatabase, QStringLiteral("The file is damaged"));
    }};
    // The provider's error reaches the caller with its number intact.
    EXPECT_EQ(openErrorNumber(jet), errors::NotADatabase);
}

TEST(Database, KeepsJetOpenModesAsOtherProcessesSeeThem)
{
    QTemporaryDir dir;
    const QString path = writeFixtureDatabase(dir.path());
    tavlino::test::FakeSystemServices system;

    // Shared and writable needs a lock file beside the database (not on a CD-ROM).
    system.lockableByDefault = false;
    // Only shared and writable together needs the lock file; the other two modes open anyway.
    EXPECT_EQ(openErrorNumber(path, false, false), errors::FileInUse);
    EXPECT_EQ(openErrorNumber(path, false, true), 0);
    EXPECT_EQ(openErrorNumber(path, true, false), 0);
    system.lockableByDefault = true;

    {
        // This program's own opens of one file share it, exclusive or not.
        auto first = Database::open(path, true, true);
        // Further opens in this program succeed even when exclusive.
        auto second = Database::open(path, true, true);
        auto shared = Database::open(path, false, true);

        // Another process (its own open file description) is shut out.
        const int other = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        // A non-blocking shared lock taken through a separate open fails while the databases are
        // held.
        EXPECT_NE(flock(other, LOCK_SH | LOCK_NB), 0);
        ::close(other);
    }
    // Closed: the file is free again, and a file another process holds cannot be had
    // exclusively.
    const int other = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    // Once every handle is closed, another descriptor can take the lock.
    ASSERT_EQ(flock(other, LOCK_SH | LOCK_NB), 0);
    // While that descriptor holds a shared lock, an exclusive open fails but a shared one
    // succeeds.
    EXPECT_EQ(openErrorNumber(path, true, true), errors::FileInUse);
    EXPECT_EQ(openErrorNumber(path, false, true), 0);
    ::close(other);
}

TEST(Database, ADatabaseStillHeldAtExitClosesCleanly)
{
    // A fresh process, so that the holder below is made before anything the open makes, as the
    // program-wide state is, and is torn down after it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QTemporaryDir dir;
    const QString path = writeFixtureDatabase(dir.path());
    // Passes only if the child exits with code 0; the empty pattern accepts any stderr.
    EXPECT_EXIT(
        {
            static std::shared_ptr<Database> held;
            held = Database::open(path, true, true);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(Database, DataSystemsAreNeverWrittenWhateverTheFlags)
{
    QTemporaryDir dir;
    const QString path = writeFixtureDatabase(dir.path());
    // A snapshot of the file's bytes, compared at the end.
    const QByteArray before = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    {
        // Asks for writable access, yet a data system is opened read-only.
        auto db = Database::open(path, true, false, DataKind::DataSystem);
        EXPECT_FALSE(db->writable());
        auto table = db->openTable(QStringLiteral("MUSAG"));
        table->edit();
        table->setValue(QStringLiteral("MS_Musag"), QStringLiteral("changed"));
        try {
            table->update();
            ADD_FAILURE() << "a data system was written";
        } catch (const DbError& e) {
            // The write is refused when the record is updated, with the read-only error.
            EXPECT_EQ(e.number(), errors::ReadOnly);
        }
        // A second statement after the select is refused, so a delete cannot ride along with it.
        EXPECT_THROW(db->openRecordset(QStringLiteral("SELECT 1; DELETE FROM MUSAG")), DbError);
    }
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    // The file is byte for byte as it was.
    EXPECT_EQ(f.readAll(), before);
}
