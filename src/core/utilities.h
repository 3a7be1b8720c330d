#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>

namespace tavlino {

// Texts.

// True when text is empty after its leading blanks (U+0020 only; a tab is not a blank).
bool IsBlank(const QString& text);
QString DoubleQuoted(const QString& text);
QString SingleQuoted(const QString& text);
// "Empty item" in the current language for a blank text, otherwise the text in apostrophes;
// for messages that name a list entry.
QString QuotedOrEmptyItem(const QString& text);

// A Jet string expression whose value is text, whatever quotation marks it holds: the text in
// double quotes; in apostrophes when it holds double quotes only; else a "+" concatenation of
// double-quoted pieces and '"' for each double quotation mark. Messages show this form too.
QString SqlTextLiteral(const QString& text);

// The text in apostrophes with every apostrophe inside doubled, the standard SQL form. For
// statements whose literal may hold an apostrophe, such as the keyword סי' in a free
// formulation, where SqlTextLiteral would give '...'...' that no parser reads back.
QString SqlQuotedKeyword(const QString& text);

// 1-based position of the last occurrence of find in text, 0 when there is none.
int LastIndexOf(const QString& text, const QString& find);
// The empty text for a null field value, otherwise the value as text.
QString NullToEmpty(const QVariant& value);

// Numbers.
// The number at the start of a text, as the windows read numbers typed or shown in a grid: a
// sign, digits, and a fraction after a point, with blanks, tabs and line feeds skipped wherever
// they stand; reading stops at the first character that cannot continue the number. 0 when
// there is none.
double LeadingValue(const QString& text);
// LeadingValue as a whole 32-bit number: nullopt for a fraction or a value outside that range.
std::optional<int32_t> LeadingWholeNumber(const QString& text);

template<typename T> T MinOf(T a, T b)
{
    return a <= b ? a : b;
}

template<typename T> T MaxOf(T a, T b)
{
    return a >= b ? a : b;
}

template<typename T> bool IsBetween(T value, T low, T high)
{
    return low <= value && value <= high;
}

// Files.

// folder, one "/" unless folder already ends with one, and name. An empty name gives the folder
// with a trailing "/", an empty folder gives "/" and name.
QString JoinPath(const QString& folder, const QString& name);
// True when path names an existing entry that is not a folder (a folder listing of a file name
// finds only files); any error counts as false.
bool FileExists(const QString& path);

// Lists. Each search takes the entries as a count and an accessor, so that any list control
// can be searched; overloads take a QStringList or a control with count() and itemText(i).

// Index of the first entry equal to text (exact, letter case counts), -1 when none.
int FindListItem(int count, const std::function<QString(int)>& itemAt, const QString& text);
// Index of the first entry whose ReverseIfHebrew form begins with ReverseIfHebrew(text),
// -1 when none.
int FindListPrefix(int count, const std::function<QString(int)>& itemAt, const QString& text);

int FindListItem(const QStringList& list, const QString& text);
int FindListPrefix(const QStringList& list, const QString& text);

template<typename List>
concept TextItemList = requires(const List& list, int i)
{
    {
        list.count()
        } -> std::convertible_to<int>;
    {
        list.itemText(i)
        } -> std::convertible_to<QString>;
};

template<TextItemList List> int FindListItem(const List& list, const QString& text)
{
    return FindListItem(
        list.count(), [&list](int i) { return QString(list.itemText(i)); }, text);
}

template<TextItemList List> int FindListPrefix(const List& list, const QString& text)
{
    return FindListPrefix(
        list.count(), [&list](int i) { return QString(list.itemText(i)); }, text);
}

} // namespace tavlino
