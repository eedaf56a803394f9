#pragma once

#include <QString>
#include <QStringList>

// Benchmark documents that read like prose: words drawn from a large word
// list with common words far more frequent, sentences of varied length with
// commas and end marks, paragraphs of one to seven sentences, some non-ASCII
// punctuation and about one word in twenty misspelt.
namespace BenchText {

// Debian's large American list when installed, else the shipped spelling list.
QStringList wordList();
// About the given number of words; paragraphs end with "\n". The same seed
// gives the same text.
QString generate(int words, quint32 seed = 20261227);

} // namespace BenchText
