#include "window/UndoSpan.h"

#include <QTextDocument>

#include <cstring>

namespace {

// Equal blocks are skipped with memcmp, so that comparing two long texts that
// differ in one place costs little more than reading them.
constexpr qsizetype kBlock = 4096;

bool sameString(const QString& a, const QString& b)
{
    return a.size() == b.size() && (a.constData() == b.constData() || a.isEmpty());
}

bool sameChars(const QChar* a, const QChar* b, qsizetype count)
{
    return std::memcmp(a, b, size_t(count) * sizeof(QChar)) == 0;
}

} // namespace

void UndoSpan::follow(QTextDocument* document, const QString& snapshot, std::optional<Span> span)
{
    if (document != m_document) {
        disconnect(m_changes);
        m_changes = connect(document, &QTextDocument::contentsChange, this, &UndoSpan::changed);
        m_document = document;
    }
    m_snapshot = snapshot;
    // The same text counts as the same both from its start and from its end,
    // so that the first change narrows each side to what it left.
    m_span = span.value_or(Span{snapshot.size(), snapshot.size()});
}

std::optional<UndoSpan::Span> UndoSpan::span(const QTextDocument* document,
                                             const QString& snapshot) const
{
    if (!m_document || document != m_document || !sameString(snapshot, m_snapshot))
        return std::nullopt;
    const qsizetype shorter = qMin(snapshot.size(), qsizetype(m_document->characterCount() - 1));
    return Span{m_span.head, qMin(m_span.tail, shorter - m_span.head)};
}

void UndoSpan::changed(int position, int removed, int added)
{
    // Reports may reach over the document's last separator: everything after
    // a change counts as kept only as far as the old text went.
    const qsizetype after = m_document->characterCount() - 1;
    const qsizetype before = after - added + removed;
    m_span.head = qMin<qsizetype>(m_span.head, qMax(0, position));
    m_span.tail = qMin(m_span.tail, qMax<qsizetype>(0, before - (position + removed)));
}

UndoSpan::Span UndoSpan::compare(QStringView shown, QStringView snapshot)
{
    const qsizetype shorter = qMin(shown.size(), snapshot.size());
    const QChar* a = shown.data();
    const QChar* b = snapshot.data();
    qsizetype head = 0;
    while (head + kBlock <= shorter && sameChars(a + head, b + head, kBlock))
        head += kBlock;
    while (head < shorter && a[head] == b[head])
        ++head;
    const qsizetype room = shorter - head;
    const QChar* aEnd = a + shown.size();
    const QChar* bEnd = b + snapshot.size();
    qsizetype tail = 0;
    while (tail + kBlock <= room && sameChars(aEnd - tail - kBlock, bEnd - tail - kBlock, kBlock))
        tail += kBlock;
    while (tail < room && aEnd[-tail - 1] == bEnd[-tail - 1])
        ++tail;
    return {head, tail};
}
