/*
 * Keeps an XML tree in flat lists, where nodes, attributes, texts and names refer to each other by
 * index. Handles pair a pointer to the tree with a node's index, so they outlast the growth of the
 * lists, while views into the character and text stores do not. Creating a node adds it detached;
 * appendChild() then links it below an element, or makes it the root when called on the document.
 * Nothing is ever removed, so an index keeps its meaning as long as the tree lives.
 */
#include "formats/XmlDocument.h"

#include <QHash>

#include <algorithm>
#include <cstring>

namespace {

// Marks the lack of a node or attribute. 0 cannot serve, since it is the index of the first entry.
constexpr quint32 none = 0xFFFFFFFF;

enum class Kind : quint8 { Element, Text, CData, Comment };

// There is no link to the previous sibling, so walks over children go forward only. The kind
// decides how value is read and must be checked before it is used.
struct Node
{
    quint32 parent = none;
    quint32 firstChild = none;
    quint32 lastChild = none;
    quint32 nextSibling = none;
    // An element's name number, or the number of a text in the text store.
    quint32 value = 0;
    quint32 firstAttribute = 0;
    quint32 attributeCount = 0;
    Kind kind = Kind::Element;
};

// Says where one value lies in the shared characters. Offset and length count UTF-16 units, unlike
// those of TextSpan, which count bytes.
struct Attribute
{
    quint32 name = 0;
    quint32 length = 0;
    qint64 offset = 0; // in the character store
};

struct TextSpan
{
    qint64 offset = 0; // in the text store
    qint64 length = 0;
};

struct Utf8Name
{
    QByteArray bytes;
    quint32 number = 0;
    qsizetype next = -1; // the name found after this one the last time

    bool is(QByteArrayView name) const
    {
        // An empty view may hold a null pointer, which memcmp must not get even for a length of 0.
        return bytes.size() == name.size() &&
               (name.isEmpty() ||
                std::memcmp(bytes.constData(), name.data(), size_t(name.size())) == 0);
    }
};

} // namespace

// Lets QList move these types as raw bytes when it grows. Giving one of them a member that owns
// memory, such as a QString, would make this declaration wrong. It has to precede the first QList
// operation on the type.
Q_DECLARE_TYPEINFO(Node, Q_PRIMITIVE_TYPE);
Q_DECLARE_TYPEINFO(Attribute, Q_PRIMITIVE_TYPE);
Q_DECLARE_TYPEINFO(TextSpan, Q_PRIMITIVE_TYPE);

// Appending to a list may move its entries, so a reference or view into a list must not be used
// after that list has grown; an index may.
struct XmlTreeData
{
    QList<Node> nodes;
    QList<Attribute> attributes;
    QString characters;   // attribute values, one after the other
    QByteArray textBytes; // texts and comments as UTF-8, one after the other
    QList<TextSpan> texts;
    QList<QString> names;
    QHash<QString, quint32> nameNumbers;
    // The first names met in UTF-8, as a reader hands them over: a document
    // uses a few names again and again, and finding one here converts nothing.
    QList<Utf8Name> utf8Names;
    qsizetype lastUtf8Name = -1;
    quint32 root = none;

    const Node& node(quint32 index) const { return nodes[index]; }

    // Equal names get the same number, which is the position in names. The comparison respects
    // case.
    quint32 nameNumber(const QString& name)
    {
        const auto found = nameNumbers.constFind(name);
        if (found != nameNumbers.cend())
            return *found;
        const auto number = quint32(names.size());
        names.append(name);
        nameNumbers.insert(name, number);
        return number;
    }

