/*
 * Maps a few Qt key codes to single control characters through one switch.
 */
#include "framework/KeyText.h"

#include <Qt>

QString classicKeyText(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Help:
        return QString(QChar(5));
    case Qt::Key_Backspace:
        return QString(QChar(8));
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Key_Backtab, so both give 9 and a caller needs the modifiers to tell
    // them apart.
    case Qt::Key_Backtab:
        return QString(QChar(9));
    case Qt::Key_Return:
    // Key_Enter is the keypad's key.
    case Qt::Key_Enter:
        return QString(QChar(13));
    case Qt::Key_Escape:
        return QString(QChar(27));
    case Qt::Key_Left:
        return QString(QChar(28));
    case Qt::Key_Right:
        return QString(QChar(29));
    case Qt::Key_Up:
        return QString(QChar(30));
    case Qt::Key_Down:
        return QString(QChar(31));
    default:
        return QString();
    }
}
