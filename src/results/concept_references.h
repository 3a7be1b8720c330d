#pragma once

class QWidget;

namespace tavlino {

// Asks whether to use the similar concept of the current SimilarConceptTable record instead;
// true for Yes, with ConceptTable left on the similar concept.
bool AskSimilarConcept();

// The references window, opened by the result-window rule for ReferenceListKind above opener:
// false when its loading found nothing to show, true once it was shown and has closed. The
// services may put another in place of frmRefs.
bool OpenReferencesWindow(QWidget* opener);

} // namespace tavlino
