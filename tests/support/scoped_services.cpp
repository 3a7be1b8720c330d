#include "support/scoped_services.h"

#include <utility>

namespace tavlino::test {

ScopedServices::ScopedServices(Services replacement)
    : previous(installServices(std::move(replacement)))
{ }

ScopedServices::~ScopedServices()
{
    installServices(std::move(previous));
}

void ScopedServices::replace(Services replacement)
{
    installServices(std::move(replacement));
}

} // namespace tavlino::test
