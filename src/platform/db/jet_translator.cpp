#include "platform/db/jet_translator.h"

#include "platform/db/db_error.h"
#include "platform/db/engine_copy_format.h"

#include <QSet>

#include <algorithm>
#include <vector>

namespace tavlino::db {

namespace {

enum class Kind { Name, Bracketed, Literal, Number, Symbol };

// Far deeper than any statement the windows build; SQLite itself refuses an expression nested
// a thousand deep.
constexpr int kMaxBracketDepth = 200;

struct Token
{
    Kind kind;
    QString text; // a literal's value, a name without brackets, a symbol
};

[[noreturn]] void fail(const QString& why, const QString& jetSql)
{
    // A statement of many thousand characters would bury the reason.
    constexpr qsizetype kShown = 300;
    const QString shown
        = jetSql.size() > kShown ? jetSql.left(kShown) + QStringLiteral("...") : jetSql;
    throw DbError(errors::SyntaxError,
                  QStringLiteral("Syntax error in the statement (%1): %2").arg(why, shown));
}

// Digits of other scripts (Arabic-Indic, say) are letters of a name to SQLite, not a number.
bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool isNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c.isMark();
}

// The characters [from, to) of s without a copy. Tokens live only while their statement is
// translated, and what goes out of the translator is copied from them; a statement listing
// many numbers would otherwise allocate a string for each.
QString rawPiece(const QString& s, qsizetype from, qsizetype to)
{
    return QString::fromRawData(s.constData() + from, to - from);
}

std::vector<Token> tokenize(const QString& s)
{
    std::vector<Token> tokens;
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A quote inside a literal is written twice.
            QString value;
            ++i;
            for (;;) {
                if (i >= n)
                    fail(QStringLiteral("a text has no closing quotation mark"), s);
                if (s[i] == c) {
                    if (i + 1 < n && s[i + 1] == c) {
                        value += c;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += s[i++];
            }
            tokens.push_back({Kind::Literal, value});
        } else if (c == QLatin1Char('[')) {
            const qsizetype close = s.indexOf(QLatin1Char(']'), i + 1);
            if (close < 0)
                fail(QStringLiteral("a bracketed name has no closing bracket"), s);
            const QString name = s.mid(i + 1, close - i - 1);
            if (name.isEmpty())
                fail(QStringLiteral("an empty bracketed name"), s);
            tokens.push_back({Kind::Bracketed, name});
            i = close + 1;
        } else if (isAsciiDigit(c)
                   || (c == QLatin1Char('.') && i + 1 < n && isAsciiDigit(s[i + 1]))) {
            const qsizetype start = i;
            while (i < n && (isAsciiDigit(s[i]) || s[i] == QLatin1Char('.')))
                ++i;
            if (i < n && isNameStart(s[i]))
                fail(QStringLiteral("a number runs into a name"), s);
            tokens.push_back({Kind::Number, rawPiece(s, start, i)});
        } else if (isNameStart(c)) {
            const qsizetype start = i;
            while (i < n && isNamePart(s[i]))
                ++i;
            tokens.push_back({Kind::Name, rawPiece(s, start, i)});
        } else {
            // Symbols share their texts: a long list of numbers is as many commas as numbers.
            static const QString twoChar[]
                = {QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">=")};
            const QChar next = i + 1 < n ? s[i + 1] : QChar();
            const QString* two = nullptr;
            if (c == QLatin1Char('<') && next == QLatin1Char('>'))
                two = &twoChar[0];
            else if (c == QLatin1Char('<') && next == QLatin1Char('='))
                two = &twoChar[1];
            else if (c == QLatin1Char('>') && next == QLatin1Char('='))
                two = &twoChar[2];
            if (two) {
                tokens.push_back({Kind::Symbol, *two});
                i += 2;
                continue;
            }
            static const QString oneChar = QStringLiteral("(),.!=<>+-*/&;");
            static const std::vector<QString> oneCharTexts = [] {
                std::vector<QString> texts;
                for (QChar ch : oneChar)
                    texts.emplace_back(ch);
                return texts;
            }();
            const qsizetype which = oneChar.indexOf(c);
            if (which < 0)
                fail(QStringLiteral("the character %1 is not understood").arg(c), s);
            tokens.push_back({Kind::Symbol, oneCharTexts[std::size_t(which)]});
            ++i;
        }
    }
    return tokens;
}

