#pragma once

#include "search/search_step.h"
#include "search/topic_tree.h"

namespace tavlino {

// The Topic Tree tab: the concepts filed under a topic of the classification. The tree, the
// selected node and the topic list live here; the main window shows them.
class TopicTreeLogic
{
public:
    // Builds the tree of the open system's main database.
    void build(db::Database& database);

    const TopicTree& tree() const { return tree_; }
    int selectedNode() const { return selected; }

    // A node chosen in the tree (or reached through the topic list): the rows the topic list
    // shows now.
    TopicList selectNode(int node);
    // The path caption of the selected node.
    QString pathCaption() const { return tree_.pathCaption(selected); }
    bool selectedHasChildren() const { return !tree_.node(selected).children.empty(); }

    // Search Now on the tab.
    SearchStep searchNow() const;

private:
    TopicTree tree_;
    int selected = 0;
};

} // namespace tavlino
