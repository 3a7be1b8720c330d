#pragma once

#include <functional>

class QWidget;

namespace tavlino {

// Asks whether to use the similar concept of the current SimilarConceptTable record instead;
// true for Yes, with ConceptTable left on the similar concept.
bool AskSimilarConcept();

// The references window, opened by the result-window rule for ReferenceListKind above opener:
// false when its loading found nothing to show, true once it was shown and has closed.
using ReferencesWindowOpener = std::function<bool(QWidget* opener)>;
// Puts another references window in place of frmRefs (tests); an empty one restores it.
// Returns the one replaced.
ReferencesWindowOpener setReferencesWindowOpener(ReferencesWindowOpener opener);
bool OpenReferencesWindow(QWidget* opener);

} // namespace tavlino
