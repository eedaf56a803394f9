/*
 * Gives each numbered resource a named accessor. Pictures pass through a table held here, while
 * sounds, texts and cursors go straight to the framework's resources. Both stores are dropped
 * together at the end.
 */
#include "appvalues/Resources.h"

#include "framework/Resources.h"

#include <QFileInfo>
#include <QHash>

namespace {

// The held pictures by number. QImage, unlike a pixmap, can be held before
// the GUI exists.
QHash<int, QImage>& heldPictures()
{
    // Made on the first call, so no picture table exists before one is needed.
    static QHash<int, QImage> pictures;
    return pictures;
}

QImage picture(int number)
{
    // A number not seen before gets a null image here. Null thus means both "not yet read" and
    // "could not be read", and either way the next lines try the framework.
    QImage& held = heldPictures()[number];
    if (held.isNull())
        held = Resources::picture(number).toImage();
    return held;
}

QCursor cursor(int number)
{
    return Resources::cursor(number).value_or(QCursor());
}

} // namespace

void Click()
{
    Resources::playSound(168);
}

QImage aboutboxnew2()
{
    return picture(169);
}
QImage aboutboxnew4()
{
    return picture(171);
}
QImage sectionIconMask()
{
    return picture(173);
}
QImage section6icon()
{
    return picture(174);
}
QImage section5icon()
{
    return picture(175);
}
QImage section4icon()
{
    return picture(176);
}
QImage section3icon()
{
    return picture(177);
}
QImage section2icon()
{
    return picture(178);
}
QImage section1icon()
{
    return picture(179);
}
QImage sectionBlueIconMask()
{
    return picture(181);
}
QImage blockEndMarker()
{
    return picture(182);
}
QImage blockFoldedMarker()
{
    return picture(183);
}
QImage blockFoldedTrailMarker()
{
    return picture(184);
}
QImage blockStartMarker()
{
    return picture(185);
}
QImage bookmarksimg()
{
    return picture(186);
}
QImage errordata()
{
    return picture(187);
}
QImage plasticBack()
{
    return picture(192);
}

QString laugh()
{
    // Numbers count separately for each kind of resource: 168 is also the click sound and a
    // cursor.
    return Resources::text(168);
}
QString defaultcolorlist()
{
    return Resources::text(169);
}
QString qlscripterrornumbers()
{
    return Resources::text(1003);
}
QString VEZozidedefinition()
{
    return Resources::text(1004);
}
QString QLScommands()
{
    return Resources::text(1005);
}
QString defaultdoc()
{
    return Resources::text(1006);
}
QString defaulttoc()
{
    return Resources::text(1007);
}

QCursor fingerCursor()
{
    return cursor(168);
}
QCursor moveColumnCursor()
{
    return cursor(169);
}

bool resourceFileAvailable()
{
    return QFileInfo(QStringLiteral(":/res")).isDir();
}

void releaseResources()
{
    // Images already handed out stay valid, since QImage shares its pixels by reference count.
    heldPictures().clear();
    Resources::release();
}
