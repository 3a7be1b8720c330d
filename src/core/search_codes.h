#pragma once

#include <cstdint>

namespace tavlino {

// The codes that pass between the main window and the result windows through AppState. Their
// numbers are the old program's, which stored and compared values keep.

// The search method of the visible tab and its option buttons.
enum class SearchKind : int16_t {
    None = 0,
    TopicTree = 2,
    ShulchanAroch = 3,
    Textual = 5,
    FreeFormulation = 11,
    KeywordList = 12,
    ConceptNumber = 13,
    BookReferenceTopics = 41,
    BookConceptTopics = 42,
};

// The three questions the references window answers.
enum class ReferenceListKind : int16_t {
    None = 0,
    Concept = 1, // the references of SelectedConceptNumber
    BookAndTopic = 2, // the references in BookNumber, maybe under TopicNumber
    Text = 3, // the Teshuva records whose text holds SearchText
};

// What a closing result window asks of the window that opened it.
enum class WindowResult : int16_t {
    Nothing = 0,
    ConceptChosen = 1, // SelectedConceptNumber / SelectedConceptName name a related concept
    NextReference = 2, // only from the Teshuva window to the references window
    PreviousReference = 3, // likewise
};

} // namespace tavlino
