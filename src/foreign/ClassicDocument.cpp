/*
 * Turns the resources of a fork into sections and settings. Bytes are decoded as Mac Roman first,
 * then cut at TABs, and the typed field readers turn the pieces into numbers, flags and colours,
 * giving 0, false or black for a field that is absent. The sections are read before the settings
 * because the selected row is clamped to their count. An empty resource leaves its optional
 * setting unset.
 */
#include "foreign/ClassicDocument.h"

#include "framework/ResourceFork.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <cmath>
#include <limits>

namespace {

// Window values beyond these are damage, not geometry.
constexpr int kLargestCoordinate = 32000;
constexpr int kSmallestWindow = 100;

// Fields are split at TABs, so a snippet's text can hold its own separators only as line feeds;
// they may become TABs only after the split.
QString lineFeedsToTabs(QString text)
{
    return text.replace(u'\n', u'\t');
}

QString withCarriageReturns(QString text)
{
    // The pair goes first: with the steps swapped, "a\r\nb" would end up with two CRs and so an
    // extra empty line.
    return text.replace(QLatin1String("\r\n"), QLatin1String("\r")).replace(u'\n', u'\r');
}

pSnippetClass readSnippet(const QString& data)
{
    using D = ClassicDocument;
    pSnippetClass snippet;
    // Only element 0 of the arrays is filled here. Data with too few fields is accepted, the rest
    // reading as false, 0 or empty.
    snippet.fontBold[0] = D::flagField(D::field(data, 1));
    snippet.fontColor[0] = D::colorField(D::field(data, 2));
    snippet.fontItalic[0] = D::flagField(D::field(data, 3));
    snippet.fontName[0] = D::field(data, 4);
    snippet.fontSize[0] = D::wholeField(D::field(data, 5));
    snippet.fontUnderline[0] = D::flagField(D::field(data, 6));
    snippet.s[0] = lineFeedsToTabs(D::field(data, 7));
    snippet.line = D::flagField(D::field(data, 8));
    snippet.lineWeight = D::wholeField(D::field(data, 9));
    return snippet;
}

docPrintingClass readPrinting(const QString& data)
{
    using D = ClassicDocument;
    docPrintingClass printing;
    printing.topMargin = D::wholeField(D::field(data, 1));
    printing.bottomMargin = D::wholeField(D::field(data, 2));
    printing.leftMargin = D::wholeField(D::field(data, 3));
    printing.rightMargin = D::wholeField(D::field(data, 4));
    printing.autoResize = D::wholeField(D::field(data, 5));
    // The one value here that keeps its fraction: "1.5" stays 1.5, where wholeField would give 1.
    printing.lineSpacing = D::numberField(D::field(data, 6));
    printing.sectionsNewPage = D::flagField(D::field(data, 7));
    printing.useFooter = D::flagField(D::field(data, 8));
    printing.useHeader = D::flagField(D::field(data, 9));
    return printing;
}

} // namespace

QString ClassicDocument::macRoman(const QByteArray& bytes)
{
    return QStringDecoder("macintosh").decode(bytes);
}

QString ClassicDocument::field(const QString& data, int index)
{
    // An index past the last field gives an empty string. The index must be at least 1, since
    // section() counts negative positions from the end.
    return data.section(u'\t', index - 1, index - 1);
}

// Takes the longest plain decimal at the start and ignores the rest: "12.5pt" gives 12.5, and
// "1e5" gives 1 because exponents are not matched.
double ClassicDocument::numberField(const QString& field)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch match = number.match(field);
    if (!match.hasMatch())
        return 0;
    const double value = match.captured(0).trimmed().toDouble();
    // A very long run of digits can overflow to infinity, which counts as 0.
    return std::isfinite(value) ? value : 0;
}

int ClassicDocument::wholeField(const QString& field)
{
    // Truncation goes towards zero, so "-2.7" gives -2. The bounds are applied while the value is
    // still a double, because converting one outside the range of int is undefined.
    const double value = std::trunc(numberField(field));
    return int(qBound(double(std::numeric_limits<int>::min()), value,
                      double(std::numeric_limits<int>::max())));
}

bool ClassicDocument::flagField(const QString& field)
{
    return field.compare(QLatin1String("T"), Qt::CaseInsensitive) == 0;
}

