/*
 * Maps the face names the windows use to installed families and registers the program's four font
 * files with Qt's font database for the run. Each LoadCustomFont call drops its entry's earlier
 * registration, keeps the new id in a four-slot table (-1 for none) and the path, face and bold
 * flag in the shared CustomFonts state, then reinstalls the substitutions so that QFonts naming
 * those faces resolve. CustomFontOf builds fonts from that shared state, and UnloadCustomFonts
 * empties the table.
 */
#include "core/fonts.h"

#include "core/app_state.h"
#include "core/messages.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>

#include <array>

namespace tavlino {

namespace {

std::array<int, 4>& registeredIds()
{
    // One slot per CustomFonts index; -1 marks a slot with nothing registered, which removeEntry
    // and CustomFontId both rely on.
    static std::array<int, 4> ids {-1, -1, -1, -1};
    return ids;
}

QString defaultSansFamily()
{
    const QStringList installed = QFontDatabase::families();
    // The first of the two families that is installed wins, in this order; with neither, the
    // generic name is returned.
    for (const QString& family :
         {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}) {
        if (installed.contains(family))
            return family;
    }
    return QStringLiteral("Sans Serif");
}

void removeEntry(int index)
{
    int& id = registeredIds()[index];
    if (id >= 0)
        QFontDatabase::removeApplicationFont(id);
    id = -1;
}

} // namespace

QString FontFamilyFor(const QString& face)
{
    // Matching ignores case, so "MIRYAM" maps as "Miryam" does, and both "Davyd" and "David" give
    // David CLM.
    if (face.compare(QLatin1String("Miryam"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Nachlieli CLM");
    if (face.compare(QLatin1String("Aharony"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Aharoni CLM");
    if (face.compare(QLatin1String("Davyd"), Qt::CaseInsensitive) == 0
        || face.compare(QLatin1String("David"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("David CLM");
    if (face.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        return defaultSansFamily();
    if (face.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0)
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    return face;
}

void InstallFontSubstitutions()
{
    for (const char* face : {"Miryam", "Aharony", "Davyd", "David", "Arial", "MS Sans Serif"}) {
        const QString name = QLatin1String(face);
        const QString family = FontFamilyFor(name);
        // Checking the current substitutes first keeps repeated calls, one per loaded font, from
        // adding the same family twice.
        if (!QFont::substitutes(name).contains(family))
            QFont::insertSubstitution(name, family);
    }
}

QString FontFolder()
{
    return QCoreApplication::applicationDirPath();
}

bool LoadCustomFont(int index, const QString& file, const QString& face, bool bold,
                    const QString& folder)
{
    const QString path = folder + QLatin1Char('/') + file;
    // Removing first means reloading an index never leaves two registrations for it; on failure
    // the slot stays -1.
    removeEntry(index);
    const int id = QFontDatabase::addApplicationFont(path);
    // A file that registers but yields no family counts as a failure, and its registration is
    // dropped again.
    if (id < 0 || QFontDatabase::applicationFontFamilies(id).isEmpty()) {
        if (id >= 0)
            QFontDatabase::removeApplicationFont(id);
        // English whatever the language: the texts may not be readable without the fonts.
        ShowCritical(QStringLiteral("Error"),
                     QStringLiteral("Cannot load custom font.\r\n"
                                    "You may have to re-install the software."));
        return false;
    }
    registeredIds()[index] = id;
    appState().CustomFonts[index] = {path, face, bold};
    InstallFontSubstitutions();
    return true;
}

bool LoadCustomFonts(const QString& folder)
{
    // The && chain stops at the first failure: if index 1 fails, indexes 2 and 3 are not tried,
    // while index 0 stays registered.
    return LoadCustomFont(0, QStringLiteral("Mryam.ttf"), QStringLiteral("Miryam"), false, folder)
        && LoadCustomFont(1, QStringLiteral("Ahroybd.ttf"), QStringLiteral("Aharony"), true, folder)
        && LoadCustomFont(2, QStringLiteral("Davyd.ttf"), QStringLiteral("Davyd"), false, folder)
        && LoadCustomFont(3, QStringLiteral("Davydbd.ttf"), QStringLiteral("Davyd"), true, folder);
}

void UnloadCustomFonts()
{
    for (int index = 0; index < int(registeredIds().size()); ++index)
        removeEntry(index);
}

int CustomFontId(int index)
{
    // An out-of-range index gives -1, the same answer as an unregistered slot.
    return index >= 0 && index < int(registeredIds().size()) ? registeredIds()[index] : -1;
}

QFont CustomFontOf(int index, qreal pointSize)
{
    const tavlino::CustomFont& entry = appState().CustomFonts[index];
    // An entry with no face yet falls back to Miryam, which the installed substitution maps to
    // Nachlieli CLM.
    QFont font(entry.face.isEmpty() ? QStringLiteral("Miryam") : entry.face);
    font.setPointSizeF(pointSize);
    font.setBold(entry.bold);
    return font;
}

} // namespace tavlino
