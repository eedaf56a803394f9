/*
 * Builds and searches the tree of character runs behind completion. addKey walks down by the best
 * shared start and either extends a node, appends a child or splits a run in two; findNode walks
 * the same way to the node where a prefix ends, and subnodePaths lists the words from there.
 * SubNodes and Keys are parallel lists and must change together.
 */
#include "codeeditor/completion/PaTrieNode.h"

#include "codeeditor/completion/PaTrie.h"
#include "codeeditor/control/EditFieldGlobals.h"
#include "framework/TextFunctions.h"

#include <algorithm>
#include <numeric>

using EditFieldGlobals::LongestCommonPrefixIndex;

int PaTrieNode::bestChild(const QString& key, int& count) const
{
    int best = -1;
    count = 0;
    for (size_t i = 0; i < SubNodes.size(); ++i) {
        const int shared = LongestCommonPrefixIndex(SubNodes[i]->Key, key);
        // An end-of-key child has an empty run and shares 0 characters, so it is never picked
        // here.
        if (shared > count) {
            count = shared;
            best = int(i);
        }
    }
    return best;
}

PaTrieNode* PaTrieNode::addKey(const QString& key, const QVariant& data)
{
    if (key.isEmpty()) {
        if (intermediateNode) {
            // The key is held by the end-of-key child: update it, not list it twice.
            for (const auto& child : SubNodes) {
                if (child->Key.isEmpty()) {
                    child->Data = data;
                    return child.get();
                }
            }
        }
        // Also reached when a split node without an end-of-key child becomes a word: after "car"
        // and "cat", adding "ca" turns the shared node itself into one.
        Data = data;
        intermediateNode = false;
        return this;
    }
    if (SubNodes.empty())
        return appendNewNode(key, data);
    int count = 0;
    const int best = bestChild(key, count);
    if (best < 0)
        return appendNewNode(key, data);
    PaTrieNode& child = *SubNodes[size_t(best)];
    if (count == child.Key.size())
        return child.addKey(key.mid(count), data);
    // The new key leaves the run partway: "cat" against "car" shares 2, so the child becomes "ca"
    // with children "r" and "t".
    return child.splitNode(key, data, count);
}

PaTrieNode* PaTrieNode::appendNewNode(const QString& key, const QVariant& data)
{
    auto node = std::make_unique<PaTrieNode>();
    node->Key = key;
    node->Data = data;
    SubNodes.push_back(std::move(node));
    Keys.append(key.left(1));
    sortedNodes = false;
    return SubNodes.back().get();
}

// This node keeps its place and becomes the shared part, so a pointer to it taken earlier no
// longer stands for the full key. If key ends at the split, the added child has an empty run.
PaTrieNode* PaTrieNode::splitNode(const QString& key, const QVariant& data, int common)
{
    const QString shared = Key.left(common);
    std::vector<std::unique_ptr<PaTrieNode>> movedNodes = std::move(SubNodes);
    const QStringList movedKeys = Keys;
    SubNodes.clear();
    Keys.clear();
    PaTrieNode* rest = appendNewNode(Key.mid(common), Data);
    rest->SubNodes = std::move(movedNodes);
    rest->Keys = movedKeys;
    rest->intermediateNode = intermediateNode;
    rest->KeyMembers = std::move(KeyMembers);
    PaTrieNode* added = appendNewNode(key.mid(common), data);
    Key = shared;
    Data = QVariant();
    intermediateNode = true;
    return added;
}

PaTrieNode* PaTrieNode::findNode(const QString& key, QString& path)
{
    if (key.isEmpty())
        return this;
    int count = 0;
    const int best = bestChild(key, count);
    if (best < 0)
        return nullptr;
    PaTrieNode& child = *SubNodes[size_t(best)];
    // The whole overlap must match: "cab" against the run "car" shares two characters but is no
    // prefix of it.
    const qsizetype g = std::min(key.size(), child.Key.size());
    if (!TextEquals(key.left(g), child.Key.left(g)))
        return nullptr;
    path += Key;
    return child.findNode(key.mid(count), path);
}

void PaTrieNode::subnodePaths(const QString& path, QStringList& results)
{
    if (!sortedNodes) {
        std::vector<size_t> order(SubNodes.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return TextCompare(Keys.at(qsizetype(a)), Keys.at(qsizetype(b))) < 0;
        });
        std::vector<std::unique_ptr<PaTrieNode>> nodes;
        QStringList keys;
        for (size_t i : order) {
            nodes.push_back(std::move(SubNodes[i]));
            keys.append(Keys.at(qsizetype(i)));
        }
        SubNodes = std::move(nodes);
        Keys = keys;
        sortedNodes = true;
    }
    const QString own = path + Key;
    // The root is not marked intermediate, so its empty path has to be left out here.
    if (!intermediateNode && !own.isEmpty())
        results.append(own);
    for (const auto& child : SubNodes)
        child->subnodePaths(own, results);
}
