/*
 * Translates between column types and the declared SQLite type names an engine copy carries, binds
 * values to statement parameters the way each type is stored, and quotes identifiers. One table of
 * names drives both directions, so declaredType and columnTypeFromDeclared give each other's
 * results back for every listed type.
 */
#include "engine_copy_format.h"

#include "platform/db/sqlite_handle.h"

#include <QDate>
#include <QDateTime>
#include <QUuid>

#include <array>
#include <utility>

namespace tavlino::db {

namespace {

// Each name must differ from the others because the reverse lookup takes the first match; the last
// word sets SQLite's affinity, and the first tells Jet types apart, as "MEMO TEXT" from "TEXT".
const std::array<std::pair<ColumnType, const char*>, 13> kTypeNames = {{
    {ColumnType::Boolean, "BOOLEAN"},
    {ColumnType::Byte, "TINYINT"},
    {ColumnType::Integer, "SMALLINT"},
    {ColumnType::Long, "INTEGER"},
    {ColumnType::Currency, "CURRENCY REAL"},
    {ColumnType::Single, "SINGLE REAL"},
    {ColumnType::Double, "DOUBLE"},
    {ColumnType::DateTime, "DATETIME TEXT"},
    {ColumnType::Text, "TEXT"},
    {ColumnType::Memo, "MEMO TEXT"},
    {ColumnType::Binary, "BLOB"},
    {ColumnType::Guid, "GUID TEXT"},
    {ColumnType::Numeric, "DECIMAL TEXT"},
}};

} // namespace

QString declaredType(ColumnType type)
{
    for (const auto& [t, name] : kTypeNames) {
        if (t == type)
            return QString::fromLatin1(name);
    }
    return QStringLiteral("TEXT");
}

ColumnType columnTypeFromDeclared(const QString& declared)
{
    // A size in brackets ("TEXT(50)") is not part of the name.
    const QString name = declared.section(QLatin1Char('('), 0, 0).trimmed();
    // The whole name before any bracket must match, letter case ignored: "currency real" gives
    // Currency, but "CURRENCY" alone falls through to Text.
    for (const auto& [t, typeName] : kTypeNames) {
        if (name.compare(QLatin1String(typeName), Qt::CaseInsensitive) == 0)
            return t;
    }
    return ColumnType::Text;
}

void bindColumnValue(SqliteStatement& stmt, int index, ColumnType type, const QVariant& value)
{
    // Handled before the switch, so a null never reaches a type's conversion, such as toBool
    // turning it into 0.
    if (!value.isValid() || value.isNull()) {
        stmt.bindNull(index);
        return;
    }
    switch (type) {
    case ColumnType::Boolean:
        stmt.bindInt64(index, value.toBool() ? 1 : 0);
        return;
    case ColumnType::Byte:
    case ColumnType::Integer:
    case ColumnType::Long:
        stmt.bindInt64(index, value.toLongLong());
        return;
    case ColumnType::Currency:
    case ColumnType::Single:
    case ColumnType::Double:
        stmt.bindDouble(index, value.toDouble());
        return;
    case ColumnType::DateTime:
        // A QDateTime is written to the second and a QDate as date only; any other value is bound
        // as its own text, unchecked.
        if (value.typeId() == QMetaType::QDateTime)
            stmt.bindText(index,
                          value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        else if (value.typeId() == QMetaType::QDate)
            stmt.bindText(index, value.toDate().toString(Qt::ISODate));
        else
            stmt.bindText(index, value.toString());
        return;
    case ColumnType::Binary:
        stmt.bindBlob(index, value.toByteArray());
        return;
    case ColumnType::Guid:
        // A QUuid is written braced and in upper case; any other value keeps the text it has.
        if (value.typeId() == QMetaType::QUuid)
            stmt.bindText(index, value.toUuid().toString(QUuid::WithBraces).toUpper());
        else
            stmt.bindText(index, value.toString());
        return;
    case ColumnType::Text:
    case ColumnType::Memo:
    case ColumnType::Numeric:
        stmt.bindText(index, value.toString());
        return;
    }
}

QString quotedIdentifier(const QString& name)
{
    QString quoted = name;
    // Doubling each quote keeps a name like a"b one identifier: "a""b".
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace tavlino::db