// Words of the Jet dialect that stay as they are; every other bare name is a table, field or
// alias and is quoted, so that a name can never be read as an SQLite keyword.
const QSet<QString>& keywords()
{
    static const QSet<QString> words = {
        QStringLiteral("select"), QStringLiteral("distinct"), QStringLiteral("from"),
        QStringLiteral("where"),  QStringLiteral("group"),    QStringLiteral("by"),
        QStringLiteral("having"), QStringLiteral("order"),    QStringLiteral("asc"),
        QStringLiteral("desc"),   QStringLiteral("as"),       QStringLiteral("inner"),
        QStringLiteral("left"),   QStringLiteral("right"),    QStringLiteral("outer"),
        QStringLiteral("join"),   QStringLiteral("on"),       QStringLiteral("and"),
        QStringLiteral("or"),     QStringLiteral("not"),      QStringLiteral("in"),
        QStringLiteral("is"),     QStringLiteral("null"),     QStringLiteral("between"),
        QStringLiteral("like"),
    };
    return words;
}

bool isWord(const Token& t, const char* word)
{
    return t.kind == Kind::Name && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool isSymbol(const Token& t, const char* symbol)
{
    if (t.kind != Kind::Symbol)
        return false;
    // Most symbols are one character; compared without a call into the string library.
    if (symbol[0] != '\0' && symbol[1] == '\0')
        return t.text.size() == 1 && t.text[0] == QLatin1Char(symbol[0]);
    return t.text == QLatin1String(symbol);
}

// Where an operand of `&` ends: at anything that binds less tightly than `&` (a comma, a
// comparison, a logical word, a clause keyword) or at a closing bracket of an outer level.
bool endsConcatOperand(const Token& t)
{
    if (t.kind == Kind::Symbol) {
        if (t.text.size() == 2)
            return true; // <>, <=, >=
        const QChar c = t.text[0];
        return c == QLatin1Char(',') || c == QLatin1Char('=') || c == QLatin1Char('<')
            || c == QLatin1Char('>') || c == QLatin1Char(';') || c == QLatin1Char('&');
    }
    return t.kind == Kind::Name && keywords().contains(t.text.toLower());
}

class Writer
{
public:
    Writer(const std::vector<Token>& tokens, const QString& jetSql,
           const TextIndexResolver& textIndexes)
        : t(tokens)
        , jet(jetSql)
        , textIndexes(textIndexes)
    { }

    TranslatedStatement run()
    {
        if (t.empty() || !isWord(t[0], "select"))
            fail(QStringLiteral("only a SELECT statement can be run"), jet);
        qsizetype end = qsizetype(t.size());
        // One trailing semicolon ends the statement; anything after one is a second statement.
        for (qsizetype i = 0; i < end; ++i) {
            if (isSymbol(t[i], ";")) {
                if (i != end - 1)
                    fail(QStringLiteral("only one statement can be run"), jet);
                end = i;
            }
        }
        checkParentheses(0, end);
        const qsizetype where = findTopLevel(0, end, {"where"});
        fromClause = findTopLevel(0, where < 0 ? end : where, {"from"});
        fromClauseEnd = where;
        if (where < 0) {
            out.sql = emitRange(0, end);
        } else {
            const qsizetype whereEnd = findTopLevel(where + 1, end, {"group", "order", "having"});
            const qsizetype clauseEnd = whereEnd < 0 ? end : whereEnd;
            out.sql = emitRange(0, where + 1);
            append(out.sql, emitWhere(where + 1, clauseEnd));
            if (clauseEnd < end)
                append(out.sql, emitRange(clauseEnd, end));
        }
        return std::move(out);
    }

private:
    // The first of words outside brackets in [from, to), or -1.
    qsizetype findTopLevel(qsizetype from, qsizetype to,
                           std::initializer_list<const char*> words) const
    {
        int depth = 0;
        for (qsizetype i = from; i < to; ++i) {
            if (isSymbol(t[i], "("))
                ++depth;
            else if (isSymbol(t[i], ")"))
                --depth;
            else if (depth == 0) {
                for (const char* word : words) {
                    if (isWord(t[i], word))
                        return i;
                }
            }
        }
        return -1;
    }

    bool callsInStr(qsizetype from, qsizetype to) const
    {
        for (qsizetype i = from; i + 1 < to; ++i) {
            if (isWord(t[i], "instr") && isSymbol(t[i + 1], "("))
                return true;
        }
        return false;
    }

    // The WHERE condition in [from, to). SQLite's planner takes a condition on a function for
    // one that most rows meet; for a text search that leads it to read every text through an
    // index in key order, jumping about the file, where a scan of the table in its stored order
    // would read it straight through and look up the few matching rows' partners. A term that
    // calls InStr is therefore marked unlikely(), which changes the plan and not the result.
    QString emitWhere(qsizetype from, qsizetype to)
    {
        // A top-level OR binds looser than AND: the terms cannot be wrapped one by one.
        if (findTopLevel(from, to, {"or"}) >= 0 || !callsInStr(from, to))
            return emitRange(from, to);
        QStringList terms;
        int depth = 0;
        bool inBetween = false;
        qsizetype start = from;
        for (qsizetype i = from; i <= to; ++i) {
            if (i < to) {
                if (isSymbol(t[i], "("))
                    ++depth;
                else if (isSymbol(t[i], ")"))
                    --depth;
                if (depth != 0)
                    continue;
                if (isWord(t[i], "between"))
                    inBetween = true;
                if (!isWord(t[i], "and"))
                    continue;
                if (inBetween) { // the AND of BETWEEN x AND y
                    inBetween = false;
                    continue;
                }
            }
            // The narrowing comes first: its parameter and its test both precede the term's.
            if (const QString narrowing = indexedTextSearch(start, i); !narrowing.isEmpty())
                terms << narrowing;
            const QString term = emitRange(start, i);
            terms << (callsInStr(start, i) ? QStringLiteral("unlikely(%1)").arg(term) : term);
            start = i + 1;
        }
        return terms.join(QStringLiteral(" AND "));
    }

    // For a term [from, to) that is exactly InStr(n, Table.Field, text, 0) <> 0 (or > 0) on an
    // indexed field, a condition that limits the table to the rows whose field the index finds
    // the text in; empty otherwise. The index finds pieces of three characters or more, and
    // compares exactly, so only the exact comparison (0) may use it.
    QString indexedTextSearch(qsizetype from, qsizetype to)
    {
        if (!textIndexes || to - from < 6 || !isWord(t[from], "instr")
            || !isSymbol(t[from + 1], "("))
            return {};
        const qsizetype close = matchingClose(from + 1, to);
        if (close + 3 != to || !(isSymbol(t[close + 1], "<>") || isSymbol(t[close + 1], ">"))
            || t[close + 2].kind != Kind::Number || t[close + 2].text != QLatin1String("0"))
            return {};
        std::vector<std::pair<qsizetype, qsizetype>> args;
        int depth = 0;
        qsizetype argStart = from + 2;
        for (qsizetype i = from + 2; i <= close; ++i) {
            if (i < close && isSymbol(t[i], "("))
                ++depth;
            else if (i < close && isSymbol(t[i], ")"))
                --depth;
            else if (i == close || (depth == 0 && isSymbol(t[i], ","))) {
                args.emplace_back(argStart, i);
                argStart = i + 1;
            }
        }
        if (args.size() != 4)
            return {};
        const auto single = [&](std::size_t arg, Kind kind) {
            return args[arg].second == args[arg].first + 1 && t[args[arg].first].kind == kind;
        };
        if (!single(0, Kind::Number) || !single(3, Kind::Number)
            || t[args[3].first].text != QLatin1String("0"))
            return {};
        const auto [field, fieldEnd] = args[1];
        const auto isName = [](const Token& tok) {
            return tok.kind == Kind::Name || tok.kind == Kind::Bracketed;
        };
        if (fieldEnd != field + 3 || !isName(t[field]) || !isName(t[field + 2])
            || !(isSymbol(t[field + 1], ".") || isSymbol(t[field + 1], "!")))
            return {};
        // The text: a literal, or literals joined, as a text holding both quote kinds is written.
        QString text;
        for (qsizetype i = args[2].first; i < args[2].second; ++i) {
            const bool literalPlace = (i - args[2].first) % 2 == 0;
            if (literalPlace ? t[i].kind != Kind::Literal
                             : !(isSymbol(t[i], "+") || isSymbol(t[i], "&")))
                return {};
            if (literalPlace)
                text += t[i].text;
        }
        if ((args[2].second - args[2].first) % 2 == 0 || text.toUcs4().size() < 3)
            return {};
        const QString& table = t[field].text;
        if (!namesOneTable(table))
            return {};
        const std::optional<TextIndexRef> index = textIndexes(table, t[field + 2].text);
        if (!index)
            return {};
        QString phrase = text;
        phrase.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        out.parameters << QLatin1Char('"') + phrase + QLatin1Char('"');
        return QStringLiteral("%1.%2 IN (SELECT rowid FROM %3.%4 WHERE %4 MATCH ?)")
            .arg(quotedIdentifier(table), quotedIdentifier(index->key),
                 quotedIdentifier(index->schema), quotedIdentifier(index->table));
    }

    // Whether name stands in the FROM clause once, as a table under its own name: not an alias
    // of another table, nor a table that also has an alias.
    bool namesOneTable(const QString& name) const
    {
        if (fromClause < 0)
            return false;
        const qsizetype end = fromClauseEnd < 0 ? qsizetype(t.size()) : fromClauseEnd;
        const auto same = [&](const Token& tok) {
            return (tok.kind == Kind::Name || tok.kind == Kind::Bracketed)
                && tok.text.compare(name, Qt::CaseInsensitive) == 0;
        };
        int tables = 0;
        for (qsizetype i = fromClause + 1; i < end; ++i) {
            if (!same(t[i]))
                continue;
            if (i + 1 < end && (isSymbol(t[i + 1], ".") || isSymbol(t[i + 1], "!")))
                continue; // a field of it, in a join condition
            if (i > 0 && (isSymbol(t[i - 1], ".") || isSymbol(t[i - 1], "!")))
                continue;
            if (isWord(t[i - 1], "as"))
                return false;
            const bool placed = isWord(t[i - 1], "from") || isWord(t[i - 1], "join")
                || isSymbol(t[i - 1], "(") || isSymbol(t[i - 1], ",");
            const bool aliased = i + 1 < end
                && (isWord(t[i + 1], "as")
                    || (t[i + 1].kind != Kind::Symbol
                        && !keywords().contains(t[i + 1].text.toLower())));
            if (!placed || aliased)
                return false;
            ++tables;
        }
        return tables == 1;
    }

    void checkParentheses(qsizetype from, qsizetype to)
    {
        int depth = 0;
        for (qsizetype i = from; i < to; ++i) {
            if (isSymbol(t[i], "(")) {
                // Brackets are translated level by level, each a call deeper.
                if (++depth > kMaxBracketDepth)
                    fail(QStringLiteral("brackets are nested more than %1 deep")
                             .arg(kMaxBracketDepth),
                         jet);
            } else if (isSymbol(t[i], ")") && --depth < 0)
                fail(QStringLiteral("a closing bracket has no opening one"), jet);
        }
        if (depth != 0)
            fail(QStringLiteral("an opening bracket is not closed"), jet);
    }

    // The end (exclusive) of the operand that starts at i, within [i, to).
    qsizetype operandEnd(qsizetype i, qsizetype to) const
    {
        int depth = 0;
        for (; i < to; ++i) {
            if (isSymbol(t[i], "("))
                ++depth;
            else if (isSymbol(t[i], ")")) {
                if (depth == 0)
                    return i;
                --depth;
            } else if (depth == 0 && endsConcatOperand(t[i]))
                return i;
        }
        return to;
    }

    // Emits [from, to), rewriting `a & b & c` chains at this level.
    QString emitRange(qsizetype from, qsizetype to)
    {
        QString sql;
        qsizetype i = from;
        while (i < to) {
            if (const qsizetype last = numberListEnd(i, to); last > i) {
                // A list of numbers goes over as it was written: numbers and commas only.
                const QChar* begin = t[i].text.constData();
                const QChar* end = t[last].text.constData() + t[last].text.size();
                QString list(begin, end - begin);
                // A blank of another script between the numbers (a no-break space) would reach
                // SQLite, which reads it as a letter of a name.
                if (std::any_of(list.cbegin(), list.cend(),
                                [](QChar ch) { return ch.unicode() > 0x7e; })) {
                    list.clear();
                    for (qsizetype k = i; k <= last; k += 2)
                        list += (k > i ? QStringLiteral(", ") : QString()) + t[k].text;
                }
                append(sql, list);
                i = last + 1;
                continue;
            }
            const qsizetype end = operandEnd(i, to);
            if (end > i && end < to && isSymbol(t[end], "&")) {
                // Jet's & reads Null as an empty text; SQLite's || would make the whole Null.
                QStringList parts;
                qsizetype p = i;
                for (;;) {
                    const qsizetype e = operandEnd(p, to);
                    if (e == p)
                        fail(QStringLiteral("& has nothing to join"), jet);
                    parts << QStringLiteral("ifnull(%1, '')").arg(emitSimple(p, e));
                    if (e < to && isSymbol(t[e], "&")) {
                        p = e + 1;
                        continue;
                    }
                    i = e;
                    break;
                }
                append(sql,
                       QLatin1Char('(') + parts.join(QStringLiteral(" || ")) + QLatin1Char(')'));
                continue;
            }
            if (end == i || (end == i + 1 && !isSymbol(t[i], "("))) {
                // A single token (a separator, or an operand of one token) needs no operand
                // of its own: the common case of long lists of numbers.
                append(sql, emitToken(i, to));
                ++i;
            } else {
                append(sql, emitSimple(i, end));
                i = end;
            }
        }
        return sql;
    }

    // The last number of a list "n, n, ..., n" of two or more numbers that starts at i, or i.
    // Numbers are tokens that point into the statement, so the list is one stretch of it. A
    // number that is an operand of & is left to the general path.
    qsizetype numberListEnd(qsizetype i, qsizetype to) const
    {
        if (t[i].kind != Kind::Number)
            return i;
        qsizetype last = i;
        while (last + 2 < to && isSymbol(t[last + 1], ",") && t[last + 2].kind == Kind::Number)
            last += 2;
        if (last + 1 < to && isSymbol(t[last + 1], "&"))
            last -= 2;
        return last > i ? last : i;
    }

    // Emits an operand that holds no `&` at its own level (brackets may hold more).
    QString emitSimple(qsizetype from, qsizetype to)
    {
        QString sql;
        qsizetype i = from;
        while (i < to) {
            if (isSymbol(t[i], "(")) {
                const qsizetype close = matchingClose(i, to);
                append(sql, QLatin1Char('(') + emitRange(i + 1, close) + QLatin1Char(')'));
                i = close + 1;
                continue;
            }
            append(sql, emitToken(i, to));
            ++i;
        }
        return sql;
    }

    qsizetype matchingClose(qsizetype open, qsizetype to) const
    {
        int depth = 0;
        for (qsizetype i = open; i < to; ++i) {
            if (isSymbol(t[i], "("))
                ++depth;
            else if (isSymbol(t[i], ")") && --depth == 0)
                return i;
        }
        fail(QStringLiteral("an opening bracket is not closed"), jet);
    }

    // Some tables are named like a keyword of the dialect (the ot table `nOT`); such a word is a
    // name where only a name can stand: after FROM or JOIN (past any opening brackets of nested
    // joins), or on either side of the dot or bang of a qualified name.
    bool standsForName(qsizetype i) const
    {
        const auto isQualifier = [](const Token& tok) {
            return tok.kind == Kind::Symbol
                && (tok.text == QLatin1String(".") || tok.text == QLatin1String("!"));
        };
        if (i + 1 < qsizetype(t.size()) && isQualifier(t[i + 1]))
            return true;
        if (i > 0 && isQualifier(t[i - 1]))
            return true;
        qsizetype p = i - 1;
        while (p >= 0 && isSymbol(t[p], "("))
            --p;
        return p >= 0 && (isWord(t[p], "from") || isWord(t[p], "join"));
    }

    QString emitToken(qsizetype i, qsizetype to)
    {
        const Token& tok = t[i];
        switch (tok.kind) {
        case Kind::Literal:
            out.parameters << tok.text;
            return QStringLiteral("?");
        case Kind::Number:
            return tok.text;
        case Kind::Bracketed:
            return quotedIdentifier(tok.text);
        case Kind::Name: {
            const QString lower = tok.text.toLower();
            if (lower == QLatin1String("true"))
                return QStringLiteral("1");
            if (lower == QLatin1String("false"))
                return QStringLiteral("0");
            if (lower == QLatin1String("distinctrow"))
                return QStringLiteral("DISTINCT");
            if (lower == QLatin1String("mod"))
                return QStringLiteral("%");
            if (keywords().contains(lower) && !standsForName(i))
                return tok.text.toUpper();
            // A name followed by a bracket is a function: IIf, InStr.
            if (i + 1 < to && isSymbol(t[i + 1], "("))
                return tok.text;
            return quotedIdentifier(tok.text);
        }
        case Kind::Symbol:
            if (tok.text == QLatin1String("!"))
                return QStringLiteral(".");
            if (tok.text == QLatin1String("+") && i > 0 && i + 1 < qsizetype(t.size())
                && (t[i - 1].kind == Kind::Literal || t[i + 1].kind == Kind::Literal))
                return QStringLiteral("||"); // Jet joins texts with +
            if (tok.text == QLatin1String("&"))
                fail(QStringLiteral("& has nothing to join"), jet);
            return tok.text;
        }
        return {};
    }

    // Tokens are written with a blank between them, so that no two symbols can run together
    // into something SQLite reads differently (two minus signs into a comment).
    static void append(QString& sql, const QString& piece)
    {
        const bool dot = piece.size() == 1 && piece[0] == QLatin1Char('.');
        if (dot || (!sql.isEmpty() && sql.back() == QLatin1Char('.'))) {
            sql += piece;
            return;
        }
        // A comma runs together with nothing, and long lists are mostly commas.
        const bool comma = piece.size() == 1 && piece[0] == QLatin1Char(',');
        if (!sql.isEmpty() && !comma)
            sql += QLatin1Char(' ');
        sql += piece;
    }

    const std::vector<Token>& t;
    const QString& jet;
    const TextIndexResolver& textIndexes;
    qsizetype fromClause = -1;
    qsizetype fromClauseEnd = -1;
    TranslatedStatement out;
};

} // namespace

