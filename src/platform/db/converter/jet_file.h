#pragma once

#include <QString>

namespace tavlino::db {

// Whether the file at path is a Jet (.mdb) database, told by its header, whatever its name.
bool isJetFile(const QString& path);

} // namespace tavlino::db
