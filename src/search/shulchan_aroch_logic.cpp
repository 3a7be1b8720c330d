/*
 * Maps the pickers' chapter search to a step: concept list on success, else stop; bind must run
 * first.
 */
#include "search/shulchan_aroch_logic.h"

namespace tavlino {

SearchStep ShulchanArochLogic::searchNow()
{
    return SearchStep::of(pickers_->ChapterSearch() ? SearchStep::Action::ConceptList
                                                    : SearchStep::Action::Stop);
}

} // namespace tavlino
