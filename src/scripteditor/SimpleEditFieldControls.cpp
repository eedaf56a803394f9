/*
 * Draws the bar above the editor and opens a menu of symbols when its symbol area is clicked. Each
 * paint measures the selection text and stores where the symbol area lies; a mouse press is tested
 * against those numbers, so it goes by what was last painted. The menu gets its symbols from
 * GetSymbols and reports a choice through SymbolSelected, both set from outside.
 */
#include "scripteditor/SimpleEditFieldControls.h"

#include "appvalues/Resources.h"
#include "framework/AccessibleRole.h"
#include "framework/TextFunctions.h"

#include <QCursor>
#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// Takes 0xRRGGBB; the alpha part is ignored and the colour is opaque.
QColor rgb(quint32 colour)
{
    return QColor(QRgb(colour));
}

QFont barFont()
{
    QFont font(QStringLiteral("System"));
    font.setPixelSize(10);
    return font;
}

} // namespace

SimpleEditFieldControls::SimpleEditFieldControls(QWidget* parent) : QWidget(parent)
{
    // A click on the bar leaves the keyboard focus where it is.
    setFocusPolicy(Qt::NoFocus);
    // A screen reader reads the bar as the line of text it shows.
    AccessibleRole::set(this, QAccessible::StatusBar);
    // As high as the row it shares with the window's Run Script button.
    setMinimumHeight(18);
}

void SimpleEditFieldControls::setTextSelectionInfo(const QString& text)
{
    mTextselectioninfo = text;
    setAccessibleName(text);
    repaint();
}

void SimpleEditFieldControls::setCurrentSymbol(const std::optional<DocumentSymbol>& symbol)
{
    mCurrentsymbol = symbol;
    repaint();
}

void SimpleEditFieldControls::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    const int w = width();
    const int h = height();
    const QImage back = plasticBack();
    if (back.isNull())
        g.fillRect(rect(), rgb(0xE8E8E8));
    else
        g.drawImage(QRect(0, 0, w, h), back);
    g.setFont(barFont());
    const QFontMetrics metrics(g.font());
    g.setPen(rgb(0x444444));
    // Centres the text roughly: height 18 and ascent 9 give 13 - 1 = 12.
    const int baseline = (h + metrics.ascent()) / 2 - 1;
    g.drawText(5, baseline, mTextselectioninfo);
    // Leaves five pixels on either side of the text: at 30 pixels wide it runs from 5 to 35 and
    // the divider stands at 40.
    SelectionInfoWidth = metrics.horizontalAdvance(mTextselectioninfo) + 10;
    if (mCurrentsymbol) {
        const QImage icon = ImageForSymbol(mCurrentsymbol->Type);
        g.drawImage(SelectionInfoWidth + 5, (h - icon.height()) / 2, icon);
        g.drawText(SelectionInfoWidth + icon.width() + 9, baseline, text);
        SymbolsWidth = icon.width() + 2;
    } else {
        g.drawText(SelectionInfoWidth + 5, baseline, text);
        // With no width both dividers fall on one column.
        SymbolsWidth = 0;
    }
    g.setPen(rgb(0xCCCCCC));
    g.drawLine(SelectionInfoWidth, 0, SelectionInfoWidth, h);
    g.drawLine(SelectionInfoWidth + SymbolsWidth, 0, SelectionInfoWidth + SymbolsWidth, h);
    g.setPen(rgb(0x888888));
    g.drawLine(0, 0, 0, h);
    g.drawLine(w - 1, 0, w - 1, h);
    // The version stays lighter than the bar's text but reads on the bar.
    g.setPen(rgb(0x666666));
    const QString version = QStringLiteral(QUILLET_VERSION);
    g.drawText(w - metrics.horizontalAdvance(version) - 2, baseline, version);
}

void SimpleEditFieldControls::mousePressEvent(QMouseEvent* event)
{
    const int x = int(event->position().x());
    // The menu is tried only for a press inside the symbol area; a press that opens none goes on
    // to the base class.
    if (x < SelectionInfoWidth || x > SelectionInfoWidth + SymbolsWidth || !showSymbolMenu())
        QWidget::mousePressEvent(event);
}

QList<std::pair<QString, DocumentSymbol>>
SimpleEditFieldControls::symbolMenuEntries(const QHash<QString, DocumentSymbol>& symbols)
{
    // A hash has no order, so the symbols are sorted by their place in the text.
    QList<DocumentSymbol> sorted = symbols.values();
    std::stable_sort(
        sorted.begin(), sorted.end(),
        [](const DocumentSymbol& a, const DocumentSymbol& b) { return a.Offset < b.Offset; });
    QList<std::pair<QString, DocumentSymbol>> result;
    for (const DocumentSymbol& symbol : sorted) {
        const bool method = TextEquals(symbol.Type, QStringLiteral("Method"));
        result.append({method ? QStringLiteral("    ") + symbol.Name : symbol.Name, symbol});
    }
    return result;
}

bool SimpleEditFieldControls::showSymbolMenu()
{
    // False means that no menu was shown and the press is still unhandled; a menu closed without a
    // choice counts as handled.
    if (!GetSymbols)
        return false;
    const auto symbols = GetSymbols();
    if (!symbols || symbols->isEmpty())
        return false;
    QMenu menu;
    const auto entries = symbolMenuEntries(*symbols);
    for (const auto& [caption, symbol] : entries) {
        QAction* item = menu.addAction(QPixmap::fromImage(ImageForSymbol(symbol.Type)), caption);
        item->setCheckable(true);
        // Compared by name, since the caption may be indented; symbols of the same name are all
        // checked.
        item->setChecked(TextEquals(symbol.Name, text));
        item->setData(QVariant::fromValue(symbol));
    }
    QAction* chosen = menu.exec(mapToGlobal(QPoint(SelectionInfoWidth, 0)));
    if (chosen) {
        // The symbol is set first, so the callback finds it in currentSymbol(). The text beside
        // the icon is not changed here.
        setCurrentSymbol(chosen->data().value<DocumentSymbol>());
        if (SymbolSelected)
            SymbolSelected(*mCurrentsymbol);
    }
    return true;
}

QImage SimpleEditFieldControls::ImageForSymbol(const QString& type)
{
    QImage icon(11, 11, QImage::Format_RGB16);
    quint32 colour = 0x888888;
    if (TextEquals(type, QStringLiteral("class")))
        colour = 0x9393C0;
    else if (TextEquals(type, QStringLiteral("method")))
        colour = 0x82A3D5;
    icon.fill(rgb(colour));
    QPainter g(&icon);
    QFont font(QStringLiteral("arial"));
    font.setPixelSize(10);
    g.setFont(font);
    g.setPen(Qt::white);
    const QFontMetrics metrics(font);
    const QString letter = type.left(1);
    // A letter 7 pixels wide starts at (11 - 7) / 2 = 2; an empty type leaves a plain square.
    g.drawText((11 - metrics.horizontalAdvance(letter)) / 2, (11 + metrics.ascent()) / 2 - 1,
               letter);
    return icon;
}
