#pragma once

#include <QString>

namespace tavlino::platform {

// Finds relative under base without regard to letter case and returns the path as it is spelled
// on disk, or an empty string when some part of it does not exist. A data disk may show its
// names in any case (an ISO 9660 disc lists TAVLINO/ZURUZEZ/TAVLINO.MDB), while the program asks
// for Tavlino/Zuruzez/Tavlino.mdb. base itself is taken as given; relative is split at "/".
// Where a folder holds names that differ only in case, the exact spelling wins, then the first
// in code-point order, so the answer never depends on the order the folder lists its entries.
QString findPathIgnoringCase(const QString& base, const QString& relative);

// The name in folder that equals name without regard to case (as above), or an empty string.
QString findNameIgnoringCase(const QString& folder, const QString& name);

} // namespace tavlino::platform
