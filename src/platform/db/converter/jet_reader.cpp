/*
 * Copies a Jet database into an engine copy: libmdb reads the file and EngineCopyWriter receives
 * tables, indexes and rows. readJetFile runs one Reader. Reader::run checks the header and opens
 * the file. It then checks that the catalog can read every row it counts, and reads each user
 * table's definition so the total row count can be reported first. After that it copies the tables
 * one by one and finishes the writer. Jet 3 bytes are decoded through a 256-entry table built in
 * the constructor, and Jet 4 text is decoded from UCS-2. Damage that makes the copy unusable is
 * thrown as JetReadError. A value, index or table left out becomes a capped note. heartbeat keeps
 * progress events coming so the caller can tell a slow read from a hang.
 */
#include "platform/db/converter/jet_reader.h"

#include "platform/db/db_error.h"

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QStringDecoder>
#include <QTime>

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

// mdbtools.h includes glib.h inside extern "C", which C++ glib headers do not survive.
#include <glib.h>
#include <mdbtools.h>

namespace tavlino::db {

namespace {

// rowStart from mdb_find_row carries flag bits above its low 13 bits; this mask leaves the offset
// inside the page (0 to 8191).
constexpr int kOffsetMask = 0x1fff;
// The flag bit that marks a row as deleted; such rows are neither counted nor copied.
constexpr int kDeletedRow = 0x4000;
// With 50, the first 49 notes pass through, the 50th becomes the "More" marker, and every later
// one is dropped.
constexpr int kMaxNotes = 50;
// A progress event goes out after every 1000th copied row (1000, 2000, ...), besides the timed
// ones.
constexpr qint64 kProgressEvery = 1000;

// The deleters free the libmdb handle and table definitions on every path out of run, a thrown
// JetReadError included.
struct MdbCloser
{
    void operator()(MdbHandle* mdb) const { mdb_close(mdb); }
};
struct TableCloser
{
    void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};
using MdbPtr = std::unique_ptr<MdbHandle, MdbCloser>;
using TablePtr = std::unique_ptr<MdbTableDef, TableCloser>;

// Told by the header, as the engine tells it; the engine's own check would link this small
// process against everything the engine uses.
bool isJetFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(20);
    // A file shorter than 20 bytes fails. Here all four leading bytes must match, not only the
    // type byte.
    return head.startsWith(QByteArray("\x00\x01\x00\x00", 4))
        && (head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB");
}

// The state of one conversion, made and run once by readJetFile. It keeps references to the writer
// and the events, so both must outlive it.
class Reader
{
public:
    Reader(const QString& source, EngineCopyWriter& writer, const JetReadOptions& options,
           const JetReadEvents& events)
        : source_(source)
        , writer_(writer)
        , events_(events)
    {
        // An unknown code-page name is thrown as a CannotWrite error before the file is touched.
        QStringDecoder decoder(options.jet3Codec.constData());
        if (!decoder.isValid())
            throw JetReadError(
                JetReadError::Kind::CannotWrite,
                QStringLiteral("Unknown code page %1").arg(QString::fromLatin1(options.jet3Codec)));
        // Every supported Jet 3 code page is a single-byte one, so one table decodes it
        // without the state that breaks some converters at value boundaries.
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            // Each byte is decoded alone from a fresh state, so no byte's result depends on the
            // byte before it.
            decoder.resetState();
            const QString decoded = decoder.decode(QByteArrayView(&byte, 1));
            // A byte that decodes to nothing, or to more than one UTF-16 unit, becomes U+FFFD.
            codePage_[b] = decoded.size() == 1 ? decoded.at(0) : QChar(QChar::ReplacementCharacter);
        }
    }

