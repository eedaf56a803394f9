#include "document/docWindow.h"

#include "export/exportModule.h"
#include "framework/EditField.h"

// Expands the insert codes of the scratch field in place, each code replaced
// through the selection so that the styles around it stay.
void docWindow::HTMLHandleInsert()
{
    const auto codes = exportModule::findInserts(hiddenEdit4->Text(), theText);
    for (auto code = codes.crbegin(); code != codes.crend(); ++code) {
        hiddenEdit4->setSelStart(code->start);
        hiddenEdit4->setSelLength(code->length);
        hiddenEdit4->setSelText(code->replacement);
    }
}
