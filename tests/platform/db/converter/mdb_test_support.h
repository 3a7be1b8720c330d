#pragma once

#include "platform/db/converter/jet_converter.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace tavlino::db::test {

QString fixture(const QString& relative);

// Every row of table in the engine copy at path, in stored order; NULL as an invalid QVariant.
std::vector<QVariantList> copyRows(const QString& path, const QString& table);
QStringList copyTables(const QString& path);

// Options that point at the reader of this build.
ConversionOptions testOptions();

// Runs a program and returns its stdout; fails the test when it does not end well.
QByteArray runTool(const QString& program, const QStringList& args);

} // namespace tavlino::db::test
