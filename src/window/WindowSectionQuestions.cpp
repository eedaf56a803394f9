/*
 * Answers the section commands' questions by running dialogs and checking what comes back. Names
 * pass through runNameDialog(), which trims them and turns both Cancel and an invalid name into an
 * empty string, so callers need only test for empty. The static functions need only a document, so
 * code without an instance can ask as well. The range question also remembers its answer in the
 * document.
 */
#include "window/WindowSectionQuestions.h"

#include "appvalues/AppServices.h"
#include "dialogs/ConfirmDialog.h"
#include "dialogs/MoveSectionsDialog.h"
#include "dialogs/NameSectionDialog.h"
#include "dialogs/RangeDialog.h"
#include "document/Document.h"
#include "sections/SectionCommands.h"

#include <QWidget>

WindowSectionQuestions::WindowSectionQuestions(Document& doc, QWidget& window, const QWidget& list,
                                               std::function<bool()> addDraggedSelection)
    : m_doc(doc), m_window(window), m_list(list),
      m_addDraggedSelection(std::move(addDraggedSelection))
{
}

QString WindowSectionQuestions::askSectionName(const QString& baseName)
{
    return askSectionName(m_doc, baseName);
}

QString WindowSectionQuestions::askNewName(const QString& name, const QStringList& others)
{
    return runNameDialog(name, others, QStringLiteral("Rename Section"),
                         QStringLiteral("Rename Section:"));
}

bool WindowSectionQuestions::confirm(const QString& question)
{
    // Lives until the function returns, so it spans the whole time the dialog is open.
    const PalettesAside aside;
    return ConfirmDialog::ask(&m_window, question);
}

std::optional<QString> WindowSectionQuestions::askOrder(const QStringList& names,
                                                        const CIDictionary<QColor>& colours)
{
    return MoveSectionsDialog::ask(names, colours, m_list.font());
}

bool WindowSectionQuestions::addDraggedSelection()
{
    // Calls the function given to the constructor, which must not be empty: calling an empty
    // std::function throws.
    return m_addDraggedSelection();
}

QString WindowSectionQuestions::runNameDialog(const QString& proposal, const QStringList& refused,
                                              const QString& title, const QString& prompt)
{
    // Cancel gives no value, which becomes an empty string here. The name is trimmed before it is
    // checked.
    const QString answer =
        NameSectionDialog::ask(proposal, refused, title, prompt).value_or(QString()).trimmed();
    return SectionCommands::isValidSectionName(answer) ? answer : QString();
}

QString WindowSectionQuestions::askSectionName(const Document& doc, const QString& baseName)
{
    // For the base name Intro, the name wanted is "Intro copy", and returnValidName() turns it
    // into one that is free in the document.
    QString answer =
        runNameDialog(SectionCommands::returnValidName(doc, baseName + QStringLiteral(" copy")),
                      SectionCommands::sectionNames(doc));
    // The dialog compares the name as typed; a trimmed name in use is refused.
    if (SectionCommands::returnValidName(doc, answer) != answer)
        answer.clear();
    // Empty after Cancel, for an invalid name and for a name in use alike.
    return answer;
}

std::optional<QString> WindowSectionQuestions::loadSelectionRange(Document& doc)
{
    const std::optional<QString> range =
        RangeDialog::ask(SectionCommands::sectionNames(doc), doc.theSectionRange);
    // Cancel leaves the range chosen earlier in place, to be offered again next time.
    if (range)
        doc.theSectionRange = *range;
    return range;
}
