#pragma once

#include "platform/db/engine_copy_writer.h"

#include <QString>

namespace tavlino::db {

// The catalog of an engine copy: one row per key column of every stored index. Its presence is
// what tells an engine copy from any other SQLite file.
inline constexpr const char* kCatalogTable = "tavlino_index_catalog";

// Raised whenever the writer lays copies out differently (indexes, page layout), so that copies
// cached from an earlier layout are made again.
inline constexpr int kEngineCopyLayout = 2;

// The declared SQLite type of a column. Each name carries the Jet type so that a reader can get
// it back (sqlite3_column_decltype), and each gives the right SQLite affinity: memo, GUID and
// decimal text must keep TEXT affinity, or "0123" would be stored as a number.
QString declaredType(ColumnType type);

// The column type behind a declared type written by declaredType; Text for anything unknown.
ColumnType columnTypeFromDeclared(const QString& declared);

class SqliteStatement;

// Binds value to parameter index as a column of type is stored: bools as 0 or 1, dates as ISO
// text, binary as a blob. A null or invalid QVariant binds NULL.
void bindColumnValue(SqliteStatement& stmt, int index, ColumnType type, const QVariant& value);

// name quoted as an SQLite identifier.
QString quotedIdentifier(const QString& name);

} // namespace tavlino::db
