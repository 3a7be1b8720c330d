/*
 * Parses key strings into a flat list of steps and plays them one per event-loop turn through
 * zero-delay single shots. The posted flag keeps at most one shot pending, and waitingFor holds
 * the window an Escape is closing; while it is set nothing runs. The modal runner calls
 * windowClosed after that window's exec() returns, which clears the wait and posts the next step.
 */
#include "platform/windows/key_queue.h"

#include "platform/windows/modal_runner.h"
#include "platform/windows/window_base.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTimer>

#include <stdexcept>

namespace tavlino::platform {

KeyQueue::KeyQueue(ModalRunner& runner)
    : runner(runner)
{ }

void KeyQueue::send(const QString& text)
{
    // Tokens are matched anchored at pos, so anything between them, even a space, throws. "{ESC
    // 3}{RIGHT}" yields Escape, Escape, Escape, Right; "{ESC 0}" yields nothing.
    static const QRegularExpression token(QStringLiteral("\\{([A-Z]+)(?: ([0-9]+))?\\}"));
    QList<Key> parsed;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const QRegularExpressionMatch m
            = token.match(text, pos, QRegularExpression::NormalMatch,
                          QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch())
            throw std::invalid_argument("unknown key string: " + text.toStdString());
        const QString name = m.captured(1);
        Key key;
        if (name == QLatin1String("ESC"))
            key = Key::Escape;
        else if (name == QLatin1String("RIGHT"))
            key = Key::Right;
        else if (name == QLatin1String("UP"))
            key = Key::Up;
        else
            throw std::invalid_argument("unknown key: " + name.toStdString());
        const int count = m.captured(2).isEmpty() ? 1 : m.captured(2).toInt();
        for (int i = 0; i < count; ++i)
            parsed.append(key);
        pos = m.capturedEnd();
    }
    // Steps are appended only after the whole string has parsed, so a string that throws adds
    // none.
    steps.append(parsed);
    // While a window is awaited, windowClosed does the posting instead.
    if (waitingFor.isNull())
        post();
}

void KeyQueue::clear()
{
    steps.clear();
    waitingFor.clear();
}

void KeyQueue::windowClosed(WindowBase* window)
{
    if (waitingFor.isNull() || waitingFor.data() != window)
        return;
    waitingFor.clear();
    // Posted, not run: the opener's code after its runModal() goes first.
    post();
}

void KeyQueue::post()
{
    // Several posts in one turn give a single pending shot.
    if (posted || steps.isEmpty())
        return;
    posted = true;
    QTimer::singleShot(0, this, [this] {
        posted = false;
        runNext();
    });
}

void KeyQueue::runNext()
{
    // Checked again at run time, since clear() or an Escape may have come between the post and
    // this call.
    if (steps.isEmpty() || !waitingFor.isNull())
        return;
    const Key key = steps.takeFirst();
    if (key == Key::Escape)
        pressEscape();
    else
        pressArrow(key);
}

void KeyQueue::pressEscape()
{
    WindowBase* top = runner.topWindow();
    // With no modal window shown, this Escape has nothing to close; it is used up and the queue
    // moves on to the next step.
    if (!top) {
        post();
        return;
    }
    waitingFor = top;
    top->reject();
    // The window's Exit logic may keep it open (a question answered No): then there is no
    // close to wait for, and the keys still queued would land on a window nobody meant.
    if (!waitingFor.isNull() && top->isLoaded()) {
        waitingFor.clear();
        steps.clear();
    }
}

void KeyQueue::pressArrow(Key key)
{
    QWidget* target = QApplication::focusWidget();
    if (WindowBase* top = runner.topWindow()) {
        // The focus widget counts only if it lies in the innermost modal window; otherwise that
        // window's own focus widget takes the key.
        if (!target || target->window() != top)
            target = top->focusWidget();
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(target); view && view->model()) {
        // Moved directly, not by an arrow key: a right-to-left grid turns the arrows around.
        const QModelIndex current = view->currentIndex();
        // With no current cell the move starts at (0,0). From (2,3), Right asks for (2,4) and Up
        // for (1,3); past an edge the index is invalid and the selection stays.
        const int row = current.isValid() ? current.row() : 0;
        const int column = current.isValid() ? current.column() : 0;
        const QModelIndex next = key == Key::Right
            ? view->model()->index(row, column + 1, current.parent())
            : view->model()->index(row - 1, column, current.parent());
        if (next.isValid())
            view->setCurrentIndex(next);
    } else if (target) {
        QKeyEvent press(QEvent::KeyPress, key == Key::Right ? Qt::Key_Right : Qt::Key_Up,
                        Qt::NoModifier);
        // Sent at once, as a press only, with no release.
        QApplication::sendEvent(target, &press);
    }
    post();
}

} // namespace tavlino::platform
