/*
 * Passes the steps of a save on to one document window: writing, asking for a file, setting the
 * title and resetting the backup timer all act on m_window. write() leaves its result in the
 * window's theError as well as returning it.
 */
#include "window/WindowSaveTarget.h"

#include "appvalues/FileTypes.h"
#include "framework/FileTypeRegistry.h"
#include "framework/Seams.h"
#include "window/WindowFileCommands.h"
#include "window/docWinModule.h"
#include "window/docWindow.h"
#include "window/docWindows.h"
#include "window/fileModuleWindows.h"

SectionPane& WindowSaveTarget::sectionPane()
{
    return m_window.sectionPane();
}

bool WindowSaveTarget::autoSaving() const
{
    return m_window.saveString == QLatin1String("Autosaving ");
}

QString WindowSaveTarget::write(const QString& file)
{
    m_window.theError = fileModule::saveTheDocumentXML(&m_window, file, QStringLiteral("QLL1.0"));
    // Cleared whatever the write returned, so autoSaving() answers true only until write() has
    // run, and a failed autosave does not make the next save look like one.
    m_window.saveString.clear();
    return m_window.theError;
}

QString WindowSaveTarget::askSaveFile(const QString& proposed)
{
    return Seams::getSaveFile(&m_window, QStringLiteral("Save As"), proposed,
                              FileTypeRegistry::filter(FileTypes::qll().Name));
}

bool WindowSaveTarget::shownElsewhere(const QString& file) const
{
    return showsDocument(file, &m_window);
}

void WindowSaveTarget::setTitle(const QString& title)
{
    docWinModule::setTitle(m_window, title);
}

void WindowSaveTarget::resetAutobackTimer()
{
    m_window.fileCommands().resetAutobackTimer();
}
