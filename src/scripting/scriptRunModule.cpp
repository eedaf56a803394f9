/*
 * Turns the table of compiler error numbers into the hash from which CompilerError takes its
 * messages, and gives the place of the scripts folder.
 */
#include "scripting/scriptRunModule.h"

#include "appvalues/GlobalsModuleAppValues.h"
#include "appvalues/Resources.h"
#include "framework/NumberFunctions.h"
#include "framework/Seams.h"
#include "framework/TextFunctions.h"

#include <cmath>

namespace scriptModule {

QString scriptsLocation()
{
    return GlobalsModule::returnSupportFileLocation(QStringLiteral("Scripts"));
}

QHash<int, QString> parseQLSErrors(const QString& table)
{
    QString text = table;
    // CR LF goes first; once its LF alone had become a CR, the pair would read as two line ends.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    QHash<int, QString> errors;
    const QString tab(QLatin1Char('\t'));
    for (const QString& line : text.split(QLatin1Char('\r'))) {
        // A number outside the integer range is no error number of the table.
        const double value = Val(NthField(line, tab, 1));
        const int number = std::abs(value) < 2147483647.0 ? static_cast<int>(value) : 0;
        // A later line with the same number replaces an earlier one; numbers out of range share
        // the entry 0.
        errors.insert(number, NthField(line, tab, 2));
        Seams::doEvents();
    }
    return errors;
}

void loadQLSErrors()
{
    qlsErrors = std::make_shared<QHash<int, QString>>(parseQLSErrors(qlscripterrornumbers()));
}

} // namespace scriptModule
