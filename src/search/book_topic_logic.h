#pragma once

#include "core/search_codes.h"
#include "search/search_step.h"

namespace tavlino {

// The Sefer & Topic tab: the references in a book, maybe under a topic, of its Teshuva summaries
// (BookReferenceTopics) or of its concepts (BookConceptTopics).
class BookTopicLogic
{
public:
    // Search Now on the tab.
    SearchStep searchNow(SearchKind kind) const;
};

} // namespace tavlino
