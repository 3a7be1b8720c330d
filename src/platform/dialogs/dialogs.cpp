#include "platform/dialogs/dialogs.h"

#include "platform/dialogs/qt_dialogs.h"

namespace tavlino::platform {

namespace {
Dialogs*& current()
{
    static QtDialogs real;
    static Dialogs* installed = &real;
    return installed;
}
} // namespace

Dialogs& dialogs()
{
    return *current();
}

Dialogs* setDialogs(Dialogs* d)
{
    Dialogs* previous = current();
    current() = d;
    return previous;
}

} // namespace tavlino::platform
