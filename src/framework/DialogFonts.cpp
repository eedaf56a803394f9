/*
 * Derives fonts from the application's: 0.85 of its point size, so 10 becomes 8.5, without bold.
 */
#include "framework/DialogFonts.h"

#include <QFont>
#include <QGuiApplication>

namespace DialogLayout {

QFont smallFont()
{
    QFont font = QGuiApplication::font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    return plain(font);
}

QFont plain(QFont font)
{
    font.setBold(false);
    return font;
}

} // namespace DialogLayout