    void run()
    {
        // Anything that is not a Jet file is refused before libmdb opens it.
        if (!isJetFile(source_))
            throw JetReadError(JetReadError::Kind::NotJet,
                               QStringLiteral("%1 is not a Jet database").arg(source_));
        // Names come back from libmdb as Latin-1 bytes, which are decoded here by the same
        // table as the values.
        qputenv("MDB_JET3_CHARSET", "ISO-8859-1");
        qunsetenv("MDBICONV");
        // The path goes to libmdb in the file system's encoding, not as UTF-8 of the QString.
        mdb_.reset(mdb_open(QFile::encodeName(source_).constData(), MDB_NOFLAGS));
        if (!mdb_)
            throw JetReadError(JetReadError::Kind::Damaged,
                               QStringLiteral("libmdb cannot open %1").arg(source_));
        MdbHandle* mdb = mdb_.get();
        sinceReport_.start();
        // jet3_ chooses between the byte table and UCS-2 for every name and text value that
        // follows.
        jet3_ = IS_JET3(mdb);
        pageSize_ = int(mdb->fmt->pg_size);
        const qint64 fileSize = QFile(source_).size();
        // A ceiling on how many pages any walk may visit. For example, 1,000,000 bytes with
        // 4096-byte pages gives 244 + 1 = 245. A walk that goes past it is looping.
        pageCount_ = fileSize / pageSize_ + 1;

        // Loads only the catalog's table entries; checkCatalog then checks that nothing of the
        // catalog was lost.
        if (!mdb_read_catalog(mdb, MDB_TABLE))
            throw JetReadError(JetReadError::Kind::Damaged,
                               QStringLiteral("The catalog of %1 cannot be read").arg(source_));
        checkCatalog();

        std::vector<TablePtr> tables;
        qint64 totalRows = 0;
        // Every definition is read before any row, so that started can report the total before
        // copying begins.
        for (unsigned int i = 0; i < mdb->num_catalog; ++i) {
            auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
            // System tables are passed over; only user tables are copied.
            if (!mdb_is_user_table(entry))
                continue;
            TablePtr table(mdb_read_table(entry));
            if (!table)
                throw JetReadError(
                    JetReadError::Kind::Damaged,
                    QStringLiteral("Table %1 cannot be read").arg(name(entry->object_name)));
            mdb_read_columns(table.get());
            mdb_read_indices(table.get());
            // Each table read is a sign of life to the program, which takes silence for a hang.
            if (events_.progress)
                events_.progress(0);
            // The total comes from the table headers, not from a count, so it matches
            // ConversionProgress::rowsTotal.
            totalRows += table->num_rows;
            tables.push_back(std::move(table));
        }
        if (events_.started)
            events_.started(int(tables.size()), totalRows);

        for (TablePtr& table : tables) {
            // copyTable resets rowNumber_ and counts each row it cracks and inserts, and the check
            // below uses that count.
            copyTable(table.get());
            // libmdb passes over a row it cannot find or take apart, and a broken page list
            // ends a table early: a table that gave fewer rows than its definition counts lost
            // some, and a copy without them must not pass for the file.
            if (rowNumber_ != qint64(table->num_rows))
                throw JetReadError(JetReadError::Kind::Damaged,
                                   QStringLiteral("Table %1 holds %2 rows, %3 could be read")
                                       .arg(name(table->name))
                                       .arg(table->num_rows)
                                       .arg(rowNumber_));
        }
        // finishing is sent before writer_.finish, which may take long, so the caller knows the
        // reader has not stalled.
        if (events_.finishing)
            events_.finishing();
        guarded([&] { writer_.finish(); });
    }

private:
    // The catalog is a table itself (MSysObjects, on page 2) whose definition counts its rows.
    // libmdb's catalog passes over rows it cannot read, so a damaged catalog would lose whole
    // tables without a word: every row it counts must be readable.
    void checkCatalog()
    {
        // A catalog entry made by hand points libmdb at page 2, so that MSysObjects is read like
        // any other table.
        MdbCatalogEntry entry {};
        entry.mdb = mdb_.get();
        std::strcpy(entry.object_name, "MSysObjects");
        entry.object_type = MDB_TABLE;
        entry.table_pg = 2;
        TablePtr catalog(mdb_read_table(&entry));
        if (!catalog)
            throw JetReadError(JetReadError::Kind::Damaged,
                               QStringLiteral("The catalog of %1 cannot be read").arg(source_));
        mdb_read_columns(catalog.get());
        // Counts with the same filters copyTable uses. If readable is smaller, the catalog lost
        // rows, and with them perhaps whole tables.
        const qint64 readable = countRows(catalog.get());
        if (readable != qint64(catalog->num_rows))
            throw JetReadError(JetReadError::Kind::Damaged,
                               QStringLiteral("The catalog of %1 lists %2 objects, %3 could be "
                                              "read")
                                   .arg(source_)
                                   .arg(catalog->num_rows)
                                   .arg(readable));
    }

