#include "support/pdf_text.h"

#include <QProcess>
#include <QRegularExpression>

namespace tavlino::test {

namespace {

// Waits up to 60 seconds. A timeout or a non-zero exit returns a bracketed message with the tool's
// error output, so a failing comparison shows why.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>")
            .arg(program, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

QString pdfText(const QString& pdfFile)
{
    QString text
        = run(QStringLiteral("pdftotext"),
              {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdfFile, QStringLiteral("-")});
    // Drops U+202A to U+202E (the embedding and override marks) and U+200E/U+200F (the
    // left-to-right and right-to-left marks).
    static const QRegularExpression marks(
        QStringLiteral("[\\x{202A}-\\x{202E}\\x{200E}\\x{200F}]"));
    return text.remove(marks);
}

QString lettersOf(const QString& text)
{
    QString result;
    for (const QChar c : text) {
        if (c.isLetterOrNumber())
            result += c;
    }
    return result;
}

// Each word is checked for containment on its own, and the total letter count catches extra text.
// For printed "abcd", the words "ab" and "cd" pass (4 = 2 + 2), while "ab" alone fails with 4
// letters against 2.
QString comparePrintedWords(const QString& printedText, const QStringList& expectedWords)
{
    const QString printed = lettersOf(printedText);
    qsizetype expectedLetters = 0;
    for (const QString& word : expectedWords) {
        const QString letters = lettersOf(word);
        expectedLetters += letters.size();
        if (!printed.contains(letters))
            return QStringLiteral("\"%1\" is not printed in:\n%2").arg(word, printedText);
    }
    if (printed.size() != expectedLetters)
        return QStringLiteral("%1 letters printed, %2 expected:\n%3")
            .arg(printed.size())
            .arg(expectedLetters)
            .arg(printedText);
    return {};
}

int pdfPages(const QString& pdfFile)
{
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"),
                                          QRegularExpression::MultilineOption);
    // When pdfinfo fails or prints no Pages line, the capture is empty and toInt gives 0.
    return pages.match(run(QStringLiteral("pdfinfo"), {pdfFile})).captured(1).toInt();
}

} // namespace tavlino::test
