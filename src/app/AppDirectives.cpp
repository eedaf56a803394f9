/*
 * Gathers glossary entries from text files in the Glossaries support folder. loadGlossaries
 * empties the shared lists and hands each file to extractDirectives, which appends the directives
 * found at its head to gDirectives. Only after the last file is read are the glossaryitem
 * directives copied into gGlobalGlossaryDictionary.
 */
#include "app/App.h"

#include "app/GlobalsModule.h"
#include "app/prefsModule.h"
#include "framework/BoundedFile.h"
#include "framework/FileTypeRegistry.h"
#include "framework/Seams.h"
#include "framework/TextFunctions.h"

#include <QDir>
#include <QFileInfo>

using namespace GlobalsModule;

namespace {

// Files carry no Mac type here: a glossary is a file whose extension names a
// text type, or a file without any extension.
bool isTextFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && (info.suffix().isEmpty() ||
                             TextEquals(FileTypeRegistry::macType(path), QStringLiteral("TEXT")));
}

} // namespace

bool App::extractDirectives(const QString& path)
{
    if (path.isEmpty() || !isTextFile(path))
        return false;
    const auto bytes = BoundedFile::readSettingsFile(path);
    if (!bytes)
        return false;
    // From here on the result is true, even when the file holds no directive at all.
    const QStringList lines = prefsModule::splitLines(prefsModule::directiveText(*bytes));
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1Char('!')))
            continue;
        // The first line that starts with neither ! nor #, an empty one included, ends the head,
        // so a # further down is never taken as a directive.
        if (!line.startsWith(QLatin1Char('#')))
            break;
        if (auto directive = prefsModule::parseLine(line, false))
            gDirectives.append(directive);
    }
    return true;
}

void App::loadGlossaries()
{
    gGlobalGlossaryDictionary.Clear();
    // Slot 0 holds a null so that directives count from 1; the loop below must start at 1 or it
    // would dereference that null.
    gDirectives = {nullptr};
    const QString folder = returnSupportFileLocation(QStringLiteral("Glossaries"));
    if (!QFileInfo(folder).isDir())
        return;
    const QFileInfoList items =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& item : items) {
        // A file that has vanished since the listing gives an empty path, which extractDirectives
        // turns down.
        extractDirectives(item.canonicalFilePath());
        Seams::doEvents();
    }
    const QString tab = QStringLiteral("\t");
    for (int i = 1; i < gDirectives.size(); ++i) {
        if (gDirectives[i]->name != QStringLiteral("glossaryitem"))
            continue;
        const QString& value = gDirectives[i]->text;
        gGlobalGlossaryDictionary.setValue(NthField(value, tab, 1), NthField(value, tab, 2));
    }
}