    // The rows of table that can be found and taken apart, as copyTable reads them.
    qint64 countRows(MdbTableDef* table)
    {
        MdbHandle* mdb = mdb_.get();
        // At least one element, so fields.data() points at storage even for a definition with no
        // columns.
        std::vector<MdbField> fields(std::max(1u, table->num_cols));
        mdb_rewind_table(table);
        qint64 pages = 0;
        qint64 count = 0;
        // The walk stops after pageCount_ pages, so a looping page list cannot keep it running.
        while (mdb_read_next_dpg(table) != 0) {
            if (++pages > pageCount_)
                break;
            // The number of row slots on this data page, read from the page header.
            const int rows = mdb_get_int16(mdb->pg_buf, mdb->fmt->row_count_offset);
            for (int r = 0; r < rows; ++r) {
                int rowStart = 0;
                size_t rowSize = 0;
                // Empty slots, slots that cannot be found and deleted rows are passed over, as in
                // copyTable.
                if (mdb_find_row(mdb, r, &rowStart, &rowSize) != 0 || rowSize == 0
                    || (rowStart & kDeletedRow))
                    continue;
                // Only rows that mdb_crack_row can take apart count as readable.
                if (mdb_crack_row(table, rowStart & kOffsetMask, rowSize, fields.data()) >= 0)
                    ++count;
            }
            // heartbeat(false) reports on time alone, so a long catalog walk still shows the
            // reader is alive.
            heartbeat(false);
        }
        return count;
    }

    // Runs one writer call. Only DbError is mapped; any other exception passes through as it is.
    template<typename F> void guarded(F&& f)
    {
        try {
            f();
        } catch (const DbError& e) {
            // Only the disk refuses a write; any other failure (two rows with the key of a
            // unique index, say) comes from what was read.
            const bool disk = e.number() == errors::DiskError || e.number() == errors::ReadOnly
                || e.number() == errors::FileInUse;
            throw JetReadError(disk ? JetReadError::Kind::CannotWrite : JetReadError::Kind::Damaged,
                               e.message());
        }
    }

    // Tells the program the reader is alive: after a batch of rows, and while long values or
    // slow media keep a batch from ending, a few times a second.
    void heartbeat(bool rowDone)
    {
        if (rowDone)
            ++rowsDone_;
        // For example, rows 1000 and 2000 report because of the batch. A call 250 ms or more after
        // the last report also reports, with or without a row.
        if ((rowDone && rowsDone_ % kProgressEvery == 0) || sinceReport_.elapsed() >= 250) {
            // The timer starts again at each report, so the next timed report comes 250 ms after
            // this one.
            sinceReport_.restart();
            if (events_.progress)
                events_.progress(rowsDone_);
        }
    }

    // notes_ counts every call, even when no note handler is set, so the cap is the same with or
    // without one.
    void note(JetNote::Kind kind, const QString& table, const QString& item, const QString& text)
    {
        if (++notes_ > kMaxNotes)
            return;
        if (!events_.note)
            return;
        if (notes_ == kMaxNotes)
            events_.note({JetNote::Kind::More, {}, {}, QStringLiteral("(further notes left out)")});
        else
            events_.note({kind, table, item, text});
    }

    // A value of the current row that could not be read whole.
    void valueNote(const QString& what)
    {
        note(JetNote::Kind::Value, tableName_, columnName_,
             QStringLiteral("%1: %2").arg(where(), what));
    }

    // One QChar per byte through codePage_, so the text has exactly size characters.
    QString decodeBytes(const char* data, qsizetype size) const
    {
        QString text(size, Qt::Uninitialized);
        QChar* out = text.data();
        for (qsizetype i = 0; i < size; ++i)
            out[i] = codePage_[uchar(data[i])];
        return text;
    }

    // Because of MDB_JET3_CHARSET, libmdb gives Jet 3 names as UTF-8 of Latin-1. toLatin1 recovers
    // the stored bytes, and the code-page table then decodes them. Jet 4 names arrive as Unicode
    // already.
    QString name(const char* stored) const
    {
        const QString utf8 = QString::fromUtf8(stored);
        if (!jet3_)
            return utf8;
        const QByteArray raw = utf8.toLatin1();
        return decodeBytes(raw.constData(), raw.size());
    }

