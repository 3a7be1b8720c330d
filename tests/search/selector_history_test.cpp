#include "platform/controls/selector.h"
#include "platform/controls/vp_combo_box.h"
#include "search/selector_history.h"

#include <QComboBox>
#include <QWidget>

#include <gtest/gtest.h>

namespace tavlino {

namespace {

QStringList entries(const platform::ComboSelector& selector)
{
    QStringList list;
    for (int i = 0; i < selector.count(); ++i)
        list << selector.itemText(i);
    return list;
}

// Both members of the pair keep the same history.
class RememberEntryTest : public ::testing::TestWithParam<bool>
{
protected:
    RememberEntryTest()
    {
        auto* native = new QComboBox(&window);
        native->setEditable(true);
        selector = platform::bindSelector(native, new platform::VPComboBox(&window), GetParam());
    }

    void search(const QString& text)
    {
        selector->setText(text);
        RememberEntry(*selector);
        // The typed text stays in the edit line whatever the list does.
        EXPECT_EQ(selector->text(), text);
    }

    QWidget window;
    platform::ComboSelector* selector = nullptr;
};

TEST_P(RememberEntryTest, KeepsSearchedTextsNewestFirstWithoutRepeatingTheTop)
{
    search(QStringLiteral("A"));
    search(QStringLiteral("A"));
    EXPECT_EQ(entries(*selector), QStringList({QStringLiteral("A")}));
    search(QStringLiteral("B"));
    search(QStringLiteral("A"));
    EXPECT_EQ(entries(*selector),
              QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A")}));
}

TEST_P(RememberEntryTest, LeavesBlankTextsOutButKeepsOtherSpaces)
{
    search(QString());
    search(QStringLiteral("   "));
    EXPECT_EQ(selector->count(), 0);
    // A tab is not a blank, and a text differing only in case is another text.
    search(QStringLiteral("\t"));
    search(QStringLiteral("a"));
    search(QStringLiteral("A"));
    EXPECT_EQ(entries(*selector),
              QStringList({QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("\t")}));
}

INSTANTIATE_TEST_SUITE_P(BothMembers, RememberEntryTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "LeftToRight" : "Native"; });

} // namespace
} // namespace tavlino
