/*
 * Tests of the topic tree. A fixture writes a small classification to a temporary folder, and the
 * tests check tree building, path keys, the indented topic list and the concept query for a path.
 * A last test drives the tab in the main window over the sample system. A key is "N" followed by
 * one code per level, joined by commas. The fixture resets appState in SetUp, so the first build
 * sees the English display, and tests switch HebrewDisplay on only after their English checks.
 */
#include "core/app_state.h"
#include "core/database.h"
#include "platform/controls/selector.h"
#include "platform/db/database.h"
#include "platform/db/engine_copy_writer.h"
#include "platform/db/recordset.h"
#include "platform/display/visual_widgets.h"
#include "search/frm_main.h"
#include "search/topic_tree.h"
#include "search/topic_tree_logic.h"
#include "support/sample_disk.h"
#include "support/fake_system_services.h"
#include "support/fresh_program.h"
#include "support/scripted_dialogs.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <gtest/gtest.h>

namespace tavlino {
namespace {

using db::ColumnType;

// A classification with the cases the tree must get right: a level-1 path, a level-3 code of
// 0 with deeper codes set, two filings of one path, one level-2 code under two parents, a
// code without a name record and one whose name is empty, a record whose level-1 code is 0
// and a path of nine levels.
class TopicTreeFixture : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // Declared after dir, so the database is destroyed before the temporary folder is removed.
    std::shared_ptr<db::Database> database;

    void SetUp() override
    {
        resetAppState();
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("Tavlino.mdb"));
        {
            // The writer lives in its own block, so it is finished and gone before the file is
            // opened below.
            db::EngineCopyWriter w(path);
            // Nine code columns come first, NT_SHUA1 for level 1 and NT_NOSE2 to NT_NOSE9, with
            // NT_MUSAG last. So every filing row below is nine codes followed by a concept number.
            QList<db::ColumnDef> treeColumns {{QStringLiteral("NT_SHUA1"), ColumnType::Long}};
            for (int level = 2; level <= 9; ++level)
                treeColumns.append({QStringLiteral("NT_NOSE%1").arg(level), ColumnType::Long});
            treeColumns.append({QStringLiteral("NT_MUSAG"), ColumnType::Long});
            w.createTable({QStringLiteral("NOSETREE"), treeColumns, {}});
            // Read by rows: {1,2,0,5,…} has a 0 at level 3 with a 5 below it. {1,2,3,…} appears
            // twice, with concepts 4 and 9. Code 2 at level 2 sits under parents 1 and 2. Code 7
            // has no name record. {0,4} starts with level-1 code 0. {3,1,…,1} uses all nine
            // levels. Concept 6 is filed twice.
            const QList<QList<int>> filings = {
                {1, 0, 0, 0, 0, 0, 0, 0, 0, 1}, {1, 2, 0, 5, 0, 0, 0, 0, 0, 2},
                {1, 2, 0, 0, 0, 0, 0, 0, 0, 3}, {1, 2, 3, 0, 0, 0, 0, 0, 0, 4},
                {2, 2, 0, 0, 0, 0, 0, 0, 0, 5}, {2, 7, 0, 0, 0, 0, 0, 0, 0, 6},
                {0, 4, 0, 0, 0, 0, 0, 0, 0, 7}, {3, 1, 1, 1, 1, 1, 1, 1, 1, 8},
                {1, 2, 3, 0, 0, 0, 0, 0, 0, 9}, {3, 4, 0, 0, 0, 0, 0, 0, 0, 6}};
            for (const QList<int>& f : filings)
                w.insertRow(QStringLiteral("NOSETREE"), QVariantList(f.cbegin(), f.cend()));
            for (int level = 1; level <= 9; ++level) {
                const QString table = QStringLiteral("NOSE%1").arg(level);
                // Level 1 is named T_NOSES1 and level 2 is N2_NOSES2. The logical name swaps the
                // first underscore for 0, giving T0NOSES1 and N20NOSES2.
                const QString visual = level == 1 ? QStringLiteral("T_NOSES1")
                                                  : QStringLiteral("N%1_NOSES%1").arg(level);
                QString logical = visual;
                logical[logical.indexOf(u'_')] = u'0';
                w.createTable({table,
                               {{QStringLiteral("Number"), ColumnType::Long},
                                {visual, ColumnType::Text},
                                {logical, ColumnType::Text}},
                               {{QStringLiteral("NUMBER"), {{QStringLiteral("Number")}}, true, true}}});
                // Names are the level's letter plus the code, so level 2 code 3 is "b3". The
                // logical field puts a Hebrew letter before it, so the two modes can be told
                // apart.
                const QString letter(QChar(u'a' + level - 1));
                for (int code = 1; code <= 3; ++code)
                    w.insertRow(table, {code, letter + QString::number(code),
                                        QStringLiteral("ש") + letter + QString::number(code)});
                // Level 2 code 4 has a record with a null visual name and an empty logical name,
                // the case where the code stands in for the name.
                if (level == 2)
                    w.insertRow(table, {4, QVariant(), QString()});
            }
            w.createTable({QStringLiteral("MUSAG"),
                           {{QStringLiteral("NUMBER"), ColumnType::Long},
                            {QStringLiteral("MS_Musag"), ColumnType::Text},
                            {QStringLiteral("MS0Musag"), ColumnType::Text}},
                           {{QStringLiteral("NUMBER"), {{QStringLiteral("NUMBER")}}, true, true}}});
            // Concepts c1 to c9 carry the same name in both fields.
            for (int n = 1; n <= 9; ++n)
                w.insertRow(QStringLiteral("MUSAG"),
                            {n, QStringLiteral("c%1").arg(n), QStringLiteral("c%1").arg(n)});
            w.finish();
        }
        database = db::Database::open(path, true, true);
    }
};

