#include "export/HTMLPageStream.h"

#include "export/exportModule.h"

namespace {

constexpr auto ci = Qt::CaseInsensitive;
const QString kBlankLink = QStringLiteral("<a href=\"\">");
const QString kLinkEnd = QStringLiteral("</a>");
const QString kHeadEnd = QStringLiteral("</head>");

} // namespace

HTMLPageStream::HTMLPageStream(const QString& path, bool stripBlankLinks)
    : m_file(path), m_strip(stripBlankLinks)
{
}

QString HTMLPageStream::BlankLinks::take(QStringView text, bool last)
{
    m_pending += text;
    // A removal can only make a new empty link that starts at most this many
    // characters before it, so text further back is final; a link may also
    // have begun in the last characters, to be removed once it is whole.
    const qsizetype reach = kBlankLink.size() - 1;
    qsizetype final = 0;
    for (;;) {
        const qsizetype open = m_pending.indexOf(kBlankLink, 0, ci);
        const qsizetype close = open < 0 ? -1 : m_pending.indexOf(kLinkEnd, open, ci);
        if (close < 0) {
            if (last)
                final = m_pending.size();
            else if (open >= 0)
                final = qMax<qsizetype>(0, open - reach);
            else
                final = qMax<qsizetype>(0, m_pending.size() - 2 * reach);
            break;
        }
        m_pending.remove(close, kLinkEnd.size());
        m_pending.remove(open, kBlankLink.size());
    }
    const QString ready = m_pending.first(final);
    m_pending.remove(0, final);
    return ready;
}

QString HTMLPageStream::withoutBlankLinks(const QString& page)
{
    BlankLinks links;
    return links.take(page, true);
}

void HTMLPageStream::append(QStringView text)
{
    if (!m_strip) {
        declare(text, false);
        return;
    }
    // A long body goes through in slices, so that the links step holds
    // little of it at a time.
    constexpr qsizetype kSlice = 1 << 16;
    do {
        const QStringView slice = text.first(qMin(kSlice, text.size()));
        declare(m_links.take(slice, false), false);
        text = text.sliced(slice.size());
    } while (!text.isEmpty());
}

// The head is held until it ends, and declared then; a page without an end
// of its head is declared whole at its end.
void HTMLPageStream::declare(QStringView text, bool last)
{
    if (m_declared) {
        m_file.append(text);
        return;
    }
    const qsizetype searchFrom = qMax<qsizetype>(0, m_head.size() - kHeadEnd.size() + 1);
    m_head += text;
    const qsizetype end = m_head.indexOf(kHeadEnd, searchFrom, ci);
    if (end < 0 && !last)
        return;
    m_declared = true;
    const QString head = end < 0 ? m_head : m_head.left(end);
    m_file.append(exportModule::HTMLDeclareUTF8InHead(head));
    if (end >= 0)
        m_file.append(QStringView(m_head).sliced(end));
    m_head.clear();
}

bool HTMLPageStream::finish(QString& error)
{
    declare(m_strip ? QStringView(m_links.take(QStringView(), true)) : QStringView(), true);
    return m_file.commit(error);
}
