#pragma once

#include "platform/windows/window_base.h"
#include "search/main_window_controls.h"
#include "search/main_window_logic.h"

#include <QPointer>

#include <memory>

namespace tavlino {

class frmBanner;

// The main search window: open, modally, for as long as one data system is in use. Its
// loading opens the system; a system that cannot be opened closes it again unshown, after the
// user has been told why, and Main goes back to the system choice.
class frmMain : public platform::WindowBase
{
    Q_OBJECT

public:
    // actions: what the searches open; the program's own unless a test stands in.
    explicit frmMain(SearchActions actions = {}, QWidget* parent = nullptr);
    ~frmMain() override;

    MainWindowControls& controls() { return c; }
    MainWindowLogic& logic() { return *windowLogic; }

    bool FirstActivation = false;

protected:
    void load() override;
    void activate() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void connectControls();
    void closeAfterFailedOpening();
    void placeMenuAndBody();
    void closeBanner();
    int menuBarHeight() const;

    MainWindowControls c;
    std::unique_ptr<MainWindowLogic> windowLogic;
    QPointer<frmBanner> banner;
};

// The picker lists of tabs 2 to 4 (left empty until their searches come).
void FillPickerLists(MainWindowControls& controls);

} // namespace tavlino
