#pragma once

#include "search/search_step.h"

namespace tavlino {

// The Topic Tree tab: the concepts filed under a topic of the classification.
class TopicTreeLogic
{
public:
    // Search Now on the tab.
    SearchStep searchNow() const;
};

} // namespace tavlino
