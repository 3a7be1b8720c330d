/*
 * Keeps a stack of the windows shown modally, as QPointers so a destroyed window leaves a null
 * entry instead of a dangling pointer. runModal pushes the window, blocks in exec(), pops it,
 * raises the opener's activation and only then tells the key queue. That order lets queued keys
 * resume after the opener has run. The runner owns its key queue.
 */
#include "platform/windows/modal_runner.h"

#include "platform/windows/key_queue.h"
#include "platform/windows/window_base.h"

namespace tavlino::platform {

ModalRunner::ModalRunner()
    : keyQueue(new KeyQueue(*this))
{ }

ModalRunner::~ModalRunner()
{
    delete keyQueue;
}

int ModalRunner::runModal(WindowBase& window)
{
    window.ensureLoaded();
    if (!window.isLoaded())
        return QDialog::Rejected; // its loading closed it again
    stack.append(QPointer<WindowBase>(&window));
    const int result = window.exec();
    stack.removeAll(QPointer<WindowBase>(&window));
    // Drop entries whose windows were destroyed while shown.
    stack.removeAll(QPointer<WindowBase>());
    if (WindowBase* opener = topWindow())
        opener->raiseActivation();
    keyQueue->windowClosed(&window);
    return result;
}

void ModalRunner::showModeless(WindowBase& window)
{
    window.ensureLoaded();
    if (window.isLoaded())
        window.show();
}

WindowBase* ModalRunner::topWindow() const
{
    // Searched from the top, skipping entries whose windows are gone.
    for (auto it = stack.crbegin(); it != stack.crend(); ++it) {
        if (!it->isNull())
            return it->data();
    }
    return nullptr;
}

ModalRunner& modalRunner()
{
    static ModalRunner runner;
    return runner;
}

} // namespace tavlino::platform
