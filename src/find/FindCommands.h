#pragma once

#include <QList>

#include <functional>

class MenuTarget;
class SectionPane;

// Find, Replace and Replace All for a document window, in the section shown
// or through every section, driven by the application's find settings. One
// object serves one command.
class FindCommands
{
public:
    explicit FindCommands(SectionPane& pane) : m_pane(pane) {}

    // Find and Find Again on the pane, with their enabling, on the window's
    // menu target.
    static void addMenuHandlers(MenuTarget& target, SectionPane& pane);

    // The Find dialog, then the command its button chose.
    void doFind();
    // The last Find or Replace again; a beep after Replace All.
    void doFindAgain();
    void FindIt();
    void FindAndReplaceIt(bool showMessages);
    // Turns "^p" and "^t" in the find settings into a return and a tab, or back.
    static void ConvertFind(bool toCharacters);

private:
    // The 1-based place of the next occurrence in the pane from `start` on,
    // wrapping round within the section; 0 for none. Through all sections
    // the search stops at the section's end and sets notFound instead.
    int nextInPane(int start);
    void FindCurrent();
    void ReplaceCurrent(bool showMessages);
    // Runs `current` in the section shown and then, while it sets notFound,
    // in each following section from its start, wrapping round to the first.
    void walkSections(const std::function<void()>& current, bool showMessages);
    void replaceInPane(int position);
    void replaceAllInSection(bool showMessages);
    // Replaces what was found in section n's stored text and shows the result.
    void replaceFoundInSection(int n, const QList<qsizetype>& hits);
    void replaceAllStepByStep(bool showMessages);
    void replaceAllAtOnce(bool showMessages);
    void followInPane(int n, const QList<qsizetype>& hits);

    SectionPane& m_pane;
    bool notFound = false;
    int replaceCount = 0;
};
