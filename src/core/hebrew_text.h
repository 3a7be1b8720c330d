#pragma once

#include <QString>

namespace tavlino {

// The logical-order form of a field, index or statement fragment name when HebrewDisplay is
// set: its first "_" becomes "0" (MS_MUSAG -> MS0MUSAG). Otherwise the name unchanged.
QString FieldForm(const QString& name);

// The same characters in reverse order: turns logical-order Hebrew into visual order and back.
// Characters outside the basic plane stay whole.
QString ReverseText(const QString& text);

// Is c a Hebrew letter, alef to tav (code page 1255's 224 to 250)?
bool IsHebrewLetter(QChar c);

// ReverseText of text when its first character after leading blanks is a Hebrew letter,
// otherwise text unchanged.
QString ReverseIfHebrew(const QString& text);

} // namespace tavlino
