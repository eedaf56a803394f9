/*
 * Paints a widget onto a device that keeps no pixels and reports each text drawn with the colour
 * it appears in and the colour under it. drawnTexts() picks the backdrop and renders the widget to
 * a RecordingDevice, whose engine receives the paint calls. The engine stacks fills and pictures
 * as layers in device coordinates and in paint order. When a text arrives, it looks down that
 * stack at the middle of the text's box and blends translucent layers until it meets an opaque one
 * or the backdrop.
 */
#include "DrawnText.h"

#include <QGradient>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QTransform>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {

// Blends by the alpha of the top colour and treats the lower one as opaque; the result is opaque.
// Black at alpha 0.5 over white gives 0.5 in each channel.
QColor over(const QColor& top, const QColor& below)
{
    const float a = top.alphaF();
    return QColor::fromRgbF(top.redF() * a + below.redF() * (1 - a),
                            top.greenF() * a + below.greenF() * (1 - a),
                            top.blueF() * a + below.blueF() * (1 - a));
}

// A gradient shows its stops' average; near enough for the text over it.
QColor brushColor(const QBrush& brush)
{
    const QGradient* gradient = brush.gradient();
    if (!gradient || gradient->stops().isEmpty())
        return brush.color();
    float red = 0, green = 0, blue = 0, alpha = 0;
    for (const QGradientStop& stop : gradient->stops()) {
        red += stop.second.redF();
        green += stop.second.greenF();
        blue += stop.second.blueF();
        alpha += stop.second.alphaF();
    }
    // Every stop weighs the same wherever it lies: black, white and white average to two thirds.
    const auto n = float(gradient->stops().size());
    return QColor::fromRgbF(red / n, green / n, blue / n, alpha / n);
}

// One paint call that covered an area, and the colour it left at a point.
struct Layer
{
    QPolygonF area;
    // A function and not a plain colour, because a picture differs from point to point. It takes a
    // device point and owns copies of what it needs, since the painter's state moves on.
    std::function<QColor(const QPointF&)> colorAt;
};

// Keeps the fills and texts of a painting, in device coordinates.
class RecordingEngine : public QPaintEngine
{
public:
    // Claiming all features makes QPainter pass on gradients, transforms and opacity as they are
    // instead of emulating them first.
    explicit RecordingEngine(const QColor& backdrop)
        : QPaintEngine(QPaintEngine::AllFeatures), m_backdrop(backdrop)
    {
    }

    QList<DrawnText> texts;

    // Nothing is cleared here, so layers and texts gather over the engine's whole life.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& state) override
    {
        // Only the parts flagged as changed are read; the others keep the value from an earlier
        // call.
        const DirtyFlags dirty = state.state();
        if (dirty & DirtyTransform)
            m_transform = state.transform();
        if (dirty & DirtyBrush)
            m_brush = state.brush();
        if (dirty & DirtyPen)
            m_pen = state.pen();
        if (dirty & DirtyOpacity)
            m_opacity = state.opacity();
    }

    void drawRects(const QRectF* rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            fill(QPolygonF(rects[i]));
    }
    void drawRects(const QRect* rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            fill(QPolygonF(QRectF(rects[i])));
    }
    void drawPath(const QPainterPath& path) override { fill(path.toFillPolygon()); }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        // A polyline is an open line without an inside, so it covers nothing.
        if (mode != PolylineMode)
            fill(QPolygonF(QList<QPointF>(points, points + count)));
    }
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override
    {
        if (mode != PolylineMode)
            fill(QPolygonF(QPolygon(QList<QPoint>(points, points + count))));
    }

    void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override
    {
        picture(target, pixmap.toImage(), source);
    }
    void drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags) override
    {
        picture(target, image, source);
    }
    void drawTiledPixmap(const QRectF& target, const QPixmap& pixmap, const QPointF& start) override
    {
        const QImage image = pixmap.toImage();
        if (image.isNull())
            return;
        const QTransform back = m_transform.inverted();
        // The start offset shifts the tiles within the target: with target left 10 and start 3, x
        // 12 falls on tile pixel 12 - (10 - 3) = 5.
        const QPointF origin = target.topLeft() - start;
        const float opacity = float(m_opacity);
        m_layers.append(
            {m_transform.map(QPolygonF(target)), [=](const QPointF& point) {
                 const QPointF at = back.map(point) - origin;
                 // fmod keeps the sign, so the width is added before the last remainder: -3 in a
                 // tile 8 wide becomes 5.
                 QColor color = image.pixelColor(
                     int(std::fmod(at.x(), image.width()) + image.width()) % image.width(),
                     int(std::fmod(at.y(), image.height()) + image.height()) % image.height());
                 color.setAlphaF(color.alphaF() * opacity);
                 return color;
             }});
    }

    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        // The given point is on the baseline: with y 20, ascent 12 and descent 4 the box runs from
        // 8 to 24.
        const QRectF box(at.x(), at.y() - item.ascent(), item.width(),
                         item.ascent() + item.descent());
        QColor ink = brushColor(m_pen.brush());
        ink.setAlphaF(ink.alphaF() * float(m_opacity));
        // Takes in every layer so far. Texts add no layer themselves, so one text is never the
        // ground of another.
        const QColor ground = groundAt(m_transform.map(box.center()), m_layers.size());
        texts.append({item.text(), over(ink, ground), ground});
    }