    // Jet 4 text is UCS-2, optionally "compressed": after a FF FE mark, runs of one byte per
    // character alternate with runs of two, each zero byte switching between them.
    QString decodeText(const char* data, qsizetype size) const
    {
        // Jet 3 text is single-byte and goes through the same table as the names.
        if (jet3_)
            return decodeBytes(data, size);
        const auto* p = reinterpret_cast<const uchar*>(data);
        // Compressed text starts in one-byte mode. For example, FF FE 41 42 00 D0 05 gives 'A',
        // 'B', then the zero switches to two bytes, and D0 05 gives U+05D0.
        if (size >= 2 && p[0] == 0xff && p[1] == 0xfe) {
            QString text;
            text.reserve(size);
            bool compressed = true;
            for (qsizetype i = 2; i < size;) {
                if (p[i] == 0) {
                    compressed = !compressed;
                    ++i;
                } else if (compressed) {
                    text.append(QChar(p[i]));
                    ++i;
                } else if (i + 1 < size) {
                    text.append(QChar(char16_t(p[i] | (p[i + 1] << 8))));
                    i += 2;
                } else {
                    break;
                }
            }
            return text;
        }
        // Uncompressed text is copied as UTF-16 units; an odd last byte is dropped.
        QString text(size / 2, Qt::Uninitialized);
        std::memcpy(text.data(), data, size_t(size / 2) * 2);
        return text;
    }

    // A memo or OLE value: twelve bytes in the row that hold it inline or point to a chain of
    // long-value rows elsewhere. A damaged chain ends the value rather than looping.
    QByteArray readLongValue(int start, int size)
    {
        MdbHandle* mdb = mdb_.get();
        // A field shorter than the 12-byte header holds no readable value and becomes empty.
        if (size < MDB_MEMO_OVERHEAD)
            return {};
        // The low 30 bits hold the value's length; the two bits above them say where the value is
        // stored.
        const quint32 header = quint32(mdb_get_int32(mdb->pg_buf, start));
        const quint32 length = header & 0x3fffffff;
        // Inline: the bytes after the 12-byte header are the value.
        if (header & 0x80000000)
            return QByteArray(reinterpret_cast<const char*>(mdb->pg_buf) + start
                                  + MDB_MEMO_OVERHEAD,
                              size - MDB_MEMO_OVERHEAD);
        void* buf = nullptr;
        int rowStart = 0;
        size_t rowSize = 0;
        // Bytes 4 to 7 name the page and row where the first part of the value lies.
        int pgRow = int(mdb_get_int32(mdb->pg_buf, start + 4));
        // A single long-value row elsewhere holds the whole value.
        if (header & 0x40000000) {
            if (mdb_find_pg_row(mdb, pgRow, &buf, &rowStart, &rowSize) != 0) {
                valueNote(QStringLiteral("a long value points outside the file"));
                return {};
            }
            return QByteArray(static_cast<const char*>(buf) + rowStart, qsizetype(rowSize));
        }
        // Any other high bit set is a layout this code does not read, so the value stays empty and
        // a note says so.
        if (header & 0xff000000) {
            valueNote(QStringLiteral("a long value of unknown kind was left empty"));
            return {};
        }
        QByteArray value;
        // Reserves at most 64 MiB up front, so a damaged length cannot ask for a huge buffer
        // before a byte is read.
        value.reserve(qsizetype(std::min<quint32>(length, 64u << 20)));
        // Each part starts with 4 bytes naming the next part, then its data; a next pointer of 0
        // ends the chain. A chain with more parts than the file has pages is cut off with a note.
        for (qint64 pages = 0; pgRow != 0; ++pages) {
            if (pages > pageCount_ || mdb_find_pg_row(mdb, pgRow, &buf, &rowStart, &rowSize) != 0
                || rowSize < 4) {
                valueNote(QStringLiteral("a long value's chain is broken"));
                break;
            }
            const char* row = static_cast<const char*>(buf) + rowStart;
            value.append(row + 4, qsizetype(rowSize) - 4);
            heartbeat(false);
            // Stops once the stated length is reached, even if the last part names a next one.
            if (quint32(value.size()) >= length)
                break;
            pgRow = int(mdb_get_int32(buf, rowStart));
        }
        // The last part may carry bytes beyond the length; they are cut off.
        if (quint32(value.size()) > length)
            value.truncate(qsizetype(length));
        return value;
    }

