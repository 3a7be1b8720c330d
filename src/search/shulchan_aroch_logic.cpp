#include "search/shulchan_aroch_logic.h"

namespace tavlino {

SearchStep ShulchanArochLogic::searchNow() const
{
    // The chapter search is not part of this version yet.
    return SearchStep::notAvailable();
}

} // namespace tavlino
