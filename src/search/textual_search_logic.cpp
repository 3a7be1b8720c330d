#include "search/textual_search_logic.h"

namespace tavlino {

SearchStep TextualSearchLogic::searchNow() const
{
    // The textual search is not part of this version yet.
    return SearchStep::notAvailable();
}

} // namespace tavlino
