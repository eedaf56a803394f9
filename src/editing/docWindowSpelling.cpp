// Utilities > Check Spelling: waits for the word lists, or loads them when no
// read was started, and binds the shared palette to this window's pane.
#include "document/docWindow.h"

#include "editing/spellingModule.h"
#include "editing/spellingWindow.h"
#include "settings/GlobalsModuleSettings.h"

void docWindow::checkSpelling()
{
    spellingModule::finishReading();
    if (!spellingModule::initialized)
        spellingModule::initFromSupportFolder();
    if (!spellingModule::initialized)
        return;
    spellingWindow* palette = spellingWindow::instance();
    palette->init(wpText);
    palette->show();
    palette->raise();
}
