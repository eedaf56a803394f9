// Link and insert codes: writing them through the Section/Link Tag dialog,
// and following a code or a name to its section or bookmark.
#include "document/docWindow.h"

#include "app/GlobalsModule.h"
#include "dialogs/InsertLinkDialog.h"
#include "document/TextClass.h"
#include "editing/InTextCodes.h"
#include "framework/EditField.h"
#include "framework/Seams.h"
#include "framework/TextFunctions.h"

#include <QComboBox>
#include <QRadioButton>

// Runs the dialog with the section names and writes the chosen code at the caret. The snapshot is
// taken before the dialog opens, and doingUndo stays set until the code is in.
void docWindow::insertLink()
{
    saveUndo();
    doingUndo = true;
    InsertLinkDialog* dialog = InsertLinkDialog::instance();
    dialog->listPopup->clear();
    dialog->listPopup->addItems(sectionNames());
    dialog->listPopup->setCurrentIndex(0);
    (Seams::optionKey() ? dialog->insertRadio : dialog->linkRadio)->setChecked(true);
    // Emptied first, so that a dialog closed without an answer inserts nothing.
    GlobalsModule::gDialogString.clear();
    Seams::runModal(dialog);
    const QString answer = GlobalsModule::gDialogString;
    if (!answer.isEmpty()) {
        // The answer is a kind and a name parted by a tab: "T", tab, "Notes" writes kInsert,
        // "Notes" and ">". Another kind writes kLink.
        const QString kind = answer.section(QLatin1Char('\t'), 0, 0);
        const QString name = answer.section(QLatin1Char('\t'), 1, 1);
        insertAtCaret(
            (TextEquals(kind, QStringLiteral("T")) ? InTextCodes::kInsert : InTextCodes::kLink) +
            name + QLatin1Char('>'));
    }
    doingUndo = false;
}

// Accepts a whole code or a bare name. Text up to and including a keyword is cut, then one closing
// ">".
bool docWindow::isHotLink(const QString& text)
{
    QString name = text;
    for (const QString& keyword : {InTextCodes::kLink, InTextCodes::kInsert}) {
        const qsizetype at = name.indexOf(keyword, 0, Qt::CaseInsensitive);
        if (at >= 0)
            name = name.mid(at + keyword.size());
    }
    if (name.endsWith(QLatin1Char('>')))
        name.chop(1);
    for (int n = 1; n <= ubound(); ++n) {
        if (theText[n] && TextEquals(theText[n]->name, name)) {
            selectRow(n - 1);
            return true;
        }
    }
    // Sections are tried first, so a section wins over a bookmark of the same name.
    return findNamedBookmark(InTextCodes::kBookmark + name + QLatin1Char('>'));
}
