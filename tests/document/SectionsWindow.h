#pragma once

#include "document/NamedSection.h"
#include "window/SectionListBox.h"
#include "window/docWindow.h"

#include <QList>
#include <QString>

#include <memory>
#include <utility>

// A document window holding the named sections, as a reader leaves it: the row
// selected (-1 for none) and the document unchanged. With a pane, the editing
// pane's events are wired as in the program and "|" in a text stands for a
// line end.
inline std::unique_ptr<docWindow>
windowWithSections(const QList<std::pair<QString, QString>>& sections, int selected, bool withPane)
{
    auto doc = std::make_unique<docWindow>();
    doc->setAttribute(Qt::WA_DeleteOnClose, false);
    if (withPane)
        doc->wpText_Open();
    for (const auto& [name, text] : sections) {
        doc->theText.append(
            section(name, withPane ? QString(text).replace(u'|', QChar(13)) : text));
        doc->topicsList->AddRow(name);
    }
    doc->oldCategory = 0;
    doc->selectRow(selected);
    doc->textHasChanged(false);
    return doc;
}
