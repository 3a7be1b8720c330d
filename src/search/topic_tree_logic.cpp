#include "search/topic_tree_logic.h"

namespace tavlino {

SearchStep TopicTreeLogic::searchNow() const
{
    // The topic tree search is not part of this version yet.
    return SearchStep::notAvailable();
}

} // namespace tavlino
