#pragma once

#include "document/SectionListBox.h"
#include "document/TextClass.h"
#include "document/docWindow.h"
#include "framework/EditField.h"

#include <memory>

// A document window with the named sections, "|" in a text standing for a
// line end, and the first section in the pane.
inline std::unique_ptr<docWindow>
makeExportWindow(const QList<std::pair<QString, QString>>& sections)
{
    auto doc = std::make_unique<docWindow>();
    doc->setAttribute(Qt::WA_DeleteOnClose, false);
    doc->wpText_Open();
    for (const auto& [name, text] : sections) {
        auto section = std::make_shared<TextClass>();
        section->name = name;
        section->text = QString(text).replace(u'|', QChar(13));
        doc->theText.append(section);
        doc->topicsList->AddRow(name);
    }
    doc->oldCategory = 0;
    doc->selectRow(0);
    return doc;
}
