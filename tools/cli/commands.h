#pragma once

#include <QStringList>
#include <QTextStream>

namespace tavlino::tool {

// One command of the tavlino tool: its arguments after the command name, a stream for results
// and one for errors; returns the process exit code (0 on success).
using Command = int (*)(const QStringList& args, QTextStream& out, QTextStream& err);

// tavlino sample --scale small|full DIR
int runSample(const QStringList& args, QTextStream& out, QTextStream& err);
// tavlino query [--count] DB STATEMENT [--count]: runs a Jet-dialect statement on a database
// opened read-only and prints a header line and the rows, tab-separated (tabs, line breaks and
// backslashes in values written \t, \r, \n, \\; Null as nothing), or with --count only the
// number of rows.
int runQuery(const QStringList& args, QTextStream& out, QTextStream& err);

// tavlino convert [--codec NAME] SRC.mdb DST: converts a Jet file into an engine copy at DST,
// with a progress line; Jet 3 text is read in code page 1255 unless --codec names another.
int runConvert(const QStringList& args, QTextStream& out, QTextStream& err);

// Runs the command named by args[0] with the rest of args.
int runTool(const QStringList& args, QTextStream& out, QTextStream& err);

} // namespace tavlino::tool
