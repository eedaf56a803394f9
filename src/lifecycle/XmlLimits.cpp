#include "lifecycle/XmlLimits.h"

#include <sys/resource.h>
#include <unistd.h>

namespace {

// Measured costs of the document tree, with room for its arrays' growth: the
// file's bytes are held while the tree takes their UTF-16 copies.
constexpr qint64 kElementCost = 256; // an element and a text node inside it
constexpr qint64 kAttributeCost = 32;
constexpr qint64 kTextCostPerByte = 3;

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool endsName(char c)
{
    return isBlank(c) || c == '/' || c == '>' || c == '=';
}

class Scanner
{
public:
    Scanner(const QByteArray& text, const XmlLimits& limits) : m_text(text), m_limits(limits) {}

    XmlLimits::Verdict run()
    {
        const qint64 maxElements =
            m_limits.minimumElements + m_text.size() / qMax<qint64>(1, m_limits.bytesPerElement);
        qint64 elements = 0;
        qint64 attributes = 0;
        while (m_at < m_text.size()) {
            const qsizetype open = m_text.indexOf('<', m_at);
            if (open < 0)
                break;
            m_at = open + 1;
            if (skipped("!--", "-->") || skipped("![CDATA[", "]]>") || skipped("?", "?>"))
                continue;
            // An entity may stand for any number of elements and attributes,
            // out of reach of this count; the documents declare none.
            if (skippedDoctypeDeclaringEntities())
                return refuse(QStringLiteral("The document declares entities of its own."));
            if (skipped("!", ">") || skipped("/", ">"))
                continue;
            if (++elements > maxElements)
                return refuse(QStringLiteral("The document has more elements than its size "
                                             "allows (%1).")
                                  .arg(maxElements));
            const qsizetype nameStart = m_at;
            if (!scanName())
                return refuse(QStringLiteral("An element name is longer than %1 characters.")
                                  .arg(m_limits.nameLength));
            m_element = QString::fromUtf8(m_text.mid(nameStart, m_at - nameStart));
            int count = 0;
            for (;;) {
                skipBlanks();
                if (m_at >= m_text.size() || m_text.at(m_at) == '>' || m_text.at(m_at) == '/')
                    break;
                if (++count > m_limits.attributesPerElement)
                    return refuse(QStringLiteral("An element has more than %1 attributes.")
                                      .arg(m_limits.attributesPerElement));
                if (!scanName())
                    return refuse(QStringLiteral("An attribute name is longer than %1 "
                                                 "characters.")
                                      .arg(m_limits.nameLength));
                if (!skipValue())
                    return accept(); // malformed: the parser names the fault
            }
            attributes += count;
        }
        const qint64 estimate = elements * kElementCost + attributes * kAttributeCost +
                                m_text.size() * kTextCostPerByte;
        if (estimate > m_limits.treeBytes) {
            m_at = m_text.size();
            XmlLimits::Verdict verdict = refuse(
                QStringLiteral("Opening it would need about %1 MB of memory.").arg(estimate >> 20));
            verdict.outOfMemory = true;
            return verdict;
        }
        return accept();
    }

private:
    // Skips a construct that opens with "<" + opening when it stands at the
    // position: through its closing text, or to the end when it has none.
    bool skipped(const char* opening, const char* closing)
    {
        if (!QByteArrayView(m_text).sliced(m_at).startsWith(opening))
            return false;
        const qsizetype end = m_text.indexOf(closing, m_at + qsizetype(qstrlen(opening)));
        m_at = end < 0 ? m_text.size() : end + qsizetype(qstrlen(closing));
        return true;
    }

    // Skips a document type declaration with its internal subset when one
    // stands at the position; true when the subset declares an entity.
    bool skippedDoctypeDeclaringEntities()
    {
        if (!QByteArrayView(m_text).sliced(m_at).startsWith("!DOCTYPE"))
            return false;
        const qsizetype close = m_text.indexOf('>', m_at);
        const qsizetype subset = m_text.indexOf('[', m_at);
        if (subset < 0 || (close >= 0 && close < subset))
            return false;
        const qsizetype end = m_text.indexOf(']', subset);
        const qsizetype stop = end < 0 ? m_text.size() : end;
        return QByteArrayView(m_text).sliced(subset, stop - subset).contains("<!ENTITY");
    }

    void skipBlanks()
    {
        while (m_at < m_text.size() && isBlank(m_text.at(m_at)))
            ++m_at;
    }

    // False when the name is too long.
    bool scanName()
    {
        const qsizetype start = m_at;
        while (m_at < m_text.size() && !endsName(m_text.at(m_at))) {
            if (m_at - start >= m_limits.nameLength)
                return false;
            ++m_at;
        }
        return true;
    }

    // Skips "= 'value'"; false when the text is no attribute there.
    bool skipValue()
    {
        skipBlanks();
        if (m_at >= m_text.size() || m_text.at(m_at) != '=')
            return false;
        ++m_at;
        skipBlanks();
        if (m_at >= m_text.size())
            return false;
        const char quote = m_text.at(m_at);
        if (quote != '"' && quote != '\'')
            return false;
        const qsizetype end = m_text.indexOf(quote, m_at + 1);
        if (end < 0)
            return false;
        m_at = end + 1;
        return true;
    }

    XmlLimits::Verdict accept() const { return XmlLimits::Verdict(); }

    XmlLimits::Verdict refuse(const QString& message) const
    {
        XmlLimits::Verdict verdict;
        verdict.accepted = false;
        verdict.line = 1 + m_text.first(qMin(m_at, m_text.size())).count('\n');
        verdict.node = m_element;
        verdict.message = message;
        return verdict;
    }

    const QByteArray& m_text;
    const XmlLimits& m_limits;
    qsizetype m_at = 0;
    QString m_element;
};

} // namespace

qint64 XmlLimits::treeBudget()
{
    qint64 memory = qint64(::sysconf(_SC_PHYS_PAGES)) * qint64(::sysconf(_SC_PAGESIZE));
    struct rlimit limit = {};
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        memory = memory > 0 ? qMin(memory, qint64(limit.rlim_cur)) : qint64(limit.rlim_cur);
    return memory > 0 ? memory / 2 : qint64(1) << 30;
}

XmlLimits::Verdict XmlLimits::check(const QByteArray& text) const
{
    return Scanner(text, *this).run();
}
