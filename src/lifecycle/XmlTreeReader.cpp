#include "lifecycle/XmlTreeReader.h"

#include <QDomDocument>
#include <QXmlStreamReader>

#include <new>

namespace {

QString innermostName(const QDomNode& node)
{
    return node.isElement() ? node.nodeName() : QString();
}

} // namespace

bool XmlTreeReader::parse(const QByteArray& text, QDomDocument& document, Error& error,
                          const XmlLimits& limits)
{
    document = QDomDocument();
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
        error = Error();
        error.outOfMemory = true;
    }
    document = QDomDocument();
    return false;
}

bool XmlTreeReader::build(const QByteArray& text, QDomDocument& document, Error& error)
{
    QXmlStreamReader reader(text);
    QDomNode current; // the open element; null outside the root
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (++depth > maxDepth) {
                reader.raiseError(QStringLiteral("Elements nested too deeply."));
                break;
            }
            QDomElement element = document.createElement(reader.qualifiedName().toString());
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                element.setAttribute(attribute.qualifiedName().toString(),
                                     attribute.value().toString());
            current =
                current.isNull() ? document.appendChild(element) : current.appendChild(element);
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            current = depth > 0 ? current.parentNode() : QDomNode();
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
    error.node = innermostName(current);
    error.message = reader.errorString();
    return false;
}
