/*
 * Builds a sample data disk: a Tavlino folder holding a version file, a help database and two data
 * systems, each a main and a text database written through EngineCopyWriter. SystemGenerator makes
 * all of a system's content in memory in its constructor, in a fixed order where each step reads
 * what earlier ones made, drawing every random choice from one Rng seeded per system. writeMain
 * and writeText then turn that content into rows through TableWriter, which places values by
 * column name. writeMain draws more values from the same Rng, while writeText rebuilds each
 * Teshuva text from a seed of its own. SampleFacts hands the keywords, version and search probes
 * that the disk is built around to other code.
 */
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

using db::EngineCopyWriter;

namespace {

// Added first by makeKeywords, so it becomes keyword number 1, the number that makeWordForms and
// makeConcepts link to directly.
const QString kHubKeyword = QStringLiteral("דין");
// A keyword ending in an apostrophe; makeWordForms gives it a prefixed form, and
// SampleFacts::apostropheKeyword hands it out.
const QString kApostropheKeyword = QStringLiteral("סי'");
// Written both into Version.ver and into the Version row of SysInfo, and returned by
// SampleFacts::dataVersion.
const QString kVersion = QStringLiteral("5.20");

// The counts that set the size of a generated system; the fields must keep this order, since
// kSmall and kFull fill them by position.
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
    // Number of simanim in each of the four parts of the Shulchan Aroch tree.
    int simanim[4];
    int seifimMax;
    // Chance in percent that a concept is filed under a Shulchan Aroch place.
    int shuaLinkPercent;
};

// For example, 400 concepts, 30 compound keywords and 24 books; picturePool 0 draws each of the 40
// pictures anew.
const ScaleParams kSmall {400, 30, 100, 24, 300, 1500, 20, 20, 0, 30, 50, 4, 3, {40, 25, 12, 12},
                          6,   70};
// With picturePool 48, the 2000 concept and Teshuva pictures reuse 48 drawn scans.
const ScaleParams kFull {150000, 20000, 2000, 600, 30000, 300000, 1000,
                         1000,   48,   120,  400, 10,    6,      {697, 403, 178, 427},
                         8,      50};

// nextSiman and nextPart are cursors that placeIn moves forward, so the places handed out in one
// book rise in order.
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

// text is the place as shown; sortKey orders places in book order, as placeIn builds it.
struct Place
{
    QString text;
    QString sortKey;
};

// conceptNumber is drawn from the concepts that have references of their own.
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

// codes[i] is the topic code at level i + 1; 0 means the path has no topic at that level.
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

// otiot is the number of otiot beneath this seif katan, 0 when it has none.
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
    // Number of the NSH_NOSE topic that groups this siman, counted from 1 across all four parts.
    int topic;
    QString description;
    std::vector<Seif> seifim;
};

// Uniform draw from the list, which must not be empty, since below(size) serves as an index.
QString picked(Rng& rng, const QStringList& list)
{
    return list[rng.below(int(list.size()))];
}

// A null string becomes a database Null, while an empty but non-null string stays empty text.
QVariant nullable(const QString& s)
{
    return s.isNull() ? QVariant() : QVariant(s);
}

// Writes the rows of a table by column name, so that the generator does not depend on the
// column order of the schema.
class TableWriter
{
public:
    // Creates the table at once, so one writer is made per table, and tables appear in the
    // database in the order their writers are made.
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
        // An unknown column throws logic_error rather than being dropped, so a renamed schema
        // column fails loudly.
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
        // The visual column name must hold an underscore; the first one becomes 0, so MU_Mikum
        // gives MU0Mikum.
        QString logicalColumn = visualColumn;
        logicalColumn[logicalColumn.indexOf(QLatin1Char('_'))] = QLatin1Char('0');
        // A null text leaves both columns Null instead of storing a visual form of nothing.
        if (logical.isNull())
            return set(visualColumn, {}).set(logicalColumn, {});
        return set(visualColumn, visualForm(logical)).set(logicalColumn, logical);
    }

    void write()
    {
        writer_.insertRow(def_.name, row_);
        // The row is cleared after each insert, so a column not set for the next row is written as
        // Null, as the text columns of a Teshuva without text are.
        std::fill(row_.begin(), row_.end(), QVariant());
    }

private:
    EngineCopyWriter& writer_;
    db::TableDef def_;
    QHash<QString, int> positions_;
    QVariantList row_;
};

