/*
 * Moves settings, sections and counts between an XML tree and the operation's Document.
 * fileReadSequence drives the reading and calls each step on the format it is given, so a derived
 * format's overrides take part. Sections have to be read before Info, because counts find their
 * section by name. The steps share one FileOperation, which holds the document, the tree being
 * written, the page setup string and the application's defaults. Print, header and footer settings
 * travel as one TAB-separated line, so the order of fields in a save step and its reader must stay
 * the same.
 */
#include "formats/qlFileFormatXMLSuper.h"

#include "appvalues/colorText.h"
#include "document/Document.h"
#include "document/HTMLPrefsClass.h"
#include "document/TextClass.h"
#include "document/docPrintingClass.h"
#include "document/infoClass.h"
#include "document/pSnippetClass.h"
#include "formats/FileOperation.h"
#include "formats/FileSettings.h"
#include "formats/formatFields.h"
#include "formats/sectionRows.h"
#include "framework/CIDictionary.h"

#include <QRegularExpression>

using formatFields::readFlag;
using formatFields::readInt;
using formatFields::readNumber;

namespace {

bool named(const XmlNode& node, const char* name)
{
    return node.isElement() &&
           node.nodeName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// Looks no further than the first child. Text that comes after an element, or that sits in a CDATA
// section, gives an empty string, which the callers treat as no saved value.
QString firstTextChild(const XmlNode& node)
{
    const XmlNode child = node.firstChild();
    return child.isText() && !child.isCDATASection() ? child.nodeValue() : QString();
}

void appendText(XmlDocument& document, XmlElement& node, const QString& text)
{
    node.appendChild(document.createTextNode(text));
}

// The print line writes an off flag as an empty field, whereas the header and footer line uses tf
// and writes F.
QString flagField(bool flag)
{
    return flag ? QStringLiteral("T") : QString();
}

QString tf(bool flag)
{
    return flag ? QStringLiteral("T") : QStringLiteral("F");
}

// Counts fields from 1, so n must be at least 1. A line shorter than expected gives an empty
// string instead of an index past the end: for "a TAB b", field 2 is "b" and field 3 is empty.
QString field(const QStringList& fields, int n)
{
    return n <= fields.size() ? fields[n - 1] : QString();
}

// The export's template is looked up by this name in the templates folder; a
// name from a file never reaches outside it.
QString bareFileName(const QString& name)
{
    // Index -1 takes what follows the last slash, backslash or colon: "x/y:page.html" gives
    // "page.html", a name without separators stays whole, and one ending in a separator gives an
    // empty string.
    const QString last = name.section(QRegularExpression(QStringLiteral("[/\\\\:]")), -1);
    return last == QLatin1String(".") || last == QLatin1String("..") ? QString() : last;
}

// The section name each Info element carries, by the number of the last
// section bearing it.
CIDictionary<int> sectionNumbersByName(const Document& doc)
{
    CIDictionary<int> numbers;
    // Starts at 1 because slot 0 of theText is a null placeholder put there by
    // sectionRows::newSection.
    for (int n = 1; n <= doc.ubound(); ++n)
        numbers.setValue(doc.theText[n]->name, n);
    return numbers;
}

// Passes over the sections until it meets an unnamed one, which is why readInfo keeps the answer
// instead of asking again for each Info.
bool hasUnnamedSection(const Document& doc)
{
    for (int n = 1; n <= doc.ubound(); ++n) {
        if (doc.theText[n]->name.isEmpty())
            return true;
    }
    return false;
}

void applyPrintLine(docPrintingClass& print, const QString& line, const docPrintingClass& defaults)
{
    // An empty line means that no settings were saved. The whole object is copied from the
    // defaults, so no field keeps an earlier value.
    if (line.isEmpty()) {
        print = defaults;
        return;
    }
    // The nine fields come in the order savePrintingPrefs joins them: four margins, autoResize,
    // line spacing, then three flags. A change to one list needs the same change in the other.
    const QStringList fields = line.split(QLatin1Char('\t'));
    print.topMargin = readInt(field(fields, 1));
    print.bottomMargin = readInt(field(fields, 2));
    print.leftMargin = readInt(field(fields, 3));
    print.rightMargin = readInt(field(fields, 4));
    print.autoResize = readInt(field(fields, 5));
    print.lineSpacing = readNumber(field(fields, 6));
    print.sectionsNewPage = readFlag(field(fields, 7));
    print.useFooter = readFlag(field(fields, 8));
    print.useHeader = readFlag(field(fields, 9));
}

void takePageSetup(const XmlNode& node, QString& pageSetup)
{
    const QString setup = firstTextChild(node);
    // An empty element leaves the string already held, so of several elements the last one with
    // text wins.
    if (!setup.isEmpty())
        pageSetup = setup;
}

// Joins nine fields in the order readHeadFootLine takes them. A TAB inside the text would be read
// as a field break and shift the fields after it, so it is written as a line break and turned back
// on reading. The colour is one field of three decimal numbers, such as "255,0,0" for pure red.
QString headFootLine(const pSnippetClass& snippet)
{
    const QColor color = snippet.fontColor.value(0);
    const QStringList fields{
        tf(snippet.fontBold.value(0)),
        QStringLiteral("%1,%2,%3").arg(color.red()).arg(color.green()).arg(color.blue()),
        tf(snippet.fontItalic.value(0)),
        snippet.fontName.value(0),
        QString::number(snippet.fontSize.value(0)),
        tf(snippet.fontUnderline.value(0)),
        QString(snippet.s.value(0)).replace(QLatin1Char('\t'), QLatin1Char('\n')),
        tf(snippet.line),
        QString::number(snippet.lineWeight)};
    return fields.join(QLatin1Char('\t'));
}

void readHeadFootLine(pSnippetClass& snippet, const QString& line)
{
    const QStringList fields = line.split(QLatin1Char('\t'));
    snippet.fontBold[0] = readFlag(field(fields, 1));
    snippet.fontColor[0] = colorText::stringToColor(field(fields, 2));
    snippet.fontItalic[0] = readFlag(field(fields, 3));
    snippet.fontName[0] = field(fields, 4);
    snippet.fontSize[0] = readInt(field(fields, 5));
    snippet.fontUnderline[0] = readFlag(field(fields, 6));
    snippet.s[0] = QString(field(fields, 7)).replace(QLatin1Char('\n'), QLatin1Char('\t'));
    snippet.line = readFlag(field(fields, 8));
    snippet.lineWeight = readInt(field(fields, 9));
}

// Three cases are told apart. An element with no children leaves the snippet as it was
// constructed, one that starts with text is parsed as a saved line, and one with children but no
// leading text takes the application's defaults.
void readHeadFoot(const XmlNode& node, pSnippetClass& snippet,
                  const std::shared_ptr<pSnippetClass>& defaults)
{
    if (!node.hasChildNodes())
        return;
    const QString line = firstTextChild(node);
    if (!line.isEmpty()) {
        readHeadFootLine(snippet, line);
        return;
    }
    // The caller passes null when the settings hold no default at that place; the snippet then
    // stays as constructed.
    if (!defaults)
        return;
    snippet.fontBold[0] = defaults->fontBold.value(0);
    snippet.fontColor[0] = defaults->fontColor.value(0);
    snippet.fontItalic[0] = defaults->fontItalic.value(0);
    snippet.fontName[0] = defaults->fontName.value(0);
    snippet.fontSize[0] = defaults->fontSize.value(0);
    snippet.fontUnderline[0] = defaults->fontUnderline.value(0);
    snippet.s[0] = defaults->s.value(0);
    snippet.line = defaults->line;
    snippet.lineWeight = defaults->lineWeight;
}

} // namespace

void qlFileFormatXMLSuper::fileReadSequence(qlFileFormatInterface& format)
{
    operation().prog(QStringLiteral("Loading document settings..."), 1);
    format.readMisc(operation().findNode(QStringLiteral("Misc"), true));
    operation().prog(QStringLiteral("Loading printing settings..."), 1);
    format.readPrintingPrefs(operation().findNode(QStringLiteral("PrintPrefs"), true));
    operation().prog(QStringLiteral("Loading Sections..."), 1);
    format.readSections(operation().findNode(QStringLiteral("SectionData"), true));
    // Handed over after the sections are read, because the range refers to sections of this
    // document. readMisc may have replaced theSectionRange two steps earlier.
    operation().setSectionRange(operation().theDoc.theSectionRange);
    operation().prog(QStringLiteral("Loading Info..."), 1);
    format.readInfo(operation().findNode(QStringLiteral("InfoStats"), true));
}

QString qlFileFormatXMLSuper::myFileType()
{
    return QStringLiteral("qlx");
}

void qlFileFormatXMLSuper::saveVersion(XmlElement& node)
{
    node.setAttribute(QStringLiteral("platform"), QStringLiteral("Mac"));
    node.setAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    node.setAttribute(QStringLiteral("product"), QStringLiteral("Quillet"));
}

void qlFileFormatXMLSuper::readMisc(const NodeList& nodes)
{
    Document& doc = operation().theDoc;
    for (const XmlNode& node : nodes) {
        if (!named(node, "Misc"))
            continue;
        const XmlElement misc = node.toElement();
        const QString background = misc.attribute(QStringLiteral("backgroundcolor"));
        // Colours with spaces between the parts are brought to the comma form first: "255 0 0"
        // becomes "255,0,0". Without the attribute the pane colour stays as it was.
        if (!background.isEmpty())
            doc.paneColor = colorText::convertColorString(QString(background).replace(u' ', u','));
        // An existing preferences object is filled in place, so whoever else holds the pointer
        // sees the new values.
        if (!doc.HTMLPrefs)
            doc.HTMLPrefs = std::make_shared<HTMLPrefsClass>();
        const QString html = misc.attribute(QStringLiteral("HTMLprefs"));
        HTMLPrefsClass& prefs = *doc.HTMLPrefs;
        // Without the attribute each preference is set to a fixed value, so none is left over from
        // what the object held before.
        if (html.isEmpty()) {
            prefs.oneFile = true;
            prefs.generateTOC = false;
            prefs.lcase = true;
            prefs.keepFonts = false;
            prefs.templateName.clear();
        } else {
            const QStringList fields = html.split(QLatin1Char('\t'));
            prefs.oneFile = readFlag(field(fields, 1));
            prefs.generateTOC = readFlag(field(fields, 2));
            prefs.lcase = readFlag(field(fields, 3));
            prefs.keepFonts = readFlag(field(fields, 4));
            prefs.templateName = bareFileName(field(fields, 5));
        }
        const QString info = misc.attribute(QStringLiteral("windowinfo"));
        // Skipped when empty, because splitting an empty string would still record a window place,
        // made of zeros, over the one the document has.
        if (!info.isEmpty())
            sectionRows::readWindowInfo(doc, info.split(QLatin1Char('\t')));
        const QString range = misc.attribute(QStringLiteral("savesectionrange"));
        if (!range.isEmpty())
            doc.theSectionRange = range;
        FileOperation::yield();
    }
}

void qlFileFormatXMLSuper::readSections(const NodeList& nodes)
{
    if (nodes.isEmpty())
        return;
    Document& doc = operation().theDoc;
    // Walks the children of the first node alone; further nodes in the list are not read.
    for (XmlNode child = nodes.first().firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (!named(child, "Section")) {
            FileOperation::yield();
            continue;
        }
        // The section joins theText here, still without text, so its number is already the
        // document's last while its pieces are read.
        auto section = sectionRows::newSection(doc, child.toElement());
        // The text may be split over several text nodes when other nodes stand between them. Each
        // piece is decoded on its own and appended in document order; children that are not text
        // add nothing.
        for (XmlNode piece = child.firstChild(); !piece.isNull(); piece = piece.nextSibling()) {
            if (piece.isText())
                section->text += formatFields::sectionText(piece.nodeUtf8(), operation().isBase64);
            FileOperation::yield();
        }
        // Comes after the loop so that receivers of sectionInserted find the section's text
        // complete.
        sectionRows::announceSection(doc);
        FileOperation::yield();
    }
}

void qlFileFormatXMLSuper::savePrintingPrefs(XmlElement& node)
{
    // With no print settings the element is left empty, which readPrintingPrefs takes as a request
    // for the application's defaults.
    const Document& doc = operation().theDoc;
    if (!doc.docPrint)
        return;
    const docPrintingClass& print = *doc.docPrint;
    // Line spacing is written with up to 15 significant digits, since the usual 6 would turn
    // 1.2345678 into 1.23457.
    const QString line =
        QStringList{QString::number(print.topMargin),  QString::number(print.bottomMargin),
                    QString::number(print.leftMargin), QString::number(print.rightMargin),
                    QString::number(print.autoResize), QString::number(print.lineSpacing, 'g', 15),
                    flagField(print.sectionsNewPage),  flagField(print.useFooter),
                    flagField(print.useHeader)}
            .join(QLatin1Char('\t'));
    XmlDocument& tree = operation().xmlDoc;
    // The line has to be appended before the PageSetupString element: the reader takes it from the
    // first child and would otherwise find an element there and fall back to the defaults.
    appendText(tree, node, line);
    XmlElement setup = tree.createElement(QStringLiteral("PageSetupString"));
    node.appendChild(setup);
    appendText(tree, setup, operation().pageSetup);
}

void qlFileFormatXMLSuper::readPrintingPrefs(const NodeList& nodes)
{
    if (nodes.isEmpty())
        return;
    Document& doc = operation().theDoc;
    const docPrintingClass& defaults = operation().settings.printDefaults;
    auto print = std::make_shared<docPrintingClass>();
    // Replaces the document's print settings even if the list holds just a PageSetupString, in
    // which case they stay as constructed. An empty list has returned above and keeps the old
    // ones.
    doc.docPrint = print;
    for (const XmlNode& node : nodes) {
        if (named(node, "PrintPrefs")) {
            // An empty element gives the application's defaults, and a spacing
            // that cannot print the default spacing, never zero margins or lines.
            applyPrintLine(*print, firstTextChild(node), defaults);
            if (print->lineSpacing <= 0)
                print->lineSpacing = defaults.lineSpacing;
            for (XmlNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
                if (named(child, "PageSetupString"))
                    takePageSetup(child, operation().pageSetup);
            }
        } else if (named(node, "PageSetupString")) {
            // The page setup string is also accepted as a node of the list itself, beside
            // PrintPrefs and not inside it.
            takePageSetup(node, operation().pageSetup);
        }
        FileOperation::yield();
    }
}

void qlFileFormatXMLSuper::saveInfo(XmlElement& node)
{
    const Document& doc = operation().theDoc;
    XmlDocument& tree = operation().xmlDoc;
    const int count = doc.ubound();
    // Writes one Info for each section, in order. A section without counts gets an element with no
    // attributes. The reader goes by name and not by position, so the name is saved along with the
    // counts, in Base64 as the b64 flag tells it.
    for (int n = 1; n <= count; ++n) {
        XmlElement info = tree.createElement(QStringLiteral("Info"));
        node.appendChild(info);
        const TextClass& section = *doc.theText[n];
        if (section.info) {
            const infoClass& counts = *section.info;
            info.setAttribute(QStringLiteral("b64"), QStringLiteral("T"));
            info.setAttribute(QStringLiteral("name"), formatFields::toBase64Lines(section.name));
            info.setAttribute(QStringLiteral("characterquantity"), counts.characterQuantity);
            info.setAttribute(QStringLiteral("wordquantity"), counts.wordQuantity);
            info.setAttribute(QStringLiteral("paragraphquantity"), counts.paragraphQuantity);
            info.setAttribute(QStringLiteral("sentencequantity"), counts.sentenceQuantity);
            info.setAttribute(QStringLiteral("pagequantity"), counts.pageQuantity);
        }
        FileOperation::yield();
    }
}

void qlFileFormatXMLSuper::readInfo(const NodeList& nodes)
{
    if (nodes.isEmpty())
        return;
    Document& doc = operation().theDoc;
    // Built when first needed. An Info without a name, as a section without
    // counts is saved, can only name a section without one, which is rare.
    std::optional<CIDictionary<int>> numbers;
    // Has three states: not yet looked up, no unnamed section, or at least one. The search runs at
    // most once, and not at all if each Info has a name.
    std::optional<bool> anyUnnamed;
    for (const XmlNode& stats : nodes) {
        for (XmlNode child = stats.firstChild(); !child.isNull(); child = child.nextSibling()) {
            if (!named(child, "Info"))
                continue;
            const XmlElement element = child.toElement();
            QString name = element.attribute(QStringLiteral("name"));
            if (readFlag(element.attribute(QStringLiteral("b64"))))
                name = formatFields::fromBase64(name);
            if (name.isEmpty() && !anyUnnamed)
                anyUnnamed = hasUnnamedSection(doc);
            // The optional is read just for an empty name, for which the step above has already
            // filled it.
            if (name.isEmpty() && !*anyUnnamed)
                continue;
            // The map is built once and then used for each Info, so a long document costs one
            // lookup per element instead of a pass over its sections.
            if (!numbers)
                numbers = sectionNumbersByName(doc);
            const std::optional<int> n = numbers->find(name);
            if (!n)
                continue;
            const qint32 characters =
                readInt(element.attribute(QStringLiteral("characterquantity")));
            // A character count of zero is taken as no usable counts, also for a section that
            // really is empty. The section is recounted if the application supplied a function for
            // it; otherwise its info is left alone.
            if (characters == 0) {
                if (operation().settings.recount)
                    operation().settings.recount(*doc.theText[*n]);
            } else {
                auto info = std::make_shared<infoClass>();
                info->characterQuantity = characters;
                info->wordQuantity = readInt(element.attribute(QStringLiteral("wordquantity")));
                info->paragraphQuantity =
                    readInt(element.attribute(QStringLiteral("paragraphquantity")));
                info->sentenceQuantity =
                    readInt(element.attribute(QStringLiteral("sentencequantity")));
                info->pageQuantity = readInt(element.attribute(QStringLiteral("pagequantity")));
                doc.theText[*n]->info = info;
            }
            FileOperation::yield();
        }
    }
}

void qlFileFormatXMLSuper::saveHeaderFooter(XmlElement& node)
{
    const Document& doc = operation().theDoc;
    // Header and footer are saved together or not at all: if either is absent, neither element is
    // written.
    if (doc.docHeadFoot.size() < 2 || !doc.docHeadFoot[0] || !doc.docHeadFoot[1])
        return;
    XmlDocument& tree = operation().xmlDoc;
    for (int i = 0; i < 2; ++i) {
        XmlElement element =
            tree.createElement(i == 0 ? QStringLiteral("Header") : QStringLiteral("Footer"));
        node.appendChild(element);
        appendText(tree, element, headFootLine(*doc.docHeadFoot[i]));
    }
}

void qlFileFormatXMLSuper::readHeaderFooter(const NodeList& nodes)
{
    if (nodes.isEmpty())
        return;
    Document& doc = operation().theDoc;
    const auto& defaults = operation().settings.headFootDefaults;
    // Index 0 is the header and 1 the footer. Both are replaced before the nodes are looked at, so
    // a document with just a Header gets a freshly constructed footer and not the previous one.
    doc.docHeadFoot = {std::make_shared<pSnippetClass>(), std::make_shared<pSnippetClass>()};
    for (const XmlNode& node : nodes) {
        if (named(node, "Header"))
            readHeadFoot(node, *doc.docHeadFoot[0], defaults.value(0));
        else if (named(node, "Footer"))
            readHeadFoot(node, *doc.docHeadFoot[1], defaults.value(1));
        FileOperation::yield();
    }
}

// Expects text nodes in the list, not the elements around them; with several, the last one wins.
// Line breaks become TABs, the separator a section range uses: "One", a line break and "Two"
// become two entries.
void qlFileFormatXMLSuper::readSectionRange(const NodeList& nodes)
{
    for (const XmlNode& node : nodes) {
        if (node.isText() && !node.isCDATASection())
            operation().theDoc.theSectionRange =
                node.nodeValue().replace(QLatin1Char('\n'), QLatin1Char('\t'));
        FileOperation::yield();
    }
}
