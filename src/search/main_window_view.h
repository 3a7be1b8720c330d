#pragma once

#include "search/direct_search_logic.h"
#include "search/main_window_controls.h"

#include <QString>

namespace tavlino {

// Where the resizing puts the controls that follow the window's width and the language. All
// values in twips; width is the window's inner width.
struct MainWindowLayout
{
    int width = 0;
    int tabWidth = 0;
    int optionWidth = 0;
    int queryWidth = 0;
    int keywordsWidth = 0;
    int conceptLabelWidth = 0;
    int editKeywordLeft = 0;
    int keywordsLeft = 0;
    int conceptLeft = 0;
    int buttonsLeft = 0;
};

inline constexpr int MainWindowMinimumWidthTwips = 8895;
MainWindowLayout MainWindowLayoutFor(int widthTwips, bool hebrewInterface);

// How the main search window looks: its selector pairs bound, its captions in both languages,
// fonts and reading directions, the places that follow its width, and what each tab shows.
class MainWindowView
{
public:
    explicit MainWindowView(MainWindowControls& controls);

    // Binds the member of every selector pair that the display mode uses.
    void bindSelectors();
    // Captions, fonts and directions of the interface language; the envelope takes the title.
    void SetMainCaptions();
    // The system's caption in lblSys.
    void showSystemCaption(const QString& caption);
    void applyLayout(int widthTwips);
    // Enables the inputs of the Direct Search tab's method.
    void enableDirectInputs(const DirectMethodInputs& inputs);
    // The concept name under the concept number.
    void showConceptName(const QString& name);

private:
    void setFonts();
    void setCaptions();
    void setDirections();

    MainWindowControls& c;
};

} // namespace tavlino
