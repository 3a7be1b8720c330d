/*
 * Holds the one installed services object, the Qt implementation by default; tests swap it with
 * setSystemServices and restore the pointer it returns.
 */
#include "platform/system/system_services.h"

#include "platform/system/qt_system_services.h"

namespace tavlino::platform {

namespace {
SystemServices*& current()
{
    static QtSystemServices real;
    static SystemServices* installed = &real;
    return installed;
}
} // namespace

SystemServices& systemServices()
{
    return *current();
}

SystemServices* setSystemServices(SystemServices* s)
{
    SystemServices* previous = current();
    current() = s;
    return previous;
}

} // namespace tavlino::platform