    // MDB_COMPLEX is copied as a plain Long, and every type not listed, OLE among them, becomes
    // Binary.
    static ColumnType columnType(const MdbColumn* col)
    {
        switch (col->col_type) {
        case MDB_BOOL:
            return ColumnType::Boolean;
        case MDB_BYTE:
            return ColumnType::Byte;
        case MDB_INT:
            return ColumnType::Integer;
        case MDB_LONGINT:
        case MDB_COMPLEX:
            return ColumnType::Long;
        case MDB_MONEY:
            return ColumnType::Currency;
        case MDB_FLOAT:
            return ColumnType::Single;
        case MDB_DOUBLE:
            return ColumnType::Double;
        case MDB_DATETIME:
            return ColumnType::DateTime;
        case MDB_TEXT:
            return ColumnType::Text;
        case MDB_MEMO:
            return ColumnType::Memo;
        case MDB_REPID:
            return ColumnType::Guid;
        case MDB_NUMERIC:
            return ColumnType::Numeric;
        default:
            return ColumnType::Binary;
        }
    }

    // The fewest bytes value() needs for each type; 0 for variable-length types, which skip the
    // length check.
    static int fixedSize(int jetType)
    {
        switch (jetType) {
        case MDB_BYTE:
            return 1;
        case MDB_INT:
            return 2;
        case MDB_LONGINT:
        case MDB_COMPLEX:
        case MDB_FLOAT:
            return 4;
        case MDB_MONEY:
        case MDB_DOUBLE:
        case MDB_DATETIME:
            return 8;
        case MDB_REPID:
            return 16;
        case MDB_NUMERIC:
            return 17;
        default:
            return 0;
        }
    }

    // Jet keeps a date as days since 30 December 1899; the sign belongs to the day only, the
    // fraction is always the time after midnight.
    static QDateTime jetDate(double value)
    {
        // Values that are not finite, or more than 3 million days from the epoch, give an invalid
        // date, which value() turns into null.
        if (!std::isfinite(value) || std::fabs(value) > 3.0e6)
            return {};
        double day = std::trunc(value);
        // For example, -1.25 gives day -1 and 0.25 of a day, 21600 s, so the result is 29 December
        // 1899 06:00.
        qint64 seconds = std::llround(std::fabs(value - day) * 86400.0);
        // Rounding can reach a whole day. For example, 0.9999999 rounds to 86400 s, so the result
        // is 31 December 1899 00:00, with the day carried in the value's direction.
        if (seconds >= 86400) {
            seconds -= 86400;
            day += value < 0 ? -1 : 1;
        }
        // Built in UTC, so no time zone shifts the stored wall time.
        return QDateTime(QDate(1899, 12, 30).addDays(qint64(day)),
                         QTime(0, 0).addSecs(int(seconds)), Qt::UTC);
    }

    // Where a note about the current value points; built only when a note is made.
    QString where() const
    {
        return QStringLiteral("%1.%2 row %3").arg(tableName_, columnName_).arg(rowNumber_);
    }

