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

void docWindow::insertLink()
{
    saveUndo();
    doingUndo = true;
    InsertLinkDialog* dialog = InsertLinkDialog::instance();
    dialog->listPopup->clear();
    dialog->listPopup->addItems(sectionNames());
    dialog->listPopup->setCurrentIndex(0);
    (Seams::optionKey() ? dialog->insertRadio : dialog->linkRadio)->setChecked(true);
    GlobalsModule::gDialogString.clear();
    Seams::runModal(dialog);
    const QString answer = GlobalsModule::gDialogString;
    if (!answer.isEmpty()) {
        const QString kind = answer.section(QLatin1Char('\t'), 0, 0);
        const QString name = answer.section(QLatin1Char('\t'), 1, 1);
        insertAtCaret(
            (TextEquals(kind, QStringLiteral("T")) ? InTextCodes::kInsert : InTextCodes::kLink) +
            name + QLatin1Char('>'));
    }
    doingUndo = false;
}

namespace {

// Where the code starts in the text, ignoring case; -1 when it is not there.
// Every code starts with "<", which is rare in prose: looking for that first
// keeps a selection of a whole long section quick to search.
qsizetype indexOfCode(QStringView text, const QString& code)
{
    for (qsizetype at = text.indexOf(u'<'); at >= 0; at = text.indexOf(u'<', at + 1))
        if (text.sliced(at).startsWith(code, Qt::CaseInsensitive))
            return at;
    return -1;
}

} // namespace

bool docWindow::isHotLink(const QString& text)
{
    QStringView name = text;
    for (const QString& keyword : {InTextCodes::kLink, InTextCodes::kInsert}) {
        const qsizetype at = indexOfCode(name, keyword);
        if (at >= 0)
            name = name.sliced(at + keyword.size());
    }
    if (name.endsWith(QLatin1Char('>')))
        name.chop(1);
    for (int n = 1; n <= ubound(); ++n) {
        // As TextEquals does, without copying a long selection.
        if (theText[n] && QStringView(theText[n]->name).compare(name, Qt::CaseInsensitive) == 0) {
            selectRow(n - 1);
            return true;
        }
    }
    const qsizetype codeLength = InTextCodes::kBookmark.size() + name.size() + 1;
    return bookmarkCodeFits(codeLength) &&
           findNamedBookmark(InTextCodes::kBookmark + name.toString() + QLatin1Char('>'));
}

bool docWindow::bookmarkCodeFits(qsizetype codeLength) const
{
    // Nothing to search for, and so no need to store the pane first, when the
    // code is longer than every section's text.
    qsizetype longest = oldCategory >= 1 ? wpText->Length() : 0;
    for (int n = 1; n <= ubound(); ++n)
        longest = qMax(longest, theText[n] ? theText[n]->text.size() : 0);
    return codeLength <= longest;
}