    // Tried first: the name that followed the last one found the last time,
    // as elements of a kind name their attributes in the same order.
    quint32 nameNumberUtf8(QByteArrayView name)
    {
        // Records the step from the previous name to this one, then makes this one the previous.
        // After an element a with attributes x and y, the next a leads straight to x and x to y,
        // without a search.
        const auto found = [&](qsizetype at) {
            if (lastUtf8Name >= 0)
                utf8Names[lastUtf8Name].next = at;
            lastUtf8Name = at;
            return utf8Names[at].number;
        };
        if (lastUtf8Name >= 0) {
            const qsizetype next = utf8Names[lastUtf8Name].next;
            if (next >= 0 && utf8Names[next].is(name))
                return found(next);
        }
        // The guess failed, so the short list is searched; it never holds more than 64 names.
        for (qsizetype at = 0; at < utf8Names.size(); ++at) {
            if (utf8Names[at].is(name))
                return found(at);
        }
        // Goes through the common table, so a name met both as UTF-8 and as QString has one
        // number.
        const quint32 number = nameNumber(QString::fromUtf8(name));
        constexpr qsizetype kept = 64; // a hostile file's many names are looked up by hash
        if (utf8Names.size() >= kept)
            return number;
        // The new name becomes the successor of the last one. Names turned away by the limit leave
        // lastUtf8Name as it was.
        utf8Names.append(Utf8Name{name.toByteArray(), number});
        return found(utf8Names.size() - 1);
    }

    // The new node has no parent, siblings or attributes yet; the index returned is what handles
    // and links use.
    quint32 add(Kind kind, quint32 value)
    {
        Node node;
        node.kind = kind;
        node.value = value;
        nodes.append(node);
        return quint32(nodes.size() - 1);
    }

    quint32 addText(Kind kind, QByteArrayView utf8)
    {
        // The span is recorded before the bytes are added, because the old size of the store is
        // the offset of the new text.
        texts.append(TextSpan{textBytes.size(), utf8.size()});
        textBytes.append(utf8);
        return add(kind, quint32(texts.size() - 1));
    }

    QByteArrayView text(const Node& node) const
    {
        // Only for texts and comments: an element's value is a name number and would pick an
        // unrelated span. The view ends with the next change to textBytes.
        const TextSpan& span = texts[node.value];
        return QByteArrayView(textBytes).sliced(span.offset, span.length);
    }

    // Extends the element's last child when it is a text of that kind whose
    // bytes end the store; otherwise appends a new text.
    quint32 appendText(quint32 element, Kind kind, QByteArrayView utf8)
    {
        const quint32 last = nodes[element].lastChild;
        // The kind is tested before value, which means something else for an element. Only the
        // newest text can grow, as its bytes are followed by nothing: "ab" and then "cd" become
        // one text of 4 bytes, but a comment created in between makes "cd" a text of its own.
        if (last != none && nodes[last].kind == kind && nodes[last].value + 1 == texts.size()) {
            TextSpan& span = texts.last();
            if (span.offset + span.length == textBytes.size()) {
                textBytes.append(utf8);
                span.length += utf8.size();
                return last;
            }
        }
        const quint32 text = addText(kind, utf8);
        // Cannot be refused for an element, since the text is new and has no parent.
        appendChild(element, text);
        return text;
    }

    // The attribute of that name on the element, or none.
    // Compared name by name: an element has few attributes, and hashing the
    // name would cost more.
    quint32 findAttribute(quint32 element, const QString& name) const
    {
        const Node& n = nodes[element];
        for (quint32 i = n.firstAttribute; i < n.firstAttribute + n.attributeCount; ++i) {
            if (names[attributes[i].name] == name)
                return i;
        }
        return none;
    }

    QStringView value(const Attribute& attribute) const
    {
        return QStringView(characters).sliced(attribute.offset, attribute.length);
    }

    void setAttribute(quint32 element, const QString& name, QStringView value)
    {
        Attribute attribute;
        attribute.name = nameNumber(name);
        attribute.offset = characters.size();
        attribute.length = quint32(value.size());
        characters.append(value);
        const quint32 existing = findAttribute(element, name);
        if (existing != none) {
            // Overwriting the record keeps the attribute's place in the order. The old value's
            // characters stay in the store, where nothing refers to them.
            attributes[existing] = attribute;
            return;
        }
        appendAttribute(element, attribute);
    }

