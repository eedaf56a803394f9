/*
 * Changes a document's list of sections and keeps the pane in step with it. Sections are numbered
 * from 1, and 0 for the pane means that none is shown. Where a command touches the shown section,
 * it stores, clears or reloads the pane around the change, so the order of pane and document calls
 * matters. Names are compared without regard to case, and returnValidName finds one that is still
 * free.
 */
#include "sections/SectionCommands.h"

#include "appvalues/GlobalsModuleAppValues.h"
#include "document/Document.h"
#include "document/SectionPane.h"
#include "document/TextClass.h"
#include "editing/Bookmarks.h"
#include "framework/EditField.h"
#include "framework/Seams.h"
#include "framework/TextFunctions.h"

#include <QStringList>

namespace SectionCommands {

QStringList sectionNames(const Document& doc)
{
    QStringList names;
    for (int n = 1; n <= doc.ubound(); ++n)
        names.append(doc.theText[n]->name);
    return names;
}

bool isValidSectionName(const QString& name)
{
    // mergeSectionRange splits its list of names at tabs, so a name holding a tab would come apart
    // there.
    return !name.trimmed().isEmpty() && !name.contains(QChar('\t')) &&
           !name.contains(QChar('\r')) && !name.contains(QChar('\n'));
}

QString returnValidName(const Document& doc, const QString& wanted)
{
    const QString name = TextClass::validName(wanted);
    QString candidate = name;
    int counter = 0;
    for (int n = 1; n <= doc.ubound(); ++n) {
        if (TextEquals(doc.theText[n]->name, candidate)) {
            ++counter;
            // The number goes onto name, not onto the last candidate. The restart is needed
            // because the sections already passed were compared with the old candidate only. With
            // Notes and Notes 1 present, "Notes" becomes "Notes 1", then "Notes 2".
            candidate = name + QStringLiteral(" ") + QString::number(counter);
            n = 0; // start again from the first section
        }
    }
    return candidate;
}

int addTopic(SectionPane& pane, const QString& name)
{
    if (name.isEmpty())
        return 0;
    Document& doc = pane.document();
    auto section = std::make_shared<TextClass>();
    section->name = name;
    const int shown = pane.shownSection();
    // With 3 sections, shown 0 gives 4, the end of the list, and shown 1 gives 2, right after the
    // shown one.
    const int n = shown == 0 ? doc.ubound() + 1 : shown + 1;
    doc.insertSection(n, section);
    pane.showSection(n);
    return n;
}

void addSectionWithText(SectionPane& pane, const QString& name, const QString& text)
{
    const int n = addTopic(pane, name);
    if (n < 1)
        return;
    pane.showSection(0);
    QString body = text;
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    body.replace(QChar('\n'), QChar('\r'));
    pane.document().setSectionText(n, body);
    pane.showSection(n);
}

void replaceSectionText(SectionPane& pane, int n, const QString& text)
{
    Document& doc = pane.document();
    if (n < 1 || n > doc.ubound())
        return;
    // The pane is stored while the section still has its old text and reloaded once the new one is
    // in; a section not shown needs neither.
    const bool shown = n == pane.shownSection();
    if (shown)
        pane.storeForChange();
    doc.setSectionText(n, text);
    if (shown)
        pane.reloadPane();
}

void delTopic(SectionPane& pane)
{
    Document& doc = pane.document();
    const int n = pane.shownSection();
    if (n < 1 || n > doc.ubound())
        return;
    // Read before the removal, after which n is the number of the next section or of none.
    const bool heldBookmarks =
        doc.theText[n] &&
        doc.theText[n]->text.contains(QLatin1String("<bookmark "), Qt::CaseInsensitive);
    doc.removeSection(n);
    pane.showSection(n - 1);
    if (heldBookmarks)
        Bookmarks::buildNamedBookmarks(pane);
}

void duplicateSection(SectionPane& pane, const QString& name)
{
    Document& doc = pane.document();
    const int n = pane.shownSection();
    if (name.isEmpty() || n < 1 || n > doc.ubound())
        return;
    // Without this the copy would lack what was typed in the pane since it was last stored.
    pane.storePane();
    auto copy = doc.theText[n]->duplicate();
    copy->name = name;
    doc.insertSection(n + 1, copy);
    // The source stays shown, freshly loaded for the undo snapshot.
    pane.reloadPane();
}

void doRenameSection2(Document& doc, int n, const QString& newName)
{
    const QString name = newName.trimmed();
    if (n < 1 || n > doc.ubound() || !isValidSectionName(name))
        return;
    // The section itself is left out, so its name may change in case alone. The exact comparison
    // after the loop lets "intro" to "Intro" through and stops a rename that changes nothing.
    for (int other = 1; other <= doc.ubound(); ++other)
        if (other != n && TextEquals(doc.theText[other]->name, name))
            return;
    if (doc.theText[n]->name == name)
        return;
    doc.renameSection(n, name);
}

void mergeSectionRange(SectionPane& pane, const QString& range)
{
    Document& doc = pane.document();
    const QStringList names = range.split(QChar('\t'), Qt::SkipEmptyParts);
    if (names.size() < 2)
        return;
    // Resolve every name once, before anything changes; a name that names no
    // section ends the merge with nothing touched.
    QList<std::shared_ptr<TextClass>> chosen;
    for (const QString& name : names) {
        std::shared_ptr<TextClass> found;
        for (int n = 1; n <= doc.ubound() && !found; ++n)
            if (TextEquals(doc.theText[n]->name, name))
                found = doc.theText[n];
        if (!found)
            return;
        // A section named twice counts once, so a range that names just one section ends below
        // without a merge.
        if (!chosen.contains(found))
            chosen.append(found);
    }
    if (chosen.size() < 2)
        return;
    pane.showSection(pane.shownSection());
    pane.showSection(0);
    // Texts follow the order of range, not the document's. Empty ones after the first add no CR:
    // "x", "" and "y" give "x", CR, "y".
    QString merged = chosen.first()->text;
    for (int i = 1; i < chosen.size(); ++i)
        if (!chosen[i]->text.isEmpty())
            merged += QStringLiteral("\r") + chosen[i]->text;
    doc.setSectionText(static_cast<int>(doc.theText.indexOf(chosen.first())), merged);
    // Each removal moves the later sections down: once C is gone from A, B, C, D, the number of D
    // is 3, not 4. So the number is looked up afresh each time.
    for (int i = 1; i < chosen.size(); ++i)
        doc.removeSection(static_cast<int>(doc.theText.indexOf(chosen[i])));
    pane.showSection(static_cast<int>(doc.theText.indexOf(chosen.first())));
}

void menuRearrangeSections2(SectionPane& pane, const QString& order, const QString& nameToSelect)
{
    Document& doc = pane.document();
    if (pane.shownSection() != 0)
        pane.showSection(0);
    doc.arrangeSections(order);
    // Searched after the arranging, which changes the numbers; without a match the pane stays
    // without a section.
    for (int n = 1; n <= doc.ubound(); ++n) {
        if (TextEquals(doc.theText[n]->name, nameToSelect)) {
            pane.showSection(n);
            return;
        }
    }
}

QColor chooseColor(SectionPane& pane, const QString& colorName)
{
    if (!TextEquals(colorName, QStringLiteral("Custom Color")))
        return GlobalsModule::returnColor(colorName);
    const QColor shown = pane.pane().textColor();
    QColor picked = shown;
    // When no colour is picked, the pane's present text colour is the answer.
    return Seams::selectColor(picked, QStringLiteral("Please select a color.")) ? picked : shown;
}

} // namespace SectionCommands