TEST_F(TopicTreeFixture, BuildsOneNodePerPathUnderItsParentInTheGroupedOrder)
{
    TopicTree tree;
    tree.build(*database);
    struct Node
    {
        const char* key;
        const char* text;
        const char* parent;
    };
    // In the order the nodes were added: level by level, siblings as the rows came.
    const Node expected[] = {
        {"N", "Topic Tree", ""},
        {"N1", "a1", "N"},
        {"N2", "a2", "N"},
        {"N3", "a3", "N"},
        // The level-3 code 0 ends the path at N1,2; its deeper 5 makes no node.
        {"N1,2", "b2", "N1"},
        // One code under two parents: the same name in both places.
        {"N2,2", "b2", "N2"},
        // No name record for level-2 code 7: the code stands for the name.
        {"N2,7", "7", "N2"},
        {"N3,1", "b1", "N3"},
        // A name record without a name: the code too.
        {"N3,4", "4", "N3"},
        {"N1,2,3", "c3", "N1,2"},
        {"N3,1,1", "c1", "N3,1"},
        {"N3,1,1,1", "d1", "N3,1,1"},
        {"N3,1,1,1,1", "e1", "N3,1,1,1"},
        {"N3,1,1,1,1,1", "f1", "N3,1,1,1,1"},
        {"N3,1,1,1,1,1,1", "g1", "N3,1,1,1,1,1"},
        {"N3,1,1,1,1,1,1,1", "h1", "N3,1,1,1,1,1,1"},
        {"N3,1,1,1,1,1,1,1,1", "i1", "N3,1,1,1,1,1,1,1"},
    };
    // Checked first, so indexing expected below stays in range.
    ASSERT_EQ(tree.size(), int(std::size(expected)));
    for (int i = 0; i < tree.size(); ++i) {
        const TopicNode& node = tree.node(i);
        SCOPED_TRACE(expected[i].key);
        EXPECT_EQ(node.key, QString::fromUtf8(expected[i].key));
        EXPECT_EQ(node.text, QString::fromUtf8(expected[i].text));
        const QString parent = QString::fromUtf8(expected[i].parent);
        // The root has parent -1. Every other parent is compared as the index find gives for its
        // key.
        EXPECT_EQ(node.parent, parent.isEmpty() ? -1 : tree.find(parent));
    }
    // The display's language picks the root's text and the name fields.
    appState().HebrewDisplay = true;
    tree.build(*database);
    EXPECT_EQ(tree.node(0).text, QStringLiteral("עץ נושאים"));
    EXPECT_EQ(tree.pathCaption(tree.find(QStringLiteral("N1,2"))),
              QStringLiteral("עץ נושאים / שa1 / שb2"));
}

TEST(TopicNodeKey, CutsThePathAtTheLevelOrGivesNothingPastAMissingCode)
{
    struct Case
    {
        TopicCodes codes;
        int level;
        const char* key;
        const char* parent;
    };
    // The key is cut at the level, and the parent drops the last code. At level 1 the parent
    // equals the key. A 0 or negative code at or above the level gives an empty key and parent, as
    // in {3,12,0,4} at level 4.
    const Case cases[] = {
        {{3, 12, 7}, 3, "N3,12,7", "N3,12"},
        {{3, 12, 7}, 1, "N3", "N3"},
        {{3, 12, 0, 4}, 4, "", ""},
        {{0, 12}, 2, "", ""},
        {{-1}, 1, "", ""},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9}, 9, "N1,2,3,4,5,6,7,8,9", "N1,2,3,4,5,6,7,8"},
    };
    for (const Case& c : cases) {
        const TopicKeys keys = TopicNodeKey(c.codes, c.level);
        EXPECT_EQ(keys.key, QString::fromUtf8(c.key));
        EXPECT_EQ(keys.parentKey, QString::fromUtf8(c.parent));
    }
}

