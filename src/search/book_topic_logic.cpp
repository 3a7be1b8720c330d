#include "search/book_topic_logic.h"

namespace tavlino {

SearchStep BookTopicLogic::searchNow(SearchKind) const
{
    // The book and topic search is not part of this version yet.
    return SearchStep::notAvailable();
}

} // namespace tavlino
