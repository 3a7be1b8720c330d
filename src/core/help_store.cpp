/*
 * Reads and writes help texts through the help cursors held in AppState: Map relates points to
 * text numbers, and Texts holds one row per number. The three accessors below throw db::DbError
 * when the help database is not open, so every public method can fail that way before it touches a
 * cursor. Lookups seek the shared cursors and leave them positioned where the seek put them;
 * nextFreeTextNumber works on a clone instead. Writes run inside a Database::Transaction, and
 * convertJetFileInPlace swaps a Jet file for its engine copy so that later writes can succeed.
 */
#include "core/help_store.h"

#include "core/app_state.h"
#include "core/database.h"
#include "core/texts.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/system/system_services.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <limits>

namespace tavlino {

using namespace Qt::StringLiterals;

namespace {

const QString kPointCode = u"PointCode"_s;
const QString kHelpCode = u"HelpCode"_s;
const QString kNumber = u"Number"_s;

// Each accessor throws ObjectClosed instead of returning null, so callers dereference the result
// without checking it.
db::Recordset& mapTable()
{
    const AppState& s = appState();
    if (!s.HelpAvailable || !s.HelpMapTable)
        throw db::DbError(db::errors::ObjectClosed, u"The help database is not open"_s);
    return *s.HelpMapTable;
}

db::Recordset& textsTable()
{
    const AppState& s = appState();
    if (!s.HelpAvailable || !s.HelpTextsTable)
        throw db::DbError(db::errors::ObjectClosed, u"The help database is not open"_s);
    return *s.HelpTextsTable;
}

db::Database& helpDatabase()
{
    const AppState& s = appState();
    if (!s.HelpAvailable || !s.HelpDb)
        throw db::DbError(db::errors::ObjectClosed, u"The help database is not open"_s);
    return *s.HelpDb;
}

QByteArray readWhole(const QString& path)
{
    QFile file(path);
    // Both a failed open and an error during readAll are reported, so a partial read never passes
    // as the whole file.
    if (!file.open(QIODevice::ReadOnly))
        throw db::DbError(db::errors::DiskError,
                          u"The file %1 cannot be read: %2"_s.arg(path, file.errorString()));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw db::DbError(db::errors::DiskError,
                          u"The file %1 cannot be read: %2"_s.arg(path, file.errorString()));
    return bytes;
}

// The new content lies whole on the disk before it takes the file's name, so the name never
// stands for half a file.
void replaceWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw db::DbError(db::errors::DiskError,
                          u"The file %1 cannot be written: %2"_s.arg(path, file.errorString()));
}

} // namespace

QString HelpBackupPath(const QString& helpPath)
{
    return helpPath + u".bak"_s;
}

HelpStore::HelpStore()
    : field(PickByLanguage(u"EngText"_s, u"HebText"_s))
{ }

HelpStore::HelpStore(QString textField)
    : field(std::move(textField))
{ }

std::optional<int16_t> HelpStore::findPointText(int16_t point)
{
    db::Recordset& map = mapTable();
    // Map is put on its PointCode index here, but Texts is sought below without setting an index,
    // so its current index must already be on Number.
    map.setIndex(kPointCode);
    map.seek(u"="_s, int(point));
    if (map.noMatch())
        return std::nullopt;
    const int number = map.value(kHelpCode).toInt();
    db::Recordset& texts = textsTable();
    texts.seek(u"="_s, number);
    if (texts.noMatch())
        return std::nullopt;
    return int16_t(number);
}

