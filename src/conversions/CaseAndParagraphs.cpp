// The Case and Paragraph submenus: letter case of the selection, and
// bullets, numbers and sorting of its lines.
#include "document/docWindow.h"

#include "app/GlobalsModule.h"
#include "conversions/TextConversions.h"
#include "framework/EditField.h"
#include "framework/TextFunctions.h"

#include <algorithm>

void docWindow::doCase(int kind)
{
    saveUndo();
    doingUndo = true;
    const QString text = wpText->SelText();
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
    case 3:
        converted = TextConversions::sentenceCase2(text.toLower());
        break;
    default:
        doingUndo = false;
        return;
    }
    wpText->setSelText(converted);
    doingUndo = false;
}

void docWindow::doParagraph(int kind)
{
    doingUndo = true;
    switch (kind) {
    case 0:
        bulletReplace(QString(QChar(0x2022)));
        break;
    case 1:
        bulletReplace(QStringLiteral("#"));
        break;
    case 2:
        paragraphSort(false);
        break;
    case 3:
        paragraphSort(true);
        break;
    default:
        break;
    }
    doingUndo = false;
}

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

void docWindow::bulletReplace(const QString& marker)
{
    QStringList lines = takeBlock(*wpText);
    const bool numbers = marker == QLatin1String("#");
    int counter = 1;
    for (QString& line : lines) {
        if (line.isEmpty())
            continue;
        line.prepend((numbers ? QString::number(counter) : QString(QChar(0x2022))) +
                     GlobalsModule::gTabWidth);
        ++counter;
    }
    wpText->setSelText(lines.join(QChar(13)));
}

void docWindow::paragraphSort(bool reverse)
{
    QStringList lines = takeBlock(*wpText);
    std::sort(lines.begin(), lines.end());
    if (reverse)
        std::reverse(lines.begin(), lines.end());
    QString result;
    for (const QString& line : lines)
        result += line + QChar(13);
    wpText->setSelText(result);
}