private:
    void fill(const QPolygonF& area)
    {
        // Shapes that are only outlined leave no layer.
        if (m_brush.style() == Qt::NoBrush)
            return;
        QColor color = brushColor(m_brush);
        color.setAlphaF(color.alphaF() * float(m_opacity));
        m_layers.append({m_transform.map(area), [color](const QPointF&) { return color; }});
    }

    void picture(const QRectF& target, const QImage& image, const QRectF& source)
    {
        // An empty target would make the scale below divide by zero.
        if (image.isNull() || target.isEmpty())
            return;
        // From the device back into the picture's pixels.
        QTransform toSource;
        // QTransform applies the call made last first: subtract the target's corner, scale, then
        // add the source's corner. With a target 20 wide at 10 and a source 40 wide at 0, x 15
        // becomes 5 and then 10.
        toSource.translate(source.left(), source.top());
        toSource.scale(source.width() / target.width(), source.height() / target.height());
        toSource.translate(-target.left(), -target.top());
        const QTransform back = m_transform.inverted() * toSource;
        const float opacity = float(m_opacity);
        m_layers.append({m_transform.map(QPolygonF(target)), [=](const QPointF& point) {
                             const QPointF at = back.map(point);
                             // A point on the far edge maps to one past the last pixel, such as 40
                             // in a picture 40 wide, and is held at 39.
                             const QPoint pixel(
                                 std::clamp(int(std::floor(at.x())), 0, image.width() - 1),
                                 std::clamp(int(std::floor(at.y())), 0, image.height() - 1));
                             QColor color = image.pixelColor(pixel);
                             color.setAlphaF(color.alphaF() * opacity);
                             return color;
                         }});
    }

    // The colour at a point from the layers painted before the given one.
    QColor groundAt(const QPointF& point, qsizetype before) const
    {
        // Goes from the newest layer down, since the one painted last lies on top.
        for (qsizetype i = before - 1; i >= 0; --i) {
            if (!m_layers[i].area.containsPoint(point, Qt::OddEvenFill))
                continue;
            const QColor color = m_layers[i].colorAt(point);
            if (color.alpha() == 0)
                continue;
            // A translucent layer is blended over whatever lies beneath it. The recursion passes
            // its own index as the limit, so it always ends.
            return color.alpha() == 255 ? color : over(color, groundAt(point, i));
        }
        return m_backdrop;
    }

    QColor m_backdrop;
    QList<Layer> m_layers;
    QTransform m_transform;
    QBrush m_brush;
    QPen m_pen;
    qreal m_opacity = 1;
};

// Gives the widget's own size and resolution, so fonts and layout come out as they do on the
// widget.
class RecordingDevice : public QPaintDevice
{
public:
    RecordingDevice(const QWidget* widget, const QColor& backdrop)
        : m_engine(backdrop), m_size(widget->size()), m_dpiX(widget->logicalDpiX()),
          m_dpiY(widget->logicalDpiY())
    {
    }

    QPaintEngine* paintEngine() const override { return &m_engine; }
    QList<DrawnText> texts() const { return m_engine.texts; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            // Dots to millimetres at 25.4 to the inch: 192 dots at 96 per inch give 50.8, cut to
            // 50.
            return int(m_size.width() * 25.4 / m_dpiX);
        case PdmHeightMM:
            return int(m_size.height() * 25.4 / m_dpiY);
        case PdmNumColors:
            return std::numeric_limits<int>::max();
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return m_dpiX;
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return m_dpiY;
        // With a ratio of 1, device coordinates equal the widget's own.
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    // Mutable because paintEngine() is const but must hand out an engine that can be written to.
    mutable RecordingEngine m_engine;
    QSize m_size;
    int m_dpiX;
    int m_dpiY;
};

// What shows through where the widget paints nothing: the background of the
// nearest widget that fills its own.
QColor backdropOf(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w->isWindow() || w->autoFillBackground())
            return w->palette().color(w->backgroundRole());
    return widget->palette().color(QPalette::Window);
}

} // namespace

QList<DrawnText> drawnTexts(QWidget* widget)
{
    RecordingDevice device(widget, backdropOf(widget));
    // Empty flags leave out child widgets and the window background, so only the widget's own
    // texts are reported and the backdrop stands in for what lies behind. An empty region means
    // the whole widget.
    widget->render(&device, QPoint(), QRegion(), QWidget::RenderFlags());
    return device.texts();
}
