#pragma once

#include "core/search_codes.h"
#include "search/search_step.h"

namespace tavlino {

namespace platform {
class ComboSelector;
}

// The Sefer & Topic tab: the references in a book, maybe under a topic, of its Teshuva summaries
// (BookReferenceTopics) or of its concepts (BookConceptTopics).
class BookTopicLogic
{
public:
    // Search Now on the tab; the kind tells the references window which statement to build.
    SearchStep searchNow(platform::ComboSelector& book, platform::ComboSelector& topic) const;
};

} // namespace tavlino
