/*
 * Decides whether an export may write to the chosen file, and clears leftover temporary files from
 * its folder when it may.
 */
#include "export/ExportTarget.h"

#include "document/SectionPane.h"
#include "framework/FileNames.h"
#include "framework/ReplacingFile.h"
#include "framework/Seams.h"

#include <QFileInfo>

namespace ExportTarget {

QString allowed(SectionPane& pane, const QString& chosen)
{
    // A cancelled choice passes through without a message, so a caller needs to test only for an
    // empty result.
    if (chosen.isEmpty())
        return chosen;
    if (!pane.isOpenDocument(chosen)) {
        // An export killed before its end left its temporary files there.
        ReplacingFile::removeLeftovers(QFileInfo(chosen).path());
        return chosen;
    }
    Seams::Beep();
    Seams::MsgBox(QStringLiteral("Couldn't export to “%1”: it is a document open in a window. "
                                 "Close that window first, or choose another name.")
                      .arg(FileNames::shown(QFileInfo(chosen).fileName())),
                  pane.window());
    return QString();
}

} // namespace ExportTarget