TEST_F(TopicTreeFixture, TopicListShowsThePathIndentedAndTheChildrenOneStepBelow)
{
    TopicTree tree;
    tree.build(*database);
    // Each row is its node's text with five spaces per depth, and the selected row index is
    // appended as the last string.
    auto rows = [&](const char* key) {
        const TopicList list = ShowTopicPath(tree, tree.find(QString::fromUtf8(key)));
        QStringList texts;
        for (const TopicListRow& row : list.rows) {
            texts << row.text;
            EXPECT_EQ(tree.node(row.node).text, row.text.trimmed());
        }
        texts << QString::number(list.selectedRow);
        return texts;
    };
    // For the root, row 0 is selected and its children follow one step in.
    EXPECT_EQ(rows("N"), QStringList({"Topic Tree", "     a1", "     a2", "     a3", "0"}));
    // For N1,2 the rows are the ancestors, then the node at row 2 indented by ten spaces, then its
    // child c3 indented by fifteen.
    EXPECT_EQ(rows("N1,2"), QStringList({"Topic Tree", "     a1", "          b2",
                                         "               c3", "2"}));
    // A leaf shows no rows below itself.
    EXPECT_EQ(rows("N2,7"), QStringList({"Topic Tree", "     a2", "          7", "2"}));
    EXPECT_EQ(tree.pathCaption(tree.find(QStringLiteral("N1,2"))),
              QStringLiteral("Topic Tree / a1 / b2"));
}

TEST_F(TopicTreeFixture, ConceptQueryListsTheConceptsFiledExactlyAtThePath)
{
    // Level 1 is compared as quoted text and the deeper levels as numbers. Every level past the
    // path must be 0, so only concepts filed exactly at the path match.
    const QString sql = TopicConceptSql(QStringLiteral("N1,2,3"));
    EXPECT_EQ(sql.toStdString(),
              "SELECT NOSETREE.NT_MUSAG, MUSAG.MS_MUSAG FROM NOSETREE INNER JOIN MUSAG ON "
              "NOSETREE.NT_MUSAG = MUSAG.NUMBER WHERE NT_SHUA1 = '1' And NT_NOSE2 = 2 And "
              "NT_NOSE3 = 3 And NT_NOSE4 = 0 And NT_NOSE5 = 0 And NT_NOSE6 = 0 And NT_NOSE7 = 0 "
              "And NT_NOSE8 = 0 And NT_NOSE9 = 0");
    auto concepts = [&](const QString& key) {
        QList<int> found;
        for (auto rs = database->openRecordset(TopicConceptSql(key)); !rs->eof(); rs->moveNext())
            found << rs->value(0).toInt();
        std::sort(found.begin(), found.end());
        return found;
    };
    // N1,2,3 is filed twice, so both concepts 4 and 9 are listed.
    EXPECT_EQ(concepts(QStringLiteral("N1,2,3")), QList<int>({4, 9}));
    EXPECT_EQ(concepts(QStringLiteral("N3,1,1,1,1,1,1,1,1")), QList<int>({8}));
    // The Hebrew display switches the concept-name column to MS0MUSAG.
    appState().HebrewDisplay = true;
    EXPECT_TRUE(TopicConceptSql(QStringLiteral("N2,7")).startsWith(
        QStringLiteral("SELECT NOSETREE.NT_MUSAG, MUSAG.MS0MUSAG FROM")));
}

// The tab in the main window over the sample system.
class TopicTreeTab : public ::testing::Test
{
protected:
    test::FreshProgram programDir;
    test::ScriptedDialogs dialogs;
    test::FakeSystemServices system;
    QStringList opened;
    QString queryLine;
    // Destroyed explicitly in TearDown, before the databases are closed.
    std::unique_ptr<frmMain> window;

