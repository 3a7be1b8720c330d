#pragma once

// What the window benchmarks share: the start (the application, the full sample's folder and
// its system Zuruzez opened as the main window's loading opens it) and a watch on a view's
// painting.

#include "bench_util.h"
#include "core/app_state.h"
#include "core/database.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>

#include <cstdio>

namespace tavlino::bench {

// Opens the sample's system Zuruzez with its databases and table cursors, as the main window's
// loading does; false after saying why on the standard error.
inline bool openSampleSystem(const QString& sample)
{
    appState().DataRoot = dataRoot(sample);
    SelectSystem(QStringLiteral("Zuruzez"));
    if (OpenSystemDatabases() && OpenSystemTables())
        return true;
    std::fprintf(stderr, "cannot open the full sample in %s\n", qPrintable(sample));
    return false;
}

// Made first in main: the application (painting off the screen unless a display is asked for)
// with the sample's system open until the program ends. When exitCode() is not 0, main returns
// it at once; the reason has been said.
class SampleSystemProgram
{
public:
    SampleSystemProgram(int& argc, char** argv)
        : app(offscreenFirst(argc), argv)
        , sample(sampleFolder(argc, argv))
    {
        if (sample.isEmpty())
            failure = 2;
        else if (!openSampleSystem(sample))
            failure = 1;
    }
    ~SampleSystemProgram() { CloseSystemDatabases(); }
    SampleSystemProgram(const SampleSystemProgram&) = delete;
    SampleSystemProgram& operator=(const SampleSystemProgram&) = delete;

    int exitCode() const { return failure; }
    const QString& folder() const { return sample; }

private:
    static int& offscreenFirst(int& argc)
    {
        offscreenUnlessAsked();
        return argc;
    }

    QApplication app;
    QString sample;
    int failure = 0;
};

// Sees the paint events of view's viewport that come with rows to show.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QAbstractItemView* view)
        : view(view)
    {
        view->viewport()->installEventFilter(this);
    }
    ~PaintWatch() override { view->viewport()->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && view->model() && view->model()->rowCount() > 0)
            painted = true;
        return false;
    }
    // Forgets the paints seen so far, before the step whose paint is waited for.
    void reset() { painted = false; }
    // Processes events until the viewport has painted; false if it has not within 10 s.
    bool wait()
    {
        QElapsedTimer waited;
        waited.start();
        while (!painted) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            if (waited.elapsed() > 10000)
                return false;
        }
        return true;
    }

private:
    QAbstractItemView* view;
    bool painted = false;
};

} // namespace tavlino::bench
