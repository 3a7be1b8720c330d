#pragma once

#include "platform/windows/window_frame.h"

#include <QDialog>
#include <QList>

namespace tavlino::platform {

// The common base of every window of the program. It gives the windows the three moments the
// windows are written around: loading (once, before the window is first shown), activation
// (when the window is first shown and again whenever a window it opened modally has closed),
// and Exit (Escape and the close box), so that a window's own Exit logic decides what closing
// means. Windows are shown through the modal runner, never with exec() or show() directly. Each
// window declares its frame, border and title-bar buttons, once in its constructor.
class WindowBase : public QDialog
{
    Q_OBJECT

public:
    explicit WindowBase(QWidget* parent = nullptr);
    ~WindowBase() override;

    // Runs the window's loading unless it has run already.
    void ensureLoaded();
    // Loaded and not yet closed.
    bool isLoaded() const { return loaded; }

    // Raises the window's activation. The modal runner calls it; windows do not.
    void raiseActivation();

    // Escape ends here: the window's own Exit logic runs.
    void reject() override;
    // Closing the window in any way unloads it.
    void done(int result) override;

    // Closes the window without its Exit logic, as the program does when it unloads windows
    // that are still open at the end.
    void unload();

    // The loaded windows, in the order they were loaded.
    static QList<WindowBase*> loadedWindows();

protected:
    // The window's loading: captions, lists, the decision not to be shown (LoadAborted).
    virtual void load() { }
    // The window's activation.
    virtual void activate() { }
    // The window's Exit logic; closing is the default.
    virtual void exitWindow();
    // The close box the window manager draws: the window's Exit logic, unless a window whose
    // Escape does nothing says what its close box means. Window managers may draw one on a
    // window whose frame has none.
    virtual void closeBox() { exitWindow(); }

    // Sets the window's frame; before the window is first shown.
    void setFrame(const WindowFrame& frame);

    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The window manager draws no border around a window without title bar (the hints cannot
    // ask for a border alone), so such a window with a border draws its own.
    bool drawsOwnBorder = false;
    bool loaded = false;
    bool loading = false;
    bool shownOnce = false;
};

} // namespace tavlino::platform
