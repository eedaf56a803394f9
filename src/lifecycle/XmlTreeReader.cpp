/*
 * Builds a document tree from XML text in two stages: the limits scan judges the raw text first,
 * and only a text it accepts goes to the stream reader. The current element and the depth follow
 * the reader's events in place of recursion. A refused or failed parse leaves the document empty
 * and describes itself in error, which a success leaves untouched.
 */
#include "lifecycle/XmlTreeReader.h"

#include "lifecycle/XmlDocument.h"

#include <QBuffer>
#include <QXmlStreamReader>

#include <new>

bool XmlTreeReader::parse(const QByteArray& text, XmlDocument& document, Error& error,
                          const XmlLimits& limits)
{
    document = XmlDocument();
    const XmlLimits::Verdict verdict = limits.check(text);
    if (!verdict.accepted) {
        error.line = verdict.line;
        error.node = verdict.node;
        error.message = verdict.message;
        error.outOfMemory = verdict.outOfMemory;
        return false;
    }
    try {
        if (build(text, document, error))
            return true;
    } catch (const std::bad_alloc&) {
        // Memory may run out while build is filling error, so anything half written there goes
        // first.
        error = Error();
        error.outOfMemory = true;
    }
    // A parse error and a lack of memory both end here, so the caller gets no partial tree.
    document = XmlDocument();
    return false;
}

bool XmlTreeReader::build(const QByteArray& text, XmlDocument& document, Error& error)
{
    // Read through a device, so the reader decodes the text a little at a
    // time instead of holding all of it once more as UTF-16.
    QBuffer input;
    // QBuffer takes new data only while closed, so this comes before open.
    input.setData(text);
    input.open(QIODevice::ReadOnly);
    QXmlStreamReader reader(&input);
    XmlNode current; // the open element; null outside the root
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            // The root is depth 1, so 64 levels pass and the 65th is refused.
            if (++depth > maxDepth) {
                // The raised error makes atEnd() true and ends the loop; current is still the
                // parent, which error.node then names.
                reader.raiseError(QStringLiteral("Elements nested too deeply."));
                break;
            }
            XmlElement element = document.createElement(reader.qualifiedName().toString());
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                element.setAttribute(attribute.qualifiedName().toString(), attribute.value());
            current =
                current.isNull() ? document.appendChild(element) : current.appendChild(element);
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            current = depth > 0 ? current.parentNode() : XmlNode();
            break;
        case QXmlStreamReader::Characters:
            if (depth == 0)
                break; // whitespace between the prolog and the root
            if (reader.isCDATA())
                current.appendChild(document.createCDATASection(reader.text().toString()));
            else
                current.appendChild(document.createTextNode(reader.text().toString()));
            break;
        case QXmlStreamReader::Comment:
            if (depth > 0)
                current.appendChild(document.createComment(reader.text().toString()));
            break;
        default:
            break;
        }
    }
    if (!reader.hasError())
        return true;
    error.line = reader.lineNumber();
    error.node = current.isElement() ? current.nodeName() : QString();
    error.message = reader.errorString();
    return false;
}
