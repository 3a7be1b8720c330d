#pragma once

#include "core/help_store.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace tavlino {

// What the help window does, without its widgets: the text of CurrentPointCode in the
// interface's language, and with HelpEditMode on the editor of the help texts. The window shows
// the public state after each call; the text box's own text comes in where it is needed.
// Messages, input boxes and questions go through the Dialogs seam.
class HelpLogic
{
public:
    HelpLogic();

    // Looks up the point's text. With HelpEditMode on, first makes sure saving will be possible;
    // where it will not, the user is told so now and the window only shows the text.
    void load();
    // cmdCopy: asks for the number of a text to copy into the text box, again until valid.
    void copy();
    // cmdRelate: asks for the number of a text to relate the point to (0: none), again until
    // valid, and relates it at once.
    void relate();
    // Exit, Escape or the close box, with what the text box holds now. Asks whether to save a
    // changed text and saves it; false keeps the window open (Cancel, or the save failed).
    bool exit(const QString& boxText);

    // The Hebrew text box and right-to-left buttons are in use.
    bool hebrew = false;
    // The text can be edited and saved; Relate and the points list are shown.
    bool editing = false;
    // What the text box is to show, line breaks as "\n".
    QString text;
    // The text as loaded, to tell a changed text on exit.
    QString loadedText;
    bool copyVisible = false;
    // The points related to the text; the current point is selected among them.
    QList<int16_t> points;
    QString pointsLabel;

private:
    void fillPointsList();
    void setPointsLabel();
    // Converts a Jet Help.mdb before its first write, telling the user once; false when that
    // failed (the user was told).
    bool prepareWrite();
    void tellSaveFailure(const QString& detail);

    HelpStore store;
};

// Stored help texts break their lines with CR LF; a text box with "\n".
QString HelpTextForBox(const QString& stored);
QString HelpTextForStore(const QString& boxText);

} // namespace tavlino
