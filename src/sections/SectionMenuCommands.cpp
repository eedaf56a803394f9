/*
 * Runs the section commands from the menus: a command reads which section the pane shows, asks for
 * a name, order or confirmation where it needs one, and passes the answer to SectionCommands,
 * which changes the document. Copying instead sends text to the clipboard. Section numbers start
 * at 1 and 0 means none is shown, so the number is checked before it indexes theText. A cancelled
 * question comes back as an empty string or optional.
 */
#include "sections/SectionMenuCommands.h"

#include "document/Document.h"
#include "document/SectionPane.h"
#include "document/TextClass.h"
#include "export/SectionText.h"
#include "framework/EditField.h"
#include "framework/MenuTarget.h"
#include "framework/Seams.h"
#include "framework/TextFunctions.h"
#include "sections/SectionCommands.h"
#include "sections/SectionQuestions.h"
#include "settings/GlobalsModuleSettings.h"

void SectionMenuCommands::addMenuHandlers(MenuTarget& target)
{
    using Command = void (SectionMenuCommands::*)();
    const QList<std::pair<const char*, Command>> commands = {
        {"AddSection", &SectionMenuCommands::menuAddSection},
        {"RenameSection", &SectionMenuCommands::doRenameSection},
        {"DuplicateSection", &SectionMenuCommands::menuDuplicateSection},
        {"UtilitiesRearrangeSections", &SectionMenuCommands::menuRearrangeSections},
        {"UtilitiesMergeSections", &SectionMenuCommands::menuMergeSections},
        {"EditCopySections", &SectionMenuCommands::copySections},
    };
    // The actions keep this, and the enabler below also keeps target by reference, so both must
    // outlive the registrations.
    for (const auto& [name, command] : commands)
        target.AddMenuAction(QString::fromLatin1(name), [this, command] { (this->*command)(); });
    // Kept out of the table because it takes an argument: the Option key is read when the item is
    // chosen, not when it is registered.
    target.AddMenuAction(QStringLiteral("RemoveSection"),
                         [this] { menuDeleteSection(Seams::optionKey()); });
    target.AddMenuAction(QStringLiteral("ColorItem"), [] {});
    target.AddMenuEnabler([this, &target] {
        auto enable = [&target](const char* name, bool condition) {
            target.EnableIfHandled(QString::fromLatin1(name), condition);
        };
        // Removal needs a section shown and a second one besides, so the menu never offers to
        // remove the only section.
        const bool selected = m_pane.shownSection() != 0;
        const bool several = m_pane.document().ubound() >= 2;
        enable("AddSection", true);
        enable("RenameSection", selected);
        enable("DuplicateSection", selected);
        enable("UtilitiesMergeSections", several);
        enable("UtilitiesRearrangeSections", several);
        enable("RemoveSection", selected && several);
        enable("EditCopySections", several);
    });
}

void SectionMenuCommands::menuAddSection()
{
    const Document& doc = m_pane.document();
    QString name;
    // A true answer from addDraggedSelection means the section has been added already; going on
    // would add a second one.
    if (GlobalsModule::gAutoName) {
        // The selection in sight becomes the section's text; one left behind
        // in a section the pane no longer shows is not meant.
        if (m_pane.pane().SelLength() > 0 && m_questions.addDraggedSelection())
            return;
        name = SectionCommands::returnValidName(doc, GlobalsModule::gDefaultSectionName);
    } else {
        name = m_questions.askSectionName(GlobalsModule::gDefaultSectionName);
    }
    if (!name.isEmpty())
        SectionCommands::addTopic(m_pane, name);
}

void SectionMenuCommands::menuDuplicateSection()
{
    const Document& doc = m_pane.document();
    const int n = m_pane.shownSection();
    if (n < 1 || n > doc.ubound())
        return;
    const QString sourceName = doc.theText[n]->name;
    // With automatic names, a section called Notes gives "Notes copy", numbered if that is taken.
    const QString name =
        GlobalsModule::gAutoName
            ? SectionCommands::returnValidName(doc, sourceName + QStringLiteral(" copy"))
            : m_questions.askSectionName(sourceName);
    SectionCommands::duplicateSection(m_pane, name);
}

void SectionMenuCommands::menuMergeSections()
{
    if (const std::optional<QString> range = m_pane.askSectionRange())
        SectionCommands::mergeSectionRange(m_pane, *range);
}

void SectionMenuCommands::doRenameSection()
{
    Document& doc = m_pane.document();
    const int n = m_pane.shownSection();
    if (n < 1 || n > doc.ubound())
        return;
    // The list is 0-based, so section 3 is entry 2. Left in, the section's own name would count as
    // another's and be refused.
    QStringList others = SectionCommands::sectionNames(doc);
    others.removeAt(n - 1);
    SectionCommands::doRenameSection2(doc, n, m_questions.askNewName(doc.theText[n]->name, others));
}

void SectionMenuCommands::menuDeleteSection(bool skipConfirmation)
{
    const Document& doc = m_pane.document();
    const int n = m_pane.shownSection();
    if (n < 1 || n > doc.ubound())
        return;
    // With no text in the pane there is nothing to lose, so no question is asked.
    if (m_pane.pane().Text().isEmpty() || skipConfirmation) {
        SectionCommands::delTopic(m_pane);
        return;
    }
    const QString question = QStringLiteral("This will remove all text associated with \n\"") +
                             doc.theText[n]->name +
                             QStringLiteral("\"\n\nAre you sure you want to delete it?");
    if (m_questions.confirm(question))
        SectionCommands::delTopic(m_pane);
}

void SectionMenuCommands::menuRearrangeSections()
{
    const Document& doc = m_pane.document();
    const int shown = m_pane.shownSection();
    // The name is kept rather than the number, because reordering can give the section another
    // number.
    const QString current = shown >= 1 ? doc.theText[shown]->name : QString();
    m_pane.showSection(0);
    const QStringList names = SectionCommands::sectionNames(doc);
    CIDictionary<QColor> colours;
    for (int n = 1; n <= doc.ubound(); ++n)
        colours.setValue(doc.theText[n]->name, doc.theText[n]->bgColor);
    // Cancel falls back to the present order instead of returning: the pane shows no section since
    // the call above, and menuRearrangeSections2 is what brings the current one back.
    const std::optional<QString> order = m_questions.askOrder(names, colours);
    SectionCommands::menuRearrangeSections2(m_pane, order.value_or(names.join(QChar('\t'))),
                                            current);
}

void SectionMenuCommands::copySections()
{
    // Text typed in the pane must reach the document first, since copyText reads it from there.
    m_pane.storePane();
    const QString range = m_pane.askSectionRange().value_or(QString());
    // Three names joined by two TABs count as 3; Cancel gives an empty range and 0, which skips
    // both the copy and the message.
    const int count = range.isEmpty() ? 0 : CountFields(range, QStringLiteral("\t"));
    bool copied = false;
    {
        Seams::WatchCursor busy;
        if (count > 0) {
            GlobalsModule::gLastCopyText = SectionText::copyText(m_pane.document(), range);
            EditField::copyText(GlobalsModule::gLastCopyText);
            // A styled copy still waiting from earlier no longer belongs to what is now on the
            // clipboard.
            GlobalsModule::gLastCopyStyle.reset();
            copied = true;
        }
    }
    if (copied)
        Seams::MsgBox(QString::number(count) + QStringLiteral(" Sections placed on clipboard."),
                      m_pane.window());
}
