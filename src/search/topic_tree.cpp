#include "search/topic_tree.h"

#include "core/app_state.h"
#include "core/hebrew_text.h"
#include "core/texts.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "search/search_texts.h"

#include <memory>

namespace tavlino {

namespace {

constexpr int IndentStep = 5;

QString codeField(int level)
{
    return level == 1 ? QStringLiteral("NT_SHUA1") : QStringLiteral("NT_NOSE%1").arg(level);
}

QString nameField(int level)
{
    return FieldForm(level == 1 ? QStringLiteral("T_NOSES1")
                                : QStringLiteral("N%1_NOSES%1").arg(level));
}

// "SELECT NT_SHUA1, NT_NOSE2 ... FROM NOSETREE GROUP BY NT_SHUA1, NT_NOSE2 ..." for level.
QString groupedStatement(int level)
{
    QString fields = QStringLiteral("NT_SHUA1");
    for (int j = 2; j <= level; ++j)
        fields += QStringLiteral(", NT_NOSE") + QString::number(j);
    return QStringLiteral("SELECT ") + fields + QStringLiteral(" FROM NOSETREE GROUP BY ") + fields;
}

// The names of one level's codes, each sought once in its table.
class LevelNames
{
public:
    LevelNames(db::Database& database, int level)
        : field(nameField(level))
    {
        table = database.openTable(QStringLiteral("NOSE%1").arg(level));
        table->setIndex(QStringLiteral("NUMBER"));
    }

    QString nameOf(int code)
    {
        auto found = names.constFind(code);
        if (found != names.cend())
            return *found;
        table->seek(QStringLiteral("="), code);
        // A code without a name record, or whose name is empty, shows the code itself: a node
        // the user can tell apart and report is better than an empty one.
        QString name = table->noMatch() ? QString() : table->value(field).toString();
        if (name.trimmed().isEmpty())
            name = QString::number(code);
        names.insert(code, name);
        return name;
    }

private:
    QString field;
    std::shared_ptr<db::Recordset> table;
    QHash<int, QString> names;
};

} // namespace

TopicKeys TopicNodeKey(const TopicCodes& codes, int n)
{
    if (codes[0] < 1)
        return {};
    QString key = QStringLiteral("N") + QString::number(codes[0]);
    QString parentKey = key;
    for (int i = 2; i <= n; ++i) {
        const int code = codes[size_t(i - 1)];
        if (code < 1)
            return {};
        parentKey = key;
        key += u',' + QString::number(code);
    }
    return {key, parentKey};
}

TopicTree::TopicTree()
{
    clear();
}

void TopicTree::clear()
{
    nodes_.clear();
    index_.clear();
    add(-1, QStringLiteral("N"), PickByDisplay(texts::TopicTreeRoot.english,
                                                 texts::TopicTreeRoot.hebrew));
}

int TopicTree::add(int parent, const QString& key, const QString& text)
{
    const int index = int(nodes_.size());
    nodes_.push_back(TopicNode {key, text, parent, {}});
    if (parent >= 0)
        nodes_[size_t(parent)].children.push_back(index);
    index_.insert(key, index);
    return index;
}

void TopicTree::build(db::Database& database)
{
    clear();
    // Only the deepest grouping runs. Each shallower level's grouped rows are the distinct
    // prefixes of its rows, in the same order, since grouped rows come sorted by their fields;
    // running the shallower groupings too would sort the whole table eight times more, most of
    // a second on a full-size index.
    std::vector<TopicCodes> paths;
    {
        auto rows = database.openRecordset(groupedStatement(TopicLevels));
        for (; !rows->eof(); rows->moveNext()) {
            TopicCodes& codes = paths.emplace_back();
            for (int j = 0; j < TopicLevels; ++j)
                codes[size_t(j)] = rows->value(j).toInt();
        }
    }
    // Level by level: level i - 1 is complete before level i starts, so every parent is found
    // by its key.
    for (int level = 1; level <= TopicLevels; ++level) {
        LevelNames names(database, level);
        for (const TopicCodes& codes : paths) {
            const TopicKeys keys = TopicNodeKey(codes, level);
            if (keys.key.isEmpty())
                continue;
            const int parent = level == 1 ? 0 : find(keys.parentKey);
            if (parent < 0 || index_.contains(keys.key))
                continue;
            add(parent, keys.key, names.nameOf(codes[size_t(level - 1)]));
        }
    }
}

QString TopicTree::pathCaption(int index) const
{
    QStringList texts;
    for (int i = index; i >= 0; i = node(i).parent)
        texts.prepend(node(i).text);
    return texts.join(QStringLiteral(" / "));
}

TopicList ShowTopicPath(const TopicTree& tree, int node)
{
    TopicList list;
    for (int i = node; i >= 0; i = tree.node(i).parent)
        list.rows.prepend({tree.node(i).text, i});
    for (int r = 0; r < list.rows.size(); ++r)
        list.rows[r].text.prepend(QString(IndentStep * r, u' '));
    const int pathRows = int(list.rows.size());
    const QString childIndent(IndentStep * pathRows, u' ');
    for (int child : tree.node(node).children)
        list.rows.append({childIndent + tree.node(child).text, child});
    list.selectedRow = pathRows - 1;
    return list;
}

QString TopicConceptSql(const QString& key)
{
    TopicCodes codes {};
    const QStringList parts = key.mid(1).split(u',');
    for (int i = 0; i < TopicLevels && i < parts.size(); ++i) {
        // The whole number at the start of the part.
        const QString& part = parts[i];
        int end = 0;
        while (end < part.size() && part[end].isDigit())
            ++end;
        codes[size_t(i)] = part.left(end).toInt();
    }
    QString sql = QStringLiteral("SELECT NOSETREE.NT_MUSAG, ") + FieldForm(QStringLiteral("MUSAG.MS_MUSAG"))
                + QStringLiteral(" FROM NOSETREE INNER JOIN MUSAG ON NOSETREE.NT_MUSAG = "
                                 "MUSAG.NUMBER WHERE NT_SHUA1 = '")
                + QString::number(codes[0]) + QStringLiteral("' And NT_NOSE2 = ")
                + QString::number(codes[1]);
    for (int level = 3; level <= TopicLevels; ++level)
        sql += QStringLiteral(" And ") + codeField(level) + QStringLiteral(" = ")
             + QString::number(codes[size_t(level - 1)]);
    return sql;
}

} // namespace tavlino