// Holds one data system's content and writes it to a main and a text database; a generator is
// built, then writeMain and writeText are called on it.
class SystemGenerator
{
public:
    SystemGenerator(const ScaleParams& params, uint64_t seed, QString displayName,
                    QString includeTam, bool flawed)
        : p_(params)
        , rng_(seed)
        , seed_(seed)
        , displayName_(std::move(displayName))
        , includeTam_(std::move(includeTam))
        , flawed_(flawed)
        , v_(Vocabulary::get())
    {
        // The order is needed: word forms and concepts read keywords_, Teshuvot read books_,
        // withReferences_ and level2Used_; reordering also changes every later Rng draw and so
        // every generated value.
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
    // Uniform draw from the concepts that have references of their own.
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

    // A reference: the generator must not outlive the parameters, which here are the file's kSmall
    // and kFull.
    const ScaleParams& p_;
    // Shared by the make steps and by writeMain, which draws place, description and correlation
    // choices from it.
    Rng rng_;
    uint64_t seed_;
    QString displayName_;
    QString includeTam_;
    // The flaws that real data sometimes hold and the program must bear: a topic line without
    // text, a topic code without a name record.
    bool flawed_;
    const Vocabulary& v_;

    QStringList keywords_; // keyword number i + 1
    // A word form and the keyword number it leads to, counted from 1.
    std::vector<std::pair<QString, int>> wordForms_;
    QStringList stopWords_;
    std::vector<Book> books_;
    QStringList conceptNames_; // concept number i + 1
    // Per concept, the keyword numbers linked to it, counted from 1, without repeats.
    std::vector<std::vector<int>> conceptKeywords_;
    std::vector<int> withReferences_; // concepts with references of their own
    std::vector<std::pair<int, int>> similar_; // M_MAIN: concept, similar concept
    std::vector<int> conceptPicture_; // picture index per concept, -1 when none
    std::vector<Teshuva> teshuvot_;
    QHash<int, QList<int>> probesOf_; // Teshuva number: indexes into the search probes
    // A Teshuva number and a level-2 topic code, one pair per filing.
    std::vector<std::pair<int, int>> teshuvaTopics_;
    QStringList topicNames_[9]; // level i + 1, code j + 1
    // The topic paths under which writeTopicTables files concepts.
    std::vector<TopicPath> leaves_;
    // Level-2 codes placed under some root, sorted; Teshuva topics are drawn only from these.
    std::vector<int> level2Used_;
    std::vector<Siman> simanim_;
    QStringList shuaTopics_; // NSH_NOSE number i + 1
    // The part of each NSH_NOSE topic, in step with shuaTopics_.
    std::vector<int> shuaTopicPart_;
    std::vector<ShuaLink> shuaLinks_;
    QHash<int, QByteArray> pictureFiles_; // drawn scans by source, when they repeat
};

void SystemGenerator::makeKeywords()
{
    // Keywords are compared in lower case, so English words differing only in case are added once;
    // stop words never become keywords.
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
    // The number of single keywords; makeConcepts finds the same count as keywords_.size() minus
    // compoundKeywords.
    const int simple = int(keywords_.size());
    // Repeated pairs are rejected by add, so draws go on until that many new compounds exist.
    while (keywords_.size() < simple + p_.compoundKeywords)
        add(picked(rng_, v_.nouns) + u'-' + picked(rng_, v_.nouns));
}

void SystemGenerator::makeWordForms()
{
    // A word form never equals a keyword or a stop word, and each form is added once with the
    // first keyword it was drawn for.
    QSet<QString> taken(keywords_.cbegin(), keywords_.cend());
    for (const QString& s : v_.stopWords)
        taken.insert(s);
    auto add = [&](const QString& form, int keyword) {
        if (taken.contains(form))
            return;
        taken.insert(form);
        wordForms_.emplace_back(form, keyword);
    };
    // indexOf plus one turns the list position into the keyword number that L_DIM_N stores.
    add(QStringLiteral("בשו\"ע"), int(keywords_.indexOf(QStringLiteral("שו\"ע"))) + 1);
    add(QStringLiteral("וסי'"), int(keywords_.indexOf(kApostropheKeyword)) + 1);
    // A plural form that leads to keyword 1, the hub keyword.
    add(QStringLiteral("דינים"), 1);
    // A form whose keyword has gone from the keyword list, as older data sometimes hold.
    add(QStringLiteral("מקוואות"), int(keywords_.size()) + 1000);
    while (int(wordForms_.size()) < p_.wordForms) {
        // The code counts on the nouns filling keyword numbers 2 to nouns.size() + 1, so
        // keywords_[k] is keyword number k + 1, a noun.
        const int k = 1 + rng_.below(int(v_.nouns.size()));
        const QString& word = keywords_[k];
        // Skips words whose first character is not a letter at or above U+05D0, where the Hebrew
        // letters begin, so prefixes are only glued to Hebrew words.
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
        // Steps through the first and second name parts by 7; with 5 first and 4 second parts,
        // book 4 (i 3) gets combo 21 % 20 = 1, first part 1 and second part (0 + 1) % 4 = 1.
        const int combo = (i * 7) % (f * s);
        b.name = v_.bookFirst[combo % f] + u' ' + v_.bookSecond[(combo / f + combo) % s];
        // Books past the first f * s combinations get a suffix on their names.
        if (i >= f * s)
            b.name += QStringLiteral(" החדש");
        // 65 in 100 books get the prefix with an ASCII quotation mark, 7 the one with gershayim,
        // 10 a third prefix, and the rest none.
        const int kind = rng_.below(100);
        if (kind < 65)
            b.prefix = QStringLiteral("שו\"ת");
        else if (kind < 72)
            b.prefix = QStringLiteral("שו״ת");
        else if (kind < 82)
            b.prefix = QStringLiteral("ספר");
        const int who = rng_.below(100);
        // Drawn even when the author stays unknown, so each book uses the same number of draws; 20
        // in 100 books get no author.
        const QString person = picked(rng_, v_.firstNames) + u' ' + picked(rng_, v_.lastNames);
        if (who < 60)
            b.author = QStringLiteral("הרב ") + person;
        else if (who < 72)
            b.author = QStringLiteral("ר' ") + person;
        else if (who < 80)
            b.author = QStringLiteral("ר׳ ") + person;
        b.year = 1550 + rng_.below(450);
        // Two books in five are split into 2 to 4 parts; 0 parts means the book has no parts.
        b.parts = rng_.percent(40) ? rng_.between(2, 4) : 0;
        books_.push_back(b);
    }
    // A book known by its name alone, and one in English.
    books_[2].prefix = QString();
    books_[2].author = QString();
    books_[5].name = QStringLiteral("Responsa Minchat Emet");
    books_[5].prefix = QString();
    books_[5].author = QStringLiteral("Rabbi J. Levin");
}

QString SystemGenerator::phrase(int words)
{
    // Nouns joined by spaces, each after the first with a prefix glued on half the time.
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
        = {QStringLiteral("in a hospital"), QStringLiteral("for a guest"),
           QStringLiteral("in the army"),   QStringLiteral("while travelling"),
           QStringLiteral("at night"),      QStringLiteral("in a hotel")};
    // Keyword numbers up to simple are single words; the compounds follow them.
    const int simple = int(keywords_.size()) - p_.compoundKeywords;
    conceptKeywords_.resize(size_t(p_.concepts));
    for (int i = 0; i < p_.concepts; ++i) {
        std::vector<int>& links = conceptKeywords_[size_t(i)];
        auto link = [&](int k) {
            if (std::find(links.begin(), links.end(), k) == links.end())
                links.push_back(k);
        };
        QString name;
        // Every fiftieth concept, from index 7, gets an English name taken in turn from
        // englishConcepts, with a qualifier once that list has been used up, and is linked to each
        // English keyword its name contains in any case.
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
                // 82 in 100 words are nouns, numbers 2 to nouns.size() + 1; 10 are single keywords
                // 1 to simple - 1; 8 are compounds; with no compounds every word is a noun.
                if (kind < 82 || p_.compoundKeywords == 0)
                    k = 2 + rng_.below(int(v_.nouns.size()));
                else if (kind < 92)
                    k = 1 + rng_.below(simple - 1);
                else
                    k = simple + 1 + rng_.below(p_.compoundKeywords);
                // Keeps the keyword number within the list, so keywords_[k - 1] below stays valid.
                k = std::min(k, int(keywords_.size()));
                link(k);
                if (w > 0) {
                    name += u' ';
                    if (w == 2 && rng_.percent(40))
                        name += picked(rng_, v_.connectors) + u' ';
                    else if (rng_.percent(45))
                        name += picked(rng_, v_.prefixes);
                }
                // The name is built from the linked keywords, so a search for any of them finds
                // the concept.
                name += keywords_[k - 1];
            }
            // Every abbreviation keyword (סי', שו"ע ...) names some concepts.
            if (i % 10 == 9) {
                // Every tenth concept, from index 9, takes the abbreviations in turn, linking one
                // and appending it to the name.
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
        // Concepts 13, 38, 63 and so on, 16 of 400 in the small scale, have no references of their
        // own.
        if (c % 25 == 13)
            without.push_back(c);
        else
            withReferences_.push_back(c);
    }
    for (size_t i = 0; i < without.size(); ++i) {
        // The fourth, eighth and so on such concept gets no similar concept either, and stays with
        // nothing to show.
        if (i % 4 == 3)
            continue;
        // The first points to the second, which points on to a concept with references, making a
        // chain of two steps.
        const int target = (i == 0 && without.size() > 1) ? without[1] : conceptWithReferences();
        similar_.emplace_back(without[i], target);
    }

    conceptPicture_.assign(size_t(p_.concepts), -1);
    // Picture j goes to the concept at index (j * step + 4) % concepts; small scale: step 400 / 20
    // = 20, so concepts 5, 25, ... 385 get pictures 0 to 19.
    const int step = std::max(1, p_.concepts / p_.conceptPictures);
    for (int j = 0; j < p_.conceptPictures; ++j)
        conceptPicture_[size_t((j * step + 4) % p_.concepts)] = j;
}

void SystemGenerator::makeTopics()
{
    static const QStringList roots
        = {QStringLiteral("שבת ומועדים"),  QStringLiteral("כשרות ומאכלות אסורות"),
           QStringLiteral("ברכות ותפילה"), QStringLiteral("אישות ומשפחה"),
           QStringLiteral("ממונות"),       QStringLiteral("אבלות וקבורה"),
           QStringLiteral("צדקה ומעשרות"), QStringLiteral("מצוות התלויות בארץ")};
    // Level 1 holds the eight fixed roots; levels 2 to 9 get distinct random names, with 12 at
    // each level from 4 on.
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
        // Each root gets level2PerRoot plus or minus one distinct level-2 children, drawn until
        // the set is that large.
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
            // Half of the level-2 nodes stay leaves, but never the first child of root 1, which
            // must get the nine-level path.
            if (rng_.percent(50) && !(root == 1 && c2 == ordered.first())) {
                leaves_.push_back(path);
                continue;
            }
            // Repeated codes are skipped, so a node may get fewer than count3 children.
            const int count3 = rng_.between(2, p_.level3PerNode + 1);
            QSet<int> seen3;
            for (int k = 0; k < count3; ++k) {
                const int c3 = 1 + rng_.below(p_.level3Topics);
                if (seen3.contains(c3))
                    continue;
                seen3.insert(c3);
                TopicPath p3 = path;
                p3.codes[2] = c3;
                // Level code is 1 + (1 + level) % 12, so the fourth level gets 5 and the ninth
                // gets 10.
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
    // After siman 400 a divided book moves on to its next part; past its last part, simanim run on
    // until they wrap after 999.
    if (book.nextSiman > 400 && book.parts > 0 && book.nextPart < book.parts) {
        ++book.nextPart;
        book.nextSiman = 1;
    }
    if (book.nextSiman > 999)
        book.nextSiman = 1;
    const int siman = book.nextSiman;
    // Steps of 1 to 3 keep simanim rising within a part while leaving gaps.
    book.nextSiman += rng_.between(1, 3);
    Place place;
    if (book.parts > 0)
        place.text = QStringLiteral("ח\"") + hebrewNumeral(book.nextPart) + u' ';
    place.text += QStringLiteral("סי' ") + hebrewNumeral(siman);
    if (rng_.percent(10))
        place.text += QStringLiteral(" ד\"ה ") + picked(rng_, v_.nouns);
    // Part and siman zero-padded to 2 and 4 digits: part 2, siman 17 gives 02-0017; books without
    // parts use part 00.
    place.sortKey = QStringLiteral("%1-%2")
                        .arg(book.parts > 0 ? book.nextPart : 0, 2, 10, QLatin1Char('0'))
                        .arg(siman, 4, 10, QLatin1Char('0'));
    return place;
}

void SystemGenerator::makeTeshuvot()
{
    // Small scale: step 300 / 20 = 15, so Teshuvot 2, 17, ... 287 (i 1, 16, ... 286) get pictures
    // 20 to 39, after the concept pictures.
    const int pictureStep = std::max(1, p_.teshuvot / std::max(1, p_.teshuvaPictures));
    for (int i = 0; i < p_.teshuvot; ++i) {
        Teshuva t;
        t.number = i + 1;
        Book& book = books_[size_t(rng_.below(int(books_.size())))];
        t.book = book.number;
        t.conceptNumber = conceptWithReferences();
        t.place = placeIn(book);
        // One Teshuva in 33, from index 20, has no text.
        t.hasText = !(i % 33 == 20);
        t.pictureIndex = (i % pictureStep == 1 && i / pictureStep < p_.teshuvaPictures)
            ? p_.conceptPictures + i / pictureStep
            : -1;
        t.length = rng_.between(700, 2300);
        teshuvot_.push_back(t);
        // One or two level-2 topics, drawn from level2Used_ and possibly the same twice.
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
        // Numbers with remainder 17 by 40 get English texts in writeText, so they are left out
        // here too.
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
        // Each topic covers a run from the current siman to 4 to 25 further, ending at the part's
        // last siman.
        while (siman <= p_.simanim[part - 1]) {
            shuaTopics_.append(picked(rng_, v_.topicHeads) + u' ' + phrase(rng_.between(1, 2)));
            shuaTopicPart_.push_back(part);
            ++topicNumber;
            const int last = std::min(p_.simanim[part - 1], siman + rng_.between(4, 25));
            for (; siman <= last; ++siman) {
                Siman s {part, siman, topicNumber, phrase(rng_.between(2, 3)), {}};
                // 1 to seifimMax seifim; three in ten get 1 to 4 seifim ktanim, and three in ten
                // of those get 1 to 3 otiot.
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
        // Four links in five go down to a seif, then 60 in 100 to a seif katan when there is one,
        // then 60 in 100 to an ot when it has otiot.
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
        // Concepts 11, 61, 111 and so on are filed twice at the same place.
        if (c % 50 == 11)
            shuaLinks_.push_back(link);
    }
}

// Takes its Rng as a parameter so writeText can rebuild each text from that Teshuva's own seed;
// words are added in whole sentences until the length is reached, so a text may run past it by up
// to one sentence.
QString SystemGenerator::teshuvaText(Rng& rng, int length, bool latin) const
{
    QString text;
    text.reserve(length + 200);
    if (latin) {
        text += QStringLiteral("Question: ");
        while (text.size() < length) {
            const int words = rng.between(8, 20);
            for (int w = 0; w < words; ++w) {
                if (w > 0)
                    text += u' ';
                // Mostly English words, with a Hebrew noun one time in twenty.
                text += rng.percent(5) ? picked(rng, v_.nouns) : picked(rng, v_.englishText);
            }
            text += rng.percent(20) ? QStringLiteral(".\r\n") : QStringLiteral(". ");
        }
        return text;
    }
    text += QStringLiteral("שאלה: ");
    bool answered = false;
    int sentences = 0;
    while (text.size() < length) {
        const int words = rng.between(8, 20);
        for (int w = 0; w < words; ++w) {
            if (w > 0)
                text += u' ';
            // Out of 100: 55 plain text words, 30 prefixed nouns, 8 bare nouns, 5 abbreviations
            // and 2 a citation of part, siman 1 to 697 and seif katan 1 to 30.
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
                text += QStringLiteral("(שו\"ע ")
                    + picked(rng,
                             QStringList {QStringLiteral("או\"ח"), QStringLiteral("יו\"ד"),
                                          QStringLiteral("אה\"ע"), QStringLiteral("חו\"מ")})
                    + QStringLiteral(" סי' ") + hebrewNumeral(rng.between(1, 697))
                    + QStringLiteral(" ס\"ק ") + hebrewNumeral(rng.between(1, 30)) + u')';
        }
        if (rng.percent(3))
            text += QStringLiteral(" (see also: Responsa, vol. ")
                + QString::number(rng.between(1, 9)) + u')';
        ++sentences;
        // After the second sentence the answer marker begins a new line, once per text.
        if (!answered && sentences >= 2) {
            text += QStringLiteral(".\r\nתשובה: ");
            answered = true;
        } else if (rng.percent(25)) {
            text += QStringLiteral(".\r\n");
        } else {
            text += QStringLiteral(". ");
        }
    }
    return text;
}

QByteArray SystemGenerator::picture(int index)
{
    // With a pool, indexes share sources: pool 48 maps index 1049 to source 41; without one each
    // index is its own source.
    const int source = p_.picturePool > 0 ? index % p_.picturePool : index;
    QByteArray bytes = pictureFiles_.value(source);
    if (bytes.isEmpty()) {
        // Pages 1 to 4 and the first compression 0 to 2 follow from the source, and the seed from
        // seed_ and the source, so one source always gives the same scan.
        const int pages = 1 + source % 4;
        const int firstCompression = (source / 4) % 3;
        bytes = makeScanTiff(seed_ * 7919 + uint64_t(source), pages, firstCompression);
        // Cached only when pictures repeat; without a pool each source is asked for once.
        if (p_.picturePool > 0)
            pictureFiles_.insert(source, bytes);
    }
    // One leading byte marks the picture: R when index % 4 is 1, NUL when index % 17 is 5,
    // otherwise L; prepend detaches from the cached copy, which stays unmarked.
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
    // Rows come in three passes: one per Teshuva, then one for each concept with references still
    // lacking a row, then random rows until the count reaches references; if the first passes pass
    // that count, no random rows follow.
    TableWriter refs(w, tableNamed(t, QStringLiteral("M_SHUT_N")));
    // Indexed by concept number, hence one slot more than there are concepts.
    std::vector<bool> hasReference(size_t(p_.concepts) + 1, false);
    int written = 0;
    auto write = [&](int conceptNumber, const Teshuva* teshuva) {
        hasReference[size_t(conceptNumber)] = true;
        refs.set(QStringLiteral("MU_Musag"), conceptNumber);
        if (teshuva) {
            // RefMusag is the Teshuva's own concept, which differs from MU_Musag when a random
            // Teshuva is picked.
            refs.set(QStringLiteral("RefMusag"), teshuva->conceptNumber)
                .set(QStringLiteral("MU_Sefer"), teshuva->book)
                .setBoth(QStringLiteral("MU_Mikum"), teshuva->place.text)
                .set(QStringLiteral("MU1Mikum"), teshuva->place.sortKey)
                .set(QStringLiteral("MU_Tamzit"), teshuva->number)
                .set(QStringLiteral("MU_EXIST"), teshuva->hasText);
        } else {
            // Without a Teshuva the row gets a fresh place in a random book, refers to its own
            // concept and has Teshuva 0 and no text.
            Book& book = books_[size_t(rng_.below(int(books_.size())))];
            const Place place = placeIn(book);
            refs.set(QStringLiteral("RefMusag"), conceptNumber)
                .set(QStringLiteral("MU_Sefer"), book.number)
                .setBoth(QStringLiteral("MU_Mikum"), place.text)
                .set(QStringLiteral("MU1Mikum"), place.sortKey)
                .set(QStringLiteral("MU_Tamzit"), 0)
                .set(QStringLiteral("MU_EXIST"), false);
        }
        // 8 in 100 rows have a Null shita, 4 an empty one, the rest a name from the list.
        const int shita = rng_.below(100);
        if (shita < 8)
            refs.setBoth(QStringLiteral("MU_Shita"), QString());
        else if (shita < 12)
            refs.setBoth(QStringLiteral("MU_Shita"), QStringLiteral(""));
        else
            refs.setBoth(QStringLiteral("MU_Shita"), picked(rng_, v_.shitot));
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
    TableWriter tree(w, tableNamed(t, QStringLiteral("NOSETREE")));
    // Writes one NOSETREE row: the root, the codes of levels 2 to 9, and the concept.
    auto file = [&](const TopicPath& path, int conceptNumber) {
        tree.set(QStringLiteral("NT_SHUA1"), path.codes[0]);
        for (int level = 2; level <= 9; ++level)
            tree.set(QStringLiteral("NT_NOSE%1").arg(level), path.codes[level - 1]);
        tree.set(QStringLiteral("NT_MUSAG"), conceptNumber).write();
    };
    for (int c = 1; c <= p_.concepts; ++c) {
        file(leaves_[size_t(rng_.below(int(leaves_.size())))], c);
        // Concepts 4, 14, 24 and so on are filed at a second random leaf, which may be the first
        // again.
        if (c % 10 == 4)
            file(leaves_[size_t(rng_.below(int(leaves_.size())))], c);
    }
    // A filing whose third level is empty: the path ends at the second level, whatever the
    // deeper codes say.
    TopicPath broken = leaves_.back();
    broken.codes[2] = 0;
    broken.codes[3] = 5;
    file(broken, p_.concepts);
    // Filings that end at every depth: one at a root topic itself, and beside the nine-level
    // path a topic without sub-topics at each of the levels 5 to 8.
    TopicPath atRoot;
    // Only the code of the last root is set, filed under concept 1.
    atRoot.codes[0] = int(topicNames_[0].size());
    file(atRoot, 1);
    // The nine-level path that makeTopics always builds under root 1, so find_if finds it.
    const auto deepest = std::find_if(leaves_.cbegin(), leaves_.cend(),
                                      [](const TopicPath& path) { return path.codes[8] > 0; });
    for (int level = 5; level <= 8; ++level) {
        TopicPath side;
        std::copy_n(deepest->codes, level - 1, side.codes);
        // Swaps the code at that level for the next one in 1 to 12: at level 5 the path's 6
        // becomes 7; each such filing goes to the concept whose number equals the level.
        side.codes[level - 1] = deepest->codes[level - 1] % 12 + 1;
        file(side, level);
    }
    // A level-3 code that its name table lacks, under the level-2 topic of two roots.
    if (flawed_) {
        TopicPath unnamed;
        unnamed.codes[0] = 2;
        unnamed.codes[1] = 1;
        // One past the last level-3 name, filed under concept 3.
        unnamed.codes[2] = int(topicNames_[2].size()) + 1;
        file(unnamed, 3);
    }

    for (int level = 1; level <= 9; ++level) {
        TableWriter names(w, tableNamed(t, QStringLiteral("NOSE%1").arg(level)));
        const QString field
            = level == 1 ? QStringLiteral("T_NOSES1") : QStringLiteral("N%1_NOSES%1").arg(level);
        for (int code = 1; code <= topicNames_[level - 1].size(); ++code) {
            const QString& name = topicNames_[level - 1][code - 1];
            names.set(QStringLiteral("Number"), code).setBoth(field, name);
            if (level == 2)
                names.set(QStringLiteral("N21NOSES2"), sortKey(name));
            names.write();
        }
    }
}

namespace {

// The keys of the last part are written with their abbreviation marks, the simanim's with the
// ASCII quotation marks and the seifim's with geresh and gershayim, as some indexes write them.
QString simanKey(int part, int n)
{
    // Part 4 simanim use the marked numeral; others the plain one.
    return part == 4 ? hebrewNumeralMarked(n) : hebrewNumeral(n);
}

QString seifKey(int part, int n)
{
    // Parts other than 4 use the plain numeral, like their simanim.
    if (part != 4)
        return hebrewNumeral(n);
    QString key = hebrewNumeralMarked(n);
    key.replace(QLatin1Char('\''), QChar(0x05F3)).replace(QLatin1Char('"'), QChar(0x05F4));
    return key;
}

} // namespace

void SystemGenerator::writeShulchanAroch(EngineCopyWriter& w, const QList<db::TableDef>& t)
{
    // A place is marked when a concept is filed at it or anywhere below it.
    QSet<QString> marked;
    // Keys use plain numbers, not numerals: a link at part 1, siman 12, seif 3, seif katan 2 marks
    // 1, 1/12, 1/12/3 and 1/12/3/2.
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
    // A topic is marked when any of its simanim is.
    for (const Siman& s : simanim_)
        if (marked.contains(QStringLiteral("%1/%2").arg(s.part).arg(s.number)))
            markedTopics.insert(s.topic);

    {
        TableWriter shua(w, tableNamed(t, QStringLiteral("SHUA")));
        for (int part = 1; part <= 4; ++part)
            shua.set(QStringLiteral("Number"), part)
                .setBoth(QStringLiteral("Shua_name"), v_.shuaParts[part - 1])
                .set(QStringLiteral("Has_musag"), marked.contains(QString::number(part)))
                .write();
    }
    {
        TableWriter topics(w, tableNamed(t, QStringLiteral("NSH_NOSE")));
        for (int i = 0; i < shuaTopics_.size(); ++i)
            topics.set(QStringLiteral("Number"), i + 1)
                .set(QStringLiteral("NO_SHUA"), QString::number(shuaTopicPart_[size_t(i)]))
                .setBoth(QStringLiteral("NO_Teur"), shuaTopics_[i])
                .set(QStringLiteral("Has_Musag"), markedTopics.contains(i + 1))
                .write();
    }
    // The four tables are created before any rows, and each row names its parents by their shown
    // keys rather than by a number.
    TableWriter simanim(w, tableNamed(t, QStringLiteral("NSIMAN")));
    TableWriter seifim(w, tableNamed(t, QStringLiteral("NSEIF")));
    TableWriter ktanim(w, tableNamed(t, QStringLiteral("NSEIFK")));
    TableWriter otiot(w, tableNamed(t, QStringLiteral("nOT")));
    for (const Siman& s : simanim_) {
        const QString part = QString::number(s.part);
        const QString siman = simanKey(s.part, s.number);
        const QString key = QStringLiteral("%1/%2").arg(s.part).arg(s.number);
        simanim.set(QStringLiteral("SN_SHUA"), part)
            .set(QStringLiteral("SN_NOSE"), s.topic)
            .setBoth(QStringLiteral("SN_Siman"), siman)
            .setBoth(QStringLiteral("SN_Teur"), s.description)
            .set(QStringLiteral("Has_Musag"), marked.contains(key))
            .write();
        for (const Seif& seif : s.seifim) {
            const QString seifText = seifKey(s.part, seif.number);
            // This local string hides the function of the same name for the rest of the loop body,
            // which is why seifText is taken first.
            const QString seifKey = key + u'/' + QString::number(seif.number);
            seifim.set(QStringLiteral("SE_SHUA"), part)
                .setBoth(QStringLiteral("SE_SIMAN"), siman)
                .setBoth(QStringLiteral("SE_Seif"), seifText)
                .setBoth(QStringLiteral("SE_Teur"), phrase(rng_.between(2, 3)))
                .set(QStringLiteral("Has_Musag"), marked.contains(seifKey))
                .write();
            for (const SeifKatan& sk : seif.seifimKtanim) {
                const QString skText = hebrewNumeral(sk.number);
                const QString skKey = seifKey + u'/' + QString::number(sk.number);
                ktanim.set(QStringLiteral("SK_SHUA"), part)
                    .setBoth(QStringLiteral("SK_SIMAN"), siman)
                    .setBoth(QStringLiteral("SK_SEIF"), seifText)
                    .setBoth(QStringLiteral("SK_Seifk"), skText)
                    .setBoth(QStringLiteral("SK_Teur"), phrase(rng_.between(2, 3)))
                    .set(QStringLiteral("Has_Musag"), marked.contains(skKey))
                    .write();
                for (int ot = 1; ot <= sk.otiot; ++ot)
                    otiot.set(QStringLiteral("OT_SHUA"), part)
                        .setBoth(QStringLiteral("OT_SIMAN"), siman)
                        .setBoth(QStringLiteral("OT_SEIF"), seifText)
                        .setBoth(QStringLiteral("OT_SEIFK"), skText)
                        .setBoth(QStringLiteral("OT_Ot"), hebrewNumeral(ot))
                        .setBoth(QStringLiteral("OT_Teur"), phrase(rng_.between(2, 3)))
                        .set(QStringLiteral("Has_Musag"),
                             marked.contains(skKey + u'/' + QString::number(ot)))
                        .write();
            }
        }
    }
    TableWriter links(w, tableNamed(t, QStringLiteral("M_SHUA_N")));
    // An unset level becomes empty text, not Null.
    auto level = [](int n) {
        return n ? hebrewNumeral(n) : QStringLiteral("");
    };
    // Duplicated links from makeShulchanAroch give two identical rows.
    for (const ShuaLink& l : shuaLinks_)
        links.set(QStringLiteral("MS_MUSAG"), l.conceptNumber)
            .set(QStringLiteral("MS_SHUA"), QString::number(l.part))
            .setBoth(QStringLiteral("MS_SIMAN"), simanKey(l.part, l.siman))
            .setBoth(QStringLiteral("MS_Seif"), l.seif ? seifKey(l.part, l.seif) : level(0))
            .setBoth(QStringLiteral("MS_Seifk"), level(l.seifk))
            .setBoth(QStringLiteral("MS_Ot"), level(l.ot))
            .write();
}

void SystemGenerator::writeMain(const QString& path)
{
    // Tables are written in this order; writeReferences, the correlations, the topic tree and the
    // Shulchan Aroch descriptions all draw from rng_, so moving a block changes later values.
    const QList<db::TableDef> t = mainDatabaseTables();
    EngineCopyWriter w(path);
    {
        TableWriter musag(w, tableNamed(t, QStringLiteral("MUSAG")));
        for (int c = 1; c <= p_.concepts; ++c)
            musag.set(QStringLiteral("NUMBER"), c)
                .setBoth(QStringLiteral("MS_Musag"), conceptNames_[c - 1])
                .write();
    }
    {
        TableWriter main(w, tableNamed(t, QStringLiteral("M_MAIN")));
        for (const auto& [conceptNumber, target] : similar_)
            main.set(QStringLiteral("mn_musag"), conceptNumber)
                .set(QStringLiteral("mn_main"), target)
                .write();
    }
    {
        TableWriter milot(w, tableNamed(t, QStringLiteral("MILOT")));
        for (int k = 1; k <= keywords_.size(); ++k)
            milot.set(QStringLiteral("NUMBER"), k)
                .setBoth(QStringLiteral("ML_Mila"), keywords_[k - 1])
                .set(QStringLiteral("ML1Mila"), sortKey(keywords_[k - 1]))
                .write();
    }
    {
        TableWriter stop(w, tableNamed(t, QStringLiteral("HASHMTA")));
        for (const QString& s : stopWords_)
            stop.setBoth(QStringLiteral("HS_Mila"), s).write();
    }
    {
        TableWriter forms(w, tableNamed(t, QStringLiteral("L_DIM_N")));
        for (const auto& [form, keyword] : wordForms_)
            forms.setBoth(QStringLiteral("LD_Tzura"), form)
                .set(QStringLiteral("LD_Mila"), keyword)
                .write();
    }
    {
        TableWriter links(w, tableNamed(t, QStringLiteral("M_MILA_N")));
        for (int c = 1; c <= p_.concepts; ++c)
            for (int k : conceptKeywords_[size_t(c - 1)])
                links.set(QStringLiteral("ML_MILA"), k).set(QStringLiteral("ML_MUSAG"), c).write();
    }
    {
        TableWriter corr(w, tableNamed(t, QStringLiteral("M_MSG_N")));
        for (int c = 1; c <= p_.concepts; ++c) {
            // Six concepts in ten get 1 to 3 correlated concepts, never themselves and never the
            // same one twice.
            if (!rng_.percent(60))
                continue;
            const int count = rng_.between(1, 3);
            QSet<int> seen {c};
            for (int k = 0; k < count; ++k) {
                const int other = 1 + rng_.below(p_.concepts);
                if (seen.contains(other))
                    continue;
                seen.insert(other);
                corr.set(QStringLiteral("MM_MUSAG"), c)
                    .set(QStringLiteral("MM_MSG"), other)
                    .write();
            }
        }
    }
    writeReferences(w, t);
    {
        TableWriter sefer(w, tableNamed(t, QStringLiteral("SEFER")));
        for (const Book& b : books_)
            sefer.set(QStringLiteral("Number"), b.number)
                .setBoth(QStringLiteral("SF_Sefer"), b.name)
                .setBoth(QStringLiteral("SF_Prfx"), b.prefix)
                .setBoth(QStringLiteral("SF_Mehaber"), b.author)
                .set(QStringLiteral("SF1Year"), b.year)
                .set(QStringLiteral("SF1Sefer"), sortKey(b.name))
                .set(QStringLiteral("SF1Prfx"),
                     nullable(b.prefix.isNull() ? QString() : sortKey(b.prefix)))
                .write();
    }
    {
        TableWriter tamzit(w, tableNamed(t, QStringLiteral("TAMZIT")));
        for (const Teshuva& x : teshuvot_)
            tamzit.set(QStringLiteral("Number"), x.number)
                .set(QStringLiteral("TZ_Shut"), x.book)
                .set(QStringLiteral("TZ_Musag"), x.conceptNumber)
                .setBoth(QStringLiteral("TZ_Mikum"), x.place.text)
                .set(QStringLiteral("TZ1Mikum"), x.place.sortKey)
                .write();
    }
    {
        TableWriter related(w, tableNamed(t, QStringLiteral("T_MSG_N")));
        for (const Teshuva& x : teshuvot_) {
            // The Teshuva's main concept comes first; of the 1 to 3 extra draws only that concept
            // is left out, so an extra concept may be written twice.
            related.set(QStringLiteral("TM_TAMZIT"), x.number)
                .set(QStringLiteral("TM_MUSAG"), x.conceptNumber)
                .write();
            const int more = rng_.between(1, 3);
            for (int k = 0; k < more; ++k) {
                const int c = 1 + rng_.below(p_.concepts);
                if (c != x.conceptNumber)
                    related.set(QStringLiteral("TM_TAMZIT"), x.number)
                        .set(QStringLiteral("TM_MUSAG"), c)
                        .write();
            }
        }
    }
    {
        TableWriter topics(w, tableNamed(t, QStringLiteral("T_Nose_N")));
        for (const auto& [teshuva, topic] : teshuvaTopics_)
            topics.set(QStringLiteral("TN_Tamzit"), teshuva)
                .set(QStringLiteral("TN_Nose"), topic)
                .write();
    }
    writeTopicTables(w, t);
    writeShulchanAroch(w, t);
    {
        TableWriter info(w, tableNamed(t, QStringLiteral("SysInfo")));
        info.set(QStringLiteral("Name"), QStringLiteral("Name"))
            .setBoth(QStringLiteral("Fld_Text"), displayName_)
            .write();
        info.set(QStringLiteral("Name"), QStringLiteral("Version"))
            .setBoth(QStringLiteral("Fld_Text"), kVersion)
            .write();
        info.set(QStringLiteral("Name"), QStringLiteral("IncludeTam"))
            .setBoth(QStringLiteral("Fld_Text"), includeTam_)
            .write();
        // Rows named 6 to 39 take the 34 topic texts in order; the flawed system leaves row 23
        // Null.
        for (int n = 6; n <= 39; ++n) {
            info.set(QStringLiteral("Name"), QString::number(n));
            if (flawed_ && n == 23)
                info.setBoth(QStringLiteral("Fld_Text"), QString());
            else
                info.setBoth(QStringLiteral("Fld_Text"), v_.sysInfoTopics[n - 6]);
            info.write();
        }
    }
    // finish ends the database; rows written after it are not part of it.
    w.finish();
}

void SystemGenerator::writeText(const QString& path)
{
    // Unlike writeMain, this draws nothing from rng_, so its output does not depend on whether
    // writeMain ran first.
    const QList<db::TableDef> t = textDatabaseTables();
    EngineCopyWriter w(path);
    {
        TableWriter musag(w, tableNamed(t, QStringLiteral("MUSAG")));
        for (int c = 1; c <= p_.concepts; ++c) {
            const int pic = conceptPicture_[size_t(c - 1)];
            musag.set(QStringLiteral("NUMBER"), c)
                .setBoth(QStringLiteral("MS_Musag"), conceptNames_[c - 1])
                .set(QStringLiteral("Picture"), pic >= 0 ? QVariant(picture(pic)) : QVariant())
                .write();
        }
    }
    {
        TableWriter tamzit(w, tableNamed(t, QStringLiteral("TAMZIT")));
        for (const Teshuva& x : teshuvot_) {
            tamzit.set(QStringLiteral("Number"), x.number)
                .set(QStringLiteral("TZ_Shut"), x.book)
                .set(QStringLiteral("TZ_Musag"), x.conceptNumber)
                .setBoth(QStringLiteral("TZ_Mikum"), x.place.text)
                .set(QStringLiteral("TZ1Mikum"), x.place.sortKey)
                .set(QStringLiteral("Picture"),
                     x.pictureIndex >= 0 ? QVariant(picture(x.pictureIndex)) : QVariant());
            if (x.hasText) {
                // Each text from its own seed, so that the texts need not be held in memory.
                Rng rng(seed_ ^ (uint64_t(x.number) * 0x2545F4914F6CDD1Dull));
                // Numbers with remainder 17 by 40 get English text.
                QString text = teshuvaText(rng, x.length, x.number % 40 == 17);
                if (const auto it = probesOf_.constFind(x.number); it != probesOf_.constEnd()) {
                    static const QList<SampleFacts::SearchProbe> probes
                        = SampleFacts::searchProbes();
                    // Each probe is appended as a separate sentence, so a search finds it whole.
                    for (int k : *it)
                        text += u' ' + probes[k].text + u'.';
                }
                // Logical order and visual order are set directly, not through setBoth, since
                // these columns are named Tz0 and Tz_ with different case.
                tamzit.set(QStringLiteral("Tz0Tamzit"), text)
                    .set(QStringLiteral("Tz_Tamzit"), visualOrder(text));
            }
            // A Teshuva without text keeps both text columns Null, as write cleared them.
            tamzit.write();
        }
    }
    {
        TableWriter sefer(w, tableNamed(t, QStringLiteral("SEFER")));
        for (const Book& b : books_)
            sefer.set(QStringLiteral("Number"), b.number)
                .setBoth(QStringLiteral("SF_Sefer"), b.name)
                .set(QStringLiteral("SF1Year"), b.year)
                .set(QStringLiteral("SF1Sefer"), sortKey(b.name))
                .set(QStringLiteral("SF1Prfx"),
                     nullable(b.prefix.isNull() ? QString() : sortKey(b.prefix)))
                .write();
    }
    {
        TableWriter topics(w, tableNamed(t, QStringLiteral("T_Nose_N")));
        for (const auto& [teshuva, topic] : teshuvaTopics_)
            topics.set(QStringLiteral("TN_Tamzit"), teshuva)
                .set(QStringLiteral("TN_Nose"), topic)
                .write();
    }
    w.finish();
}

struct HelpEntry
{
    // The window codes that show this text through Map.
    QList<int> points;
    const char* english;
    const char* hebrew;
};

void writeHelp(const QString& path)
{
    // Some windows share one text, as the help database allows.
    static const HelpEntry entries[] = {
        {{1},
         "Choose the drive or folder that holds the Tavlino data disk, then press OK.\r\n\r\n"
         "The list shows the drives of this computer; Other folder... picks any other folder. "
         "The data disk is the one with a folder named Tavlino.",
         "בחר את הכונן או התיקייה שבהם נמצא דיסק הנתונים של טבלינו, ולחץ על \"אישור\".\r\n"
         "\r\nברשימה מופיעים הכוננים של המחשב; \"תיקייה אחרת...\" בוחר כל תיקייה אחרת. דיסק "
         "הנתונים הוא זה שיש בו תיקייה בשם Tavlino."},
        {{2},
         "Choose the data system to search and press OK, or double-click it.\r\n\r\n"
         "A system copied to the hard disk opens from there, which is faster than the data "
         "disk. Exit leaves the program.",
         "בחר את מערכת הנתונים לחיפוש ולחץ על \"אישור\", או לחץ עליה פעמיים.\r\n\r\n"
         "מערכת שהועתקה לדיסק הקשיח תיפתח ממנו, מהר יותר מדיסק הנתונים. \"יציאה\" "
         "מסיימת את התוכנה."},
        {{4},
         "The topics that this data system covers.\r\n\r\n"
         "Press Info... to see how much data the system holds, and OK to start searching.",
         "הנושאים שבמערכת זו.\r\n\r\n"
         "לחץ על \"מידע...\" כדי לראות את כמות הנתונים שבה, ועל \"אישור\" כדי להתחיל "
         "לחפש."},
        {{1001},
         "Direct Search: type a question in free words, build a list of keywords, or give a "
         "concept number, and press Search Now.\r\n\r\n"
         "Edit... opens the list of all keywords. Words the index does not know are shown "
         "before the search, so that you can correct them.",
         "חיפוש ישיר: הקלד שאלה במילים חופשיות, בנה רשימת מילות-מפתח או הקש מספר מושג, "
         "ולחץ על \"חפש כעת\".\r\n\r\n"
         "\"עריכה...\" פותח את רשימת כל מילות-המפתח. מילים שאינן במפתח מוצגות לפני "
         "החיפוש, כדי שתוכל לתקן אותן."},
        {{2001},
         "Topic Tree: open the topics level by level and search a topic that has no "
         "sub-topics.\r\n\r\nDouble-click a topic, or press Enter, to open or close it.",
         "עץ נושאים: פתח את הנושאים רמה אחר רמה וחפש בנושא שאין תחתיו תת-נושאים.\r\n\r\n"
         "לחיצה כפולה על נושא, או Enter, פותחת או סוגרת אותו."},
        {{3001},
         "Shulchan Aroch: choose a part, then optionally a siman, seif, seif katan and ot, and "
         "press Search Now.\r\n\r\nPlaces marked with * have concepts filed under them.",
         "שולחן ערוך: בחר חלק, ואם תרצה גם סימן, סעיף, סעיף קטן ואות, ולחץ על \"חפש כעת\"."
         "\r\n\r\nמקומות המסומנים ב-* יש תחתיהם מושגים."},
        {{4001},
         "Sefer & Topic: choose a responsa book and, optionally, a topic, and press Search Now.\r\n"
         "\r\nThe result lists the book's references in the order of the book.",
         "ספר ונושא: בחר ספר שו\"ת, ואם תרצה גם נושא, ולחץ על \"חפש כעת\".\r\n\r\n"
         "התוצאה מציגה את מראי-המקומות שבספר לפי סדרם בספר."},
        {{5001},
         "Textual Search: type a text to find in the Teshuva summaries, optionally within one "
         "book and one topic.\r\n\r\n"
         "In the Teshuva window, Next Match finds the text again.",
         "חיפוש טקסט: הקלד טקסט לחיפוש בתמציות התשובות, ואם תרצה הגבל לספר ולנושא.\r\n\r\n"
         "בחלון התשובה, \"הבא\" מוצא את הטקסט שוב."},
        {{1021, 1031},
         "The concepts found. Display shows the correlating concepts or the references; Picture "
         "shows the concept's pictures.\r\n\r\n"
         "Print prints the list, Copy puts it on the clipboard, and New Search returns to the "
         "search window.",
         "המושגים שנמצאו. \"הצג\" מראה מושגים מתואמים או מראי-מקומות; \"תמונה\" מראה את "
         "תמונות המושג.\r\n\r\n"
         "\"הדפסה\" מדפיסה את הרשימה, \"העתקה\" מעתיקה אותה ללוח, ו\"חיפוש חדש\" חוזר לחלון "
         "החיפוש."},
        {{1051, 1054, 1055},
         "The references found. Display opens the Teshuva text of the reference.\r\n\r\n"
         "References marked with * have a Teshuva summary; Picture shows its scanned pages.",
         "מראי-המקומות שנמצאו. \"הצג\" פותח את תמצית התשובה של מראה-המקום.\r\n\r\n"
         "מראי-מקומות המסומנים ב-* יש להם תמצית תשובה; \"תמונה\" מראה את דפיה הסרוקים."},
        {{1071, 1074, 1075},
         "The Teshuva text and its related concepts. Next Match finds the searched text "
         "again.\r\n\r\n"
         "Previous Reference and Next Reference move between the references of the list "
         "without closing the window.",
         "תמצית התשובה והמושגים הקשורים אליה. \"הבא\" מוצא שוב את הטקסט המבוקש.\r\n"
         "\r\n\"מראה-מקום הקודם\" ו\"מראה-מקום הבא\" עוברים בין מראי-המקומות שברשימה בלי לסגור את "
         "החלון."},
        {{1201},
         "Pick keywords from the list and press Add to List; OK returns them to the search "
         "window.\r\n"
         "\r\nType the first letters of a keyword to find it in the list.",
         "בחר מילות-מפתח מהרשימה ולחץ על \"הוסף לרשימה\"; \"אישור\" מחזיר אותן לחלון "
         "החיפוש.\r\n\r\n"
         "הקלד את האותיות הראשונות של מילת-מפתח כדי למצוא אותה ברשימה."},
        {{9501},
         "Tavlino is loading. Press any key to close this picture.",
         "טבלינו נטען. הקש על מקש כלשהו לסגירת התמונה."},
    };
    // Labels are stored under numbers -1 to -9, apart from the help texts numbered from 1.
    static const char* labels[] = {"חלק שו\"ע", "נושא", "סימן",      "סעיף",      "סעיף קטן",
                                   "אות",       "ספר",  "כל הספרים", "כל הנושאים"};

    const QList<db::TableDef> t = helpDatabaseTables();
    EngineCopyWriter w(path);
    TableWriter map(w, tableNamed(t, QStringLiteral("Map")));
    TableWriter texts(w, tableNamed(t, QStringLiteral("Texts")));
    for (int i = 0; i < 9; ++i) {
        const QString label = QString::fromUtf8(labels[i]);
        texts.set(QStringLiteral("Number"), -(i + 1))
            .set(QStringLiteral("EngText"), visualForm(label))
            .set(QStringLiteral("HebText"), label)
            .write();
    }
    int number = 0;
    // Texts are numbered from 1 in array order, and each point code gets one Map row to its text.
    for (const HelpEntry& e : entries) {
        ++number;
        texts.set(QStringLiteral("Number"), number)
            .set(QStringLiteral("EngText"), QString::fromUtf8(e.english))
            .set(QStringLiteral("HebText"), QString::fromUtf8(e.hebrew))
            .write();
        for (int point : e.points)
            map.set(QStringLiteral("PointCode"), point)
                .set(QStringLiteral("HelpCode"), number)
                .write();
    }
    // A text no point uses yet, English only, for copying in the help editor.
    texts.set(QStringLiteral("Number"), 50)
        .set(QStringLiteral("EngText"), QStringLiteral("Press F1 in any window to see its help."))
        .write();
    w.finish();
}

void writeVersionFile(const QString& path)
{
    // Truncates any earlier file.
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + path.toStdString());
    // The version in double quotation marks and a CRLF, for example "5.20" on one line.
    f.write("\"" + kVersion.toUtf8() + "\"\r\n");
    if (!f.flush())
        throw std::runtime_error("cannot write " + path.toStdString());
}

void makeFolder(const QString& path)
{
    // mkpath also makes missing parents and succeeds when the folder exists.
    if (!QDir().mkpath(path))
        throw std::runtime_error("cannot make the folder " + path.toStdString());
}

} // namespace

std::optional<SampleScale> parseSampleScale(const QString& name)
{
    // Exact and case-sensitive; any other name gives nullopt.
    if (name == QStringLiteral("small"))
        return SampleScale::Small;
    if (name == QStringLiteral("full"))
        return SampleScale::Full;
    return std::nullopt;
}

void generateSample(const QString& dir, SampleScale scale,
                    const std::function<void(const QString&)>& progress)
{
    // progress is optional and is called with the path, relative to dir, of each file before it is
    // written.
    auto say = [&](const QString& what) {
        if (progress)
            progress(what);
    };
    const QString root = dir + QStringLiteral("/Tavlino");
    makeFolder(root + QStringLiteral("/Zuruzez"));
    makeFolder(root + QStringLiteral("/Zoraz"));

    say(QStringLiteral("Tavlino/Version.ver"));
    writeVersionFile(root + QStringLiteral("/Version.ver"));
    say(QStringLiteral("Tavlino/Help.mdb"));
    writeHelp(root + QStringLiteral("/Help.mdb"));

    {
        // The flaws stay in the small disk, which the tests read; the full one is whole.
        SystemGenerator zuruzez(scale == SampleScale::Full ? kFull : kSmall, 1001,
                                QStringLiteral("מערכת צורוזז"), SampleFacts::includeTamZuruzez(),
                                scale == SampleScale::Small);
        say(QStringLiteral("Tavlino/Zuruzez/Tavlino.mdb"));
        zuruzez.writeMain(root + QStringLiteral("/Zuruzez/Tavlino.mdb"));
        say(QStringLiteral("Tavlino/Zuruzez/Tavlino2.mdb"));
        zuruzez.writeText(root + QStringLiteral("/Zuruzez/Tavlino2.mdb"));
    }
    // The second system stays small at both scales: it serves the system choice and the
    // behaviour of a system without Teshuva texts.
    SystemGenerator zoraz(kSmall, 2002, QStringLiteral("מערכת זורז"),
                          SampleFacts::includeTamZoraz(), false);
    say(QStringLiteral("Tavlino/Zoraz/Tavlino.mdb"));
    zoraz.writeMain(root + QStringLiteral("/Zoraz/Tavlino.mdb"));
    say(QStringLiteral("Tavlino/Zoraz/Tavlino2.mdb"));
    zoraz.writeText(root + QStringLiteral("/Zoraz/Tavlino2.mdb"));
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
    // Upper case, unlike the second system's value.
    return QStringLiteral("T");
}

QString SampleFacts::includeTamZoraz()
{
    // Lower case: the program compares exactly, so this system has no Teshuva texts to offer.
    return QStringLiteral("t");
}

QString SampleFacts::dataVersion()
{
    return kVersion;
}

QList<SampleFacts::SearchProbe> SampleFacts::searchProbes()
{
    // Each probe is a text and the number of Teshuva texts it is put into; makeTeshuvot stores
    // probes by position, so entries keep their order.
    return {
        {QStringLiteral("קרקפת"), 6},   {QStringLiteral("אור החמה שקע"), 3},
        {QStringLiteral("Tavshil"), 3}, {QStringLiteral("tavshil"), 2},
        {QStringLiteral("TAVSHIL"), 1}, {QStringLiteral("תשב\"ץ ח'"), 2},
        {QStringLiteral("Z"), 2},       {QStringLiteral("צץ"), 4},
        {QStringLiteral("גזזת"), 60},
    };
}

} // namespace tavlino::sample
