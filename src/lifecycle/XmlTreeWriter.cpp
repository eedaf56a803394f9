/*
 * Turns a document tree into UTF-8 XML text and sends it to a device in chunks of about a
 * megabyte. The walk goes from node to node without recursion and hands tags, attributes and texts
 * to one Output, which escapes or drops characters, gathers the bytes and puts a line break before
 * certain tags as a chunk leaves. Output remembers the first failed write, which ends the walk and
 * makes the result false. The last chunk goes out only through finish().
 */
#include "lifecycle/XmlTreeWriter.h"

#include "framework/FileWriting.h"
#include "lifecycle/XmlDocument.h"

#include <QIODevice>
#include <QStringEncoder>

#include <algorithm>
#include <array>

namespace {

// A line break goes before each of these, case ignored.
constexpr std::array<const char*, 10> breakTags{
    "<root>",      "<Version",          "<Misc",      "<SectionData", "<Section ", "<Stylesheets",
    "<PrintPrefs", "<HeaderFooterInfo", "<InfoStats", "</Section>"};
// The length of "<HeaderFooterInfo", the longest entry above. A longer entry needs a larger number
// here, or its tag could miss its line break when a chunk ends inside it.
constexpr qsizetype longestBreakTag = 17;

constexpr qsizetype chunkBytes = 1 << 20;
constexpr qsizetype encodeChars = 1 << 16;

bool startsWithBreakTag(QByteArrayView text)
{
    return std::any_of(breakTags.cbegin(), breakTags.cend(), [text](const char* tag) {
        const QByteArrayView view(tag);
        // The size test comes first, because first() may not ask for more bytes than the view has.
        return text.size() >= view.size() &&
               text.first(view.size()).compare(view, Qt::CaseInsensitive) == 0;
    });
}

char16_t code(QChar c)
{
    return c.unicode();
}

char16_t code(char c)
{
    // By way of unsigned char, the byte 0xC3 gives 195 even where char is signed, not 0xFFC3.
    return char16_t(static_cast<unsigned char>(c));
}

// Characters no document may hold: control characters but tab, line feed and
// carriage return.
template <typename Char> bool isDropped(Char c)
{
    const char16_t u = code(c);
    return u < 32 && u != u'\t' && u != u'\n' && u != u'\r';
}

template <typename Char> bool needsEscape(Char c)
{
    // Everything below 32 stops the run, so characters to drop and those to write as references
    // both reach appendEscape.
    const char16_t u = code(c);
    return u == u'&' || u == u'<' || u == u'>' || u == u'"' || u < 32;
}

// The serialised text gathers here and goes to the device in chunks, with
// the line breaks put in on the way.
class Output
{
public:
    explicit Output(QIODevice& device) : m_device(device) { m_serialised.reserve(chunkBytes); }

    bool failed() const { return m_failed; }

    void append(const char* ascii) { m_serialised.append(ascii); }

    // Appends the characters as UTF-8, dropping those no document may hold.
    // Texts come as UTF-8 already, where every byte below 32 is a character.
    template <typename Text> void appendPlain(Text text)
    {
        while (!text.isEmpty()) {
            const auto dropped =
                std::find_if(text.cbegin(), text.cend(), [](auto c) { return isDropped(c); });
            appendUtf8(text.first(dropped - text.cbegin()));
            text = text.sliced(dropped - text.cbegin());
            // The rest now starts with the dropped character, which is skipped: "a", a byte 1 and
            // "b" come out as "ab".
            if (!text.isEmpty())
                text = text.sliced(1);
        }
    }

    template <typename Text> void appendEscaped(Text text, bool inAttribute)
    {
        while (!text.isEmpty()) {
            const auto special =
                std::find_if(text.cbegin(), text.cend(), [](auto c) { return needsEscape(c); });
            appendUtf8(text.first(special - text.cbegin()));
            text = text.sliced(special - text.cbegin());
            if (text.isEmpty())
                break;
            appendEscape(text.front(), inAttribute);
            text = text.sliced(1);
        }
    }

    bool finish()
    {
        passOn(true);
        return !m_failed;
    }

private:
    template <typename Char> void appendEscape(Char c, bool inAttribute)
    {
        // A parser turns a bare carriage return into a line feed, and tabs and line feeds in an
        // attribute into spaces, so these are written as references to survive reading. In element
        // text, tabs, line feeds and quotes can stand as they are.
        switch (code(c)) {
        case '&':
            append("&amp;");
            break;
        case '<':
            append("&lt;");
            break;
        case '>':
            append("&gt;");
            break;
        case '"':
            append(inAttribute ? "&quot;" : "\"");
            break;
        case '\r':
            append("&#xd;");
            break;
        case '\t':
            append(inAttribute ? "&#x9;" : "\t");
            break;
        case '\n':
            append(inAttribute ? "&#xa;" : "\n");
            break;
        default:
            break; // a dropped control character
        }
    }

