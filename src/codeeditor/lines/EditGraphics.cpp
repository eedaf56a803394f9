/*
 * Draws and measures text and shapes on a paint device through state that is built when first
 * needed. A font setter that changes something drops the cached font and metrics, and the next
 * measurement or text call builds them anew. The painter is opened by the first drawing call and
 * then kept, so measuring alone does not open one. Since the painter is shared between calls, the
 * shape and text methods set the pen or brush they depend on. Most positions are cut to whole
 * pixels before drawing.
 */
#include "codeeditor/lines/EditGraphics.h"

#include <QFontDatabase>
#include <QPaintDevice>
#include <QTextOption>
#include <QtMath>

namespace {
QColor toQColor(quint32 colour)
{
    return QColor::fromRgb(QRgb(0xFF000000u | colour));
}
} // namespace

// The device is not owned. It must outlive this object, because an open painter ends its work on
// it in the destructor.
EditGraphics::EditGraphics(QPaintDevice* device) : device(device) {}

EditGraphics::~EditGraphics() = default;

QFont EditGraphics::makeFont(const QString& name, int size, bool bold, bool italic, bool underline)
{
    QFont font;
    if (name.isEmpty() || name.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0)
        font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    else if (name.compare(QLatin1String("SmallSystem"), Qt::CaseInsensitive) == 0)
        font = QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont);
    else
        font = QFont(name);
    font.setPixelSize(size > 0 ? size : 12);
    // Without kerning, a letter's advance gets no pair adjustment, so cutting text into separately
    // drawn runs does not shift it that way.
    font.setKerning(false);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

// The metrics are built from the font, so both go together. A reference obtained from font() or
// metrics() is no longer valid after this.
void EditGraphics::fontChanged()
{
    mFont.reset();
    mMetrics.reset();
}

void EditGraphics::setTextFont(const QString& name)
{
    // Setting the same value again keeps the caches, which makes repeated style calls cheap.
    if (name != mTextFont) {
        mTextFont = name;
        fontChanged();
    }
}

void EditGraphics::setTextSize(int size)
{
    if (size != mTextSize) {
        mTextSize = size;
        fontChanged();
    }
}

void EditGraphics::setBold(bool on)
{
    if (on != mBold) {
        mBold = on;
        fontChanged();
    }
}

void EditGraphics::setItalic(bool on)
{
    if (on != mItalic) {
        mItalic = on;
        fontChanged();
    }
}

void EditGraphics::setUnderline(bool on)
{
    if (on != mUnderline) {
        mUnderline = on;
        fontChanged();
    }
}

const QFont& EditGraphics::font()
{
    if (!mFont)
        mFont = makeFont(mTextFont, mTextSize, mBold, mItalic, mUnderline);
    return *mFont;
}

const QFontMetricsF& EditGraphics::metrics()
{
    if (!mMetrics)
        mMetrics.emplace(font(), device);
    return *mMetrics;
}

int EditGraphics::Width() const
{
    return device->width();
}

int EditGraphics::Height() const
{
    return device->height();
}

double EditGraphics::StringWidth(const QString& text)
{
    return text.isEmpty() ? 0.0 : metrics().horizontalAdvance(text);
}

int EditGraphics::TextHeight()
{
    // Both parts are rounded up separately, in step with TextAscent: ascent 11.2 and descent 3.1
    // give 12 + 4 = 16, not 15. Leading is not included.
    return qCeil(metrics().ascent()) + qCeil(metrics().descent());
}

int EditGraphics::TextAscent()
{
    return qCeil(metrics().ascent());
}

int EditGraphics::StringHeight(const QString& text, int wrapWidth)
{
    // The wrap flags match those of DrawString, so the measured height fits what is drawn. Empty
    // text still counts as one line.
    const QRectF box = metrics().boundingRect(QRectF(0, 0, qMax(wrapWidth, 1), 1e6),
                                              Qt::TextWordWrap | Qt::TextWrapAnywhere, text);
    return qMax(qCeil(box.height()), TextHeight());
}

QPainter& EditGraphics::painter()
{
    if (!mPainter) {
        mPainter = std::make_unique<QPainter>(device);
        mPainter->setRenderHint(QPainter::TextAntialiasing);
    }
    return *mPainter;
}

void EditGraphics::DrawString(const QString& text, double x, double y, int wrapWidth)
{
    QPainter& p = painter();
    p.setFont(font());
    p.setPen(toQColor(ForeColor));
    if (wrapWidth > 0) {
        // Wrapped text is laid out in a rectangle, so the baseline is turned into a top edge. The
        // rectangle reaches one text height past the device's bottom, leaving room for a line that
        // crosses the edge.
        const double top = y - TextAscent();
        p.drawText(QRectF(x, top, wrapWidth, Height() - top + TextHeight()),
                   Qt::TextWordWrap | Qt::TextWrapAnywhere, text);
    } else {
        p.drawText(QPointF(int(x), int(y)), text);
    }
}

void EditGraphics::FillRect(double x, double y, double width, double height)
{
    if (width > 0 && height > 0)
        painter().fillRect(QRect(int(x), int(y), int(width), int(height)), toQColor(ForeColor));
}

void EditGraphics::DrawRect(double x, double y, double width, double height)
{
    QPainter& p = painter();
    p.setPen(QPen(toQColor(ForeColor), 1));
    p.setBrush(Qt::NoBrush);
    // A one-pixel outline covers one pixel more than the rectangle given to Qt, hence the minus
    // one: x 5 and width 10 paint columns 5 to 14.
    p.drawRect(QRect(int(x), int(y), int(width) - 1, int(height) - 1));
}

void EditGraphics::DrawLine(double x1, double y1, double x2, double y2)
{
    QPainter& p = painter();
    QPen pen(toQColor(ForeColor), qMax(PenWidth, 1));
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    // Qt centres a pen on its line. The shift makes a vertical line start at its x: width 1 at 10
    // is centred on 10.5, width 4 on 12.
    const double shift = PenWidth > 1 ? PenWidth / 2.0 : 0.5;
    p.drawLine(QPointF(int(x1) + shift, int(y1)), QPointF(int(x2) + shift, int(y2)));
}

void EditGraphics::FillRoundRect(double x, double y, double width, double height,
                                 double cornerWidth, double cornerHeight)
{
    if (width <= 0 || height <= 0)
        return;
    QPainter& p = painter();
    p.setPen(Qt::NoPen);
    p.setBrush(toQColor(ForeColor));
    // The corner sizes are full widths and heights while Qt expects radii, so a corner of 8
    // becomes a radius of 4.
    p.drawRoundedRect(QRectF(int(x), int(y), int(width), int(height)), cornerWidth / 2,
                      cornerHeight / 2);
    p.setBrush(Qt::NoBrush);
}

void EditGraphics::DrawOval(double x, double y, double width, double height)
{
    QPainter& p = painter();
    // A QPen has one width, so the larger of the two pen sizes is used.
    p.setPen(QPen(toQColor(ForeColor), qMax(PenWidth, PenHeight)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(int(x), int(y), int(width), int(height)));
}

void EditGraphics::DrawPicture(const QImage& picture, double x, double y)
{
    if (!picture.isNull())
        painter().drawImage(QPointF(int(x), int(y)), picture);
}

void EditGraphics::DrawPicture(const QImage& picture, double x, double y, double width,
                               double height, double sourceX, double sourceY, double sourceWidth,
                               double sourceHeight)
{
    if (!picture.isNull())
        painter().drawImage(QRectF(int(x), int(y), int(width), int(height)), picture,
                            QRectF(sourceX, sourceY, sourceWidth, sourceHeight));
}
