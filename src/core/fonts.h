#pragma once

#include <QFont>
#include <QString>

namespace tavlino {

// The families the windows' face names stand for: "Miryam" (Nachlieli CLM, whose Latin letters,
// digits and punctuation match its Hebrew), "Aharony", "Davyd" and "David" are the Culmus faces
// the program brings; "Arial" is the desktop's sans family, "MS Sans Serif"
// its UI font. Other names are returned unchanged.
QString FontFamilyFor(const QString& face);
// Lets every QFont that names one of those faces get its family. Idempotent.
void InstallFontSubstitutions();

// The folder the font files are read from: the executable's own, also where the program
// directory is the per-user folder.
QString FontFolder();

// Registers the font file of CustomFonts entry index for this run (any earlier registration of
// the entry first removed) and fills the entry. A file that cannot be registered gives the
// English "Cannot load custom font." message and false: the program ends at once.
bool LoadCustomFont(int index, const QString& file, const QString& face, bool bold,
                    const QString& folder = FontFolder());
// The four custom fonts in index order; false after the first that fails.
bool LoadCustomFonts(const QString& folder = FontFolder());
// Removes every font this run registered.
void UnloadCustomFonts();
// The font-database id of a registered entry, -1 when it is not registered.
int CustomFontId(int index);

// Custom font index at pointSize, with the entry's bold flag.
QFont CustomFontOf(int index, qreal pointSize);

} // namespace tavlino
