#pragma once

#include "core/services.h"

namespace tavlino {

// The collaborators the program installs at start-up: the one place where a subsystem's
// service (the picture viewer, printing, the help window, the Jet converter) is plugged in.
Services ProgramServices();

} // namespace tavlino
