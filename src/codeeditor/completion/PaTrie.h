#pragma once

#include "codeeditor/completion/PaTrieNode.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

// A radix trie of completion words, letter case ignored. Dotted keys keep each
// component after a "." in a trie of its own below the component before it.
class PaTrie
{
public:
    PaTrie();
    ~PaTrie();

    // The node that now ends the key; null for an empty key.
    PaTrieNode* addKey(const QString& key, const QVariant& data = {});
    // Every key that begins with prefix, in listing order; commonPrefix gets their
    // longest common prefix and is left alone when nothing matches.
    QStringList wordsForPrefix(const QString& prefix, QString& commonPrefix);

    std::unique_ptr<PaTrieNode> Root;
};
