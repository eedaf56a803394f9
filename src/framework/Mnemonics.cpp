#include "framework/Mnemonics.h"

#include <QAction>
#include <QHash>
#include <QSet>
#include <QVariant>

namespace Mnemonics {
namespace {

// What an item's caption was before a pass marked a letter, and what it set.
const char* const captionBefore = "mnemonicsCaptionBefore";
const char* const captionAfter = "mnemonicsCaptionAfter";

// The caption of an item as its owner set it, without a letter a pass added.
QString ownCaption(const QAction& item)
{
    const QVariant after = item.property(captionAfter);
    if (after.isValid() && after.toString() == item.text())
        return item.property(captionBefore).toString();
    return item.text();
}

// An item whose caption marks no letter: the letters it may take, as
// positions in its plain caption, word starts first and each letter once.
struct Unmarked
{
    QAction* item;
    QString own;
    QString text;
    QList<qsizetype> choices;
    qsizetype chosen = -1;
};

QList<qsizetype> choicesIn(const QString& text, const QSet<QChar>& taken)
{
    QList<qsizetype> result;
    QSet<QChar> seen = taken;
    for (const bool wordStartsOnly : {true, false}) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i].toLower();
            if (!c.isLetterOrNumber() || seen.contains(c))
                continue;
            if (wordStartsOnly && i > 0 && !text[i - 1].isSpace())
                continue;
            seen.insert(c);
            result.append(i);
        }
    }
    return result;
}

using Owners = QHash<QChar, qsizetype>; // a letter and the item holding it

// Finds item i a letter: its first free one, else one whose holder can move
// to another.
bool place(QList<Unmarked>& items, Owners& owners, qsizetype i, QSet<QChar>& visited)
{
    Unmarked& entry = items[i];
    const auto letterAt = [&entry](qsizetype at) { return entry.text[at].toLower(); };
    for (const qsizetype at : std::as_const(entry.choices)) {
        if (!owners.contains(letterAt(at))) {
            owners.insert(letterAt(at), i);
            entry.chosen = at;
            return true;
        }
    }
    for (const qsizetype at : std::as_const(entry.choices)) {
        const QChar letter = letterAt(at);
        if (visited.contains(letter))
            continue;
        visited.insert(letter);
        if (place(items, owners, owners.value(letter), visited)) {
            owners.insert(letter, i);
            entry.chosen = at;
            return true;
        }
    }
    return false;
}

// Gives as many items a letter as can have one, earlier items their
// preferred letters where that leaves no item without.
void match(QList<Unmarked>& items)
{
    Owners owners;
    for (qsizetype i = 0; i < items.size(); ++i) {
        QSet<QChar> visited;
        place(items, owners, i, visited);
    }
}

QString markedAt(const QString& text, qsizetype at)
{
    return escaped(text.left(at)) + u'&' + escaped(text.mid(at));
}

void setCaption(QAction& item, const QString& own, const QString& shown)
{
    item.setProperty(captionBefore, own);
    item.setProperty(captionAfter, shown);
    if (item.text() != shown)
        item.setText(shown);
}

} // namespace

QString plain(const QString& caption)
{
    QString result;
    result.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        result += caption[i];
    }
    return result;
}

QString escaped(const QString& text)
{
    return QString(text).replace(u'&', QStringLiteral("&&"));
}

QChar marked(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] != u'&')
            return caption[i + 1].toLower();
        ++i;
    }
    return QChar();
}

void assign(const QList<QAction*>& items)
{
    QSet<QChar> taken;
    QList<Unmarked> unmarked;
    for (QAction* item : items) {
        if (item->isSeparator() || !item->isVisible())
            continue;
        const QString own = ownCaption(*item);
        const QChar letter = marked(own);
        if (letter.isNull()) {
            unmarked.append({item, own, plain(own), {}});
        } else {
            taken.insert(letter);
            setCaption(*item, own, own);
        }
    }
    for (Unmarked& entry : unmarked)
        entry.choices = choicesIn(entry.text, taken);
    match(unmarked);
    for (const Unmarked& entry : std::as_const(unmarked))
        setCaption(*entry.item, entry.own,
                   entry.chosen < 0 ? entry.own : markedAt(entry.text, entry.chosen));
}

} // namespace Mnemonics
