#include "sample/sample_generator.h"

#include "platform/db/engine_copy_writer.h"
#include "sample/sample_schema.h"
#include "sample/sample_text.h"
#include "sample/sample_tiff.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace tavlino::sample {

using namespace Qt::StringLiterals;
using db::EngineCopyWriter;

namespace {

const QString kHubKeyword = u"דין"_s;
const QString kApostropheKeyword = u"סי'"_s;
const QString kVersion = u"5.20"_s;

struct ScaleParams
{
    int concepts;
    int compoundKeywords;
    int wordForms;
    int books;
    int teshuvot;
    int references;
    int conceptPictures;
    int teshuvaPictures;
    int picturePool; // 0: every picture drawn anew; n: pictures repeat n distinct files
    int level2Topics, level3Topics;
    int level2PerRoot, level3PerNode;
    int simanim[4];
    int seifimMax;
    int shuaLinkPercent;
};

const ScaleParams kSmall {400, 30, 100, 24, 300, 1500, 20, 20, 0, 30, 50, 4, 3, {40, 25, 12, 12},
                          6,   70};
const ScaleParams kFull {150000, 4700, 2000, 600, 30000, 300000, 1000,
                         1000,   48,   120,  400, 10,    6,      {697, 403, 178, 427},
                         8,      50};

struct Book
{
    int number;
    QString name;
    QString prefix; // null when the book has none
    QString author; // null when unknown
    int year;
    int parts;
    int nextSiman = 1;
    int nextPart = 1;
};

struct Place
{
    QString text;
    QString sortKey;
};

struct Teshuva
{
    int number;
    int book;
    int conceptNumber;
    Place place;
    bool hasText;
    int pictureIndex; // -1 when none
    int length; // characters of the text in either form
};

struct TopicPath
{
    int codes[9] = {};
};

struct ShuaLink
{
    int conceptNumber;
    int part;
    int siman;
    int seif; // 0 when not given
    int seifk; // 0 when not given
    int ot; // 0 when not given
};

struct SeifKatan
{
    int number;
    int otiot;
};

struct Seif
{
    int number;
    std::vector<SeifKatan> seifimKtanim;
};

struct Siman
{
    int part;
    int number;
    int topic;
    QString description;
    std::vector<Seif> seifim;
};

QString picked(Rng& rng, const QStringList& list)
{
    return list[rng.below(int(list.size()))];
}

QVariant nullable(const QString& s)
{
    return s.isNull() ? QVariant() : QVariant(s);
}

// Writes the rows of a table by column name, so that the generator does not depend on the
// column order of the schema.
class TableWriter
{
public:
    TableWriter(EngineCopyWriter& writer, const db::TableDef& def)
        : writer_(writer)
        , def_(def)
    {
        writer_.createTable(def_);
        for (int i = 0; i < def_.columns.size(); ++i)
            positions_.insert(def_.columns[i].name.toLower(), i);
        row_.resize(def_.columns.size());
    }

    TableWriter& set(const QString& column, const QVariant& value)
    {
        const auto it = positions_.constFind(column.toLower());
        if (it == positions_.cend())
            throw std::logic_error("no column " + column.toStdString() + " in "
                                   + def_.name.toStdString());
        row_[*it] = value;
        return *this;
    }

    // Sets XX_Name to the visual form and XX0Name to the logical form of text.
    TableWriter& setBoth(const QString& visualColumn, const QString& logical)
    {
        QString logicalColumn = visualColumn;
        logicalColumn[logicalColumn.indexOf(QLatin1Char('_'))] = QLatin1Char('0');
        if (logical.isNull())
            return set(visualColumn, {}).set(logicalColumn, {});
        return set(visualColumn, visualForm(logical)).set(logicalColumn, logical);
    }

    void write()
    {
        writer_.insertRow(def_.name, row_);
        std::fill(row_.begin(), row_.end(), QVariant());
    }

private:
    EngineCopyWriter& writer_;
    db::TableDef def_;
    QHash<QString, int> positions_;
    QVariantList row_;
};

class SystemGenerator
{
public:
    SystemGenerator(const ScaleParams& params, uint64_t seed, QString displayName,
                    QString includeTam, bool nullTopicLine)
        : p_(params)
        , rng_(seed)
        , seed_(seed)
        , displayName_(std::move(displayName))
        , includeTam_(std::move(includeTam))
        , nullTopicLine_(nullTopicLine)
        , v_(Vocabulary::get())
    {
        makeKeywords();
        makeWordForms();
        makeBooks();
        makeConcepts();
        makeTopics();
        makeTeshuvot();
        makeShulchanAroch();
    }

    void writeMain(const QString& path);
    void writeText(const QString& path);

private:
    void makeKeywords();
    void makeWordForms();
    void makeBooks();
    void makeConcepts();
    void makeTopics();
    void makeTeshuvot();
    void makeShulchanAroch();

    Place placeIn(Book& book);
    int conceptWithReferences()
    {
        return withReferences_[size_t(rng_.below(int(withReferences_.size())))];
    }
    QString phrase(int words);
    QString teshuvaText(Rng& rng, int length, bool latin) const;
    QByteArray picture(int index);

    void writeReferences(EngineCopyWriter& w, const QList<db::TableDef>& t);
    void writeTopicTables(EngineCopyWriter& w, const QList<db::TableDef>& t);
    void writeShulchanAroch(EngineCopyWriter& w, const QList<db::TableDef>& t);

    const ScaleParams& p_;
    Rng rng_;
    uint64_t seed_;
    QString displayName_;
    QString includeTam_;
    bool nullTopicLine_;
    const Vocabulary& v_;

