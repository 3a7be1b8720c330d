#include "platform/db/converter/jet_file.h"

#include <QFile>

namespace tavlino::db {

bool isJetFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Page 0 starts with its type byte 0 and a format name at offset 4; Access 2007 and later
    // files say "ACE" there and are Jet files of a later version.
    const QByteArray head = file.read(20);
    return head.size() == 20 && head.at(0) == 0
        && (head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB");
}

} // namespace tavlino::db
