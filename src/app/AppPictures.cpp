/*
 * Prepares the program's icons, its section buttons and the table of HTML special characters from
 * its own resources. initPictureButtons and initHTMLSpecialChars each check first that the
 * resource file is available; if not, they hand over to severeResourceError and stop. The section
 * pictures go through maskedButton, which turns a mask into transparency, and the gray versions
 * are made from those results. The character table is passed as one text to
 * fillHTMLSpecialCharTable, which splits it into numbered entries.
 */
#include "app/App.h"

#include "app/GlobalsModule.h"
#include "appvalues/Resources.h"
#include "export/HTMLSpecialCharClass.h"
#include "framework/Resources.h"
#include "framework/Seams.h"

#include <QPainter>

using namespace GlobalsModule;

namespace {

// A section-tool button: the picture drawn at its own size into a 21 by 22
// picture whose mask (black draws, white leaves transparent) is the given one.
QImage maskedButton(const QImage& picture, const QImage& mask)
{
    QImage button(21, 22, QImage::Format_ARGB32);
    button.fill(Qt::white);
    {
        // The painter lives only in this block, so it has finished with the image before the loop
        // below rewrites the pixels.
        QPainter painter(&button);
        painter.drawImage(0, 0, picture);
    }
    for (int y = 0; y < button.height(); ++y) {
        for (int x = 0; x < button.width(); ++x) {
            const bool inMask = x < mask.width() && y < mask.height();
            // The darkness of the mask becomes opacity: gray 0 gives alpha 255, gray 100 gives 155
            // and gray 255 gives 0. Pixels beyond the edge of a smaller mask become transparent
            // and are not looked up.
            const int alpha = inMask ? 255 - qGray(mask.pixel(x, y)) : 0;
            QColor color = button.pixelColor(x, y);
            color.setAlpha(alpha);
            button.setPixelColor(x, y, color);
        }
    }
    return button;
}

} // namespace

void App::severeResourceError()
{
    Seams::Beep();
    Seams::MsgBox(QStringLiteral("Severe error! Can't read my own Resource file. Must quit."));
    // This asks the event loop to end and then returns, so callers must return themselves.
    QCoreApplication::exit(0);
}

void App::initPictureButtons()
{
    if (!resourceFileAvailable()) {
        severeResourceError();
        return;
    }
    QImage* const icons[] = {&iCantEdit, &iDragButton, &iFirst, &iPrevious, &iNext, &iLast};
    const int iconNumbers[] = {137, 140, 150, 151, 152, 153};
    for (int i = 0; i < 6; ++i)
        *icons[i] = Resources::colorIcon(iconNumbers[i]).toImage();

    QImage* const normal[] = {&iSectionNew,   &iSectionName, &iSectionDup,
                              &iSectionMerge, &iSectionMove, &iSectionTrash};
    QImage* const disabled[] = {&iSectionNewDisabled,  &iSectionNameDisabled,
                                &iSectionDupDisabled,  &iSectionMergeDisabled,
                                &iSectionMoveDisabled, &iSectionTrashDisabled};
    const QImage pictures[] = {section1icon(), section2icon(), section3icon(),
                               section4icon(), section5icon(), section6icon()};
    iSectionIconPushed.resize(6);
    for (int k = 0; k < 6; ++k)
        *normal[k] = maskedButton(pictures[k], sectionIconMask());
    for (int k = 0; k < 6; ++k)
        iSectionIconPushed[k] = maskedButton(pictures[k], sectionBlueIconMask());
    // Must follow the first loop, because each gray picture is made from the finished normal one.
    for (int k = 0; k < 6; ++k)
        *disabled[k] = MakeGrayIcon(*normal[k]);
}

void App::initHTMLSpecialChars()
{
    if (!resourceFileAvailable()) {
        severeResourceError();
        return;
    }
    // Read as stored: lines end at CR only, a line feed belongs to its field.
    fillHTMLSpecialCharTable(QString::fromUtf8(Resources::data(QStringLiteral("TEXT"), 300)));
}

void App::fillHTMLSpecialCharTable(const QString& table)
{
    if (table.isEmpty())
        return;
    const QStringList lines = table.split(QLatin1Char('\r'));
    // Entries are numbered from 1: three lines need four slots, and slot 0 is given no entry.
    gHTMLSpecialCharTable.resize(lines.size() + 1);
    for (int i = 1; i <= lines.size(); ++i) {
        const QStringList fields = lines[i - 1].split(QLatin1Char('\t'));
        auto entry = std::make_shared<HTMLSpecialCharClass>();
        // Field 0 of a line is not used. value() yields an empty string when a line has too few
        // fields.
        entry->HTMLChar = fields.value(1);
        entry->macChar = fields.value(2);
        gHTMLSpecialCharTable[i] = entry;
        Seams::doEvents();
    }
}
