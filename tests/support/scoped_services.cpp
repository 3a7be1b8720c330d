/*
 * Each ScopedServices keeps the Services that installServices hands back and reinstalls them on
 * destruction. New Services start empty and are passed through the test's edit.
 */
#include "support/scoped_services.h"

#include <utility>

namespace tavlino::test {

ScopedServices::ScopedServices(const Edit& edit)
    : previous(installServices(made(edit)))
{ }

ScopedServices::~ScopedServices()
{
    installServices(std::move(previous));
}

void ScopedServices::replace(const Edit& edit)
{
    // The returned services are dropped, so destruction still restores those from before
    // construction.
    installServices(made(edit));
}

Services ScopedServices::made(const Edit& edit)
{
    Services s;
    if (edit)
        edit(s);
    return s;
}

} // namespace tavlino::test
