/*
 * Makes a faded copy of an icon by drawing it on a 16 by 16 white square and lightening the darker
 * pixels.
 */
#include "app/GlobalsModule.h"

#include <QPainter>

namespace GlobalsModule {

QImage MakeGrayIcon(const QImage& source)
{
    QImage grey(16, 16, QImage::Format_RGB32);
    if (grey.isNull())
        return QImage();
    grey.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are changed. The source is not
        // scaled, so anything beyond 16 by 16 is cut off.
        QPainter painter(&grey);
        painter.drawImage(0, 0, source);
    }
    for (int x = 0; x < grey.width(); ++x) {
        for (int y = 0; y < grey.height(); ++y) {
            const QColor c = grey.pixelColor(x, y);
            // Near-white pixels stay as they are. Others gain 85 per channel, capped at 255: black
            // becomes (85, 85, 85) and (100, 180, 250) becomes (185, 255, 255).
            if (c.red() > 200 && c.green() > 200 && c.blue() > 200)
                continue;
            grey.setPixelColor(x, y,
                               QColor(qMin(c.red() + 85, 255), qMin(c.green() + 85, 255),
                                      qMin(c.blue() + 85, 255)));
        }
    }
    return grey;
}

} // namespace GlobalsModule
