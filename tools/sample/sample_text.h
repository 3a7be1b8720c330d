#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace tavlino::sample {

// A small deterministic generator (splitmix64). The standard distributions differ between
// library implementations, so the sample data draw only through this class and come out the
// same on every machine.
class Rng
{
public:
    explicit Rng(uint64_t seed)
        : state_(seed)
    { }

    uint64_t next()
    {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // A whole number in [0, n); n > 0.
    int below(int n) { return int(next() % uint64_t(n)); }
    // A whole number in [lo, hi].
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    // True with the given chance in percent.
    bool percent(int chance) { return below(100) < chance; }
    template<typename List> const auto& pick(const List& list)
    {
        return list[below(int(list.size()))];
    }

private:
    uint64_t state_;
};

// The visual-order form of a stored text, as the data keep it for systems that cannot show
// Hebrew right to left: a text that starts with a Hebrew letter is stored in visual order;
// Latin texts, numbers and codes read the same in both forms.
QString visualForm(const QString& logical);
// The characters in reverse order, each bracket turned to face the other way: drawn left to
// right, "(" then still opens what follows it in reading order.
QString visualOrder(const QString& text);
// A sort key: the text without quotation and abbreviation marks, so that שו"ע sorts as שוע.
QString sortKey(const QString& text);
// A number written in Hebrew letters (1 to 999) as simanim and seifim are numbered: קכח, טו.
QString hebrewNumeral(int n);
// A number in Hebrew letters with the abbreviation mark before its last letter: קכ"ח, ב'.
QString hebrewNumeralMarked(int n);

// Word stock for names and texts.
struct Vocabulary
{
    QStringList nouns; // halachic nouns, the keywords' stock
    QStringList englishWords; // English keywords
    QStringList abbreviations; // keywords and words written with ' " ׳ ״
    QStringList stopWords; // words a free-formulation query leaves out
    QStringList connectors; // words that join the parts of a concept name
    QStringList prefixes; // one-letter prefixes and their combinations
    QStringList topicHeads; // "הלכות", "דיני" ...
    QStringList bookFirst, bookSecond; // parts of book names
    QStringList firstNames, lastNames;
    QStringList shitot; // opinions of a reference
    QStringList textWords; // running words of Teshuva texts
    QStringList englishConcepts;
    QStringList englishText;
    QStringList shuaParts; // the four parts of the Shulchan Aroch
    QStringList sysInfoTopics; // 34 lines of the topics window

    static const Vocabulary& get();
};

} // namespace tavlino::sample
