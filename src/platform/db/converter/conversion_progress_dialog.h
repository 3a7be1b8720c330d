#pragma once

#include "platform/db/converter/jet_converter.h"

namespace tavlino::db {

// A modal progress dialog for one conversion, shown at once and closed when the returned
// callback is destroyed. The conversion itself knows nothing of widgets.
ProgressCallback conversionProgressDialog(const QString& source, bool hebrew);

} // namespace tavlino::db
