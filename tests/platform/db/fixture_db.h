#pragma once

#include <QString>

namespace tavlino::db::testing {

// A small index in the shape of the real data, written with the engine-copy writer: a few
// concepts, keywords (one with an apostrophe), books, references, Teshuva texts with both
// kinds of quotation marks, a topic tree and the help tables. Returns the file's path.
QString writeFixtureDatabase(const QString& folder);

// The texts of TAMZIT.TZ0Tamzit in the fixture, numbered from 1.
QString fixtureTeshuvaText(int number);

} // namespace tavlino::db::testing