    QVariant value(const MdbColumn* col, const MdbField& field)
    {
        MdbHandle* mdb = mdb_.get();
        // A boolean is never null here: the field's null flag itself carries its value.
        if (col->col_type == MDB_BOOL)
            return QVariant(!field.is_null);
        if (field.is_null)
            return {};
        const int start = field.start;
        const int size = field.siz;
        // A value is read only when it lies wholly inside the page buffer. Anything else is left
        // null, with a note.
        if (start < 0 || size < 0 || start + size > pageSize_) {
            valueNote(QStringLiteral("a value lies outside its page and was left empty"));
            return {};
        }
        // Fixed-size types must have all their bytes; a shorter field is left null rather than
        // read past its end.
        const int needed = fixedSize(col->col_type);
        if (size < needed) {
            valueNote(QStringLiteral("a value is too short and was left empty"));
            return {};
        }
        const auto* bytes = reinterpret_cast<const char*>(mdb->pg_buf) + start;
        switch (col->col_type) {
        case MDB_BYTE:
            return int(uchar(bytes[0]));
        case MDB_INT:
            // The 16-bit and 32-bit integers are taken as signed.
            return int(qint16(mdb_get_int16(mdb->pg_buf, start)));
        case MDB_LONGINT:
        case MDB_COMPLEX:
            return int(qint32(mdb_get_int32(mdb->pg_buf, start)));
        case MDB_FLOAT:
            return double(mdb_get_single(mdb->pg_buf, start));
        case MDB_DOUBLE:
            return mdb_get_double(mdb->pg_buf, start);
        case MDB_DATETIME: {
            const QDateTime date = jetDate(mdb_get_double(mdb->pg_buf, start));
            return date.isValid() ? QVariant(date) : QVariant();
        }
        // Currency is an 8-byte integer scaled by 10,000. For example, 15000 becomes 1.5.
        case MDB_MONEY: {
            qint64 units = 0;
            std::memcpy(&units, bytes, 8);
            return double(units) / 10000.0;
        }
        case MDB_REPID: {
            const auto* u = reinterpret_cast<const uchar*>(bytes);
            // The first three groups of the GUID are stored low byte first, so they are reversed;
            // the last eight bytes are kept in order.
            const int order[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
            QString text = QStringLiteral("{");
            for (int i = 0; i < 16; ++i) {
                if (i == 4 || i == 6 || i == 8 || i == 10)
                    text += QLatin1Char('-');
                text += QStringLiteral("%1").arg(u[order[i]], 2, 16, QLatin1Char('0')).toUpper();
            }
            return text + QLatin1Char('}');
        }
        case MDB_NUMERIC: {
            char* text = mdb_numeric_to_string(mdb, start, col->col_scale, col->col_prec);
            const QString result = QString::fromUtf8(text);
            // The text comes from glib's allocator, so it is freed with g_free once it has been
            // copied into result.
            g_free(text);
            return result;
        }
        case MDB_TEXT:
            return decodeText(bytes, size);
        case MDB_MEMO: {
            // A memo is read like an OLE value and then decoded the same way as a text column.
            const QByteArray raw = readLongValue(start, size);
            return decodeText(raw.constData(), raw.size());
        }
        case MDB_OLE:
            return readLongValue(start, size);
        default:
            return QByteArray(bytes, size);
        }
    }

    // Writes the table's definition and then its rows. rowNumber_ ends as the count of rows
    // inserted, which run compares with num_rows.
    void copyTable(MdbTableDef* table)
    {
        MdbHandle* mdb = mdb_.get();
        TableDef def;
        def.name = name(table->name);
        rowNumber_ = 0;
        std::vector<MdbColumn*> columns;
        for (unsigned int i = 0; i < table->num_cols; ++i) {
            auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
            ColumnDef column;
            column.name = name(col->name);
            column.type = columnType(col);
            if (col->col_type == MDB_TEXT)
                column.size = jet3_ ? col->col_size : col->col_size / 2;
            else if (col->col_type == MDB_BINARY)
                column.size = col->col_size;
            def.columns << column;
            columns.push_back(col);
        }
        // A table without columns cannot be created; it is left out with a note, and no rows are
        // read.
        if (def.columns.isEmpty()) {
            note(JetNote::Kind::Table, def.name, {},
                 QStringLiteral("Table %1 has no columns and was left out").arg(def.name));
            return;
        }
        if (table->indices) {
            for (unsigned int i = 0; i < table->indices->len; ++i) {
                auto* idx = static_cast<MdbIndex*>(g_ptr_array_index(table->indices, i));
                IndexDef index;
                index.name = name(idx->name);
                index.unique = idx->flags & MDB_IDX_UNIQUE;
                // An index of type 1 is the primary key.
                index.primary = idx->index_type == 1;
                bool known = idx->num_keys > 0 && idx->num_keys <= MDB_MAX_IDX_COLS;
                for (unsigned int k = 0; known && k < idx->num_keys; ++k) {
                    // Key column numbers are 1-based: key_col_num 1 names def.columns[0]. A number
                    // outside the table drops the whole index.
                    const int colNum = idx->key_col_num[k] - 1;
                    if (colNum < 0 || colNum >= def.columns.size()) {
                        known = false;
                        break;
                    }
                    index.columns << IndexColumn {def.columns[colNum].name,
                                                  idx->key_col_order[k] == MDB_DESC};
                }
                // Only the index is left out; the table and its rows are still copied.
                if (!known) {
                    note(JetNote::Kind::Index, def.name, index.name,
                         QStringLiteral("Index %1 of table %2 has no readable columns and was "
                                        "left out")
                             .arg(index.name, def.name));
                    continue;
                }
                def.indexes << index;
            }
        }
        // The table and its indexes are created before any row, so a row that breaks a unique
        // index fails at its insert and is mapped as Damaged.
        guarded([&] { writer_.createTable(def); });

        std::vector<MdbField> fields(table->num_cols);
        QVariantList values(def.columns.size());
        mdb_rewind_table(table);
        qint64 pages = 0;
        // tableName_ and columnName_ are kept in members only so that notes can say where a value
        // was.
        tableName_ = def.name;
        for (bool more = mdb_read_next_dpg(table) != 0; more;
             more = mdb_read_next_dpg(table) != 0) {
            // Same page ceiling as countRows. Here the table stops with a note, and the row count
            // check in run then decides whether the copy is refused.
            if (++pages > pageCount_) {
                note(
                    JetNote::Kind::Table, def.name, {},
                    QStringLiteral("Table %1: its page list loops; reading stopped").arg(def.name));
                break;
            }
            const int rows = mdb_get_int16(mdb->pg_buf, mdb->fmt->row_count_offset);
            for (int r = 0; r < rows; ++r) {
                int rowStart = 0;
                size_t rowSize = 0;
                if (mdb_find_row(mdb, r, &rowStart, &rowSize) != 0 || rowSize == 0)
                    continue;
                if (rowStart & kDeletedRow)
                    continue;
                // Only after the deleted-row test may the flag bits be cleared, leaving the byte
                // offset within the page.
                rowStart &= kOffsetMask;
                const int cracked = mdb_crack_row(table, rowStart, rowSize, fields.data());
                // A row libmdb cannot take apart is not counted, so the check in run reports the
                // loss.
                if (cracked < 0)
                    continue;
                // Every value is cleared first, so a column missing from this row is null and not
                // the previous row's value.
                for (int v = 0; v < values.size(); ++v)
                    values[v] = QVariant();
                ++rowNumber_;
                // Only the fields mdb_crack_row filled are read, and a field naming no known
                // column is passed over.
                for (unsigned int f = 0; f < table->num_cols && int(f) < cracked; ++f) {
                    const int colNum = fields[f].colnum;
                    if (colNum < 0 || colNum >= int(columns.size()))
                        continue;
                    columnName_ = def.columns[colNum].name;
                    values[colNum] = value(columns[size_t(colNum)], fields[f]);
                }
                // Each row is written as it is read; nothing of a table is held in memory.
                guarded([&] { writer_.insertRow(def.name, values); });
                heartbeat(true);
            }
        }
        // A final report per table counts the rows since the last batch of 1000.
        if (events_.progress)
            events_.progress(rowsDone_);
    }

    QString source_;
    EngineCopyWriter& writer_;
    // A reference: the caller's events must outlive the Reader.
    const JetReadEvents& events_;
    std::array<QChar, 256> codePage_;
    MdbPtr mdb_;
    bool jet3_ = false;
    // 4096 until run reads the file's real page size from libmdb.
    int pageSize_ = 4096;
    qint64 pageCount_ = 0;
    // Counts rows across all tables; progress reports this number.
    qint64 rowsDone_ = 0;
    QElapsedTimer sinceReport_;
    QString tableName_;
    QString columnName_;
    // Counts rows per table: it is reset in copyTable and used in notes and in the row count
    // check.
    qint64 rowNumber_ = 0;
    int notes_ = 0;
};

} // namespace

// The Reader is a temporary, so the libmdb handle is closed when run returns or throws.
void readJetFile(const QString& source, EngineCopyWriter& writer, const JetReadOptions& options,
                 const JetReadEvents& events)
{
    Reader(source, writer, options, events).run();
}

} // namespace tavlino::db