    void appendAttributeUtf8(quint32 element, QByteArrayView name, QByteArrayView value)
    {
        Attribute attribute;
        // The name is not looked for on the element. If it were there already, both would be kept
        // and findAttribute() would answer the first.
        attribute.name = nameNumberUtf8(name);
        attribute.offset = characters.size();
        // Values are mostly ASCII, which needs no decoder and no copy between.
        if (std::all_of(value.begin(), value.end(), [](char c) { return uchar(c) < 0x80; }))
            characters.append(QLatin1StringView(value.data(), value.size()));
        else
            characters.append(QString::fromUtf8(value));
        // Measured after decoding, as bytes and characters differ: an "é" is 2 bytes in UTF-8 but
        // 1 unit here.
        attribute.length = quint32(characters.size() - attribute.offset);
        appendAttribute(element, attribute);
    }

    void appendAttribute(quint32 element, const Attribute& attribute)
    {
        Node& n = nodes[element];
        // An element's attributes stand together, so one that is not the last
        // to get attributes moves its run to the end.
        if (n.firstAttribute + n.attributeCount != quint32(attributes.size())) {
            // Say this element has entries 0 and 1 and another has entry 2: 0 + 2 is not 3, so
            // both are copied to 3 and 4 and the new one becomes 5. The old entries stay behind
            // unused. An element without attributes copies nothing and just starts its run at the
            // end.
            const quint32 moved = quint32(attributes.size());
            for (quint32 i = 0; i < n.attributeCount; ++i)
                attributes.append(attributes[n.firstAttribute + i]);
            n.firstAttribute = moved;
        }
        attributes.append(attribute);
        ++n.attributeCount;
    }

    // Guards against loops. A detached element holding b has no parent, so only this walk up from
    // b shows that it must not go below b.
    bool isAncestorOrSelf(quint32 candidate, quint32 of) const
    {
        for (quint32 at = of; at != none; at = nodes[at].parent) {
            if (at == candidate)
                return true;
        }
        return false;
    }

    bool appendChild(quint32 parent, quint32 child)
    {
        // Only elements take children, and a node is linked once: moving it would leave the links
        // of its old siblings pointing at it. The root has no parent either, hence its own test.
        if (nodes[parent].kind != Kind::Element || nodes[child].parent != none || child == root ||
            isAncestorOrSelf(child, parent))
            return false;
        Node& p = nodes[parent];
        // With lastChild known, appending needs no walk along the siblings.
        if (p.lastChild == none)
            p.firstChild = child;
        else
            nodes[p.lastChild].nextSibling = child;
        p.lastChild = child;
        nodes[child].parent = parent;
        return true;
    }
};

bool XmlNode::isElement() const
{
    return m_tree && m_tree->node(m_index).kind == Kind::Element;
}

bool XmlNode::isText() const
{
    if (!m_tree)
        return false;
    const Kind kind = m_tree->node(m_index).kind;
    return kind == Kind::Text || kind == Kind::CData;
}

bool XmlNode::isCDATASection() const
{
    return m_tree && m_tree->node(m_index).kind == Kind::CData;
}

bool XmlNode::isComment() const
{
    return m_tree && m_tree->node(m_index).kind == Kind::Comment;
}

QString XmlNode::nodeName() const
{
    if (!m_tree)
        return QString();
    const Node& node = m_tree->node(m_index);
    switch (node.kind) {
    case Kind::Element:
        return m_tree->names[node.value];
    case Kind::Text:
        return QStringLiteral("#text");
    case Kind::CData:
        return QStringLiteral("#cdata-section");
    case Kind::Comment:
        return QStringLiteral("#comment");
    }
    return QString();
}

QString XmlNode::nodeValue() const
{
    if (!m_tree || isElement())
        return QString();
    return QString::fromUtf8(nodeUtf8());
}

QByteArrayView XmlNode::nodeUtf8() const
{
    // An element's value numbers a name, so it must not reach text().
    if (!m_tree || isElement())
        return QByteArrayView();
    return m_tree->text(m_tree->node(m_index));
}

bool XmlNode::hasChildNodes() const
{
    return m_tree && m_tree->node(m_index).firstChild != none;
}

XmlNode XmlNode::firstChild() const
{
    return m_tree ? handle(m_tree->node(m_index).firstChild) : XmlNode();
}

XmlNode XmlNode::lastChild() const
{
    return m_tree ? handle(m_tree->node(m_index).lastChild) : XmlNode();
}