    QStringList keywords_; // keyword number i + 1
    std::vector<std::pair<QString, int>> wordForms_;
    QStringList stopWords_;
    std::vector<Book> books_;
    QStringList conceptNames_; // concept number i + 1
    std::vector<std::vector<int>> conceptKeywords_;
    std::vector<int> withReferences_; // concepts with references of their own
    std::vector<std::pair<int, int>> similar_; // M_MAIN: concept, similar concept
    std::vector<int> conceptPicture_; // picture index per concept, -1 when none
    std::vector<Teshuva> teshuvot_;
    QHash<int, QList<int>> probesOf_; // Teshuva number: indexes into the search probes
    std::vector<std::pair<int, int>> teshuvaTopics_;
    QStringList topicNames_[9]; // level i + 1, code j + 1
    std::vector<TopicPath> leaves_;
    std::vector<int> level2Used_;
    std::vector<Siman> simanim_;
    QStringList shuaTopics_; // NSH_NOSE number i + 1
    std::vector<int> shuaTopicPart_;
    std::vector<ShuaLink> shuaLinks_;
    QHash<int, QByteArray> pictureFiles_; // drawn scans by source, when they repeat
};

void SystemGenerator::makeKeywords()
{
    QSet<QString> seen;
    auto add = [&](const QString& k) {
        if (!seen.contains(k.toLower()) && !v_.stopWords.contains(k)) {
            seen.insert(k.toLower());
            keywords_.append(k);
        }
    };
    add(kHubKeyword);
    for (const QString& k : v_.nouns)
        add(k);
    for (const QString& k : v_.abbreviations)
        add(k);
    for (const QString& k : v_.englishWords)
        add(k);
    const int simple = int(keywords_.size());
    while (keywords_.size() < simple + p_.compoundKeywords)
        add(picked(rng_, v_.nouns) + u'-' + picked(rng_, v_.nouns));
}

void SystemGenerator::makeWordForms()
{
    QSet<QString> taken(keywords_.cbegin(), keywords_.cend());
    for (const QString& s : v_.stopWords)
        taken.insert(s);
    auto add = [&](const QString& form, int keyword) {
        if (taken.contains(form))
            return;
        taken.insert(form);
        wordForms_.emplace_back(form, keyword);
    };
    add(u"בשו\"ע"_s, int(keywords_.indexOf(u"שו\"ע"_s)) + 1);
    add(u"וסי'"_s, int(keywords_.indexOf(kApostropheKeyword)) + 1);
    add(u"דינים"_s, 1);
    // A form whose keyword has gone from the keyword list, as older data sometimes hold.
    add(u"מקוואות"_s, int(keywords_.size()) + 1000);
    while (int(wordForms_.size()) < p_.wordForms) {
        const int k = 1 + rng_.below(int(v_.nouns.size()));
        const QString& word = keywords_[k];
        if (!word.at(0).isLetter() || word.at(0).unicode() < 0x05D0)
            continue;
        add(picked(rng_, v_.prefixes) + word, k + 1);
    }
    stopWords_ = v_.stopWords;
}

void SystemGenerator::makeBooks()
{
    const int f = int(v_.bookFirst.size());
    const int s = int(v_.bookSecond.size());
    for (int i = 0; i < p_.books; ++i) {
        Book b;
        b.number = i + 1;
        const int combo = (i * 7) % (f * s);
        b.name = v_.bookFirst[combo % f] + u' ' + v_.bookSecond[(combo / f + combo) % s];
        if (i >= f * s)
            b.name += u" החדש"_s;
        const int kind = rng_.below(100);
        if (kind < 65)
            b.prefix = u"שו\"ת"_s;
        else if (kind < 72)
            b.prefix = u"שו״ת"_s;
        else if (kind < 82)
            b.prefix = u"ספר"_s;
        const int who = rng_.below(100);
        const QString person = picked(rng_, v_.firstNames) + u' ' + picked(rng_, v_.lastNames);
        if (who < 60)
            b.author = u"הרב "_s + person;
        else if (who < 72)
            b.author = u"ר' "_s + person;
        else if (who < 80)
            b.author = u"ר׳ "_s + person;
        b.year = 1550 + rng_.below(450);
        b.parts = rng_.percent(40) ? rng_.between(2, 4) : 0;
        books_.push_back(b);
    }
    // A book known by its name alone, and one in English.
    books_[2].prefix = QString();
    books_[2].author = QString();
    books_[5].name = u"Responsa Minchat Emet"_s;
    books_[5].prefix = QString();
    books_[5].author = u"Rabbi J. Levin"_s;
}

QString SystemGenerator::phrase(int words)
{
    QString out = picked(rng_, v_.nouns);
    for (int i = 1; i < words; ++i) {
        out += u' ';
        if (rng_.percent(50))
            out += picked(rng_, v_.prefixes);
        out += picked(rng_, v_.nouns);
    }
    return out;
}

void SystemGenerator::makeConcepts()
{
    static const QStringList qualifiers
        = {u"in a hospital"_s,    u"for a guest"_s, u"in the army"_s,
           u"while travelling"_s, u"at night"_s,    u"in a hotel"_s};
    const int simple = int(keywords_.size()) - p_.compoundKeywords;
    conceptKeywords_.resize(size_t(p_.concepts));
    for (int i = 0; i < p_.concepts; ++i) {
        std::vector<int>& links = conceptKeywords_[size_t(i)];
        auto link = [&](int k) {
            if (std::find(links.begin(), links.end(), k) == links.end())
                links.push_back(k);
        };
        QString name;
        if (i % 50 == 7) {
            name = v_.englishConcepts[(i / 50) % v_.englishConcepts.size()];
            if (i >= 50 * v_.englishConcepts.size())
                name += u' ' + qualifiers[(i / 400) % qualifiers.size()];
            for (const QString& w : v_.englishWords)
                if (name.contains(w, Qt::CaseInsensitive))
                    link(int(keywords_.indexOf(w)) + 1);
        } else {
            const int words = rng_.between(1, 3);
            for (int w = 0; w < words; ++w) {
                int k;
                const int kind = rng_.below(100);
                if (kind < 82 || p_.compoundKeywords == 0)
                    k = 2 + rng_.below(int(v_.nouns.size()));
                else if (kind < 92)
                    k = 1 + rng_.below(simple - 1);
                else
                    k = simple + 1 + rng_.below(p_.compoundKeywords);
                k = std::min(k, int(keywords_.size()));
                link(k);
                if (w > 0) {
                    name += u' ';
                    if (w == 2 && rng_.percent(40))
                        name += picked(rng_, v_.connectors) + u' ';
                    else if (rng_.percent(45))
                        name += picked(rng_, v_.prefixes);
                }
                name += keywords_[k - 1];
            }
            // Every abbreviation keyword (סי', שו"ע ...) names some concepts.
            if (i % 10 == 9) {
                const QString& abbreviation = v_.abbreviations[(i / 10) % v_.abbreviations.size()];
                link(int(keywords_.indexOf(abbreviation)) + 1);
                name += u' ' + abbreviation;
            }
        }
        // The hub keyword: seven concepts in ten, some of them named after it.
        if (i % 10 < 7) {
            link(1);
            if (i % 10 == 3 && i % 50 != 7)
                name = kHubKeyword + u' ' + name;
        }
        conceptNames_.append(name);
    }

    // About one concept in twenty-five has no references of its own; three in four of those
    // point to a similar concept, one of them through a second such concept.
    std::vector<int> without;
    for (int c = 1; c <= p_.concepts; ++c) {
        if (c % 25 == 13)
            without.push_back(c);
        else
            withReferences_.push_back(c);
    }
    for (size_t i = 0; i < without.size(); ++i) {
        if (i % 4 == 3)
            continue;
        const int target = (i == 0 && without.size() > 1) ? without[1] : conceptWithReferences();
        similar_.emplace_back(without[i], target);
    }

    conceptPicture_.assign(size_t(p_.concepts), -1);
    const int step = std::max(1, p_.concepts / p_.conceptPictures);
    for (int j = 0; j < p_.conceptPictures; ++j)
        conceptPicture_[size_t((j * step + 4) % p_.concepts)] = j;
}

void SystemGenerator::makeTopics()
{
    static const QStringList roots
        = {u"שבת ומועדים"_s, u"כשרות ומאכלות אסורות"_s, u"ברכות ותפילה"_s, u"אישות ומשפחה"_s,
           u"ממונות"_s,      u"אבלות וקבורה"_s,         u"צדקה ומעשרות"_s, u"מצוות התלויות בארץ"_s};
    topicNames_[0] = roots;
    const int sizes[9]
        = {int(roots.size()), p_.level2Topics, p_.level3Topics, 12, 12, 12, 12, 12, 12};
    for (int level = 1; level < 9; ++level) {
        QSet<QString> seen;
        while (topicNames_[level].size() < sizes[level]) {
            const QString name = picked(rng_, v_.topicHeads) + u' ' + phrase(rng_.between(1, 2));
            if (!seen.contains(name)) {
                seen.insert(name);
                topicNames_[level].append(name);
            }
        }
    }

    QSet<int> used2;
    for (int root = 1; root <= int(roots.size()); ++root) {
        QSet<int> children;
        // Topic 1 of level 2 stands under two roots: one code, one name, two places.
        if (root <= 2)
            children.insert(1);
        const int count = rng_.between(p_.level2PerRoot - 1, p_.level2PerRoot + 1);
        while (children.size() < count)
            children.insert(1 + rng_.below(p_.level2Topics));
        QList<int> ordered(children.cbegin(), children.cend());
        std::sort(ordered.begin(), ordered.end());
        for (int c2 : ordered) {
            used2.insert(c2);
            TopicPath path;
            path.codes[0] = root;
            path.codes[1] = c2;
            if (rng_.percent(50) && !(root == 1 && c2 == ordered.first())) {
                leaves_.push_back(path);
                continue;
            }
            const int count3 = rng_.between(2, p_.level3PerNode + 1);
            QSet<int> seen3;
            for (int k = 0; k < count3; ++k) {
                const int c3 = 1 + rng_.below(p_.level3Topics);
                if (seen3.contains(c3))
                    continue;
                seen3.insert(c3);
                TopicPath p3 = path;
                p3.codes[2] = c3;
                if (root == 1 && k == 0) {
                    // One path reaches the ninth level.
                    for (int level = 3; level < 9; ++level)
                        p3.codes[level] = 1 + (root + level) % 12;
                    leaves_.push_back(p3);
                } else if (rng_.percent(10)) {
                    for (int c4 = 1; c4 <= 2; ++c4) {
                        TopicPath p4 = p3;
                        p4.codes[3] = 1 + rng_.below(12);
                        leaves_.push_back(p4);
                    }
                } else {
                    leaves_.push_back(p3);
                }
            }
        }
    }
    level2Used_.assign(used2.cbegin(), used2.cend());
    std::sort(level2Used_.begin(), level2Used_.end());
}

Place SystemGenerator::placeIn(Book& book)
{
    if (book.nextSiman > 400 && book.parts > 0 && book.nextPart < book.parts) {
        ++book.nextPart;
        book.nextSiman = 1;
    }
    if (book.nextSiman > 999)
        book.nextSiman = 1;
    const int siman = book.nextSiman;
    book.nextSiman += rng_.between(1, 3);
    Place place;
    if (book.parts > 0)
        place.text = u"ח\""_s + hebrewNumeral(book.nextPart) + u' ';
    place.text += u"סי' "_s + hebrewNumeral(siman);
    if (rng_.percent(10))
        place.text += u" ד\"ה "_s + picked(rng_, v_.nouns);
    place.sortKey = QStringLiteral("%1-%2")
                        .arg(book.parts > 0 ? book.nextPart : 0, 2, 10, QLatin1Char('0'))
                        .arg(siman, 4, 10, QLatin1Char('0'));
    return place;
}

void SystemGenerator::makeTeshuvot()
{
    const int pictureStep = std::max(1, p_.teshuvot / std::max(1, p_.teshuvaPictures));
    for (int i = 0; i < p_.teshuvot; ++i) {
        Teshuva t;
        t.number = i + 1;
        Book& book = books_[size_t(rng_.below(int(books_.size())))];
        t.book = book.number;
        t.conceptNumber = conceptWithReferences();
        t.place = placeIn(book);
        t.hasText = !(i % 33 == 20);
        t.pictureIndex = (i % pictureStep == 1 && i / pictureStep < p_.teshuvaPictures)
            ? p_.conceptPictures + i / pictureStep
            : -1;
        t.length = rng_.between(700, 2300);
        teshuvot_.push_back(t);
        const int topics = rng_.between(1, 2);
        for (int k = 0; k < topics; ++k)
            teshuvaTopics_.emplace_back(t.number,
                                        level2Used_[size_t(rng_.below(int(level2Used_.size())))]);
    }
    // Texts beyond what a text box takes at once, one of them over 64 KB.
    teshuvot_[1].length = 33000;
    teshuvot_[4].length = 40000;
    teshuvot_[8].length = 70000;
    for (int i : {1, 4, 8})
        teshuvot_[size_t(i)].hasText = true;

    // The probes go into ordinary Hebrew texts, spread over the system, never into the long ones
    // or the mostly English ones, whose sizes and letters other tests count on.
    std::vector<int> plain;
    for (const Teshuva& t : teshuvot_) {
        if (t.hasText && t.length < 5000 && t.number % 40 != 17)
            plain.push_back(t.number);
    }
    const QList<SampleFacts::SearchProbe> probes = SampleFacts::searchProbes();
    for (int k = 0; k < probes.size(); ++k) {
        for (int j = 0; j < probes[k].texts; ++j)
            probesOf_[plain[size_t(k * 11 + j * 29 + 5) % plain.size()]].append(k);
    }
}

void SystemGenerator::makeShulchanAroch()
{
    int topicNumber = 0;
    for (int part = 1; part <= 4; ++part) {
        int siman = 1;
        while (siman <= p_.simanim[part - 1]) {
            shuaTopics_.append(picked(rng_, v_.topicHeads) + u' ' + phrase(rng_.between(1, 2)));
            shuaTopicPart_.push_back(part);
            ++topicNumber;
            const int last = std::min(p_.simanim[part - 1], siman + rng_.between(4, 25));
            for (; siman <= last; ++siman) {
                Siman s {part, siman, topicNumber, phrase(rng_.between(2, 3)), {}};
                const int seifim = rng_.between(1, p_.seifimMax);
                for (int k = 1; k <= seifim; ++k) {
                    Seif seif {k, {}};
                    if (rng_.percent(30)) {
                        const int ktanim = rng_.between(1, 4);
                        for (int m = 1; m <= ktanim; ++m)
                            seif.seifimKtanim.push_back(
                                {m, rng_.percent(30) ? rng_.between(1, 3) : 0});
                    }
                    s.seifim.push_back(seif);
                }
                simanim_.push_back(s);
            }
        }
    }

    // Concepts filed under places of the first three parts (and of all four in a full index),
    // at every depth from the siman down to the ot; a few filed twice at the same place.
    const int parts = p_.concepts > 10000 ? 4 : 3;
    std::vector<std::vector<const Siman*>> byPart(5);
    for (const Siman& s : simanim_)
        byPart[size_t(s.part)].push_back(&s);
    for (int c = 1; c <= p_.concepts; ++c) {
        if (!rng_.percent(p_.shuaLinkPercent))
            continue;
        const int part = 1 + rng_.below(parts);
        const auto& list = byPart[size_t(part)];
        const Siman& s = *list[size_t(rng_.below(int(list.size())))];
        ShuaLink link {c, part, s.number, 0, 0, 0};
        if (rng_.percent(80)) {
            const Seif& seif = s.seifim[size_t(rng_.below(int(s.seifim.size())))];
            link.seif = seif.number;
            if (!seif.seifimKtanim.empty() && rng_.percent(60)) {
                const SeifKatan& sk
                    = seif.seifimKtanim[size_t(rng_.below(int(seif.seifimKtanim.size())))];
                link.seifk = sk.number;
                if (sk.otiot > 0 && rng_.percent(60))
                    link.ot = rng_.between(1, sk.otiot);
            }
        }
        shuaLinks_.push_back(link);
        if (c % 50 == 11)
            shuaLinks_.push_back(link);
    }
}

QString SystemGenerator::teshuvaText(Rng& rng, int length, bool latin) const
{
    QString text;
    text.reserve(length + 200);
    if (latin) {
        text += u"Question: "_s;
        while (text.size() < length) {
            const int words = rng.between(8, 20);
            for (int w = 0; w < words; ++w) {
                if (w > 0)
                    text += u' ';
                text += rng.percent(5) ? picked(rng, v_.nouns) : picked(rng, v_.englishText);
            }
            text += rng.percent(20) ? u".\r\n"_s : u". "_s;
        }
        return text;
    }
    text += u"שאלה: "_s;
    bool answered = false;
    int sentences = 0;
    while (text.size() < length) {
        const int words = rng.between(8, 20);
        for (int w = 0; w < words; ++w) {
            if (w > 0)
                text += u' ';
            const int kind = rng.below(100);
            if (kind < 55)
                text += picked(rng, v_.textWords);
            else if (kind < 85)
                text += picked(rng, v_.prefixes) + picked(rng, v_.nouns);
            else if (kind < 93)
                text += picked(rng, v_.nouns);
            else if (kind < 98)
                text += picked(rng, v_.abbreviations);
            else
                text += u"(שו\"ע "_s
                    + picked(rng, QStringList {u"או\"ח"_s, u"יו\"ד"_s, u"אה\"ע"_s, u"חו\"מ"_s})
                    + u" סי' "_s + hebrewNumeral(rng.between(1, 697)) + u" ס\"ק "_s
                    + hebrewNumeral(rng.between(1, 30)) + u')';
        }
        if (rng.percent(3))
            text += u" (see also: Responsa, vol. "_s + QString::number(rng.between(1, 9)) + u')';
        ++sentences;
        if (!answered && sentences >= 2) {
            text += u".\r\nתשובה: "_s;
            answered = true;
        } else if (rng.percent(25)) {
            text += u".\r\n"_s;
        } else {
            text += u". "_s;
        }
    }
    return text;
}

QByteArray SystemGenerator::picture(int index)
{
    const int source = p_.picturePool > 0 ? index % p_.picturePool : index;
    QByteArray bytes = pictureFiles_.value(source);
    if (bytes.isEmpty()) {
        const int pages = 1 + source % 4;
        const int firstCompression = (source / 4) % 3;
        bytes = makeScanTiff(seed_ * 7919 + uint64_t(source), pages, firstCompression);
        if (p_.picturePool > 0)
            pictureFiles_.insert(source, bytes);
    }
    char mark = 'L';
    if (index % 4 == 1)
        mark = 'R';
    else if (index % 17 == 5)
        mark = '\0';
    bytes.prepend(mark);
    return bytes;
}

void SystemGenerator::writeReferences(EngineCopyWriter& w, const QList<db::TableDef>& t)
{
    TableWriter refs(w, tableNamed(t, u"M_SHUT_N"_s));
    std::vector<bool> hasReference(size_t(p_.concepts) + 1, false);
    int written = 0;
    auto write = [&](int conceptNumber, const Teshuva* teshuva) {
        hasReference[size_t(conceptNumber)] = true;
        refs.set(u"MU_Musag"_s, conceptNumber);
        if (teshuva) {
            refs.set(u"RefMusag"_s, teshuva->conceptNumber)
                .set(u"MU_Sefer"_s, teshuva->book)
                .setBoth(u"MU_Mikum"_s, teshuva->place.text)
                .set(u"MU1Mikum"_s, teshuva->place.sortKey)
                .set(u"MU_Tamzit"_s, teshuva->number)
                .set(u"MU_EXIST"_s, teshuva->hasText);
        } else {
            Book& book = books_[size_t(rng_.below(int(books_.size())))];
            const Place place = placeIn(book);
            refs.set(u"RefMusag"_s, conceptNumber)
                .set(u"MU_Sefer"_s, book.number)
                .setBoth(u"MU_Mikum"_s, place.text)
                .set(u"MU1Mikum"_s, place.sortKey)
                .set(u"MU_Tamzit"_s, 0)
                .set(u"MU_EXIST"_s, false);
        }
        const int shita = rng_.below(100);
        if (shita < 8)
            refs.setBoth(u"MU_Shita"_s, QString());
        else if (shita < 12)
            refs.setBoth(u"MU_Shita"_s, u""_s);
        else
            refs.setBoth(u"MU_Shita"_s, picked(rng_, v_.shitot));
        refs.write();
        ++written;
    };
    for (const Teshuva& x : teshuvot_)
        write(x.conceptNumber, &x);
    for (int c : withReferences_)
        if (!hasReference[size_t(c)])
            write(c,
                  rng_.percent(50) ? &teshuvot_[size_t(rng_.below(int(teshuvot_.size())))]
                                   : nullptr);
    while (written < p_.references)
        write(conceptWithReferences(),
              rng_.percent(50) ? &teshuvot_[size_t(rng_.below(int(teshuvot_.size())))] : nullptr);
}

void SystemGenerator::writeTopicTables(EngineCopyWriter& w, const QList<db::TableDef>& t)
{
    TableWriter tree(w, tableNamed(t, u"NOSETREE"_s));
    auto file = [&](const TopicPath& path, int conceptNumber) {
        tree.set(u"NT_SHUA1"_s, path.codes[0]);
        for (int level = 2; level <= 9; ++level)
            tree.set(QStringLiteral("NT_NOSE%1").arg(level), path.codes[level - 1]);
        tree.set(u"NT_MUSAG"_s, conceptNumber).write();
    };
    for (int c = 1; c <= p_.concepts; ++c) {
        file(leaves_[size_t(rng_.below(int(leaves_.size())))], c);
        if (c % 10 == 4)
            file(leaves_[size_t(rng_.below(int(leaves_.size())))], c);
    }
    // A filing whose third level is empty: the path ends at the second level, whatever the
    // deeper codes say.
    TopicPath broken = leaves_.back();
    broken.codes[2] = 0;
    broken.codes[3] = 5;
    file(broken, p_.concepts);

    for (int level = 1; level <= 9; ++level) {
        TableWriter names(w, tableNamed(t, QStringLiteral("NOSE%1").arg(level)));
        const QString field = level == 1 ? u"T_NOSES1"_s : QStringLiteral("N%1_NOSES%1").arg(level);
        for (int code = 1; code <= topicNames_[level - 1].size(); ++code) {
            const QString& name = topicNames_[level - 1][code - 1];
            names.set(u"Number"_s, code).setBoth(field, name);
            if (level == 2)
                names.set(u"N21NOSES2"_s, sortKey(name));
            names.write();
        }
    }
}

void SystemGenerator::writeShulchanAroch(EngineCopyWriter& w, const QList<db::TableDef>& t)
{
    // A place is marked when a concept is filed at it or anywhere below it.
    QSet<QString> marked;
    for (const ShuaLink& l : shuaLinks_) {
        marked.insert(QStringLiteral("%1").arg(l.part));
        marked.insert(QStringLiteral("%1/%2").arg(l.part).arg(l.siman));
        if (l.seif)
            marked.insert(QStringLiteral("%1/%2/%3").arg(l.part).arg(l.siman).arg(l.seif));
        if (l.seifk)
            marked.insert(
                QStringLiteral("%1/%2/%3/%4").arg(l.part).arg(l.siman).arg(l.seif).arg(l.seifk));
        if (l.ot)
            marked.insert(QStringLiteral("%1/%2/%3/%4/%5")
                              .arg(l.part)
                              .arg(l.siman)
                              .arg(l.seif)
                              .arg(l.seifk)
                              .arg(l.ot));
    }
    QSet<int> markedTopics;
    for (const Siman& s : simanim_)
        if (marked.contains(QStringLiteral("%1/%2").arg(s.part).arg(s.number)))
            markedTopics.insert(s.topic);

    {
        TableWriter shua(w, tableNamed(t, u"SHUA"_s));
        for (int part = 1; part <= 4; ++part)
            shua.set(u"Number"_s, part)
                .setBoth(u"Shua_name"_s, v_.shuaParts[part - 1])
                .set(u"Has_musag"_s, marked.contains(QString::number(part)))
                .write();
    }
    {
        TableWriter topics(w, tableNamed(t, u"NSH_NOSE"_s));
        for (int i = 0; i < shuaTopics_.size(); ++i)
            topics.set(u"Number"_s, i + 1)
                .set(u"NO_SHUA"_s, QString::number(shuaTopicPart_[size_t(i)]))
                .setBoth(u"NO_Teur"_s, shuaTopics_[i])
                .set(u"Has_Musag"_s, markedTopics.contains(i + 1))
                .write();
    }
    TableWriter simanim(w, tableNamed(t, u"NSIMAN"_s));
    TableWriter seifim(w, tableNamed(t, u"NSEIF"_s));
    TableWriter ktanim(w, tableNamed(t, u"NSEIFK"_s));
    TableWriter otiot(w, tableNamed(t, u"nOT"_s));
    for (const Siman& s : simanim_) {
        const QString part = QString::number(s.part);
        const QString siman = hebrewNumeral(s.number);
        const QString key = QStringLiteral("%1/%2").arg(s.part).arg(s.number);
        simanim.set(u"SN_SHUA"_s, part)
            .set(u"SN_NOSE"_s, s.topic)
            .setBoth(u"SN_Siman"_s, siman)
            .setBoth(u"SN_Teur"_s, s.description)
            .set(u"Has_Musag"_s, marked.contains(key))
            .write();
        for (const Seif& seif : s.seifim) {
            const QString seifText = hebrewNumeral(seif.number);
            const QString seifKey = key + u'/' + QString::number(seif.number);
            seifim.set(u"SE_SHUA"_s, part)
                .setBoth(u"SE_SIMAN"_s, siman)
                .setBoth(u"SE_Seif"_s, seifText)
                .setBoth(u"SE_Teur"_s, phrase(rng_.between(2, 3)))
                .set(u"Has_Musag"_s, marked.contains(seifKey))
                .write();
            for (const SeifKatan& sk : seif.seifimKtanim) {
                const QString skText = hebrewNumeral(sk.number);
                const QString skKey = seifKey + u'/' + QString::number(sk.number);
                ktanim.set(u"SK_SHUA"_s, part)
                    .setBoth(u"SK_SIMAN"_s, siman)
                    .setBoth(u"SK_SEIF"_s, seifText)
                    .setBoth(u"SK_Seifk"_s, skText)
                    .setBoth(u"SK_Teur"_s, phrase(rng_.between(2, 3)))
                    .set(u"Has_Musag"_s, marked.contains(skKey))
                    .write();
                for (int ot = 1; ot <= sk.otiot; ++ot)
                    otiot.set(u"OT_SHUA"_s, part)
                        .setBoth(u"OT_SIMAN"_s, siman)
                        .setBoth(u"OT_SEIF"_s, seifText)
                        .setBoth(u"OT_SEIFK"_s, skText)
                        .setBoth(u"OT_Ot"_s, hebrewNumeral(ot))
                        .setBoth(u"OT_Teur"_s, phrase(rng_.between(2, 3)))
                        .set(u"Has_Musag"_s, marked.contains(skKey + u'/' + QString::number(ot)))
                        .write();
            }
        }
    }
    TableWriter links(w, tableNamed(t, u"M_SHUA_N"_s));
    auto level = [](int n) {
        return n ? hebrewNumeral(n) : u""_s;
    };
    for (const ShuaLink& l : shuaLinks_)
        links.set(u"MS_MUSAG"_s, l.conceptNumber)
            .set(u"MS_SHUA"_s, QString::number(l.part))
            .setBoth(u"MS_SIMAN"_s, hebrewNumeral(l.siman))
            .setBoth(u"MS_Seif"_s, level(l.seif))
            .setBoth(u"MS_Seifk"_s, level(l.seifk))
            .setBoth(u"MS_Ot"_s, level(l.ot))
            .write();
}

void SystemGenerator::writeMain(const QString& path)
{
    const QList<db::TableDef> t = mainDatabaseTables();
    EngineCopyWriter w(path);
    {
        TableWriter musag(w, tableNamed(t, u"MUSAG"_s));
        for (int c = 1; c <= p_.concepts; ++c)
            musag.set(u"NUMBER"_s, c).setBoth(u"MS_Musag"_s, conceptNames_[c - 1]).write();
    }
    {
        TableWriter main(w, tableNamed(t, u"M_MAIN"_s));
        for (const auto& [conceptNumber, target] : similar_)
            main.set(u"mn_musag"_s, conceptNumber).set(u"mn_main"_s, target).write();
    }
    {
        TableWriter milot(w, tableNamed(t, u"MILOT"_s));
        for (int k = 1; k <= keywords_.size(); ++k)
            milot.set(u"NUMBER"_s, k)
                .setBoth(u"ML_Mila"_s, keywords_[k - 1])
                .set(u"ML1Mila"_s, sortKey(keywords_[k - 1]))
                .write();
    }
    {
        TableWriter stop(w, tableNamed(t, u"HASHMTA"_s));
        for (const QString& s : stopWords_)
            stop.setBoth(u"HS_Mila"_s, s).write();
    }
    {
        TableWriter forms(w, tableNamed(t, u"L_DIM_N"_s));
        for (const auto& [form, keyword] : wordForms_)
            forms.setBoth(u"LD_Tzura"_s, form).set(u"LD_Mila"_s, keyword).write();
    }
    {
        TableWriter links(w, tableNamed(t, u"M_MILA_N"_s));
        for (int c = 1; c <= p_.concepts; ++c)
            for (int k : conceptKeywords_[size_t(c - 1)])
                links.set(u"ML_MILA"_s, k).set(u"ML_MUSAG"_s, c).write();
    }
    {
        TableWriter corr(w, tableNamed(t, u"M_MSG_N"_s));
        for (int c = 1; c <= p_.concepts; ++c) {
            if (!rng_.percent(60))
                continue;
            const int count = rng_.between(1, 3);
            QSet<int> seen {c};
            for (int k = 0; k < count; ++k) {
                const int other = 1 + rng_.below(p_.concepts);
                if (seen.contains(other))
                    continue;
                seen.insert(other);
                corr.set(u"MM_MUSAG"_s, c).set(u"MM_MSG"_s, other).write();
            }
        }
    }
    writeReferences(w, t);
    {
        TableWriter sefer(w, tableNamed(t, u"SEFER"_s));
        for (const Book& b : books_)
            sefer.set(u"Number"_s, b.number)
                .setBoth(u"SF_Sefer"_s, b.name)
                .setBoth(u"SF_Prfx"_s, b.prefix)
                .setBoth(u"SF_Mehaber"_s, b.author)
                .set(u"SF1Year"_s, b.year)
                .set(u"SF1Sefer"_s, sortKey(b.name))
                .set(u"SF1Prfx"_s, nullable(b.prefix.isNull() ? QString() : sortKey(b.prefix)))
                .write();
    }
    {
        TableWriter tamzit(w, tableNamed(t, u"TAMZIT"_s));
        for (const Teshuva& x : teshuvot_)
            tamzit.set(u"Number"_s, x.number)
                .set(u"TZ_Shut"_s, x.book)
                .set(u"TZ_Musag"_s, x.conceptNumber)
                .setBoth(u"TZ_Mikum"_s, x.place.text)
                .set(u"TZ1Mikum"_s, x.place.sortKey)
                .write();
    }
    {
        TableWriter related(w, tableNamed(t, u"T_MSG_N"_s));
        for (const Teshuva& x : teshuvot_) {
            related.set(u"TM_TAMZIT"_s, x.number).set(u"TM_MUSAG"_s, x.conceptNumber).write();
            const int more = rng_.between(1, 3);
            for (int k = 0; k < more; ++k) {
                const int c = 1 + rng_.below(p_.concepts);
                if (c != x.conceptNumber)
                    related.set(u"TM_TAMZIT"_s, x.number).set(u"TM_MUSAG"_s, c).write();
            }
        }
    }
    {
        TableWriter topics(w, tableNamed(t, u"T_Nose_N"_s));
        for (const auto& [teshuva, topic] : teshuvaTopics_)
            topics.set(u"TN_Tamzit"_s, teshuva).set(u"TN_Nose"_s, topic).write();
    }
    writeTopicTables(w, t);
    writeShulchanAroch(w, t);
    {
        TableWriter info(w, tableNamed(t, u"SysInfo"_s));
        info.set(u"Name"_s, u"Name"_s).setBoth(u"Fld_Text"_s, displayName_).write();
        info.set(u"Name"_s, u"Version"_s).setBoth(u"Fld_Text"_s, kVersion).write();
        info.set(u"Name"_s, u"IncludeTam"_s).setBoth(u"Fld_Text"_s, includeTam_).write();
        for (int n = 6; n <= 39; ++n) {
            info.set(u"Name"_s, QString::number(n));
            if (nullTopicLine_ && n == 23)
                info.setBoth(u"Fld_Text"_s, QString());
            else
                info.setBoth(u"Fld_Text"_s, v_.sysInfoTopics[n - 6]);
            info.write();
        }
    }
    w.finish();
}

void SystemGenerator::writeText(const QString& path)
{
    const QList<db::TableDef> t = textDatabaseTables();
    EngineCopyWriter w(path);
    {
        TableWriter musag(w, tableNamed(t, u"MUSAG"_s));
        for (int c = 1; c <= p_.concepts; ++c) {
            const int pic = conceptPicture_[size_t(c - 1)];
            musag.set(u"NUMBER"_s, c)
                .setBoth(u"MS_Musag"_s, conceptNames_[c - 1])
                .set(u"Picture"_s, pic >= 0 ? QVariant(picture(pic)) : QVariant())
                .write();
        }
    }
    {
        TableWriter tamzit(w, tableNamed(t, u"TAMZIT"_s));
        for (const Teshuva& x : teshuvot_) {
            tamzit.set(u"Number"_s, x.number)
                .set(u"TZ_Shut"_s, x.book)
                .set(u"TZ_Musag"_s, x.conceptNumber)
                .setBoth(u"TZ_Mikum"_s, x.place.text)
                .set(u"TZ1Mikum"_s, x.place.sortKey)
                .set(u"Picture"_s,
                     x.pictureIndex >= 0 ? QVariant(picture(x.pictureIndex)) : QVariant());
            if (x.hasText) {
                // Each text from its own seed, so that the texts need not be held in memory.
                Rng rng(seed_ ^ (uint64_t(x.number) * 0x2545F4914F6CDD1Dull));
                QString text = teshuvaText(rng, x.length, x.number % 40 == 17);
                if (const auto it = probesOf_.constFind(x.number); it != probesOf_.constEnd()) {
                    static const QList<SampleFacts::SearchProbe> probes
                        = SampleFacts::searchProbes();
                    for (int k : *it)
                        text += u' ' + probes[k].text + u'.';
                }
                tamzit.set(u"Tz0Tamzit"_s, text).set(u"Tz_Tamzit"_s, reversed(text));
            }
            tamzit.write();
        }
    }
    {
        TableWriter sefer(w, tableNamed(t, u"SEFER"_s));
        for (const Book& b : books_)
            sefer.set(u"Number"_s, b.number)
                .setBoth(u"SF_Sefer"_s, b.name)
                .set(u"SF1Year"_s, b.year)
                .set(u"SF1Sefer"_s, sortKey(b.name))
                .set(u"SF1Prfx"_s, nullable(b.prefix.isNull() ? QString() : sortKey(b.prefix)))
                .write();
    }
    {
        TableWriter topics(w, tableNamed(t, u"T_Nose_N"_s));
        for (const auto& [teshuva, topic] : teshuvaTopics_)
            topics.set(u"TN_Tamzit"_s, teshuva).set(u"TN_Nose"_s, topic).write();
    }
    w.finish();
}

struct HelpEntry
{
    QList<int> points;
    const char* english;
    const char* hebrew;
};

void writeHelp(const QString& path)
{
    // Some windows share one text, as the help database allows.
    static const HelpEntry entries[] = {
        {{1},
         "Choose the drive or folder that holds the Tavlino data disk, then press OK.",
         "בחר את הכונן או התיקייה שבהם נמצא דיסק הנתונים של טבלינו, ולחץ על אישור."},
        {{2},
         "Choose the data system to search and press OK. A system copied to the hard disk "
         "opens from there.",
         "בחר את מערכת הנתונים לחיפוש ולחץ על אישור. מערכת שהועתקה לדיסק הקשיח תיפתח ממנו."},
        {{4},
         "The topics that this data system covers. Press Info... to see how much data it holds.",
         "הנושאים שבמערכת זו. לחץ על \"מידע...\" כדי לראות את כמות הנתונים שבה."},
        {{1001},
         "Direct Search: type a question in free words, build a list of keywords, or give a "
         "concept number, and press Search.",
         "חיפוש ישיר: הקלד שאלה במילים חופשיות, בנה רשימת מילות-מפתח או הקש מספר מושג, "
         "ולחץ על \"חפש\"."},
        {{2001},
         "Topic Tree: open the topics level by level and search a topic that has no sub-topics.",
         "עץ נושאים: פתח את הנושאים רמה אחר רמה וחפש בנושא שאין תחתיו תת-נושאים."},
        {{3001},
         "Shulchan Aroch: choose a part, then optionally a siman, seif, seif katan and ot.",
         "שולחן ערוך: בחר חלק, ואם תרצה גם סימן, סעיף, סעיף קטן ואות."},
        {{4001},
         "Sefer & Topic: choose a responsa book and, optionally, a topic.",
         "ספר ונושא: בחר ספר שו\"ת, ואם תרצה גם נושא."},
        {{5001},
         "Textual Search: type a text to find in the Teshuva summaries, optionally within one "
         "book and one topic.",
         "חיפוש טקסט: הקלד טקסט לחיפוש בתמציות התשובות, ואם תרצה הגבל לספר ולנושא."},
        {{1021, 1031},
         "The concepts found. Display shows the correlating concepts or the references; Picture "
         "shows the concept's pictures.",
         "המושגים שנמצאו. \"הצג\" מראה מושגים מתואמים או מראי-מקומות; \"תמונה\" מראה את "
         "תמונות המושג."},
        {{1051, 1054, 1055},
         "The references found. Display opens the Teshuva text of the reference.",
         "מראי-המקומות שנמצאו. \"הצג\" פותח את תמצית התשובה של מראה-המקום."},
        {{1071, 1074, 1075},
         "The Teshuva text and its related concepts. Next Match finds the searched text again.",
         "תמצית התשובה והמושגים הקשורים אליה. \"התאמה הבאה\" מוצא שוב את הטקסט המבוקש."},
        {{1201},
         "Pick keywords from the list and add them; OK returns them to the search window.",
         "בחר מילות-מפתח מהרשימה והוסף אותן; \"אישור\" מחזיר אותן לחלון החיפוש."},
        {{9501},
         "Tavlino is loading. Press any key to close this picture.",
         "טבלינו נטען. הקש על מקש כלשהו לסגירת התמונה."},
    };
    static const char* labels[] = {"חלק שו\"ע", "נושא", "סימן",      "סעיף",      "סעיף קטן",
                                   "אות",       "ספר",  "כל הספרים", "כל הנושאים"};

    const QList<db::TableDef> t = helpDatabaseTables();
    EngineCopyWriter w(path);
    TableWriter map(w, tableNamed(t, u"Map"_s));
    TableWriter texts(w, tableNamed(t, u"Texts"_s));
    for (int i = 0; i < 9; ++i) {
        const QString label = QString::fromUtf8(labels[i]);
        texts.set(u"Number"_s, -(i + 1))
            .set(u"EngText"_s, visualForm(label))
            .set(u"HebText"_s, label)
            .write();
    }
    int number = 0;
    for (const HelpEntry& e : entries) {
        ++number;
        texts.set(u"Number"_s, number)
            .set(u"EngText"_s, QString::fromUtf8(e.english))
            .set(u"HebText"_s, QString::fromUtf8(e.hebrew))
            .write();
        for (int point : e.points)
            map.set(u"PointCode"_s, point).set(u"HelpCode"_s, number).write();
    }
    // A text no point uses yet, English only, for copying in the help editor.
    texts.set(u"Number"_s, 50)
        .set(u"EngText"_s, u"Press F1 in any window to see its help."_s)
        .write();
    w.finish();
}

void writeVersionFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + path.toStdString());
    f.write("\"" + kVersion.toUtf8() + "\"\r\n");
    if (!f.flush())
        throw std::runtime_error("cannot write " + path.toStdString());
}

