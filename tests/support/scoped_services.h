#pragma once

#include "core/services.h"

#include <functional>

namespace tavlino::test {

// Puts a test's services in place of those in use for as long as it lives, then restores
// them. The test's services start empty, which keeps every subsystem's built-in behaviour, and
// edit fills in the ones the test stands in for.
class ScopedServices
{
public:
    using Edit = std::function<void(Services&)>;

    explicit ScopedServices(const Edit& edit = {});
    ~ScopedServices();
    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;

    // Puts other services in place, mid-test, made the same way.
    void replace(const Edit& edit = {});

private:
    static Services made(const Edit& edit);

    Services previous;
};

} // namespace tavlino::test