namespace {

// Jet's SELECT [DISTINCT] TOP n: the words are taken out and n returned, for a LIMIT at the end.
// TOP n PERCENT has no counterpart and is refused.
QString takeTop(std::vector<Token>& tokens, const QString& jetSql)
{
    std::size_t at = 1;
    if (tokens.size() > at
        && (isWord(tokens[at], "distinct") || isWord(tokens[at], "distinctrow")
            || isWord(tokens[at], "all")))
        ++at;
    if (tokens.size() <= at || !isWord(tokens[at], "top"))
        return {};
    if (tokens.size() <= at + 1 || tokens[at + 1].kind != Kind::Number
        || tokens[at + 1].text.contains(QLatin1Char('.')))
        fail(QStringLiteral("TOP needs a whole number of rows"), jetSql);
    if (tokens.size() > at + 2 && isWord(tokens[at + 2], "percent"))
        fail(QStringLiteral("TOP n PERCENT cannot be run"), jetSql);
    const QString count = tokens[at + 1].text;
    tokens.erase(tokens.begin() + std::ptrdiff_t(at), tokens.begin() + std::ptrdiff_t(at) + 2);
    return count;
}

} // namespace

TranslatedStatement translate(const QString& jetSql, const TextIndexResolver& textIndexes)
{
    std::vector<Token> tokens = tokenize(jetSql);
    const QString top
        = !tokens.empty() && isWord(tokens[0], "select") ? takeTop(tokens, jetSql) : QString();
    TranslatedStatement out = Writer(tokens, jetSql, textIndexes).run();
    if (!top.isEmpty())
        out.sql += QStringLiteral(" LIMIT ") + top;
    // Nothing that leaves may point into jetSql's characters.
    out.sql.detach();
    return out;
}

} // namespace tavlino::db
