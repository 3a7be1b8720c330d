#include "core/services.h"

#include <utility>

namespace tavlino {

namespace {

Services& installed()
{
    static Services s;
    return s;
}

} // namespace

const Services& services()
{
    return installed();
}

Services installServices(Services s)
{
    // The engine below core opens Jet files for every layer, the tools included, so it keeps
    // its own hook; this is the one place the program's provider reaches it.
    db::setJetCopyProvider(s.jetCopies);
    return std::exchange(installed(), std::move(s));
}

} // namespace tavlino
