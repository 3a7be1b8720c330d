#include "engine_copy_format.h"

#include <array>
#include <utility>

namespace tavlino::db {

namespace {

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
    for (const auto& [t, typeName] : kTypeNames) {
        if (name.compare(QLatin1String(typeName), Qt::CaseInsensitive) == 0)
            return t;
    }
    return ColumnType::Text;
}

QString quotedIdentifier(const QString& name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace tavlino::db
