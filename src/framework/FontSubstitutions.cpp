/*
 * Registers substitutes in Qt's font table, which is consulted when a requested family is not
 * installed, so familyInUse reflects them only once install has run.
 */
#include "framework/FontSubstitutions.h"

#include <QFont>
#include <QFontInfo>

namespace FontSubstitutions {

void install()
{
    static const struct
    {
        const char* missing;
        const char* replacement;
    } table[] = {
        {"Geneva", "DejaVu Sans"},        {"Monaco", "DejaVu Sans Mono"},
        {"Times", "DejaVu Serif"},        {"Helvetica", "DejaVu Sans"},
        {"Courier", "DejaVu Sans Mono"},  {"Courier New", "DejaVu Sans Mono"},
        {"Lucida Grande", "DejaVu Sans"}, {"System", "DejaVu Sans"},
    };
    for (const auto& entry : table)
        QFont::insertSubstitution(QString::fromLatin1(entry.missing),
                                  QString::fromLatin1(entry.replacement));
}

QString familyInUse(const QString& name)
{
    // QFont keeps the name that was asked for; QFontInfo reports the family it was matched to.
    return QFontInfo(QFont(name)).family();
}

} // namespace FontSubstitutions
