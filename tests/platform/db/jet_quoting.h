#pragma once

#include <QString>
#include <QStringList>

// The quoting forms the windows build literals with, written out here so that the translator
// is tested against exactly what it will be given.
namespace tavlino::db::testing {

inline QString doubleQuoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// An apostrophe inside is doubled, so that a keyword like סי' stays one literal.
inline QString singleQuotedLiteral(const QString& text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

inline QString sqlTextLiteral(const QString& text)
{
    if (!text.contains(QLatin1Char('"')))
        return doubleQuoted(text);
    if (!text.contains(QLatin1Char('\'')))
        return QLatin1Char('\'') + text + QLatin1Char('\'');
    const QString mark = QStringLiteral("'\"'");
    const QStringList parts = text.split(QLatin1Char('"'));
    QString result;
    if (!parts.first().isEmpty())
        result = doubleQuoted(parts.first()) + QLatin1Char('+');
    result += mark;
    for (int i = 1; i < parts.size() - 1; ++i) {
        if (!parts[i].isEmpty())
            result += QLatin1Char('+') + doubleQuoted(parts[i]);
        result += QLatin1Char('+') + mark;
    }
    result += QLatin1Char('+') + doubleQuoted(parts.last());
    return result;
}

} // namespace tavlino::db::testing
