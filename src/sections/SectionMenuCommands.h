#pragma once

class MenuTarget;
class SectionPane;
class SectionQuestions;

// The section commands of a document window's menus, buttons, list and keys:
// they ask through the window's questions and change the document through
// the pane; a command without a section to act on does nothing.
class SectionMenuCommands
{
public:
    SectionMenuCommands(SectionPane& pane, SectionQuestions& questions)
        : m_pane(pane), m_questions(questions)
    {
    }

    // Adds the commands' menu handlers and their enabling.
    void addMenuHandlers(MenuTarget& target);

    // With automatic names, a selection made for a drag becomes the new
    // section's text.
    void menuAddSection();
    void menuDeleteSection(bool skipConfirmation);
    void menuDuplicateSection();
    void menuMergeSections();
    void menuRearrangeSections();
    void doRenameSection();
    // Edit > Copy Sections: the text of the sections chosen goes on the
    // clipboard.
    void copySections();

private:
    SectionPane& m_pane;
    SectionQuestions& m_questions;
};
