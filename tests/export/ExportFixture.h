#pragma once

#include "../document/SectionsWindow.h"
#include "app/GlobalsModule.h"
#include "document/HTMLPrefsClass.h"
#include "document/TextClass.h"
#include "export/HTMLExport.h"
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

// The HTML settings that the export dialog answers with.
inline HTMLPrefsClass htmlSettings(bool oneFile, bool lcase,
                                   const QString& templateName = QString())
{
    HTMLPrefsClass settings;
    settings.oneFile = oneFile;
    settings.lcase = lcase;
    settings.templateName = templateName;
    return settings;
}

// Exports the sections of the range (TAB-separated) as Export as HTML does
// once its dialogs are answered, with the settings given or the document's.
inline void exportHTML(docWindow& doc, const QString& range,
                       const std::optional<HTMLPrefsClass>& settings = std::nullopt)
{
    if (settings)
        doc.HTMLPrefs = std::make_shared<HTMLPrefsClass>(*settings);
    HTMLExport::exportSections(
        doc.sectionPane(), range.split(QChar('\t')),
        {GlobalsModule::returnSupportFileLocation(QStringLiteral("HTML Templates")),
         GlobalsModule::returnDefaultTemplate(QString()),
         GlobalsModule::returnDefaultTemplate(QStringLiteral("TOC Template"))});
}
