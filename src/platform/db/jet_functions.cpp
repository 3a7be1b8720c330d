#include "platform/db/jet_functions.h"

#include <QRegularExpression>
#include <QString>

#include <cstring>
#include <optional>

namespace tavlino::db {

namespace {

inline unsigned char asciiLower(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c;
}

inline bool isContinuationByte(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// Characters (code points) in the first size bytes of UTF-8 text.
std::size_t countCharacters(const unsigned char* text, std::size_t size)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < size; ++i)
        count += !isContinuationByte(text[i]);
    return count;
}

// InStr([start,] text, sought[, compare]): the 1-based character position of sought in text at
// or after start, 0 when absent, Null when text or sought is Null. compare 0 is exact; 1, or no
// compare at all, ignores letter case.
void jetInStr(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    int arg = 0;
    sqlite3_int64 start = 1;
    if (argc >= 3) {
        if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
            sqlite3_result_error(context, "InStr: the start position is Null", -1);
            return;
        }
        start = sqlite3_value_int64(argv[0]);
        if (start < 1) {
            sqlite3_result_error(context, "InStr: the start position must be 1 or more", -1);
            return;
        }
        arg = 1;
    }
    bool foldCase = true;
    if (argc == 4) {
        if (sqlite3_value_type(argv[3]) == SQLITE_NULL) {
            sqlite3_result_error(context, "InStr: the compare argument is Null", -1);
            return;
        }
        foldCase = sqlite3_value_int64(argv[3]) != 0;
    }
    sqlite3_value* textValue = argv[arg];
    sqlite3_value* soughtValue = argv[arg + 1];
    if (sqlite3_value_type(textValue) == SQLITE_NULL
        || sqlite3_value_type(soughtValue) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = sqlite3_value_text(textValue);
    const std::size_t textSize = std::size_t(sqlite3_value_bytes(textValue));
    const auto* sought = sqlite3_value_text(soughtValue);
    const std::size_t soughtSize = std::size_t(sqlite3_value_bytes(soughtValue));
    if (!text || !sought) {
        sqlite3_result_error_nomem(context);
        return;
    }

    // Skip to the start character.
    std::size_t from = 0;
    for (sqlite3_int64 skipped = 1; skipped < start; ++skipped) {
        if (from >= textSize) {
            sqlite3_result_int64(context, 0);
            return;
        }
        ++from;
        while (from < textSize && isContinuationByte(text[from]))
            ++from;
    }
    if (soughtSize == 0) {
        sqlite3_result_int64(context, from <= textSize ? start : 0);
        return;
    }
    const std::ptrdiff_t found
        = findBytes(reinterpret_cast<const char*>(text) + from, textSize - from,
                    reinterpret_cast<const char*>(sought), soughtSize, foldCase);
    if (found < 0) {
        sqlite3_result_int64(context, 0);
        return;
    }
    sqlite3_result_int64(context,
                         start + sqlite3_int64(countCharacters(text + from, std::size_t(found))));
}

// Jet's LIKE pattern as a regular expression over the whole text: * any run of characters,
// ? one character, # one digit, [abc], [a-z] and [!abc] one character of (or not of) a set;
// everything else, % and _ included, stands for itself. nullopt for a "[" never closed.
std::optional<QString> likePattern(const QString& jet)
{
    QString re = QStringLiteral("\\A(?:");
    for (qsizetype i = 0; i < jet.size(); ++i) {
        const QChar c = jet[i];
        if (c == QLatin1Char('*')) {
            re += QStringLiteral(".*");
        } else if (c == QLatin1Char('?')) {
            re += QLatin1Char('.');
        } else if (c == QLatin1Char('#')) {
            re += QStringLiteral("[0-9]");
        } else if (c == QLatin1Char('[')) {
            const qsizetype close = jet.indexOf(QLatin1Char(']'), i + 1);
            if (close < 0)
                return std::nullopt;
            QString set = jet.mid(i + 1, close - i - 1);
            const bool negated = set.startsWith(QLatin1Char('!'));
            if (negated)
                set.remove(0, 1);
            if (set.isEmpty()) { // "[]" matches nothing at all in Jet's reading: a zero-length
                i = close; // string
                continue;
            }
            QString cls;
            for (qsizetype k = 0; k < set.size(); ++k) {
                // A dash between two characters is a range; anywhere else it is itself.
                if (set[k] == QLatin1Char('-') && k > 0 && k + 1 < set.size())
                    cls += QLatin1Char('-');
                else
                    cls += QStringLiteral("\\x{%1}").arg(set[k].unicode(), 0, 16);
            }
            re += (negated ? QStringLiteral("[^") : QStringLiteral("[")) + cls + QLatin1Char(']');
            i = close;
        } else {
            re += QRegularExpression::escape(QString(c));
        }
    }
    return re + QStringLiteral(")\\z");
}

// X LIKE Y, as Jet reads it (SQLite calls like(Y, X)): Jet's wildcards, letter case ignored.
void jetLike(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    // The pattern is compiled once per statement.
    auto* re = static_cast<QRegularExpression*>(sqlite3_get_auxdata(context, 0));
    if (!re) {
        const auto* patternText = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
        const std::optional<QString> pattern
            = likePattern(QString::fromUtf8(patternText, sqlite3_value_bytes(argv[0])));
        if (!pattern) {
            sqlite3_result_error(context, "Invalid pattern string: a [ is not closed", -1);
            return;
        }
        re = new QRegularExpression(*pattern,
                                    QRegularExpression::CaseInsensitiveOption
                                        | QRegularExpression::DotMatchesEverythingOption);
        sqlite3_set_auxdata(context, 0, re,
                            [](void* p) { delete static_cast<QRegularExpression*>(p); });
        re = static_cast<QRegularExpression*>(sqlite3_get_auxdata(context, 0));
        if (!re) {
            sqlite3_result_error_nomem(context);
            return;
        }
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    sqlite3_result_int(context,
                       re->match(QString::fromUtf8(text, sqlite3_value_bytes(argv[1]))).hasMatch());
}

} // namespace

std::ptrdiff_t findBytes(const char* haystack, std::size_t haystackSize, const char* needle,
                         std::size_t needleSize, bool foldCase)
{
    if (needleSize > haystackSize)
        return -1;
    if (!foldCase) {
        const void* hit = memmem(haystack, haystackSize, needle, needleSize);
        return hit ? static_cast<const char*>(hit) - haystack : -1;
    }
    const auto* h = reinterpret_cast<const unsigned char*>(haystack);
    const auto* n = reinterpret_cast<const unsigned char*>(needle);
    bool hasLetter = false;
    for (std::size_t i = 0; i < needleSize && !hasLetter; ++i)
        hasLetter = asciiLower(n[i]) != n[i] || (n[i] >= 'a' && n[i] <= 'z');
    if (!hasLetter)
        return findBytes(haystack, haystackSize, needle, needleSize, false);

    const unsigned char first = asciiLower(n[0]);
    const std::size_t last = haystackSize - needleSize;
    for (std::size_t p = 0; p <= last; ++p) {
        if (asciiLower(h[p]) != first)
            continue;
        std::size_t k = 1;
        while (k < needleSize && asciiLower(h[p + k]) == asciiLower(n[k]))
            ++k;
        if (k == needleSize)
            return std::ptrdiff_t(p);
    }
    return -1;
}

void registerJetFunctions(sqlite3* db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    for (int argc = 2; argc <= 4; ++argc)
        sqlite3_create_function_v2(db, "InStr", argc, flags, nullptr, jetInStr, nullptr, nullptr,
                                   nullptr);
    // Jet's LIKE replaces SQLite's, whose % and _ Jet reads as themselves.
    sqlite3_create_function_v2(db, "like", 2, flags, nullptr, jetLike, nullptr, nullptr, nullptr);
}

} // namespace tavlino::db
