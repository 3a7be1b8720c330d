#pragma once

#include "platform/db/engine_copy_writer.h"

#include <QList>

namespace tavlino::sample {

// The tables of a data system and of the help database, with every index under its stored
// name. Rows are written in the column order given here.
QList<db::TableDef> mainDatabaseTables();
QList<db::TableDef> textDatabaseTables();
QList<db::TableDef> helpDatabaseTables();

// The definition named `name` in tables (letter case ignored); throws when absent.
const db::TableDef& tableNamed(const QList<db::TableDef>& tables, const QString& name);

} // namespace tavlino::sample
