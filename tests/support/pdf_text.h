#pragma once

#include <QString>
#include <QStringList>

namespace tavlino::test {

// The text of a PDF file as pdftotext reads it (UTF-8, pages ended by form feeds), without the
// direction marks it wraps Hebrew in.
QString pdfText(const QString& pdfFile);
// Only the letters and digits of a text. pdftotext splits Hebrew words where neighbouring glyphs
// touch and reorders lines that mix Hebrew and digits, so printed texts are compared by these.
QString lettersOf(const QString& text);
// Whether every word of expected is printed and nothing else: all its words are found in the
// printed letters, and there are as many letters. An empty string when so, otherwise why not.
QString comparePrintedWords(const QString& printedText, const QStringList& expectedWords);

// The number of pages of a PDF file.
int pdfPages(const QString& pdfFile);

} // namespace tavlino::test
