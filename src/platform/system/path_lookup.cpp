#include "platform/system/path_lookup.h"

#include <QDir>
#include <QFileInfo>

namespace tavlino::platform {

QString findNameIgnoringCase(const QString& folder, const QString& name)
{
    if (name.isEmpty())
        return {};
    // The common case first: the name exists as asked, and no listing is needed.
    if (QFileInfo::exists(folder + QLatin1Char('/') + name))
        return name;
    const QStringList entries = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    QString found;
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (found.isEmpty() || entry < found)
            found = entry;
    }
    return found;
}

QString findPathIgnoringCase(const QString& base, const QString& relative)
{
    if (!QFileInfo::exists(base))
        return {};
    QString path = base;
    const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            // A data disk never needs to climb out; refusing keeps the look-up under base.
            return {};
        }
        const QString name = findNameIgnoringCase(path, part);
        if (name.isEmpty())
            return {};
        if (!path.endsWith(QLatin1Char('/')))
            path += QLatin1Char('/');
        path += name;
    }
    return path;
}

} // namespace tavlino::platform
