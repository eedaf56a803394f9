// Utilities > Check Spelling: waits for the word lists, or loads them when no
// read was started, and binds the shared palette to this window's pane.
#include "document/docWindow.h"

#include "app/GlobalsModule.h"
#include "spelling/spellingModule.h"
#include "spelling/spellingWindow.h"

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
