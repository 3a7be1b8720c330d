#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <vector>

namespace tavlino {

namespace db {
class Database;
}

inline constexpr int TopicLevels = 9;
using TopicCodes = std::array<int, TopicLevels>;

// The key of a filing's path cut at level n (1 to 9), and of its parent; both empty when a
// code up to level n is not positive.
struct TopicKeys
{
    QString key;
    QString parentKey;
};
TopicKeys TopicNodeKey(const TopicCodes& codes, int n);

struct TopicNode
{
    QString key;
    QString text;
    int parent = -1;
    std::vector<int> children;
};

// The classification of the concepts by topic paths, from NOSETREE and the name tables
// NOSE1 to NOSE9. Node 0 is the root; a node's index is its place in nodes().
class TopicTree
{
public:
    TopicTree();

    // Builds the tree anew from database; the texts in the display's language.
    void build(db::Database& database);

    const std::vector<TopicNode>& nodes() const { return nodes_; }
    const TopicNode& node(int index) const { return nodes_[size_t(index)]; }
    int size() const { return int(nodes_.size()); }
    // The node of key, -1 when there is none.
    int find(const QString& key) const { return index_.value(key, -1); }

    // The texts of the nodes from the root down to index, joined by " / ".
    QString pathCaption(int index) const;

private:
    void clear();
    int add(int parent, const QString& key, const QString& text);

    std::vector<TopicNode> nodes_;
    QHash<QString, int> index_;
};

// The rows of the topic list for a selected node: its path from the root, each a step further
// in, then its children one step below it; each row knows its node.
struct TopicListRow
{
    QString text;
    int node = -1;
    bool operator==(const TopicListRow&) const = default;
};
struct TopicList
{
    QList<TopicListRow> rows;
    int selectedRow = -1;
};
TopicList ShowTopicPath(const TopicTree& tree, int node);

// The statement of the concepts filed exactly at the path of key.
QString TopicConceptSql(const QString& key);

} // namespace tavlino
