#pragma once

#include <QtGlobal>

// The two control libraries are built with hidden symbols; only their control classes are
// their interface, so that a newer library file can replace an installed one.
#define TAVLINO_CONTROL_EXPORT Q_DECL_EXPORT