QColor ClassicDocument::colorField(const QString& field)
{
    static const QRegularExpression separators(QStringLiteral("[, ]"));
    // Skipping empty parts lets ", " act as one separator. "300, 20" gives 255, 20, 0: the first
    // component is clamped and the missing third is 0.
    const QStringList parts = field.split(separators, Qt::SkipEmptyParts);
    const auto component = [&parts](int i) {
        return qBound(0, i < parts.size() ? wholeField(parts.at(i)) : 0, 255);
    };
    return QColor(component(0), component(1), component(2));
}

// Appends to sections and leaves settings without a resource as they are, so it expects a newly
// made object.
void ClassicDocument::read(const ResourceFork& fork,
                           const std::function<void(const QString&)>& sectionRead)
{
    const auto setting = [&fork](const char* type, const char* name) {
        return fork.GetNamedResource(type, name);
    };

    const int count = fork.ResourceCount("TEXT");
    for (int i = 0; i < count; ++i) {
        // The sibling resources share the name as the fork stores it.
        const QByteArray rawName = fork.ResourceName("TEXT", i);
        Section section;
        section.name = macRoman(rawName);
        if (sectionRead)
            sectionRead(section.name);
        section.text = withCarriageReturns(macRoman(fork.GetNamedResource("TEXT", rawName)));
        // Measured after the line ends are converted, since each CR LF pair shortens the text and
        // the selection must fit the text that is kept.
        const int length = int(section.text.size());
        section.selStart =
            qBound(0, wholeField(macRoman(fork.GetNamedResource("CPOS", rawName))), length);
        // Limited to what follows the caret: in a text of 10 characters, a caret at 8 and a stored
        // length of 5 give a selection of 2.
        section.selLength = qBound(0, wholeField(macRoman(fork.GetNamedResource("SLEN", rawName))),
                                   length - section.selStart);
        sections.append(section);
    }

    const QByteArray wpos = setting("WPOS", "Window Position");
    if (!wpos.isEmpty()) {
        const QString data = macRoman(wpos);
        WindowPosition position;
        const auto coordinate = [&data](int index) {
            return qBound(-kLargestCoordinate, wholeField(field(data, index)), kLargestCoordinate);
        };
        position.left = coordinate(1);
        position.top = coordinate(2);
        position.width = qMax(kSmallestWindow, coordinate(3));
        position.height = qMax(kSmallestWindow, coordinate(4));
        // Uses the width after its minimum is applied, so the upper bound is at least 100 and the
        // list cannot be wider than the window.
        position.column = qBound(0, coordinate(5), position.width);
        // Without sections the upper bound would be -1, below the lower one, which qBound does not
        // allow; -1 then stands for no selection.
        position.row = sections.isEmpty() ? -1 : qBound(0, coordinate(6), int(sections.size()) - 1);
        windowPosition = position;
    }

    // Only "OFF", in either case, hides the toolbar; an empty resource or other text leaves it
    // shown.
    toolbar = macRoman(setting("BBAR", "Buttonbar State"))
                  .compare(QLatin1String("OFF"), Qt::CaseInsensitive) != 0;

    const QByteArray head = setting("HEAD", "Header Info");
    if (!head.isEmpty())
        header = readSnippet(macRoman(head));
    const QByteArray foot = setting("FOOT", "Footer Info");
    if (!foot.isEmpty())
        footer = readSnippet(macRoman(foot));

    sectionRange = lineFeedsToTabs(macRoman(setting("RANG", "Section Range Info")));

    // The classic type "PRINTING" is stored as its first four letters.
    const QByteArray prin = setting("PRIN", "Document Printing Prefs");
    if (!prin.isEmpty())
        printing = readPrinting(macRoman(prin));

    const QByteArray html = setting("HTML", "HTML Export Prefs");
    // Decided on the whole resource: once it has any content, a missing flag reads as false rather
    // than taking the default set here.
    if (html.isEmpty()) {
        htmlPrefs.oneFile = true;
        htmlPrefs.generateTOC = false;
        htmlPrefs.lcase = true;
        htmlPrefs.keepFonts = false;
    } else {
        const QString data = macRoman(html);
        htmlPrefs.oneFile = flagField(field(data, 1));
        htmlPrefs.generateTOC = flagField(field(data, 2));
        htmlPrefs.lcase = flagField(field(data, 3));
        htmlPrefs.keepFonts = flagField(field(data, 4));
        htmlPrefs.templateName = field(data, 5);
    }

    const QByteArray bgcl = setting("BgCl", "Text Background Color");
    if (!bgcl.isEmpty())
        background = colorField(macRoman(bgcl));

    const QString style = macRoman(setting("Dfst", "Default style"));
    defaultStyle = style.isEmpty() ? QStringLiteral("Normal") : style;
}
