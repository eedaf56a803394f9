/*
 * Turns a page layout into a line of key=value fields and back. Reading checks each number as it
 * comes, then the page and its margins as a whole, and assigns the caller's layout only as the
 * last step. The paper key is written for information: reading goes by width and height and skips
 * keys it does not use.
 */
#include "formats/PageSetupText.h"

#include <QPageSize>
#include <QSizeF>
#include <QStringList>

#include <cmath>
#include <utility>

namespace {

constexpr double largestSide = 14400; // points: 200 inches
constexpr qsizetype longestText = 1024;

// Refuses empty text, negative numbers, infinity and NaN. A refused number may still have been
// stored in value, so callers must give up on false.
bool readPoints(const QString& text, double& value)
{
    bool ok = false;
    value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) && value >= 0 && value <= largestSide;
}

QString points(double value)
{
    return QString::number(value, 'f', 2);
}

} // namespace

QString PageSetupText::toText(const QPageLayout& layout)
{
    // QPageSize is kept upright whatever the orientation, so a landscape page is also written with
    // its portrait width and height.
    const QSizeF size = layout.pageSize().size(QPageSize::Point);
    const QMarginsF margins = layout.margins(QPageLayout::Point);
    return QStringLiteral("paper=%1;width=%2;height=%3;orientation=%4;margins=%5,%6,%7,%8")
        .arg(layout.pageSize().key(), points(size.width()), points(size.height()),
             layout.orientation() == QPageLayout::Landscape ? QStringLiteral("landscape")
                                                            : QStringLiteral("portrait"),
             points(margins.left()), points(margins.top()), points(margins.right()),
             points(margins.bottom()));
}

bool PageSetupText::fromText(const QString& text, QPageLayout& layout)
{
    // The length limit comes before the split, which bounds the work a huge text can cause.
    if (text.isEmpty() || text.size() > longestText)
        return false;
    double width = 0;
    double height = 0;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins;
    for (const QString& field : text.split(QLatin1Char(';'))) {
        const QString key = field.section(QLatin1Char('='), 0, 0).trimmed().toLower();
        const QString value = field.section(QLatin1Char('='), 1).trimmed();
        if (key == QLatin1String("width") && !readPoints(value, width))
            return false;
        if (key == QLatin1String("height") && !readPoints(value, height))
            return false;
        if (key == QLatin1String("orientation"))
            orientation = value.compare(QLatin1String("landscape"), Qt::CaseInsensitive) == 0
                              ? QPageLayout::Landscape
                              : QPageLayout::Portrait;
        if (key == QLatin1String("margins")) {
            const QStringList parts = value.split(QLatin1Char(','));
            double side[4] = {0, 0, 0, 0};
            if (parts.size() != 4)
                return false;
            for (int i = 0; i < 4; ++i) {
                if (!readPoints(parts[i], side[i]))
                    return false;
            }
            margins = QMarginsF(side[0], side[1], side[2], side[3]);
        }
    }
    // A missing width or height is still 0 here and fails as well.
    if (width < 72 || height < 72)
        return false;
    // Margins belong to the turned page. With 612 by 792 in landscape, left and right margins of
    // 350 each pass, as 700 is below 792; in portrait they fail against 612.
    if (orientation == QPageLayout::Landscape)
        std::swap(width, height);
    if (margins.left() + margins.right() >= width || margins.top() + margins.bottom() >= height)
        return false;
    // Turned back, because QPageLayout takes the upright size and applies the orientation itself.
    if (orientation == QPageLayout::Landscape)
        std::swap(width, height);
    const QPageSize size(QSizeF(width, height), QPageSize::Point, QString(), QPageSize::FuzzyMatch);
    if (!size.isValid())
        return false;
    layout = QPageLayout(size, orientation, margins, QPageLayout::Point);
    return true;
}
