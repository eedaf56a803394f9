/*
 * Fills a completion trie with dotted keys and checks what wordsForPrefix returns: the matching
 * words at one level, plus their common beginning written through the second argument. A dot leads
 * from a word into the words stored beneath it. Matching ignores case, while results keep stored
 * spelling.
 */
#include "codeeditor/completion/PaTrie.h"
#include "codeeditor/control/EditFieldGlobals.h"

#include <QtTest>

class PaTrieTest : public QObject
{
    Q_OBJECT

private slots:
    void commonPrefixIndex_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("count");
        QTest::newRow("differ late") << "abc"
                                     << "abd" << 2;
        QTest::newRow("one is shorter") << "abc"
                                        << "ab" << 2;
        QTest::newRow("empty") << ""
                               << "x" << 0;
        // The count covers leading characters that match without regard to case: "ABC" and "abx"
        // agree on two.
        QTest::newRow("case ignored") << "ABC"
                                      << "abx" << 2;
    }
    void commonPrefixIndex()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, count);
        QCOMPARE(EditFieldGlobals::LongestCommonPrefixIndex(a, b), count);
    }

    void splitsAndLists_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("common");
        QTest::addColumn<QStringList>("words");
        // The common text may reach past what was typed: "pri" grows to "print", which all three
        // matches share.
        QTest::newRow("inside a run") << "pri"
                                      << "print" << QStringList{"print", "printf", "println"};
        QTest::newRow("short") << "p"
                               << "pr" << QStringList{"pr", "print", "printf", "println"};
        QTest::newRow("upper case") << "PRINTL"
                                    << "println" << QStringList{"println"};
        // Only top-level words are listed, so "win.title" and "win.top.x" together give a single
        // "win".
        QTest::newRow("empty prefix")
            << ""
            << "" << QStringList{"Abs", "pr", "print", "printf", "println", "win"};
        QTest::newRow("no match") << "prx"
                                  << "unchanged" << QStringList{};
        // Both results describe the part after the last dot: "title" and "top" share just "t",
        // without "win.".
        QTest::newRow("members") << "win.t"
                                 << "t" << QStringList{"title", "top"};
        QTest::newRow("all members") << "win."
                                     << "" << QStringList{"title", "top"};
        // Members are reached only through a complete head, and "wi" is merely the start of "win".
        QTest::newRow("head not whole") << "wi.t"
                                        << "unchanged" << QStringList{};
        QTest::newRow("nested members") << "win.top.x"
                                        << "x" << QStringList{"x"};
    }
    void splitsAndLists()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, common);
        QFETCH(QStringList, words);
        PaTrie trie;
        for (const char* key :
             {"print", "println", "printf", "pr", "win.title", "win.top.x", "Abs"})
            QVERIFY(trie.addKey(QString::fromLatin1(key), 1));
        // The seed value shows whether the call wrote to the argument; without a match it must
        // stay as it was.
        QString found = QStringLiteral("unchanged");
        QCOMPARE(trie.wordsForPrefix(prefix, found), words);
        QCOMPARE(found, common);
    }

    void repeatedKeysStayOne()
    {
        PaTrie trie;
        QVERIFY(!trie.addKey(QString()));
        trie.addKey(QStringLiteral("Print"), 1);
        // The key differs only in case, so this replaces the stored data 1 with 2 instead of
        // adding a second word.
        PaTrieNode* node = trie.addKey(QStringLiteral("print"), 2);
        QCOMPARE(node->Data.toInt(), 2);
        trie.addKey(QStringLiteral("pr"), 3);
        trie.addKey(QStringLiteral("PR"), 4);
        // The shared run keeps the case stored first.
        QString common;
        QCOMPARE(trie.wordsForPrefix(QStringLiteral("p"), common),
                 QStringList({QStringLiteral("Pr"), QStringLiteral("Print")}));
        // A member trie on a head that is a prefix of a longer key is still found.
        trie.addKey(QStringLiteral("pri.x"));
        QCOMPARE(trie.wordsForPrefix(QStringLiteral("pri."), common),
                 QStringList{QStringLiteral("x")});
    }
};

QTEST_GUILESS_MAIN(PaTrieTest)
#include "PaTrieTest.moc"
