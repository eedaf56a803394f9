#pragma once

#include "../document/SectionsWindow.h"
#include "document/TextClass.h"
#include "framework/EditField.h"
#include "window/SectionListBox.h"
#include "window/docWindow.h"

#include <memory>

// A document window with the named sections, "|" in a text standing for a
// line end, and the first section in the pane.
inline std::unique_ptr<docWindow>
makeExportWindow(const QList<std::pair<QString, QString>>& sections)
{
    return windowWithSections(sections, 0, true);
}
