#include "spelling/SpellingCommands.h"

#include "document/SectionPane.h"
#include "framework/FloatingPalette.h"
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
    FloatingPalette::present(palette);
}

} // namespace SpellingCommands
