#include "platform/display/visual_widgets.h"

#include "platform/display/visual_text.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>

namespace tavlino::platform {

namespace {
const char* const StoredTextProperty = "tavlinoStoredText";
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

} // namespace tavlino::platform
