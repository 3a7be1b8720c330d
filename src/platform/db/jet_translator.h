#pragma once

#include <QString>
#include <QStringList>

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
TranslatedStatement translate(const QString& jetSql);

} // namespace tavlino::db
