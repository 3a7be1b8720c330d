/*
 * Records each dialog request, then answers it from that kind's FIFO queue or a default. A print
 * request is drawn to a PDF in the object's own temporary folder, to the system printer, or
 * cancelled.
 */
#include "support/scripted_dialogs.h"

#include "platform/dialogs/qt_dialogs.h"

#include <QPrinter>

namespace tavlino::test {

ScriptedDialogs::ScriptedDialogs()
    : previous_(platform::setDialogs(this))
{ }

ScriptedDialogs::~ScriptedDialogs()
{
    platform::setDialogs(previous_);
}

void ScriptedDialogs::answerMessage(platform::Answer answer)
{
    messageAnswers_.push_back(answer);
}

void ScriptedDialogs::answerYesNoWindow(platform::Answer returnValue)
{
    yesNoAnswers_.push_back(returnValue);
}

void ScriptedDialogs::answerInput(std::optional<QString> text)
{
    inputAnswers_.push_back(std::move(text));
}

platform::Answer ScriptedDialogs::messageBox(const platform::MessageBoxRequest& request)
{
    messages.push_back(request);
    if (onMessage)
        onMessage(request);
    if (messageAnswers_.empty())
        return platform::defaultAnswer(request.style);
    const platform::Answer answer = messageAnswers_.front();
    messageAnswers_.pop_front();
    return answer;
}

platform::Answer ScriptedDialogs::yesNoWindow(const platform::YesNoWindowRequest& request)
{
    yesNoWindows.push_back(request);
    if (yesNoAnswers_.empty())
        return platform::Answer::Yes;
    const platform::Answer answer = yesNoAnswers_.front();
    yesNoAnswers_.pop_front();
    return answer;
}

std::optional<QString> ScriptedDialogs::inputBox(const QString& prompt, const QString& title,
                                                 const QString& defaultText)
{
    inputs.push_back({prompt, title, defaultText});
    if (inputAnswers_.empty())
        return defaultText;
    std::optional<QString> answer = inputAnswers_.front();
    inputAnswers_.pop_front();
    return answer;
}

void ScriptedDialogs::answerPrint(PrintAnswer answer)
{
    printAnswers_.push_back(std::move(answer));
}

bool ScriptedDialogs::print(const platform::PrintRequest& request)
{
    prints.push_back(request);
    // Default-constructed, this is Pdf with no file name, so an unscripted print is saved as a
    // PDF.
    PrintAnswer answer;
    if (!printAnswers_.empty()) {
        answer = printAnswers_.front();
        printAnswers_.pop_front();
    }
    switch (answer.kind) {
    case PrintAnswer::Cancel:
        return false;
    case PrintAnswer::SystemPrinter: {
        // The request is still recorded, but nothing is added to printedFiles.
        const std::unique_ptr<QPrinter> printer = platform::systemPrinter();
        platform::printOn(*printer, request);
        return true;
    }
    case PrintAnswer::Pdf:
        break;
    }
    // The name counts prints so far, this one included: the first print becomes print1.pdf, and a
    // cancelled print still uses up a number.
    if (answer.pdfFile.isEmpty())
        answer.pdfFile = printFolder_.filePath(QStringLiteral("print%1.pdf").arg(prints.size()));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(answer.pdfFile);
    platform::printOn(printer, request);
    // Only PDF saves are listed here, in print order.
    printedFiles.push_back(answer.pdfFile);
    return true;
}

std::vector<QString> ScriptedDialogs::messageTexts() const
{
    std::vector<QString> result;
    for (const platform::MessageBoxRequest& m : messages)
        result.push_back(m.text);
    return result;
}

std::size_t ScriptedDialogs::unusedAnswers() const
{
    // Zero after a test means every scripted answer was used.
    return messageAnswers_.size() + yesNoAnswers_.size() + inputAnswers_.size()
        + printAnswers_.size();
}

} // namespace tavlino::test
