#include "export/ExportTarget.h"

#include "document/SectionPane.h"
#include "framework/Seams.h"

#include <QFileInfo>

namespace ExportTarget {

QString allowed(SectionPane& pane, const QString& chosen)
{
    if (chosen.isEmpty() || !pane.isOpenDocument(chosen))
        return chosen;
    Seams::Beep();
    Seams::MsgBox(QStringLiteral("Couldn't export to “%1”: it is a document open in a window. "
                                 "Close that window first, or choose another name.")
                      .arg(QFileInfo(chosen).fileName()),
                  pane.window());
    return QString();
}

} // namespace ExportTarget
