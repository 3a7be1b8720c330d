#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace tavlino::sample {

// small: a few hundred concepts, bundled with the program and used by the tests.
// full: a full-size index for benchmarks.
enum class SampleScale { Small, Full };

std::optional<SampleScale> parseSampleScale(const QString& name);

// Writes a data disk under dir: dir/Tavlino/Version.ver, dir/Tavlino/Help.mdb and the data
// systems dir/Tavlino/Zuruzez and dir/Tavlino/Zoraz, each with Tavlino.mdb and Tavlino2.mdb as
// engine copies. The same scale always gives the same data. Existing files are replaced.
// progress, when given, hears a line for each file begun. Throws db::DbError or
// std::runtime_error on failure.
void generateSample(const QString& dir, SampleScale scale,
                    const std::function<void(const QString&)>& progress = {});

// Facts about the generated data that tests and benchmarks look up instead of guessing.
struct SampleFacts
{
    // The keyword linked to most concepts (over 100,000 in the full scale).
    static QString hubKeyword();
    // A keyword holding an ASCII apostrophe.
    static QString apostropheKeyword();
    // IncludeTam of the two systems.
    static QString includeTamZuruzez();
    static QString includeTamZoraz();
    // The version written into Version.ver and the systems' SysInfo.
    static QString dataVersion();

    // A text put at the end of a known number of Teshuva texts of either system, in both its
    // forms, and found in no other text; the same counts at both scales.
    struct SearchProbe
    {
        QString text; // logical order
        int texts;
    };
    // A Hebrew word, a Hebrew phrase of 12 characters, one Latin word in three letter cases,
    // a text with both quotation marks, a one-letter and a two-letter word, and a four-letter
    // word in a few dozen texts (where every word of the sample's own stock stands in
    // thousands).
    static QList<SearchProbe> searchProbes();
};

} // namespace tavlino::sample
