#include "spelling/SpellingCommands.h"

#include "document/SectionPane.h"
#include "spelling/spellingModule.h"
#include "spelling/spellingWindow.h"

namespace SpellingCommands {

void checkSpelling(SectionPane& pane)
{
    spellingModule::finishReading();
    if (!spellingModule::initialized)
        spellingModule::initFromSupportFolder();
    if (!spellingModule::initialized)
        return;
    spellingWindow* palette = spellingWindow::instance();
    palette->init(&pane.pane());
    palette->show();
    palette->raise();
}

} // namespace SpellingCommands
