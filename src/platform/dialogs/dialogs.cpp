#include "platform/dialogs/dialogs.h"

#include "platform/dialogs/qt_dialogs.h"

#include <QGuiApplication>

namespace tavlino::platform {

namespace {
Dialogs*& current()
{
    static QtDialogs real;
    static Dialogs* installed = &real;
    return installed;
}

// Whatever busy pointer a caller left on, a box the user must answer shows the normal one.
void showNormalPointer()
{
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

// What every caller reaches through dialogs(): the rules that hold for every box, then the
// installed dialogs.
class EveryBox : public Dialogs
{
public:
    Answer messageBox(const MessageBoxRequest& request) override
    {
        showNormalPointer();
        return current()->messageBox(request);
    }
    Answer yesNoWindow(const YesNoWindowRequest& request) override
    {
        showNormalPointer();
        return current()->yesNoWindow(request);
    }
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override
    {
        showNormalPointer();
        return current()->inputBox(prompt, title, defaultText);
    }
    bool print(const PrintRequest& request) override
    {
        showNormalPointer();
        return current()->print(request);
    }
};
} // namespace

Dialogs& dialogs()
{
    static EveryBox every;
    return every;
}

Dialogs* setDialogs(Dialogs* d)
{
    Dialogs* previous = current();
    current() = d;
    return previous;
}

} // namespace tavlino::platform
