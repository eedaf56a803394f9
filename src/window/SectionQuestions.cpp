/*
 * Turns the answers of the name and range dialogs into values the section commands can use, where
 * an empty string or no value means nothing was chosen, with the names to refuse or offer taken
 * from the document.
 */
#include "window/SectionQuestions.h"

#include "dialogs/NameSectionDialog.h"
#include "dialogs/RangeDialog.h"
#include "document/Document.h"
#include "document/TextClass.h"
#include "sections/SectionCommands.h"

namespace SectionQuestions {

QStringList sectionNames(const Document& doc)
{
    QStringList names;
    // Sections count from 1, so section n stands at index n - 1 of the list.
    for (int n = 1; n <= doc.ubound(); ++n)
        names.append(doc.theText[n]->name);
    return names;
}

QString runNameDialog(const QString& proposal, const QStringList& refused, const QString& title,
                      const QString& prompt)
{
    // Cancel becomes an empty string, which callers can't tell from a name that was turned down.
    const QString answer =
        NameSectionDialog::ask(proposal, refused, title, prompt).value_or(QString()).trimmed();
    return SectionCommands::isValidSectionName(answer) ? answer : QString();
}

QString askSectionName(const Document& doc, const QString& baseName)
{
    QString answer =
        runNameDialog(SectionCommands::returnValidName(doc, baseName + QStringLiteral(" copy")),
                      sectionNames(doc));
    // The dialog compares the name as typed; a trimmed name in use is refused.
    if (SectionCommands::returnValidName(doc, answer) != answer)
        answer.clear();
    return answer;
}

std::optional<QString> loadSelectionRange(Document& doc)
{
    const std::optional<QString> range = RangeDialog::ask(sectionNames(doc), doc.theSectionRange);
    // After Cancel the document keeps its earlier range.
    if (range)
        doc.theSectionRange = *range;
    return range;
}

} // namespace SectionQuestions
