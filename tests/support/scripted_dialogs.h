#pragma once

#include "platform/dialogs/dialogs.h"

#include <QString>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace tavlino::test {

// A Dialogs double: records every message box, yes/no window and input box, and answers each
// from its own queue. With nothing queued it answers as Enter would: a message box with its
// default button's answer, the yes/no window with Yes, an input box with its default text.
// Constructing one installs it; destroying it puts back the dialogs that were in force.
class ScriptedDialogs : public platform::Dialogs
{
public:
    struct InputCall
    {
        QString prompt;
        QString title;
        QString defaultText;
    };

    // How the next print dialog is answered.
    struct PrintAnswer
    {
        enum Kind {
            Pdf, // saves the pages as the PDF file pdfFile
            Cancel,
            SystemPrinter, // prints on the system's printer as it is set up
        };
        Kind kind = Pdf;
        QString pdfFile;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // Queues the answer of the next message box.
    void answerMessage(platform::Answer answer);
    // Queues the ReturnValue of the next yes/no window (Yes, No, None when closed).
    void answerYesNoWindow(platform::Answer returnValue);
    // Queues the next input box's text; nullopt cancels it.
    void answerInput(std::optional<QString> text);
    // Queues the answer of the next print dialog.
    void answerPrint(PrintAnswer answer);
    // Called for each message box before it is answered, e.g. to look at AppState then.
    std::function<void(const platform::MessageBoxRequest&)> onMessage;

    platform::Answer messageBox(const platform::MessageBoxRequest& request) override;
    platform::Answer yesNoWindow(const platform::YesNoWindowRequest& request) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override;
    // With nothing queued, the pages are saved as a PDF file in a folder of the test's own.
    bool print(const platform::PrintRequest& request) override;

    // Every call so far, in order of each kind.
    std::vector<platform::MessageBoxRequest> messages;
    std::vector<platform::YesNoWindowRequest> yesNoWindows;
    std::vector<InputCall> inputs;
    std::vector<platform::PrintRequest> prints;
    // The PDF files the print dialogs saved, in order.
    std::vector<QString> printedFiles;

    // Texts of the message boxes shown so far.
    std::vector<QString> messageTexts() const;
    // Answers still queued and never asked for.
    std::size_t unusedAnswers() const;

private:
    platform::Dialogs* previous_ = nullptr;
    std::deque<platform::Answer> messageAnswers_;
    std::deque<platform::Answer> yesNoAnswers_;
    std::deque<std::optional<QString>> inputAnswers_;
    std::deque<PrintAnswer> printAnswers_;
    QTemporaryDir printFolder_;
};

} // namespace tavlino::test
