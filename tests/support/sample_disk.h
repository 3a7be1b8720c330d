#pragma once

#include <QString>

namespace tavlino::test {

// The sample data disk that the build makes, copied once per test process into a temporary
// folder: data systems are opened exclusively, so test binaries run side by side, or beside the
// program started on the build's own sample, each need a disk of their own. The folder holding
// Tavlino/, without a trailing slash.
QString sampleDisk();

} // namespace tavlino::test