void makeFolder(const QString& path)
{
    if (!QDir().mkpath(path))
        throw std::runtime_error("cannot make the folder " + path.toStdString());
}

} // namespace

std::optional<SampleScale> parseSampleScale(const QString& name)
{
    if (name == u"small"_s)
        return SampleScale::Small;
    if (name == u"full"_s)
        return SampleScale::Full;
    return std::nullopt;
}

void generateSample(const QString& dir, SampleScale scale,
                    const std::function<void(const QString&)>& progress)
{
    auto say = [&](const QString& what) {
        if (progress)
            progress(what);
    };
    const QString root = dir + u"/Tavlino"_s;
    makeFolder(root + u"/Zuruzez"_s);
    makeFolder(root + u"/Zoraz"_s);

    say(u"Tavlino/Version.ver"_s);
    writeVersionFile(root + u"/Version.ver"_s);
    say(u"Tavlino/Help.mdb"_s);
    writeHelp(root + u"/Help.mdb"_s);

    {
        SystemGenerator zuruzez(scale == SampleScale::Full ? kFull : kSmall, 1001,
                                u"מערכת צורוזז"_s, SampleFacts::includeTamZuruzez(), true);
        say(u"Tavlino/Zuruzez/Tavlino.mdb"_s);
        zuruzez.writeMain(root + u"/Zuruzez/Tavlino.mdb"_s);
        say(u"Tavlino/Zuruzez/Tavlino2.mdb"_s);
        zuruzez.writeText(root + u"/Zuruzez/Tavlino2.mdb"_s);
    }
    // The second system stays small at both scales: it serves the system choice and the
    // behaviour of a system without Teshuva texts.
    SystemGenerator zoraz(kSmall, 2002, u"מערכת זורז"_s, SampleFacts::includeTamZoraz(), false);
    say(u"Tavlino/Zoraz/Tavlino.mdb"_s);
    zoraz.writeMain(root + u"/Zoraz/Tavlino.mdb"_s);
    say(u"Tavlino/Zoraz/Tavlino2.mdb"_s);
    zoraz.writeText(root + u"/Zoraz/Tavlino2.mdb"_s);
}

QString SampleFacts::hubKeyword()
{
    return kHubKeyword;
}

QString SampleFacts::apostropheKeyword()
{
    return kApostropheKeyword;
}

QString SampleFacts::includeTamZuruzez()
{
    return u"T"_s;
}

QString SampleFacts::includeTamZoraz()
{
    // Lower case: the program compares exactly, so this system has no Teshuva texts to offer.
    return u"t"_s;
}

QString SampleFacts::dataVersion()
{
    return kVersion;
}

QList<SampleFacts::SearchProbe> SampleFacts::searchProbes()
{
    return {
        {u"קרקפת"_s, 6},   {u"אור החמה שקע"_s, 3}, {u"Tavshil"_s, 3},
        {u"tavshil"_s, 2}, {u"TAVSHIL"_s, 1},      {u"תשב\"ץ ח'"_s, 2},
        {u"Z"_s, 2},       {u"צץ"_s, 4},           {u"גזזת"_s, 60},
    };
}

} // namespace tavlino::sample
