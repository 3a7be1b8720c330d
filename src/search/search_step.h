#pragma once

#include "core/texts.h"

#include <QString>

#include <cstdint>

namespace tavlino {

// What Search Now does, as the logic of a tab decides it from the values of the tab's controls;
// the main window carries it out.
struct SearchStep
{
    enum class Action {
        // The method comes with a later version: a message says so.
        NotAvailable,
        // An exclamation with message; the focus goes back to entry.
        Refuse,
        // The free-formulation query of the query selector, which may open the concept list.
        FreeFormulation,
        // The references of conceptNumber / conceptName.
        ConceptReferences,
        // The tab's own checks have spoken to the user: nothing more happens.
        Stop,
        // The concept list of ConceptListSql (conceptListSql when the step carries one), headed
        // by PlaceDescription or the topic path.
        ConceptList,
        // The concepts linked to every keyword of the keyword selector.
        KeywordSearch,
        // The keyword window over the keyword selector.
        EditKeywords,
        // The selected topic has children: it is expanded and the tree gets the focus.
        ExpandTopic,
        // The references window of ReferenceListKind.
        References,
    };
    // The entries of the tabs a refusal sends the user back to.
    enum class Entry { None, ConceptNumber, EditKeyword };

    Action action = Action::NotAvailable;
    TextPair message;
    Entry entry = Entry::None;
    // Refuse: the entry's whole text is selected as it gets the focus.
    bool selectEntry = false;
    int32_t conceptNumber = 0;
    QString conceptName;
    QString conceptListSql;

    static SearchStep notAvailable() { return {}; }
    static SearchStep of(Action action)
    {
        SearchStep step;
        step.action = action;
        return step;
    }
    static SearchStep refuse(const TextPair& message, Entry entry, bool selectEntry)
    {
        SearchStep step;
        step.action = Action::Refuse;
        step.message = message;
        step.entry = entry;
        step.selectEntry = selectEntry;
        return step;
    }
};

} // namespace tavlino
