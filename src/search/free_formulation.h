#pragma once

#include "core/texts.h"
#include "search/search_texts.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace tavlino {

namespace platform {
class ComboSelector;
}

// The words of a typed text: split at blanks (U+0020) only, so punctuation, quotation marks and
// abbreviation marks stay part of their word; runs of blanks give no empty words, and repeated
// words are all kept.
QStringList SplitIntoWords(const QString& text);

// Reduces QueryWords to the keywords of the index, through the word tables of MainDb: a stop
// word (HASHMTA) is dropped, a keyword (MILOT) is kept as typed, another form of a keyword
// (L_DIM_N) is replaced by its keyword's text; any other word goes to UnrecognizedWords. Both
// lists keep each word once, in order of first appearance. Throws db::DbError when a word table
// cannot be read.
void FindQueryKeywords();

// ConceptListSql for the concepts linked to every word of QueryWords; empty when none is.
// Throws db::DbError when a statement cannot be run.
void BuildConceptQuery();

// The statement of one keyword's concept numbers, in the form the engine is given it.
QString KeywordConceptsSql(const QString& keyword);

// The free-formulation search of the Direct Search tab: checks the query in cmbQuery, keeps it
// in the selector's history, reduces it to keywords (asking whether to go on without the words
// it does not know) and builds ConceptListSql; then openConceptList opens the concept list.
// Every way the search ends early leaves the focus on cmbQuery with its text selected.
void FreeFormulationQuery(platform::ComboSelector& cmbQuery,
                          const std::function<void()>& openConceptList);

// The longest query the search takes: the old query box's limit. A longer text typed or pasted
// is kept whole in the box and refused with a message, never cut without a word.
inline constexpr qsizetype LongestQuery = 32767;

} // namespace tavlino
