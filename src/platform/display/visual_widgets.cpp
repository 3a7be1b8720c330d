/*
 * Adapts Qt widgets to visual-order text and to the design's layout codes. VisualTextEdit and
 * VisualOrderDelegate convert text only where it is copied out or painted, so models and widgets
 * keep the text as given. setLabelText keeps that text in a dynamic property for labelText to read
 * back, so the two go together. The remaining helpers set direction, absolute alignment and a
 * caption font that fits.
 */
#include "platform/display/visual_widgets.h"

#include "platform/display/visual_text.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QMimeData>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextCursor>
#include <QTextDocumentFragment>

namespace tavlino::platform {

namespace {
const char* const StoredTextProperty = "tavlinoStoredText";
}

QMimeData* VisualTextEdit::createMimeDataFromSelection() const
{
    // Only plain text goes into the mime data: prefixes are stripped first, and turnHebrewFields
    // is applied only in visual mode.
    QString text = withoutVisualPrefixes(textCursor().selection().toPlainText());
    if (visualOrder)
        text = turnHebrewFields(text);
    auto* data = new QMimeData;
    data->setText(text);
    return data;
}

void VisualOrderDelegate::initStyleOption(QStyleOptionViewItem* option,
                                          const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (option->features & QStyleOptionViewItem::HasDisplay)
        option->text = toPaintedText(option->text);
}

void paintInVisualOrder(QAbstractItemView* view)
{
    view->setItemDelegate(new VisualOrderDelegate(view));
}

void paintInVisualOrder(QComboBox* comboBox)
{
    comboBox->setItemDelegate(new VisualOrderDelegate(comboBox));
}

void setLabelText(QLabel* label, const QString& text, bool visualOrder)
{
    label->setProperty(StoredTextProperty, text);
    if (visualOrder) {
        // Plain text keeps the converted string from being taken as markup; the other branch
        // leaves the format alone, so a label once set in visual mode stays plain text.
        label->setTextFormat(Qt::PlainText);
        label->setText(toPaintedText(text));
    } else {
        label->setText(text);
    }
}

QString labelText(const QLabel* label)
{
    const QVariant stored = label->property(StoredTextProperty);
    return stored.isValid() ? stored.toString() : label->text();
}

void setRightToLeft(QWidget* widget, bool rightToLeft)
{
    widget->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
}

Qt::Alignment absoluteAlignment(int designAlignment)
{
    // Any code but 1 or 2, negatives included, gives left; code 2 gives AlignHCenter |
    // AlignAbsolute | AlignTop.
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (designAlignment == 1)
        horizontal = Qt::AlignRight;
    else if (designAlignment == 2)
        horizontal = Qt::AlignHCenter;
    return horizontal | Qt::AlignAbsolute | Qt::AlignTop;
}

void setDesignAlignment(QLabel* label, int designAlignment)
{
    label->setAlignment(absoluteAlignment(designAlignment));
}

void fitCaption(QAbstractButton* button, qreal smallestPointSize, int width)
{
    if (width < 0)
        width = button->width();
    QFont font = button->parentWidget() ? button->parentWidget()->font() : button->font();
    QString caption = button->text();
    // What is drawn: an access-key mark is not, a doubled one shows once.
    caption.replace(QLatin1String("&&"), QString(QChar(0x1))).remove(QLatin1Char('&'));
    // The 0x1 placeholder shields doubled marks from the removal: "A&&B &Save" becomes "A(0x1)B
    // Save", then "A&B Save".
    caption.replace(QChar(0x1), QLatin1Char('&'));
    QStyleOptionButton option;
    option.initFrom(button);
    QStyle* style = button->style();
    int room = 0;
    if (qobject_cast<QRadioButton*>(button)) {
        // An option button's caption follows its indicator.
        room = width - style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &option, button)
            - style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &option, button) - 2;
    } else {
        const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button);
        const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
        room = width - 2 * frame - margin;
    }
    // Shrinks in 0.5 point steps without going under the floor: from 9 points with floor 6.5 it
    // can reach 6.5 but never 6. A room of 0 or less skips the loop, and the font is set either
    // way, so the parent's size comes back.
    while (room > 0 && font.pointSizeF() - 0.5 >= smallestPointSize
           && QFontMetrics(font).horizontalAdvance(caption) > room)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    button->setFont(font);
}

} // namespace tavlino::platform
