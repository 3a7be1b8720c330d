/*
 * Small helpers for text, numbers, paths and lists: blank tests, quoting for messages and SQL
 * literals, lenient reading of a leading number, path joining and linear list searches. The SQL
 * helpers build literals from quote marks only and join pieces with + when a text holds both kinds
 * of quote.
 */
#include "core/utilities.h"

#include "core/hebrew_text.h"
#include "core/texts.h"

#include <QFileInfo>

#include <cmath>
#include <limits>

namespace tavlino {

namespace {
const QChar kDoubleQuote = u'"';
const QChar kApostrophe = u'\'';
} // namespace

bool IsBlank(const QString& text)
{
    // Only spaces count as blank: an empty text is blank, but a tab is not.
    for (QChar c : text) {
        if (c != u' ')
            return false;
    }
    return true;
}

QString DoubleQuoted(const QString& text)
{
    return kDoubleQuote + text + kDoubleQuote;
}

QString SingleQuoted(const QString& text)
{
    return kApostrophe + text + kApostrophe;
}

QString QuotedOrEmptyItem(const QString& text)
{
    if (IsBlank(text))
        return PickByLanguage(texts::EmptyItem);
    return SingleQuoted(text);
}

QString SqlTextLiteral(const QString& text)
{
    // A text with no double quote is wrapped in double quotes; one with double quotes but no
    // apostrophe is wrapped in apostrophes.
    if (!text.contains(kDoubleQuote))
        return DoubleQuoted(text);
    if (!text.contains(kApostrophe))
        return SingleQuoted(text);

    const QString quoteMark = QStringLiteral("'\"'");
    // Each double quote becomes the piece '"' joined by +. Example: it's "x" splits into [it's ,
    // x, empty] and gives "it's "+'"'+"x"+'"'+"", since the last piece is always added, even when
    // empty.
    const QStringList parts = text.split(kDoubleQuote);
    QString result;
    if (!parts.first().isEmpty())
        result = DoubleQuoted(parts.first()) + u'+';
    result += quoteMark;
    for (qsizetype i = 1; i + 1 < parts.size(); ++i) {
        if (!parts[i].isEmpty())
            result += u'+' + DoubleQuoted(parts[i]);
        result += u'+' + quoteMark;
    }
    result += u'+' + DoubleQuoted(parts.last());
    return result;
}

QString SqlQuotedKeyword(const QString& text)
{
    QString doubled = text;
    // Example: O'Neil becomes 'O''Neil'.
    doubled.replace(kApostrophe, QStringLiteral("''"));
    return SingleQuoted(doubled);
}

int LastIndexOf(const QString& text, const QString& find)
{
    // Scans back from the rightmost start and returns a 1-based position, or 0 when absent.
    // Example: ab in abcab is found at index 3 and returned as 4; a find longer than the text
    // returns 0.
    for (qsizetype pos = text.size() - find.size(); pos >= 0; --pos) {
        if (QStringView(text).mid(pos, find.size()) == find)
            return int(pos) + 1;
    }
    return 0;
}

QString NullToEmpty(const QVariant& value)
{
    if (value.isNull())
        return QString();
    return value.toString();
}

double LeadingValue(const QString& text)
{
    // Blanks count for nothing anywhere in the number, as the old number reading had it: "1 23"
    // reads as 123.
    QString number;
    const auto isBlank = [](QChar c) {
        return c == u' ' || c == u'\t' || c == u'\n';
    };
    const auto isDigit = [](QChar c) {
        return c >= u'0' && c <= u'9';
    };
    bool digits = false;
    bool point = false;
    for (const QChar c : text) {
        if (isBlank(c))
            continue;
        // A sign counts only before anything else has been kept, and a second decimal point stops
        // the reading.
        const bool sign = (c == u'-' || c == u'+') && number.isEmpty();
        if (!isDigit(c) && !sign && (c != u'.' || point))
            break;
        digits = digits || isDigit(c);
        point = point || c == u'.';
        number += c;
    }
    // Example: " -12.5kg" keeps -12.5; "1.2.3" gives 1.2; a text with no digit, such as "+" or
    // "abc", gives 0.
    if (!digits)
        return 0.0;
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? value : 0.0;
}

std::optional<int32_t> LeadingWholeNumber(const QString& text)
{
    const double value = LeadingValue(text);
    // Fractions and values outside the 32-bit range give no result, while a text with no number
    // gives 0 through LeadingValue. Example: 3.0 gives 3, and 2.5 gives nothing.
    if (value != std::floor(value) || value < std::numeric_limits<int32_t>::min()
        || value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

QString JoinPath(const QString& folder, const QString& name)
{
    // A slash is added only when the folder does not already end in one.
    if (folder.endsWith(u'/'))
        return folder + name;
    return folder + u'/' + name;
}

bool FileExists(const QString& path)
{
    // Both an empty path and a folder count as missing.
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

int FindListItem(int count, const std::function<QString(int)>& itemAt, const QString& text)
{
    for (int i = 0; i < count; ++i) {
        // Exact match: the first matching index wins, and -1 means none.
        if (itemAt(i) == text)
            return i;
    }
    return -1;
}

int FindListPrefix(int count, const std::function<QString(int)>& itemAt, const QString& text)
{
    // The wanted text and each item both go through ReverseIfHebrew before the prefix test, so
    // they are compared in the same form.
    const QString wanted = ReverseIfHebrew(text);
    for (int i = 0; i < count; ++i) {
        if (ReverseIfHebrew(itemAt(i)).startsWith(wanted))
            return i;
    }
    return -1;
}

int FindListItem(const QStringList& list, const QString& text)
{
    return FindListItem(
        int(list.size()), [&list](int i) { return list.at(i); }, text);
}

int FindListPrefix(const QStringList& list, const QString& text)
{
    return FindListPrefix(
        int(list.size()), [&list](int i) { return list.at(i); }, text);
}

} // namespace tavlino
