// Strips the in-text codes from the scratch field that printing and export
// fill with the text they output.
#include "document/docWindow.h"

#include "editing/InTextCodes.h"
#include "framework/EditField.h"

void docWindow::removeCodes()
{
    InTextCodes::replaceLiteral(*hiddenEdit4, QStringLiteral("<N>"), QString());
    InTextCodes::replaceLiteral(*hiddenEdit4, QStringLiteral("<C>"), QString());
}

void docWindow::removeBookmarkCodes()
{
    InTextCodes::removeNamed(*hiddenEdit4, InTextCodes::kBookmark);
    InTextCodes::replaceLiteral(*hiddenEdit4, QStringLiteral("<bookmark>"), QString());
    InTextCodes::replaceLiteral(*hiddenEdit4, QStringLiteral("<tab>"), QStringLiteral("\t"));
}

void docWindow::removeInsertCodes()
{
    InTextCodes::removeNamed(*hiddenEdit4, InTextCodes::kLink);
    InTextCodes::removeNamed(*hiddenEdit4, InTextCodes::kInsert);
}
