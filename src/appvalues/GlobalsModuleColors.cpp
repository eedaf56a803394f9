/*
 * Turns a tab-separated colour list into two tables, name to colour and hex digits to name, which
 * the lookups read. Before the tables are built, names give black and colours give "Custom Color".
 */
#include "appvalues/GlobalsModuleAppValues.h"

#include "appvalues/Resources.h"
#include "framework/Seams.h"

namespace GlobalsModule {

void buildColorList(const QString& list)
{
    const QString entries = list.isEmpty() ? defaultcolorlist() : list;
    gColorByName = std::make_shared<CIDictionary<QColor>>();
    gColorByValue = std::make_shared<CIDictionary<QString>>();
    const QColor black(Qt::black);
    gColorByName->setValue(QStringLiteral("Black"), black);
    gColorByValue->setValue(colorToHex(black), QStringLiteral("Black"));
    const QStringList pieces = entries.split(QLatin1Char('\t'));
    for (const QString& piece : pieces) {
        const QStringList fields = piece.split(QLatin1Char('#'));
        // "Sky#80C0FF" gives two fields; an entry with no '#' or with several is passed over.
        if (fields.size() != 2)
            continue;
        const QColor color = convertColorString(fields[1]);
        gColorByName->setValue(fields[0], color);
        // Keyed by colorToHex, not by the list's own text, so "Red#255,0,0" is also found under
        // FF0000.
        gColorByValue->setValue(colorToHex(color), fields[0]);
        // Code run from here sees the new tables filled only up to this entry.
        Seams::doEvents();
    }
}

QColor returnColor(const QString& name)
{
    if (!gColorByName)
        return QColor(Qt::black);
    return gColorByName->Lookup(name, QColor(Qt::black));
}

QString returnColorName(const QColor& color)
{
    const QString custom = QStringLiteral("Custom Color");
    if (!gColorByValue)
        return custom;
    return gColorByValue->Lookup(colorToHex(color), custom);
}

QString returnColorName(int position)
{
    if (!gColorByValue || position < 0 || position >= gColorByValue->Count())
        return QStringLiteral("Custom Color");
    return gColorByValue->Value(position);
}

} // namespace GlobalsModule
