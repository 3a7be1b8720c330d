#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

namespace tavlino::platform {

class ModalRunner;
class WindowBase;

// Queued key strings, as the windows send them to themselves: "{ESC}", "{ESC 3}", "{RIGHT}",
// "{UP}" (each with an optional count). The steps run one at a time from the event loop. An
// Escape closes the innermost modal window through its Exit logic, and the next step is posted
// only after that window's exec() has returned and its opener has resumed, so every opener
// sees its child close before the next one is asked to.
class KeyQueue : public QObject
{
    Q_OBJECT

public:
    explicit KeyQueue(ModalRunner& runner);

    // Appends the keys of text; throws std::invalid_argument on a key string it does not know.
    void send(const QString& text);
    bool isIdle() const { return steps.isEmpty() && !posted && waitingFor.isNull(); }
    // Drops the steps not yet run.
    void clear();

    // The runner reports each window whose exec() has returned.
    void windowClosed(WindowBase* window);

private:
    enum class Key { Escape, Right, Up };

    void post();
    void runNext();
    void pressEscape();
    void pressArrow(Key key);

    ModalRunner& runner;
    QList<Key> steps;
    bool posted = false;
    QPointer<WindowBase> waitingFor;
};

} // namespace tavlino::platform
