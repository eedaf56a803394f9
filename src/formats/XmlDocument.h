#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

#include <memory>

class XmlElement;
struct XmlTreeData;

// A handle on a node of an XmlDocument: an element, a text (plain or CDATA)
// or a comment. Handles are small values; one stays valid while its document
// or a copy of it lives. A null handle answers empty values and no children.
class XmlNode
{
public:
    XmlNode() = default;

    bool isNull() const { return m_tree == nullptr; }
    bool isElement() const;
    // CDATA sections are texts too.
    bool isText() const;
    bool isCDATASection() const;
    bool isComment() const;

    // The element's name, or "#text", "#cdata-section", "#comment".
    QString nodeName() const;
    // The text of a text or comment; null for an element.
    QString nodeValue() const;
    // The same as the UTF-8 the document keeps: a view into the document,
    // valid until the document next changes.
    QByteArrayView nodeUtf8() const;

    bool hasChildNodes() const;
    XmlNode firstChild() const;
    XmlNode lastChild() const;
    XmlNode nextSibling() const;
    XmlNode parentNode() const;
    QList<XmlNode> childNodes() const;
    // The first, last or next element of that name, or of any name when empty.
    XmlElement firstChildElement(const QString& name = QString()) const;
    XmlElement lastChildElement(const QString& name = QString()) const;
    XmlElement nextSiblingElement(const QString& name = QString()) const;
    // A null element unless this is an element.
    XmlElement toElement() const;

    // Appends a node of the same document that has no parent yet; answers it,
    // or a null node when it cannot be appended there.
    XmlNode appendChild(const XmlNode& child);

    bool operator==(const XmlNode& other) const = default;

protected:
    XmlNode(XmlTreeData* tree, quint32 index) : m_tree(tree), m_index(index) {}
    // A handle on another node of this tree; null for no node.
    XmlNode handle(quint32 index) const;

    XmlTreeData* m_tree = nullptr;
    quint32 m_index = 0;

    friend class XmlDocument;
};

class XmlElement : public XmlNode
{
public:
    XmlElement() = default;

    QString tagName() const { return nodeName(); }
    // The texts of all text nodes inside, in document order.
    QString text() const;

    // Appends UTF-8 text: to the last child when that is a text of the same
    // kind and the last text made, else as a new child. A reader builds one
    // text from the pieces its parser hands over this way, without copies.
    XmlNode appendText(QByteArrayView utf8, bool cdata = false);

    QString attribute(const QString& name, const QString& defaultValue = QString()) const;
    // The same as a view into the document, valid until the document next
    // changes; null when the element has no such attribute.
    QStringView attributeView(const QString& name) const;
    // Replaces the value in place when the attribute is there, else adds it
    // after the others: attributes keep the order they were first set in.
    void setAttribute(const QString& name, QStringView value);
    void setAttribute(const QString& name, const QString& value);
    void setAttribute(const QString& name, qint64 value);
    // Adds an attribute from the UTF-8 a reader has, without looking for one
    // of that name: the element must not have it yet.
    void appendAttributeUtf8(QByteArrayView name, QByteArrayView value);

    qsizetype attributeCount() const;
    QString attributeName(qsizetype i) const;
    // A view into the document, valid until the document next changes.
    QStringView attributeValue(qsizetype i) const;

private:
    XmlElement(XmlTreeData* tree, quint32 index) : XmlNode(tree, index) {}

    friend class XmlNode;
    friend class XmlDocument;
};

// An XML document tree kept compact: a few dozen bytes per node and per
// attribute beside the characters themselves, names stored once, attribute
// values in one shared character store, and texts in one store of UTF-8,
// the form they have in the file, so that a document's texts cost about
// their bytes on disk. Copies of a document share one tree.
class XmlDocument
{
public:
    XmlDocument();

    // The root element: the first element appended to the document itself.
    XmlElement documentElement() const;

    XmlElement createElement(const QString& name);
    // The same from a name in UTF-8, as a reader has it.
    XmlElement createElementUtf8(QByteArrayView name);
    XmlNode createTextNode(const QString& text);
    XmlNode createTextNodeUtf8(QByteArrayView utf8);
    XmlNode createCDATASection(const QString& text);
    XmlNode createComment(const QString& text);
    // Makes the element the document's root; only one root is taken.
    XmlNode appendChild(const XmlNode& child);

    // Room for that many bytes of text, so that a text growing a piece at a
    // time is not copied again and again; room never used costs no memory.
    void reserveText(qint64 bytes);

    // Bytes the tree holds, for estimates and measurements.
    qint64 memoryUsed() const;

private:
    std::shared_ptr<XmlTreeData> m_tree;
};
