/*
 * Supplies drawing code with shifted colours, the system highlight colour and pictures cut from
 * masked resources, plus a prefix comparison. The folded-line picture passes from its resource
 * through the mask step into one variable shared by the whole program.
 */
#include "codeeditor/control/EditFieldGlobals.h"

#include "framework/Resources.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>

namespace EditFieldGlobals {

namespace {
// Each channel is clamped on its own, so nothing carries into its neighbour: 0x102030 darkened by
// 0x20 gives 0x000010.
quint32 shade(quint32 colour, int amount)
{
    const auto channel = [&](int shift) {
        return quint32(std::clamp(int((colour >> shift) & 255) + amount, 0, 255)) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}
} // namespace

quint32 DarkerColor(quint32 colour, int amount)
{
    return shade(colour, -amount);
}

quint32 LighterColor(quint32 colour, int amount)
{
    return shade(colour, amount);
}

quint32 HighlightColor()
{
    return QGuiApplication::palette().color(QPalette::Highlight).rgb() & 0xFFFFFFu;
}

QImage loadMaskedPicture(const QImage& source)
{
    if (source.isNull())
        return QImage();
    // An odd width rounds down: of 5 columns, 0-1 are image, 2-3 mask, and the last is ignored.
    const int half = source.width() / 2;
    const QImage image = source.copy(0, 0, half, source.height());
    QImage masked = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < masked.height(); ++y) {
        for (int x = 0; x < half; ++x) {
            const int opacity = 255 - qGray(source.pixel(half + x, y));
            const QRgb p = masked.pixel(x, y);
            masked.setPixel(x, y, qRgba(qRed(p), qGreen(p), qBlue(p), opacity));
        }
    }
    return masked;
}

QImage pictureResource(int number)
{
    return Resources::picture(number).toImage();
}

const QImage& BlockFoldedTrailImage()
{
    // A null result counts as not loaded, so the next call tries again.
    if (mBlocktrailimage.isNull())
        mBlocktrailimage = loadMaskedPicture(pictureResource(184));
    return mBlocktrailimage;
}

int LongestCommonPrefixIndex(const QString& a, const QString& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    qsizetype i = 0;
    // Compares UTF-16 units one by one: "Foo" and "foobar" give 3.
    while (i < n && a.at(i).toCaseFolded() == b.at(i).toCaseFolded())
        ++i;
    return int(i);
}

} // namespace EditFieldGlobals
