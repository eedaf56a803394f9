/*
 * Draws labelled lines of text in a small floating window that is sized to fit them. Callers set s
 * and c and then call drawIt(), which resizes the window and asks the canvas to repaint; the
 * canvas calls back into infoCanvas_Paint(). One routine, layOut(), does both the measuring and
 * the drawing, so the height and the picture follow the same steps.
 */
#include "dialogs/InfoPalette.h"

#include "framework/FloatingPalette.h"
#include "framework/TextFunctions.h"
#include "framework/WindowPlacement.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kWidth = 220;
constexpr int kLabelRight = 85;
constexpr int kValueLeft = 90;

// Paints through the palette's own drawing.
class PaletteCanvas : public QWidget
{
public:
    PaletteCanvas(std::function<void(QPainter&)> paint, QWidget* parent)
        : QWidget(parent), m_paint(std::move(paint))
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        m_paint(painter);
    }

private:
    std::function<void(QPainter&)> m_paint;
};

} // namespace

InfoPalette* InfoPalette::instance()
{
    // Closing deletes the palette, which clears this pointer, so the next call builds a new one.
    static QPointer<InfoPalette> open;
    if (!open)
        open = new InfoPalette();
    return open;
}

InfoPalette::InfoPalette() : QWidget(nullptr, Qt::Tool | Qt::WindowCloseButtonHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Info Palette"));
    setFixedSize(150, 300);
    infoCanvas = new PaletteCanvas([this](QPainter& p) { infoCanvas_Paint(p); }, this);
    infoCanvas->setObjectName(QStringLiteral("infoCanvas"));
    // The canvas fills the palette, whose size follows what it draws.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(infoCanvas);
    FloatingPalette::attach(this);
    WindowPlacement::placeBeside(this, WindowPlacement::workingWindow());
}

QFont InfoPalette::paletteFont() const
{
    QFont font(QStringLiteral("Geneva"));
    font.setPointSize(9);
    return font;
}

void InfoPalette::drawIt()
{
    // With no lines the window keeps its present size.
    if (!s.isEmpty()) {
        setFixedSize(kWidth, heightFor(s));
    }
    infoCanvas->update();
}

int InfoPalette::heightFor(const QString& lines) const
{
    return layOut(nullptr, lines) + 3;
}

// A repaint is queued only while the size disagrees with the lines. drawIt() makes them agree, so
// the next paint queues nothing and the cycle ends. Resizing is left until later because it must
// not happen inside a paint event.
void InfoPalette::infoCanvas_Paint(QPainter& painter)
{
    if (s.isEmpty())
        return;
    painter.eraseRect(infoCanvas->rect());
    layOut(&painter, s);
    // Lines set without drawIt: fit the window once this paint is over.
    if (size() != QSize(kWidth, heightFor(s)))
        QMetaObject::invokeMethod(
            this, [this] { drawIt(); }, Qt::QueuedConnection);
}

// y is a text baseline. With a font height of 12 it starts at 16, and a single line moves it to
// 29, so heightFor() answers 32.
int InfoPalette::layOut(QPainter* painter, const QString& lines) const
{
    QFont plain = paletteFont();
    QFont bold = plain;
    bold.setBold(true);
    const QFontMetrics plainMetrics(plain);
    const QFontMetrics boldMetrics(bold);
    const int h = plainMetrics.height();
    const int wrapWidth = kWidth - 95;
    int y = h + 4;
    if (painter)
        painter->setPen(infoCanvas->palette().color(infoCanvas->foregroundRole()));
    const QStringList all = lines.split(u'\r');
    for (qsizetype i = 1; i <= all.size(); ++i) {
        const QString& line = all[i - 1];
        const QString label = NthField(line, QStringLiteral("\t"), 1);
        const QString value = NthField(line, QStringLiteral("\t"), 2);
        if (painter) {
            painter->setFont(bold);
            painter->drawText(kLabelRight - boldMetrics.horizontalAdvance(label), y, label);
            painter->setFont(plain);
            if (i == 5)
                painter->fillRect(kValueLeft, y - h + 3, 48, h - 1, c);
        }
        if (i == 2) {
            if (painter)
                painter->drawText(QRect(kValueLeft, y - plainMetrics.ascent(), wrapWidth, 1000),
                                  Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, value);
            // The row count comes from the value's unbroken width: 300 over a wrap width of 125 is
            // 2.4, so 3 rows.
            const double rows =
                std::ceil(double(plainMetrics.horizontalAdvance(value)) / double(wrapWidth));
            y += (h + 1) * int(rows) + 1;
        } else {
            if (painter)
                painter->drawText(kValueLeft, y, value);
            y += h + 1;
        }
    }
    return y;
}
