#include "core/app_state.h"
#include "core/database.h"
#include "core/hebrew_text.h"
#include "platform/controls/selector.h"
#include "platform/db/database.h"
#include "search/frm_main.h"
#include "search/frm_make_list.h"
#include "search/keyword_choice.h"
#include "support/sample_disk.h"
#include "support/fake_system_services.h"
#include "support/fresh_program.h"
#include "support/scripted_dialogs.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace tavlino {
namespace {

TEST(KeywordChoice, AddsPickedOrExactlyTypedKeywordsOnceAndGivesThemBackAsOneLine)
{
    const QStringList keywords {QStringLiteral("שבת"), QStringLiteral("שבועה"),
                                QStringLiteral("Shabbat")};
    KeywordChoice choice(keywords, QStringLiteral("  שבת  Shabbat "));
    // Re-opened: the earlier line split at blanks.
    EXPECT_EQ(choice.chosen(), QStringList({QStringLiteral("שבת"), QStringLiteral("Shabbat")}));
    using Added = KeywordChoice::Added;
    struct Case
    {
        QString entry;
        bool picked;
        Added added;
    };
    const Case cases[] = {
        {QStringLiteral("שבת"), true, Added::AlreadyChosen},
        {QStringLiteral("   "), false, Added::NoKeyword},
        {QStringLiteral("שבוע"), false, Added::NotAKeyword},
        {QStringLiteral("shabbat"), false, Added::NotAKeyword},
        {QStringLiteral("שבועה"), false, Added::Added},
        {QStringLiteral("שבועה"), true, Added::AlreadyChosen},
    };
    for (const Case& c : cases)
        EXPECT_EQ(choice.add(c.entry, c.picked), c.added) << c.entry.toStdString();
    EXPECT_EQ(choice.line(), QStringLiteral("שבת Shabbat שבועה"));
    EXPECT_FALSE(choice.remove(3));
    EXPECT_TRUE(choice.remove(0));
    EXPECT_EQ(choice.line(), QStringLiteral("Shabbat שבועה"));
    choice.clear();
    EXPECT_EQ(choice.line(), std::nullopt);
    // F7 serves the visual-order display: keywords and entry are stored reversed there.
    const KeywordChoice visual({ReverseText(QStringLiteral("שבת")),
                                ReverseText(QStringLiteral("שבועה"))},
                               QString());
    EXPECT_EQ(visual.findPrefix(ReverseText(QStringLiteral("שבו"))), 1);
    EXPECT_EQ(visual.findPrefix(QStringLiteral("x")), -1);
}

class KeywordWindow : public ::testing::Test
{
protected:
    test::FreshProgram programDir;
    test::ScriptedDialogs dialogs;
    test::FakeSystemServices system;
    QComboBox combo;
    platform::ComboSelector* cmbKeywords = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(programDir.isValid());
        appState().DataRoot = test::sampleDisk() + QStringLiteral("/Tavlino/");
        appState().HebrewDisplay = true;
        appState().HebrewInterface = false;
        SelectSystem(QStringLiteral("Zuruzez"));
        ASSERT_TRUE(OpenSystemDatabases());
        ASSERT_TRUE(OpenSystemTables());
        combo.setEditable(true);
        cmbKeywords = platform::nativeSelector(&combo);
    }

    void TearDown() override { CloseSystemDatabases(); }
};

TEST_F(KeywordWindow, ListsEveryKeywordAndHandsBackTheChosenLineOnlyOnOk)
{
    const QStringList keywords = ReadKeywordList(*appState().MainDb);
    ASSERT_GT(keywords.size(), 100);
    cmbKeywords->setText(keywords[3] + u' ' + keywords[5]);
    {
        MakeList window(*cmbKeywords);
        window.ensureLoaded();
        EXPECT_EQ(window.entryList->count(), keywords.size());
        EXPECT_EQ(window.entryList->itemText(0), keywords[0]);
        ASSERT_EQ(window.selList->count(), 2);
        EXPECT_EQ(window.selList->itemText(1), keywords[5]);
        // A keyword picked in the list, then the same once more.
        window.entryList->setListIndex(7);
        window.addClicked();
        window.entryList->setListIndex(7);
        window.addClicked();
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text,
                  u'\'' + keywords[7] + QStringLiteral("' has already been selected! Adding denied"));
        // Typed: it must be a keyword exactly.
        window.entryList->setText(QStringLiteral("no such keyword"));
        window.addClicked();
        EXPECT_EQ(dialogs.messages.back().text,
                  QStringLiteral("Word entered is not in the list of keywords!"));
        window.selList->setListIndex(0);
        window.removeClicked();
        window.okClicked();
        EXPECT_FALSE(window.isLoaded());
    }
    EXPECT_EQ(cmbKeywords->text(), keywords[5] + u' ' + keywords[7]);

    // Cancel after changes leaves the line as it was; OK with nothing chosen is refused.
    MakeList window(*cmbKeywords);
    window.ensureLoaded();
    window.clearClicked();
    window.okClicked();
    EXPECT_TRUE(window.isLoaded());
    EXPECT_EQ(dialogs.messages.back().text, QStringLiteral("You must specify at least one keyword!"));
    window.CmdCancel->click();
    EXPECT_FALSE(window.isLoaded());
    EXPECT_EQ(cmbKeywords->text(), keywords[5] + u' ' + keywords[7]);
}

TEST_F(KeywordWindow, SearchNowListsTheConceptsOfTheChosenKeywordsOrAsksForSome)
{
    appState().SkipTopicsScreen = true;
    QStringList opened;
    MainWindowTexts texts;
    SearchActions actions;
    actions.openConceptList = [&](QWidget*, const MainWindowTexts& t) {
        opened << QStringLiteral("concept list");
        texts = t;
    };
    QString typed;
    actions.editKeywords = [&](platform::ComboSelector& keywords, QWidget*) {
        typed = QString(QChar(char16_t(appState().PendingKeywordKey)));
        keywords.setText(ReadKeywordList(*appState().MainDb).first());
    };
    CloseSystemDatabases();
    frmMain window(actions);
    window.ensureLoaded();
    MainWindowControls& c = window.controls();
    c.optKeyword->click();
    c.cmdSearch->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(
        QStringLiteral("You have not selected any keywords!")));
    EXPECT_TRUE(opened.isEmpty());

    c.cmdEditKeyword->click();
    const QString keyword = ReadKeywordList(*appState().MainDb).first();
    EXPECT_EQ(c.cmbKeywords->text(), keyword);
    c.cmdSearch->click();
    EXPECT_EQ(opened, QStringList({QStringLiteral("concept list")}));
    EXPECT_EQ(texts.keywords, keyword);
    EXPECT_EQ(appState().SearchKind, SearchKind::KeywordList);
    EXPECT_FALSE(appState().ConceptListSql.isEmpty());
}

} // namespace
} // namespace tavlino
