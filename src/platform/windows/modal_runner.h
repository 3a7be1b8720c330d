#pragma once

#include <QList>
#include <QPointer>

namespace tavlino::platform {

class KeyQueue;
class WindowBase;

// Every window is shown through the one runner, so that modal windows nest as the windows
// expect: the opener waits inside runModal() until its child closes, and then gets its
// activation again, which Qt does not send it.
class ModalRunner
{
public:
    ModalRunner();
    ~ModalRunner();
    ModalRunner(const ModalRunner&) = delete;
    ModalRunner& operator=(const ModalRunner&) = delete;

    // Loads the window if needed and shows it modally; returns its exec() result once it has
    // closed, after the opener's activation has run.
    int runModal(WindowBase& window);
    // Loads the window if needed and shows it without waiting.
    void showModeless(WindowBase& window);

    // The innermost window that is shown modally, or nullptr.
    WindowBase* topWindow() const;
    int depth() const { return static_cast<int>(stack.size()); }

    KeyQueue& keys() { return *keyQueue; }

private:
    QList<QPointer<WindowBase>> stack;
    KeyQueue* keyQueue;
};

// The program's runner.
ModalRunner& modalRunner();

} // namespace tavlino::platform
