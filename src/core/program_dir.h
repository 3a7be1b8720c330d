#pragma once

#include <QString>

namespace tavlino {

// The folder of the program's own files (Tavlino.opt, Flags.txt, Help.mdb, copied data systems,
// temporary pictures): the executable's folder when it can be written, otherwise the per-user
// folder $XDG_DATA_HOME/Tavlino. Settled at first use.
QString ProgramDirectory();
// Puts the program directory somewhere else (tests, or a choice made at start).
void setProgramDirectory(const QString& path);

// The executable's folder: fonts, pictures and the original Flags.txt and Help.mdb lie there.
QString InstallationDirectory();

// The program directory for an installation in installDir: installDir itself when writable,
// otherwise userDir, made when missing and given a copy of the installation's Flags.txt,
// Help.mdb and Tavlino.opt where it has none. Falls back on installDir when userDir cannot be
// made.
QString ChooseProgramDirectory(const QString& installDir, const QString& userDir,
                               bool installDirWritable);

// Whether a file can be made in dir (tried, not guessed from permission bits).
bool IsWritableFolder(const QString& dir);

} // namespace tavlino
