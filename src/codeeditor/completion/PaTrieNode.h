#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

class PaTrie;

// A node of the completion trie: a run of characters below its parent, the
// payload of the key that ends here, and the trie of members after a ".".
class PaTrieNode
{
public:
    PaTrieNode* addKey(const QString& key, const QVariant& data);
    PaTrieNode* splitNode(const QString& key, const QVariant& data, int common);
    // The node in whose run key ends; path receives the path of its parent.
    PaTrieNode* findNode(const QString& key, QString& path);
    void subnodePaths(const QString& path, QStringList& results);

    QString Key;
    QVariant Data;
    bool intermediateNode = false;
    std::vector<std::unique_ptr<PaTrieNode>> SubNodes;
    bool sortedNodes = false;
    QStringList Keys;
    std::unique_ptr<PaTrie> KeyMembers;

private:
    PaTrieNode* appendNewNode(const QString& key, const QVariant& data);
    int bestChild(const QString& key, int& count) const;
};