    void appendUtf8(QByteArrayView utf8)
    {
        while (!utf8.isEmpty()) {
            const qsizetype take = std::min(utf8.size(), chunkBytes - m_serialised.size());
            m_serialised.append(utf8.first(take));
            utf8 = utf8.sliced(take);
            if (m_serialised.size() >= chunkBytes)
                passOn(false);
        }
    }

    void appendUtf8(QStringView text)
    {
        while (!text.isEmpty()) {
            qsizetype take = std::min(text.size(), encodeChars);
            if (take < text.size() && text.at(take - 1).isHighSurrogate())
                --take; // keep a surrogate pair in one piece
            const qsizetype at = m_serialised.size();
            // requiredSpace() is an upper bound: the buffer grows to it, and shrinks to the bytes
            // really written once the encoder returns their end.
            m_serialised.resize(at + m_encoder.requiredSpace(take));
            char* end = m_encoder.appendToBuffer(m_serialised.data() + at, text.first(take));
            m_serialised.resize(end - m_serialised.constData());
            text = text.sliced(take);
            if (m_serialised.size() >= chunkBytes)
                passOn(false);
        }
    }

    // Puts in the line breaks and writes what is gathered. A tag that may go
    // on beyond the gathered text waits for the next chunk, unless this is
    // the last.
    void passOn(bool last)
    {
        m_breaking.clear();
        qsizetype from = 0;
        qsizetype kept = m_serialised.size();
        for (qsizetype at = m_serialised.indexOf('<'); at >= 0;
             at = m_serialised.indexOf('<', at + 1)) {
            // With 1048576 bytes gathered, a '<' at 1048560 has only 16 bytes from there on and
            // waits; one at 1048559 has 17 and is judged now.
            if (!last && at + longestBreakTag > m_serialised.size()) {
                kept = at;
                break;
            }
            if (startsWithBreakTag(QByteArrayView(m_serialised).sliced(at))) {
                m_breaking.append(QByteArrayView(m_serialised).sliced(from, at - from));
                m_breaking.append('\n');
                from = at;
            }
        }
        const QByteArrayView ready = QByteArrayView(m_serialised).sliced(from, kept - from);
        // Without a line break to add, the gathered bytes go out uncopied. A break tag at the very
        // start also leaves from at 0, so m_breaking is tested too.
        if (from == 0 && m_breaking.isEmpty())
            write(ready);
        else {
            m_breaking.append(ready);
            write(m_breaking);
        }
        // A tag held back moves to the front and is judged there next time, so it gets its line
        // break once.
        m_serialised.remove(0, kept);
    }

    void write(QByteArrayView bytes)
    {
        // After one failure nothing more is sent, so the device gets no text with a gap in it.
        if (!m_failed)
            m_failed = !FileWriting::writeAll(m_device, bytes);
    }

    QIODevice& m_device;
    QStringEncoder m_encoder{QStringEncoder::Utf8};
    QByteArray m_serialised;
    QByteArray m_breaking;
    bool m_failed = false;
};

void openTag(Output& out, const XmlElement& element)
{
    out.append("<");
    out.appendPlain(QStringView(element.tagName()));
    for (qsizetype i = 0; i < element.attributeCount(); ++i) {
        out.append(" ");
        out.appendPlain(QStringView(element.attributeName(i)));
        out.append("=\"");
        out.appendEscaped(element.attributeValue(i), true);
        out.append("\"");
    }
    // Must agree with the walk in write(), which closes only elements that have children.
    out.append(element.hasChildNodes() ? ">" : "/>");
}

void closeTag(Output& out, const XmlNode& element)
{
    out.append("</");
    out.appendPlain(QStringView(element.nodeName()));
    out.append(">");
}

void writeLeaf(Output& out, const XmlNode& node)
{
    // Entities mean nothing inside CDATA sections and comments, so only element text is escaped.
    // Other kinds of node write nothing.
    if (node.isCDATASection()) {
        out.append("<![CDATA[");
        out.appendPlain(node.nodeUtf8());
        out.append("]]>");
    } else if (node.isText()) {
        out.appendEscaped(node.nodeUtf8(), false);
    } else if (node.isComment()) {
        out.append("<!--");
        out.appendPlain(node.nodeUtf8());
        out.append("-->");
    }
}

} // namespace

bool XmlTreeWriter::write(const XmlDocument& document, QIODevice& device)
{
    Output out(device);
    const XmlElement root = document.documentElement();
    XmlNode node = root;
    // Depth first, without recursion.
    while (!node.isNull() && !out.failed()) {
        if (node.isElement()) {
            openTag(out, node.toElement());
            if (node.hasChildNodes()) {
                node = node.firstChild();
                continue;
            }
        } else {
            writeLeaf(out, node);
        }
        // Close the elements whose last child this was, then go on.
        while (node != root && node.nextSibling().isNull()) {
            // For a root holding b and then c, b has a sibling and closes nothing; after c the
            // walk climbs to the root, closes it and stops there. A childless root skips this
            // loop, its tag being closed already.
            node = node.parentNode();
            closeTag(out, node);
        }
        node = node == root ? XmlNode() : node.nextSibling();
    }
    // Needed even after a full walk, since the tail of the text is still in memory.
    return out.finish();
}