XmlNode XmlNode::nextSibling() const
{
    return m_tree ? handle(m_tree->node(m_index).nextSibling) : XmlNode();
}

XmlNode XmlNode::parentNode() const
{
    return m_tree ? handle(m_tree->node(m_index).parent) : XmlNode();
}

// Turns the end of a chain into a null handle, which is what loops over siblings stop at.
XmlNode XmlNode::handle(quint32 index) const
{
    return index == none ? XmlNode() : XmlNode(m_tree, index);
}

QList<XmlNode> XmlNode::childNodes() const
{
    // The list is filled at once, so children appended later do not show up in it.
    QList<XmlNode> children;
    for (XmlNode child = firstChild(); !child.isNull(); child = child.nextSibling())
        children.append(child);
    return children;
}

namespace {

// An empty name matches any element. Unlike FileOperation::findNode(), this respects case.
bool isElementNamed(const XmlNode& node, const QString& name)
{
    return node.isElement() && (name.isEmpty() || node.nodeName() == name);
}

} // namespace

XmlElement XmlNode::firstChildElement(const QString& name) const
{
    XmlNode child = firstChild();
    while (!child.isNull() && !isElementNamed(child, name))
        child = child.nextSibling();
    // A search that ran out holds a null node, which becomes a null element.
    return child.toElement();
}

XmlElement XmlNode::lastChildElement(const QString& name) const
{
    XmlElement last;
    // Siblings are linked forward only, so all children are visited and the latest match wins.
    for (XmlNode child = firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (isElementNamed(child, name))
            last = child.toElement();
    }
    return last;
}

XmlElement XmlNode::nextSiblingElement(const QString& name) const
{
    XmlNode sibling = nextSibling();
    while (!sibling.isNull() && !isElementNamed(sibling, name))
        sibling = sibling.nextSibling();
    return sibling.toElement();
}

XmlElement XmlNode::toElement() const
{
    return isElement() ? XmlElement(m_tree, m_index) : XmlElement();
}

XmlNode XmlNode::appendChild(const XmlNode& child)
{
    // An index means something only in its own tree, so a node of another document is refused, and
    // so is a null handle.
    if (!m_tree || child.m_tree != m_tree || !m_tree->appendChild(m_index, child.m_index))
        return XmlNode();
    return child;
}

QString XmlElement::text() const
{
    QString result;
    if (!m_tree)
        return result;
    // Depth first through the descendants, without recursion.
    quint32 at = m_tree->node(m_index).firstChild;
    while (at != none) {
        const Node& node = m_tree->node(at);
        if (node.kind == Kind::Text || node.kind == Kind::CData)
            result += QString::fromUtf8(m_tree->text(node));
        // Only elements can have children. For "a", an element holding "c", then "d", the walk
        // gives "acd"; comments are passed over.
        if (node.firstChild != none) {
            at = node.firstChild;
            continue;
        }
        // Climbs until a node has a next sibling or this element is reached. Stopping at m_index
        // keeps the walk from running on into the siblings of this element.
        while (at != m_index && m_tree->node(at).nextSibling == none)
            at = m_tree->node(at).parent;
        at = at == m_index ? none : m_tree->node(at).nextSibling;
    }
    return result;
}

QString XmlElement::attribute(const QString& name, const QString& defaultValue) const
{
    const quint32 found = m_tree ? m_tree->findAttribute(m_index, name) : none;
    // The default stands in only for an absent attribute; one that is there with an empty value
    // answers the empty value.
    return found == none ? defaultValue : m_tree->value(m_tree->attributes[found]).toString();
}

QStringView XmlElement::attributeView(const QString& name) const
{
    // No copy is made, so appending any attribute in the document, even on another element, may
    // end the view.
    const quint32 found = m_tree ? m_tree->findAttribute(m_index, name) : none;
    return found == none ? QStringView() : m_tree->value(m_tree->attributes[found]);
}

XmlNode XmlElement::appendText(QByteArrayView utf8, bool cdata)
{
    if (!m_tree)
        return XmlNode();
    return handle(m_tree->appendText(m_index, cdata ? Kind::CData : Kind::Text, utf8));
}

