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
    // The engine below core opens Jet files and builds text indexes for every layer, the tools
    // included, so it keeps its own hooks; this is the one place the program's reach them.
    db::setJetCopyProvider(s.jetCopies);
    db::setTextIndexBuilder(s.textIndexBuilder);
    return std::exchange(installed(), std::move(s));
}

} // namespace tavlino
