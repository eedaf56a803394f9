// The Case and Paragraph submenus: letter case of the selection, and
// bullets, numbers and sorting of its lines.
#include "conversions/CaseAndParagraphs.h"

#include "conversions/TextConversions.h"
#include "document/SectionPane.h"
#include "framework/EditField.h"
#include "framework/TextFunctions.h"
#include "settings/GlobalsModuleSettings.h"

#include <algorithm>

namespace {

// The lines from the start of the selection's first line to its end; the
// block is selected in the pane, ready to be replaced.
QStringList takeBlock(EditField& pane)
{
    const QString text = pane.Text();
    const int end = pane.SelStart() + pane.SelLength();
    int start = pane.SelStart();
    while (start > 0 && text.at(start - 1) != QChar(13))
        --start;
    pane.setSelStart(start);
    pane.setSelLength(end - start);
    return text.mid(start, end - start).split(QChar(13));
}

} // namespace

namespace CaseAndParagraphs {

void doCase(SectionPane& pane, int kind)
{
    EditField& field = pane.pane();
    pane.saveUndo();
    if (kind < 0 || kind > 3)
        return;
    PaneChange change(pane);
    const QString text = field.SelText();
    QString converted;
    switch (kind) {
    case 0:
        converted = text.toUpper();
        break;
    case 1:
        converted = text.toLower();
        break;
    case 2:
        converted = Titlecase(text);
        break;
    default:
        converted = TextConversions::sentenceCase2(text.toLower());
        break;
    }
    field.setSelText(converted);
}

void doParagraph(SectionPane& pane, int kind)
{
    PaneChange change(pane);
    switch (kind) {
    case 0:
        bulletReplace(pane, QString(QChar(0x2022)));
        break;
    case 1:
        bulletReplace(pane, QStringLiteral("#"));
        break;
    case 2:
        paragraphSort(pane, false);
        break;
    case 3:
        paragraphSort(pane, true);
        break;
    default:
        break;
    }
}

void bulletReplace(SectionPane& pane, const QString& marker)
{
    EditField& field = pane.pane();
    QStringList lines = takeBlock(field);
    const bool numbers = marker == QLatin1String("#");
    int counter = 1;
    for (QString& line : lines) {
        if (line.isEmpty())
            continue;
        line.prepend((numbers ? QString::number(counter) : QString(QChar(0x2022))) +
                     GlobalsModule::gTabWidth);
        ++counter;
    }
    field.setSelText(lines.join(QChar(13)));
}

void paragraphSort(SectionPane& pane, bool reverse)
{
    EditField& field = pane.pane();
    QStringList lines = takeBlock(field);
    // In the order of every text comparison here, letter case aside; lines
    // that differ only in case keep theirs.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const QString& a, const QString& b) { return TextCompare(a, b) < 0; });
    if (reverse)
        std::reverse(lines.begin(), lines.end());
    QString result;
    for (const QString& line : lines)
        result += line + QChar(13);
    field.setSelText(result);
}

} // namespace CaseAndParagraphs
