#pragma once

#include <QStyledItemDelegate>
#include <QTextEdit>

class QAbstractButton;
class QAbstractItemView;
class QComboBox;
class QLabel;

namespace tavlino::platform {

// Paints every item's text in its stored order (see visual_text.h). The model, the current
// text, keyboard search and everything else that reads items see the text without marks.
// For lists, combo-box pop-ups and grids in visual mode.
class VisualOrderDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// A text box that may show visual-order text (painted with its marks, see visual_text.h). What
// it copies (keys, menu, dragging) carries no marks, and visual-order text leaves it in logical
// order, as the clipboard's other users read it.
class VisualTextEdit : public QTextEdit
{
    Q_OBJECT
public:
    using QTextEdit::QTextEdit;
    void setVisualOrder(bool visual) { visualOrder = visual; }

protected:
    QMimeData* createMimeDataFromSelection() const override;

private:
    bool visualOrder = false;
};

// Installs a VisualOrderDelegate, owned by the view (or by the combo box for its pop-up).
void paintInVisualOrder(QAbstractItemView* view);
void paintInVisualOrder(QComboBox* comboBox);

// Sets a label's text for visual mode: the label paints it in stored order, and labelText()
// gives back the text as it was set. With visualOrder false the text is set as it is.
void setLabelText(QLabel* label, const QString& text, bool visualOrder);
// The text last given to setLabelText (or the label's own text if it was never used).
QString labelText(const QLabel* label);

// Right to left exactly where the caller says: the direction is set on this widget explicitly,
// either way, so that it never inherits its parent's.
void setRightToLeft(QWidget* widget, bool rightToLeft);

// The design's label alignments (0 left, 1 right, 2 centre), absolute so that a right-to-left
// widget does not mirror them; vertical alignment at the top, as the old labels drew.
Qt::Alignment absoluteAlignment(int designAlignment);
void setDesignAlignment(QLabel* label, int designAlignment);

// The designed button widths were measured for the old desktop's narrower window font: a
// caption that does not fit its button is drawn smaller, down to smallestPointSize, rather
// than cut off. Starts again from the parent's font, so a shorter caption gets it back.
// width is the room the caption may take, the button's own width when -1 (an option button
// whose caption must end before a control lying over its right part passes less).
void fitCaption(QAbstractButton* button, qreal smallestPointSize = 6.5, int width = -1);

} // namespace tavlino::platform