void XmlElement::setAttribute(const QString& name, QStringView value)
{
    if (m_tree)
        m_tree->setAttribute(m_index, name, value);
}

void XmlElement::appendAttributeUtf8(QByteArrayView name, QByteArrayView value)
{
    if (m_tree)
        m_tree->appendAttributeUtf8(m_index, name, value);
}

void XmlElement::setAttribute(const QString& name, const QString& value)
{
    // The explicit view picks the overload that does the work; passing the QString itself would
    // call this method again.
    setAttribute(name, QStringView(value));
}

void XmlElement::setAttribute(const QString& name, qint64 value)
{
    setAttribute(name, QString::number(value));
}

qsizetype XmlElement::attributeCount() const
{
    return m_tree ? m_tree->node(m_index).attributeCount : 0;
}

QString XmlElement::attributeName(qsizetype i) const
{
    // Needs an element that is not null and an i from 0 up to attributeCount() - 1. The order is
    // that in which the attributes were first added.
    const Attribute& attribute = m_tree->attributes[m_tree->node(m_index).firstAttribute + i];
    return m_tree->names[attribute.name];
}

QStringView XmlElement::attributeValue(qsizetype i) const
{
    return m_tree->value(m_tree->attributes[m_tree->node(m_index).firstAttribute + i]);
}

// The tree exists from the start, so the methods here use it without a test for null.
XmlDocument::XmlDocument() : m_tree(std::make_shared<XmlTreeData>()) {}

XmlElement XmlDocument::documentElement() const
{
    // Handles get the bare pointer and do not keep the tree alive; some copy of the document has
    // to.
    return m_tree->root == none ? XmlElement() : XmlElement(m_tree.get(), m_tree->root);
}

void XmlDocument::reserveText(qint64 bytes)
{
    m_tree->textBytes.reserve(qsizetype(bytes));
}

XmlElement XmlDocument::createElement(const QString& name)
{
    // Takes its room in the tree at once, and keeps it even if the element is never appended.
    return XmlElement(m_tree.get(), m_tree->add(Kind::Element, m_tree->nameNumber(name)));
}

XmlElement XmlDocument::createElementUtf8(QByteArrayView name)
{
    return XmlElement(m_tree.get(), m_tree->add(Kind::Element, m_tree->nameNumberUtf8(name)));
}

XmlNode XmlDocument::createTextNode(const QString& text)
{
    return createTextNodeUtf8(text.toUtf8());
}

XmlNode XmlDocument::createTextNodeUtf8(QByteArrayView utf8)
{
    // Always makes a node of its own, while XmlElement::appendText() may extend the last one.
    return XmlNode(m_tree.get(), m_tree->addText(Kind::Text, utf8));
}

XmlNode XmlDocument::createCDATASection(const QString& text)
{
    return XmlNode(m_tree.get(), m_tree->addText(Kind::CData, text.toUtf8()));
}

XmlNode XmlDocument::createComment(const QString& text)
{
    return XmlNode(m_tree.get(), m_tree->addText(Kind::Comment, text.toUtf8()));
}

XmlNode XmlDocument::appendChild(const XmlNode& child)
{
    // The root must be a parentless element of this tree. Once set it stays, and
    // XmlTreeData::appendChild() then refuses to put it below another element.
    if (child.m_tree != m_tree.get() || m_tree->root != none || !child.isElement() ||
        !child.parentNode().isNull())
        return XmlNode();
    m_tree->root = child.m_index;
    return child;
}

qint64 XmlDocument::memoryUsed() const
{
    // An estimate: most lists count with the room they have allocated, each name gets a flat
    // allowance for its bookkeeping, and utf8Names is left out.
    qint64 bytes = m_tree->nodes.capacity() * qint64(sizeof(Node)) +
                   m_tree->attributes.capacity() * qint64(sizeof(Attribute)) +
                   m_tree->characters.capacity() * qint64(sizeof(QChar)) +
                   m_tree->textBytes.size() + // reserved room stays untouched
                   m_tree->texts.capacity() * qint64(sizeof(TextSpan));
    for (const QString& name : m_tree->names)
        bytes += name.capacity() * qint64(sizeof(QChar)) + 16 + 40; // with its hash entry
    return bytes;
}
