#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tavlino::db {

// A statement in SQLite's dialect with every literal of the original taken out as a parameter.
struct TranslatedStatement
{
    QString sql;
    QStringList parameters; // bound in order to the statement's ? marks, always as text
};

// Turns one Jet-dialect SELECT, as the windows build it, into SQLite. Literals in single or
// double quotes (a doubled quote standing for one) become bound parameters, so no text a user
// typed can change what the statement does; names are quoted as identifiers; `Table!Field`,
// `[Bracketed Name]`, `&` and string `+` concatenation, True and False are rewritten; IIf and
// InStr stay calls (InStr is registered on every connection). Anything but a single SELECT is
// refused with DbError (SyntaxError).
//
// A condition InStr(n, Table.Field, text, 0) <> 0 (or > 0) on a field that textIndexes names an
// index for, with a text of three characters or more, gets a companion condition that takes
// the table's candidate rows from that index; InStr still decides each row, so the rows are
// the same as without the index.
struct TextIndexRef
{
    QString schema;
    QString table;
    QString key; // the field of the searched table by which the index names its rows
};
using TextIndexResolver
    = std::function<std::optional<TextIndexRef>(const QString& table, const QString& column)>;
TranslatedStatement translate(const QString& jetSql, const TextIndexResolver& textIndexes = {});

} // namespace tavlino::db
