/*
 * Holds the topic tree and its selected node: build resets the selection to the root, selectNode
 * returns the topic list rows, and Search Now expands a node with children or lists a leaf's
 * concepts.
 */
#include "search/topic_tree_logic.h"

namespace tavlino {

void TopicTreeLogic::build(db::Database& database)
{
    tree_.build(database);
    selected = 0;
}

TopicList TopicTreeLogic::selectNode(int node)
{
    // Any index outside the tree falls back to the root.
    if (node < 0 || node >= tree_.size())
        node = 0;
    selected = node;
    return ShowTopicPath(tree_, node);
}

SearchStep TopicTreeLogic::searchNow() const
{
    if (selectedHasChildren()) {
        SearchStep step;
        step.action = SearchStep::Action::ExpandTopic;
        return step;
    }
    SearchStep step;
    step.action = SearchStep::Action::ConceptList;
    step.conceptListSql = TopicConceptSql(tree_.node(selected).key);
    return step;
}

} // namespace tavlino
