/*
 * Serves the program's built-in pictures, texts and cursors from the ":/res" tree, where a path is
 * made of a type, a number and an extension. The named accessors pass a number or an index to one
 * of three tables of slots; a slot is loaded on the first call and its content handed out by value
 * from then on. colorIcon and textResource go past the tables and read their file on each call.
 * releaseResources empties the slots but keeps their numbers, so a later call loads again.
 */
#include "app/Resources.h"

#include "framework/Seams.h"

#include <QFile>
#include <QPixmap>

#include <optional>

namespace {

// The held resources. A text is held even when empty; a picture or cursor
// that is missing is looked for again on the next call.
struct TextSlot
{
    int number;
    std::optional<QString> text;
};

struct PictureSlot
{
    const char* type;
    int number;
    QImage picture;
};

struct CursorSlot
{
    int number;
    QPoint hotSpot;
    std::optional<QCursor> cursor;
};

QString resourcePath(const char* type, int number, const char* extension)
{
    // For "PICT", 169 and "png" this gives ":/res/PICT/169.png".
    return QStringLiteral(":/res/%1/%2.%3")
        .arg(QLatin1String(type))
        .arg(number)
        .arg(QLatin1String(extension));
}

QString text(TextSlot& slot)
{
    // The optional tells "not read yet" from "read and empty": a file that fails to open is tried
    // once and held as an empty text until releaseResources.
    if (!slot.text) {
        QFile file(resourcePath("TEXT", slot.number, "txt"));
        slot.text = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    return *slot.text;
}

QImage picture(PictureSlot& slot)
{
    if (slot.picture.isNull())
        slot.picture = QImage(resourcePath(slot.type, slot.number, "png"));
    return slot.picture;
}

QCursor cursor(CursorSlot& slot)
{
    if (!slot.cursor) {
        const QPixmap pixmap(resourcePath("CURS", slot.number, "png"));
        // The slot stays empty, so the caller gets the default cursor now and the file is tried
        // again on the next call.
        if (pixmap.isNull())
            return QCursor();
        slot.cursor = QCursor(pixmap, slot.hotSpot.x(), slot.hotSpot.y());
    }
    return *slot.cursor;
}

PictureSlot pictures[] = {
    {"PICT", 169, {}}, {"PICT", 171, {}}, {"PICT", 173, {}}, {"PICT", 174, {}}, {"PICT", 175, {}},
    {"PICT", 176, {}}, {"PICT", 177, {}}, {"PICT", 178, {}}, {"PICT", 179, {}}, {"PICT", 181, {}},
    {"PICT", 182, {}}, {"PICT", 183, {}}, {"PICT", 184, {}}, {"PICT", 185, {}}, {"PICT", 186, {}},
    {"PICT", 187, {}}, {"PICT", 192, {}},
};

TextSlot texts[] = {{168, {}},  {169, {}},  {1003, {}}, {1004, {}},
                    {1005, {}}, {1006, {}}, {1007, {}}};

// fingerCursor and moveColumnCursor pick these by index, so their order matters. Each point is the
// hot spot, in pixels from the picture's top left corner.
CursorSlot cursors[] = {{168, QPoint(5, 1), {}}, {169, QPoint(8, 8), {}}};

QImage pictureNumber(int number)
{
    // Walked by reference, so that the loaded picture stays in the table and not in a copy. A
    // number that is not listed gives a null image.
    for (PictureSlot& slot : pictures) {
        if (slot.number == number)
            return picture(slot);
    }
    return QImage();
}

QString textNumber(int number)
{
    for (TextSlot& slot : texts) {
        if (slot.number == number)
            return text(slot);
    }
    return QString();
}

} // namespace

void Click()
{
    Seams::Beep();
}

QImage aboutboxnew2()
{
    return pictureNumber(169);
}
QImage aboutboxnew4()
{
    return pictureNumber(171);
}
QImage sectionIconMask()
{
    return pictureNumber(173);
}
QImage section6icon()
{
    return pictureNumber(174);
}
QImage section5icon()
{
    return pictureNumber(175);
}
QImage section4icon()
{
    return pictureNumber(176);
}
QImage section3icon()
{
    return pictureNumber(177);
}
QImage section2icon()
{
    return pictureNumber(178);
}
QImage section1icon()
{
    return pictureNumber(179);
}
QImage sectionBlueIconMask()
{
    return pictureNumber(181);
}
QImage blockEndMarker()
{
    return pictureNumber(182);
}
QImage blockFoldedMarker()
{
    return pictureNumber(183);
}
QImage blockFoldedTrailMarker()
{
    return pictureNumber(184);
}
QImage blockStartMarker()
{
    return pictureNumber(185);
}
QImage bookmarksimg()
{
    return pictureNumber(186);
}
QImage errordata()
{
    return pictureNumber(187);
}
QImage plasticBack()
{
    return pictureNumber(192);
}

QString laugh()
{
    return textNumber(168);
}
QString defaultcolorlist()
{
    return textNumber(169);
}
QString qlscripterrornumbers()
{
    return textNumber(1003);
}
QString VEZozidedefinition()
{
    return textNumber(1004);
}
QString QLScommands()
{
    return textNumber(1005);
}
QString defaultdoc()
{
    return textNumber(1006);
}
QString defaulttoc()
{
    return textNumber(1007);
}

QCursor fingerCursor()
{
    return cursor(cursors[0]);
}
QCursor moveColumnCursor()
{
    return cursor(cursors[1]);
}

QImage colorIcon(int number)
{
    // A missing icon gives a null image, which the caller can test with isNull.
    return QImage(resourcePath("cicn", number, "png"));
}

QString textResource(int number)
{
    QFile file(resourcePath("TEXT", number, "txt"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool resourceFileAvailable()
{
    // Tests the root folder only; a single resource may still be absent.
    return QFile::exists(QStringLiteral(":/res"));
}

void releaseResources()
{
    // Images, texts and cursors already handed out stay valid, because these Qt types share their
    // data by reference count.
    for (PictureSlot& slot : pictures)
        slot.picture = QImage();
    for (TextSlot& slot : texts)
        slot.text.reset();
    for (CursorSlot& slot : cursors)
        slot.cursor.reset();
}
