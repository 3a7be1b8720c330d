/*
 * Checks the widget wrappers that show text in visual order while code reading the widgets still
 * sees the stored text. Lists, tables and combo boxes get a VisualOrderDelegate that adds the
 * prefix only when painting. Labels hold the painted form and give the stored form back through
 * labelText, and VisualTextEdit strips the marks when copying. Further tests cover layout
 * direction set per widget, alignment codes made absolute, and fitCaption shrinking and restoring
 * a button's font.
 */
#include "platform/display/visual_text.h"
#include "platform/display/visual_widgets.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace tavlino::platform {
namespace {

// Reads what the delegate would paint for an item.
class DelegateProbe : public VisualOrderDelegate
{
public:
    using VisualOrderDelegate::VisualOrderDelegate;
    // initStyleOption fills the option the delegate draws from, so its text is what would be
    // painted, read without rendering anything.
    QString paintedText(const QModelIndex& index) const
    {
        QStyleOptionViewItem option;
        initStyleOption(&option, index);
        return option.text;
    }
};

const QString Shalom = QString::fromUtf16(u"\u05DD\u05D5\u05DC\u05E9"); // visual order

TEST(VisualWidgets, ListsPaintTheMarksButKeepTheirItemsPlain)
{
    QListWidget list;
    auto* probe = new DelegateProbe(&list);
    list.setItemDelegate(probe);
    list.addItems({Shalom, QStringLiteral("abc")});
    const QModelIndex first = list.model()->index(0, 0);
    // The delegate adds the prefix only to what is drawn; the item keeps the bare text, so an
    // exact findItems on it still finds one item.
    EXPECT_EQ(probe->paintedText(first), visualPrefix() + Shalom);
    EXPECT_EQ(list.item(0)->text(), Shalom);
    EXPECT_EQ(list.findItems(Shalom, Qt::MatchExactly).size(), 1);

    QTableWidget grid(1, 1);
    // paintInVisualOrder installs the same delegate on a table.
    paintInVisualOrder(&grid);
    EXPECT_NE(qobject_cast<VisualOrderDelegate*>(grid.itemDelegate()), nullptr);
}

TEST(VisualWidgets, ComboBoxReadsBackWithoutMarks)
{
    QComboBox combo;
    paintInVisualOrder(&combo);
    combo.addItems({QStringLiteral("abc"), Shalom});
    combo.setCurrentIndex(1);
    EXPECT_NE(qobject_cast<VisualOrderDelegate*>(combo.itemDelegate()), nullptr);
    // currentText and findText read the model, so neither sees the marks.
    EXPECT_EQ(combo.currentText(), Shalom);
    EXPECT_EQ(combo.findText(Shalom), 1);
}

TEST(VisualWidgets, LabelPaintsMarksAndGivesBackItsText)
{
    QLabel label;
    const QString text = Shalom + QStringLiteral("\r\n") + Shalom;
    setLabelText(&label, text, true);
    // The label holds the painted text, prefixes and single LF included, while labelText gives
    // back the stored text with its CR LF.
    EXPECT_EQ(label.text(), toPaintedText(text));
    EXPECT_EQ(labelText(&label), text);
    EXPECT_EQ(label.textFormat(), Qt::PlainText);

    // With the flag false the text is set as it is, with no prefixes.
    setLabelText(&label, Shalom, false);
    EXPECT_EQ(label.text(), Shalom);
    EXPECT_EQ(labelText(&label), Shalom);
}

TEST(VisualWidgets, RightToLeftOnlyWhereSetAndAlignmentsAbsolute)
{
    QWidget window;
    auto* named = new QLabel(&window);
    auto* other = new QLabel(&window);
    // other is set left-to-right before its parent turns right-to-left; a Qt widget whose
    // direction was set explicitly does not take its parent's, so it stays left-to-right.
    setRightToLeft(other, false);
    setRightToLeft(&window, true);
    setRightToLeft(named, true);
    EXPECT_EQ(window.layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(named->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(other->layoutDirection(), Qt::LeftToRight);

    setDesignAlignment(named, 0);
    // Codes 0, 1 and 2 give left, right and centre, each top aligned with AlignAbsolute, so a
    // right-to-left widget does not mirror left and right.
    EXPECT_EQ(named->alignment(), Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignTop);
    EXPECT_EQ(absoluteAlignment(1), Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop);
    EXPECT_EQ(absoluteAlignment(2), Qt::AlignHCenter | Qt::AlignAbsolute | Qt::AlignTop);
}

TEST(VisualWidgets, ACaptionTooWideForItsButtonIsDrawnSmallerAndGrowsBack)
{
    QWidget window;
    QFont font = window.font();
    font.setPointSize(9);
    window.setFont(font);
    QPushButton button(&window);
    button.resize(60, 30);
    // True when the caption without its '&' mnemonic markers is no wider than the button less 8
    // pixels.
    const auto fits = [&] {
        QString shown = button.text();
        shown.remove(QLatin1Char('&'));
        return QFontMetrics(button.font()).horizontalAdvance(shown) <= button.width() - 8;
    };

    button.setText(QStringLiteral("&References..."));
    ASSERT_FALSE(fits());
    fitCaption(&button);
    // The shrunk font stays between 6.5 and 9 points.
    EXPECT_LT(button.font().pointSizeF(), 9);
    EXPECT_GE(button.font().pointSizeF(), 6.5);

    // A caption that fits gets the window's font back, whatever was drawn before.
    button.setText(QStringLiteral("E&xit"));
    fitCaption(&button);
    // The shorter caption fits at 9 points, so the window's font comes back.
    EXPECT_EQ(button.font().pointSizeF(), 9);
}

// The Teshuva text of a visual-mode window: two wrapped lines, the first showing the end of the
// stored text (where the sentence begins).
TEST(VisualTextEdit, CopyGivesTheTextWithoutMarksAndInLogicalOrder)
{
    const QString stored = QString::fromUtf16(u"\u05D0\u05D1(12)\r\n\u05D2\u05D3");
    // Both modes load the same painted text and copy all of it. In visual mode each line comes
    // back turned, digits and brackets included; in logical mode it comes back as stored. In both,
    // the marks are gone and CR LF is one LF.
    for (bool visual : {true, false}) {
        VisualTextEdit box;
        box.setReadOnly(true);
        box.setVisualOrder(visual);
        box.setPlainText(toPaintedText(stored));
        box.selectAll();
        box.copy();
        const QString expected = visual ? QString::fromUtf16(u"(21)\u05D1\u05D0\n\u05D3\u05D2")
                                        : QString::fromUtf16(u"\u05D0\u05D1(12)\n\u05D2\u05D3");
        EXPECT_EQ(QApplication::clipboard()->text(), expected) << visual;
    }
}

} // namespace
} // namespace tavlino::platform