std::optional<QVariant> HelpStore::text(int number)
{
    // Numbers beyond the field's range name no text.
    if (number < std::numeric_limits<int16_t>::min()
        || number > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    db::Recordset& texts = textsTable();
    texts.seek(u"="_s, number);
    if (texts.noMatch())
        return std::nullopt;
    return texts.value(field);
}

QList<int16_t> HelpStore::pointsSharing(int16_t number)
{
    QList<int16_t> points;
    db::Recordset& map = mapTable();
    map.setIndex(kHelpCode);
    map.seek(u"="_s, int(number));
    if (map.noMatch())
        return points;
    // The HelpCode index keeps rows that share a number together, so the loop ends at the first
    // row with another number. For example, points 3 and 7 both mapped to 12 give {3, 7}.
    while (!map.eof() && map.value(kHelpCode).toInt() == number) {
        points.append(int16_t(map.value(kPointCode).toInt()));
        map.moveNext();
    }
    return points;
}

int16_t HelpStore::nextFreeTextNumber()
{
    // The clone leaves the shared Texts cursor's index and position as callers left them.
    auto texts = textsTable().clone();
    texts->setIndex(kNumber);
    if (texts->eof())
        return 1;
    texts->moveLast();
    const int last = texts->value(kNumber).toInt();
    // After 999 the numbers start again from the lowest free one; a last number at the top of
    // the field's range leaves no room above it either.
    const int ceiling = last == 999 ? 1000 : std::numeric_limits<int16_t>::max();
    if (last != 999 && last < ceiling)
        return int16_t(std::max(1, last + 1));
    for (int n = 1; n <= ceiling; ++n) {
        texts->seek(u"="_s, n);
        if (texts->noMatch())
            return int16_t(n);
    }
    // Every number from 1 to the ceiling is taken.
    return 0;
}

HelpWriteBlock HelpStore::writeBlock() const
{
    // The checks run in order: no database, read-only by the flags file, CD-ROM or no lock
    // possible beside the file, an already writable database, and finally a readable and writable
    // Jet file, which is writable once converted.
    const AppState& s = appState();
    if (!s.HelpAvailable || !s.HelpDb)
        return HelpWriteBlock::NoDatabase;
    if (s.DbReadOnly)
        return HelpWriteBlock::OpenedReadOnly;
    const QString& path = s.HelpDatabasePath;
    platform::SystemServices& system = platform::systemServices();
    if (system.driveType(path) == platform::DriveType::CdRom || !system.canLockBeside(path))
        return HelpWriteBlock::ReadOnlyMedium;
    if (s.HelpDb->writable())
        return HelpWriteBlock::None;
    const QFileInfo file(path);
    if (db::detectFormat(path) == db::FileFormat::Jet && file.isReadable() && file.isWritable())
        return HelpWriteBlock::None;
    return HelpWriteBlock::ReadOnlyMedium;
}

bool HelpStore::convertJetFileInPlace()
{
    AppState& s = appState();
    const QString path = s.HelpDatabasePath;
    if (!s.HelpAvailable || !s.HelpDb || s.HelpDb->writable()
        || db::detectFormat(path) != db::FileFormat::Jet)
        return false;
    // Both files are read into memory and the backup is written while the database is still open,
    // so a failure up to this point leaves the help database open and unchanged.
    const QByteArray original = readWhole(path);
    const QByteArray converted = readWhole(db::engineCopyOfJetFile(path));
    replaceWhole(HelpBackupPath(path), original);

    // The database is closed before its file is replaced, so that the new file is opened, and
    // held, as a file of its own.
    CloseHelpDatabase();
    try {
        replaceWhole(path, converted);
    } catch (const db::DbError&) {
        // QSaveFile did not commit, so the original file is still in place; it is reopened before
        // the error is passed on.
        OpenHelpDatabase();
        throw;
    }
    OpenHelpDatabase();
    // A reopened database that still cannot be written is reported as ReadOnly, with the backup
    // already written beside it.
    if (!s.HelpAvailable || !s.HelpDb->writable())
        throw db::DbError(
            db::errors::ReadOnly,
            u"The converted help database %1 cannot be opened for writing"_s.arg(path));
    return true;
}

// The caller must hold the transaction. Number 0 for a point without a row adds nothing; for a
// point that has a row, 0 is stored in that row, and the row is not deleted.
void HelpStore::relateInTransaction(int16_t point, int16_t number)
{
    db::Recordset& map = mapTable();
    map.setIndex(kPointCode);
    map.seek(u"="_s, int(point));
    if (map.noMatch()) {
        if (number == 0)
            return;
        map.addNew();
        map.setValue(kPointCode, int(point));
    } else {
        map.edit();
    }
    map.setValue(kHelpCode, int(number));
    map.update();
}

void HelpStore::relate(int16_t point, int16_t number)
{
    db::Database::Transaction transaction(helpDatabase());
    relateInTransaction(point, number);
    transaction.commit();
}

int16_t HelpStore::saveNewText(int16_t point, const QString& text)
{
    // The number is chosen before the transaction opens; 0 returns at once, so nothing is written.
    const int16_t number = nextFreeTextNumber();
    if (number == 0)
        return 0;
    db::Database::Transaction transaction(helpDatabase());
    db::Recordset& texts = textsTable();
    texts.addNew();
    texts.setValue(kNumber, int(number));
    texts.setValue(field, text);
    texts.update();
    relateInTransaction(point, number);
    transaction.commit();
    return number;
}

void HelpStore::saveText(int16_t number, const QString& text)
{
    db::Database::Transaction transaction(helpDatabase());
    db::Recordset& texts = textsTable();
    texts.seek(u"="_s, int(number));
    // A missing row throws before edit, leaving the transaction uncommitted.
    if (texts.noMatch())
        throw db::DbError(db::errors::NoCurrentRecord,
                          u"The help text %1 is no longer in the help database"_s.arg(number));
    texts.edit();
    // An empty text is stored as a null QVariant, so the field reads back as null rather than as
    // an empty string.
    texts.setValue(field, text.isEmpty() ? QVariant() : QVariant(text));
    texts.update();
    transaction.commit();
}

} // namespace tavlino
