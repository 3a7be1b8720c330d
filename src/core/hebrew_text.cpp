/*
 * Text helpers for Hebrew: field names adjusted while HebrewDisplay is set, and reversal by
 * character that keeps surrogate pairs whole, applied only when the first non-blank character is a
 * Hebrew letter.
 */
#include "core/hebrew_text.h"

#include "core/app_state.h"

namespace tavlino {

QString FieldForm(const QString& name)
{
    if (!appState().HebrewDisplay)
        return name;
    QString result = name;
    // Only the first underscore changes: "A_B_C" becomes "A0B_C".
    const qsizetype underscore = result.indexOf(u'_');
    if (underscore >= 0)
        result[underscore] = u'0';
    return result;
}

QString ReverseText(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        if (i > 0 && text[i].isLowSurrogate() && text[i - 1].isHighSurrogate()) {
            result += text[i - 1];
            result += text[i];
            --i;
        } else {
            result += text[i];
        }
    }
    return result;
}

bool IsHebrewLetter(QChar c)
{
    return c.unicode() >= 0x05D0 && c.unicode() <= 0x05EA;
}

QString ReverseIfHebrew(const QString& text)
{
    for (QChar c : text) {
        if (c == u' ')
            continue;
        return IsHebrewLetter(c) ? ReverseText(text) : text;
    }
    return text;
}

} // namespace tavlino
