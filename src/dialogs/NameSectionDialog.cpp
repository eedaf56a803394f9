/*
 * Asks for a section name in a single shared dialog, refusing names already taken. ask sets the
 * refused names before init fills the field, because init at once judges the proposal against
 * them.
 */
#include "dialogs/NameSectionDialog.h"

#include "dialogs/DialogAnswer.h"
#include "dialogs/DialogNames.h"
#include "framework/MenuBar.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

NameSectionDialog* NameSectionDialog::instance()
{
    // The pointer turns null when the closed dialog deletes itself, so the next call makes a new
    // one.
    static QPointer<NameSectionDialog> open;
    if (!open)
        open = new NameSectionDialog();
    return open;
}

std::optional<QString> NameSectionDialog::ask(const QString& proposal, const QStringList& refused,
                                              const QString& title, const QString& prompt)
{
    NameSectionDialog* dialog = instance();
    dialog->theSections = QStringList{QString()} + refused;
    if (!title.isEmpty())
        dialog->setWindowTitle(title);
    if (!prompt.isEmpty() && !dialog->Label.isEmpty())
        dialog->Label[0]->setText(prompt);
    dialog->init(proposal);
    return askModal(dialog, &NameSectionDialog::chosen);
}

NameSectionDialog::NameSectionDialog()
    : NameDialog(QStringLiteral("Add Section"), QStringLiteral("New section name:"))
{
    AddMenuHandler(QStringLiteral("EditSelectAll"), [this] { return _EditSelectAll_Action(); });
}

void NameSectionDialog::init(const QString& proposal)
{
    NameEdit->setText(proposal);
    NameEdit->selectAll();
    // setText signals only a real change: an empty proposal in an empty field would otherwise
    // leave OK enabled without a check.
    NameEdit_TextChange();
}

bool NameSectionDialog::isAcceptable(const QString& typed) const
{
    const QString name = typed.trimmed();
    if (!DialogNames::isPlainName(name))
        return false;
    return !DialogNames::containsName(theSections, name);
}

bool NameSectionDialog::_EditSelectAll_Action()
{
    NameEdit->selectAll();
    return true;
}

void NameSectionDialog::EnableMenuItems()
{
    MenuBar* bar = MenuBar::current();
    MenuItem* selectAll = bar ? bar->Lookup(QStringLiteral("EditSelectAll")) : nullptr;
    // Select All is offered only while something is left to select: 3 of 7 characters selected
    // enables it, while an empty field compares 0 with 0 and does not.
    if (selectAll && NameEdit->selectedText().size() != NameEdit->text().size())
        selectAll->setEnabled(true);
}
