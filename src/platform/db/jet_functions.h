#pragma once

#include <cstddef>
#include <sqlite3.h>

namespace tavlino::db {

// Registers the Jet functions the statements call that SQLite lacks or spells differently:
// InStr with two to four arguments ([start,] text, sought[, compare]), and LIKE with Jet's
// wildcards (* ? # [ ]) in place of SQLite's.
void registerJetFunctions(sqlite3* db);

// The byte offset of needle in haystack, or -1. foldCase folds ASCII letters only, as
// COLLATE NOCASE does; Hebrew has no case.
std::ptrdiff_t findBytes(const char* haystack, std::size_t haystackSize, const char* needle,
                         std::size_t needleSize, bool foldCase);

} // namespace tavlino::db
