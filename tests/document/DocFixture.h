#pragma once

#include "SectionsWindow.h"
#include "app/GlobalsModule.h"
#include "document/TextClass.h"
#include "framework/EditField.h"
#include "window/SectionListBox.h"
#include "window/docWindow.h"
#include "window/dragClass.h"

#include <QApplication>

#include <memory>
#include <utility>

// Settings every document-window test starts from.
inline void resetDocumentGlobals()
{
    GlobalsModule::gDefaultSectionName = QStringLiteral("Untitled");
    GlobalsModule::gAutoName = true;
    GlobalsModule::gDragClassItem = std::make_shared<dragClass>();
    GlobalsModule::gSectionDividerText = QStringLiteral("<r><r>Section: <name><r><r>");
    GlobalsModule::gNewPageForSection = false;
    GlobalsModule::gDefaultFont = QStringLiteral("DejaVu Sans Mono");
    GlobalsModule::gDefaultSize = 12;
    GlobalsModule::gSectionListFont = QStringLiteral("DejaVu Sans");
    GlobalsModule::gSectionListFontSize = 11;
}

// A document window holding the named sections with the given texts, as a
// reader leaves it: the first row selected and the document unchanged.
inline std::unique_ptr<docWindow> makeDocument(const QList<std::pair<QString, QString>>& sections,
                                               int selected = 0)
{
    return windowWithSections(sections, selected, false);
}

inline QStringList sectionNames(const docWindow& doc)
{
    QStringList names;
    for (int n = 1; n <= doc.ubound(); ++n)
        names.append(doc.theText[n]->name);
    return names;
}

// Every open document window, and closing them all without asking to save.
inline QList<docWindow*> documentWindows()
{
    QList<docWindow*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* document = qobject_cast<docWindow*>(widget))
            windows << document;
    }
    return windows;
}

inline void closeDocuments()
{
    for (docWindow* window : documentWindows()) {
        window->theTextHasChanged = false;
        window->close();
        delete window;
    }
}

inline QStringList rowNames(const docWindow& doc)
{
    QStringList names;
    for (int row = 0; row < doc.topicsList->ListCount(); ++row)
        names.append(doc.topicsList->List(row));
    return names;
}
