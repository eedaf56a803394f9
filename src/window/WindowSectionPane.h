#pragma once

#include "document/SectionPane.h"

class docWindow;

// A document window as the pane its features work on.
class WindowSectionPane : public SectionPane
{
public:
    explicit WindowSectionPane(docWindow& window) : m_window(window) {}

    Document& document() override;
    EditField& pane() override;
    QWidget* window() override;
    QString title() const override;
    bool isOpenDocument(const QString& file) const override;
    int shownSection() const override;
    void showSection(int n) override;
    void storePane() override;
    QString paneText() override;
    int paneCharacters() override;
    int paneLength() override;
    bool paneHasLineFeed() override;
    void selectInPane(int start, int length, bool scroll) override;
    void saveUndo() override;
    bool undoHeld() const override;
    void holdUndo(bool hold) override;
    void markChanged() override;
    void showInfo(const QString& text) override;
    void updateStatus() override;
    void makeCurrent() override;
    void addShownSection(const QString& name, const QString& text) override;
    QString freeSectionName(const QString& wanted) const override;
    std::optional<QString> askSectionRange() override;
    void storeForChange() override;
    void releaseStoredText() override;
    void saveReplacedUndo(const ReplacedMatches& taken) override;
    void keepPaneDocument() override;
    void reloadPane() override;

private:
    // Runs the section swap again on the selected row; while a command holds
    // the undo snapshot, the swap leaves the one the command took alone.
    static void swapAgain(docWindow& window);

    docWindow& m_window;
};
