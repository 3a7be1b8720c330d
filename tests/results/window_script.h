#pragma once

#include "platform/windows/window_base.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <deque>
#include <functional>

namespace tavlino::test {

// Drives modal windows from inside their event loops: each step runs once the top modal window
// has the step's object name, has been shown and activated, and no queued keys are pending.
// A step that never gets its window (the script went wrong) closes every window after a while
// so that the test fails instead of hanging.
class WindowScript : public QObject
{
public:
    using Action = std::function<void(platform::WindowBase&)>;

    WindowScript();
    ~WindowScript() override;

    void when(const QString& windowName, Action action);
    bool finished() const { return steps.empty(); }
    // The names of the steps that never ran.
    QStringList pending() const;

private:
    void tick();

    struct Step
    {
        QString window;
        Action action;
    };
    std::deque<Step> steps;
    QTimer timer;
    QElapsedTimer sinceLastStep;
    bool posted = false;
};

} // namespace tavlino::test
