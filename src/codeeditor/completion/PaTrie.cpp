#include "codeeditor/completion/PaTrie.h"

#include "framework/TextFunctions.h"

namespace {
// A key that ends at an intermediate node is held by its end-of-key child.
PaTrieNode* holderOf(PaTrieNode* node)
{
    if (node && node->intermediateNode) {
        for (const auto& child : node->SubNodes) {
            if (child->Key.isEmpty())
                return child.get();
        }
    }
    return node;
}
} // namespace

PaTrie::PaTrie() : Root(std::make_unique<PaTrieNode>()) {}

PaTrie::~PaTrie() = default;

PaTrieNode* PaTrie::addKey(const QString& key, const QVariant& data)
{
    if (key.isEmpty())
        return nullptr;
    const qsizetype dot = key.indexOf(u'.');
    if (dot < 0)
        return Root->addKey(key, data);
    const QString head = key.left(dot);
    QString path;
    PaTrieNode* node = Root->findNode(head, path);
    // The members hang on the node whose path is the head itself, so that
    // lookups by the head find them.
    if (!node || !TextEquals(path + node->Key, head))
        node = Root->addKey(head, QVariant());
    node = holderOf(node);
    if (!node->KeyMembers)
        node->KeyMembers = std::make_unique<PaTrie>();
    return node->KeyMembers->addKey(key.mid(dot + 1), data);
}

QStringList PaTrie::wordsForPrefix(const QString& prefix, QString& commonPrefix)
{
    QStringList results;
    const qsizetype dot = prefix.indexOf(u'.');
    QString path;
    if (dot >= 0) {
        const QString head = prefix.left(dot);
        PaTrieNode* node = Root->findNode(head, path);
        if (!node || !TextEquals(path + node->Key, head))
            return results;
        node = holderOf(node);
        if (!node->KeyMembers)
            return results;
        return node->KeyMembers->wordsForPrefix(prefix.mid(dot + 1), commonPrefix);
    }
    if (PaTrieNode* node = Root->findNode(prefix, path)) {
        commonPrefix = path + node->Key;
        node->subnodePaths(path, results);
    }
    return results;
}
