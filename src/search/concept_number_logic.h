#pragma once

#include "search/search_step.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace tavlino {

// The concept number a text names (LeadingValue: 12abc names 12, and a fraction after a point is
// read too, so that 12.5 never passes for 12): nullopt when it is not a whole 32-bit number.
std::optional<int32_t> ConceptNumberOf(const QString& text);
// The name of the concept with that number from ConceptTable (the form the system shows), or
// the empty text when there is no such concept.
QString ConceptNameOf(const QString& text);

// The Direct Search tab's search by concept number.
class ConceptNumberLogic
{
public:
    // Search Now with numberText typed and shownName the name shown for it (empty when no
    // concept has that number).
    SearchStep searchNow(const QString& numberText, const QString& shownName) const;
};

} // namespace tavlino