    // SkipTopicsScreen and HebrewDisplay are set, and the system is selected, before frmMain is
    // built. The openConceptList action records the call and the query line instead of opening a
    // window. The window is loaded and activated once before the topic tab is chosen.
    void SetUp() override
    {
        ASSERT_TRUE(programDir.isValid());
        appState().DataRoot = test::sampleDisk() + QStringLiteral("/Tavlino/");
        appState().SkipTopicsScreen = true;
        appState().HebrewDisplay = true;
        SelectSystem(QStringLiteral("Zuruzez"));
        SearchActions actions;
        actions.openConceptList = [this](QWidget*, const MainWindowTexts& texts) {
            opened << QStringLiteral("concept list");
            queryLine = texts.topicPath;
        };
        window = std::make_unique<frmMain>(actions);
        window->ensureLoaded();
        window->logic().firstActivation();
        c().tabSearch->setCurrentIndex(TabTopicTree);
    }

    void TearDown() override
    {
        window.reset();
        CloseSystemDatabases();
    }

    MainWindowControls& c() { return window->controls(); }
    const TopicTree& tree() { return window->logic().topicTreeLogic().tree(); }
    QStringList listRows()
    {
        QStringList rows;
        for (int i = 0; i < c().lstTopics->count(); ++i)
            rows << c().lstTopics->itemText(i);
        return rows;
    }
    // Scans every tree item for the node index stored under Qt::UserRole. It returns null if none
    // matches.
    QTreeWidgetItem* item(int node)
    {
        QTreeWidgetItem* found = nullptr;
        for (QTreeWidgetItemIterator it(c().tvwTopics); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toInt() == node)
                found = *it;
        return found;
    }
};

TEST_F(TopicTreeTab, ClicksInTheTreeAndTheListMoveTogether)
{
    // The first activation selects the root: it and the level-1 topics.
    QStringList expected {tree().node(0).text};
    for (int child : tree().node(0).children)
        expected << QStringLiteral("     ") + tree().node(child).text;
    EXPECT_EQ(listRows(), expected);
    EXPECT_EQ(c().lstTopics->listIndex(), 0);

    // A level-2 node with children.
    int node = -1;
    // Finds the first node with exactly one comma in its key, which makes it a level-2 node, that
    // also has children.
    for (int i = 0; i < tree().size() && node < 0; ++i)
        if (tree().node(i).key.count(u',') == 1 && !tree().node(i).children.empty())
            node = i;
    ASSERT_GE(node, 0);
    const int parent = tree().node(node).parent;
    c().tvwTopics->setCurrentItem(item(node));
    EXPECT_EQ(platform::labelText(c().lblTopicPath),
              tree().node(0).text + QStringLiteral(" / ") + tree().node(parent).text
                  + QStringLiteral(" / ") + tree().node(node).text);
    const QStringList rows = listRows();
    // The rows are the root, the parent, the node and then each child, indented by 5, 10 and 15
    // spaces.
    ASSERT_EQ(rows.size(), 3 + int(tree().node(node).children.size()));
    EXPECT_EQ(rows[1], QStringLiteral("     ") + tree().node(parent).text);
    EXPECT_EQ(rows[2], QString(10, u' ') + tree().node(node).text);
    EXPECT_EQ(rows[3], QString(15, u' ') + tree().node(tree().node(node).children[0]).text);
    EXPECT_EQ(c().lstTopics->listIndex(), 2);

    // The parent's row moves the tree to the parent.
    c().lstTopics->setListIndex(1);
    EXPECT_EQ(window->logic().topicTreeLogic().selectedNode(), parent);
    EXPECT_EQ(c().tvwTopics->currentItem(), item(parent));
    EXPECT_EQ(c().lstTopics->listIndex(), 1);
    EXPECT_TRUE(item(parent)->isExpanded());

    // Search Now on a node with children expands it and opens nothing.
    c().tvwTopics->setCurrentItem(item(node));
    // The node is collapsed first, so the expansion that follows can only come from Search Now.
    item(node)->setExpanded(false);
    c().cmdSearch->click();
    EXPECT_TRUE(item(node)->isExpanded());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(dialogs.messages.empty());

    // On a leaf it lists the leaf's concepts, with the path as the query line.
    int leaf = tree().node(node).children[0];
    // Follows first children down to a node without children.
    while (!tree().node(leaf).children.empty())
        leaf = tree().node(leaf).children[0];
    c().tvwTopics->setCurrentItem(item(leaf));
    c().cmdSearch->click();
    EXPECT_EQ(opened, QStringList({QStringLiteral("concept list")}));
    EXPECT_EQ(queryLine, tree().pathCaption(leaf));
    // The stored query is exactly the one TopicConceptSql gives for the leaf's key.
    EXPECT_EQ(appState().ConceptListSql, TopicConceptSql(tree().node(leaf).key));
}

} // namespace
} // namespace tavlino
