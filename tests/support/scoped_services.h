#pragma once

#include "core/services.h"

namespace tavlino::test {

// Puts a test's services in place of those in use for as long as it lives, then restores
// them. A member left empty keeps the subsystem's built-in behaviour.
class ScopedServices
{
public:
    explicit ScopedServices(Services replacement = {});
    ~ScopedServices();
    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;

    // Replaces the test's services again, mid-test.
    void replace(Services replacement);

private:
    Services previous;
};

} // namespace tavlino::test
