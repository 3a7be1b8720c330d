#include "results/window_script.h"

#include "platform/windows/key_queue.h"
#include "platform/windows/modal_runner.h"
#include "results/result_window.h"

#include <QCoreApplication>

namespace tavlino::test {

namespace {
// Far beyond any step's time; only a script that went wrong waits this long.
constexpr qint64 GiveUpMs = 60000;
} // namespace

WindowScript::WindowScript()
{
    timer.setInterval(1);
    connect(&timer, &QTimer::timeout, this, &WindowScript::tick);
    timer.start();
    sinceLastStep.start();
}

WindowScript::~WindowScript() = default;

void WindowScript::when(const QString& windowName, Action action)
{
    steps.push_back({windowName, std::move(action)});
}

QStringList WindowScript::pending() const
{
    QStringList names;
    for (const Step& step : steps)
        names << step.window;
    return names;
}

void WindowScript::tick()
{
    platform::ModalRunner& runner = platform::modalRunner();
    platform::WindowBase* top = runner.topWindow();
    if (steps.empty() || !top || posted)
        return;
    if (sinceLastStep.elapsed() > GiveUpMs) {
        while (platform::WindowBase* open = runner.topWindow()) {
            open->unload();
            QCoreApplication::processEvents();
            if (open == runner.topWindow())
                break;
        }
        return;
    }
    auto* result = qobject_cast<ResultWindow*>(top);
    if (top->objectName() != steps.front().window || !top->isVisible()
        || (result && result->FirstActivationPending) || !runner.keys().isIdle())
        return;
    // Run from a call of its own: a step that opens a window waits inside it, and this timer does
    // not fire again while its own timeout is still being handled.
    posted = true;
    Step next = std::move(steps.front());
    steps.pop_front();
    QTimer::singleShot(0, this, [this, step = std::move(next), window = QPointer(top)] {
        posted = false;
        sinceLastStep.restart();
        if (window)
            step.action(*window);
    });
}

} // namespace tavlino::test
