#pragma once

#include <QList>
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include "document/Document.h"
#include "framework/MenuTarget.h"
#include "spelling/PaneEventSink.h"
#include "window/SectionListOwner.h"

#include <memory>

class CanvasControl;
class DragFeedback;
class EditField;
class HTMLPrefsClass;
class PaneDocumentCache;
class PaneSwap;
class PaneText;
class PaneUndo;
class PreferenceCommands;
class QFrame;
class QMenu;
class QMimeData;
class QTextDocument;
class QTimer;
class SectionButtons;
class SectionListBox;
class SectionListDrag;
class SectionMenuCommands;
class SectionPane;
class SectionSplitBar;
class StatusLine;
class TextClass;
class WindowFileCommands;
class WindowLayout;
class WindowSaveTarget;
class WindowSectionPane;
class WindowSectionQuestions;
class docPrintingClass;
class pSnippetClass;
class sectionCanvasClass;

// The document window: the document's sections and settings, the section list
// beside the editing pane, the section buttons, splitter, status canvases and
// timers, and the showing of sections. The features' commands (sections,
// files, preferences, editing, find, printing, export…) register themselves on
// the window as the menu target of its pane.
class docWindow : public QMainWindow,
                  public MenuTarget,
                  public PaneEventSink,
                  public SectionListOwner
{
    Q_OBJECT
    // First, so that the document's state named below exists before them.
    std::unique_ptr<Document> m_doc;

public:
    explicit docWindow(QWidget* parent = nullptr);
    // A window for a document made without one: its sections get their rows.
    explicit docWindow(std::unique_ptr<Document> model, QWidget* parent = nullptr);
    ~docWindow() override;

    // The document this window shows; the state it keeps is reachable under
    // its old names below.
    Document& doc() const { return *m_doc; }
    // This window as the pane its features work on.
    SectionPane& sectionPane() { return *m_sectionPane; }
    // The pane's swap between sections.
    PaneSwap& paneSwap() { return *m_paneSwap; }
    // The placing of the controls in the content area.
    WindowLayout& windowLayout() { return *m_layout; }
    // The pane's one-level undo.
    PaneUndo& paneUndo() { return *m_paneUndo; }
    // The section commands of the menus, buttons, list and keys.
    SectionMenuCommands& sectionCommands() { return *m_sectionCommands; }
    // The file commands and the save timers.
    WindowFileCommands& fileCommands() { return *m_fileCommands; }

    // ---- state -------------------------------------------------------------
    bool& theTextHasChanged = m_doc->theTextHasChanged; // only through textHasChanged
    QString& document = m_doc->document; // full path of the file; empty when untitled
    int typingTime = 0;
    int oldColumn = 0;
    QList<std::shared_ptr<TextClass>>& theText = m_doc->theText; // 1-based: element 0 stays empty
    int oldCategory = 0;                                         // section in the pane, 0 = none
    bool gToolbar = false;
    QList<std::shared_ptr<pSnippetClass>>& docHeadFoot = m_doc->docHeadFoot; // 0 header, 1 footer
    QString& theSectionRange = m_doc->theSectionRange;
    QStringList& namedBookmarks = m_doc->namedBookmarks; // 1-based: element 0 stays empty
    std::shared_ptr<docPrintingClass>& docPrint = m_doc->docPrint;
    // The section shown before the current one, which Escape goes back to, and
    // the one the last swap ended on: held as sections rather than rows, so
    // that they stay the same sections when the list changes.
    std::weak_ptr<TextClass> previousSection;
    std::weak_ptr<TextClass> lastSection;
    bool listCollapsed = false;
    bool dontSave = false;
    std::shared_ptr<HTMLPrefsClass>& HTMLPrefs = m_doc->HTMLPrefs;
    QString saveString;
    QString& defaultStyle = m_doc->defaultStyle;
    bool clipDragging = false;
    QString theError;
    QString theCheckedFont; // font last shown checked in the font menu
    // The hint or message last put in the information line by this window.
    QString infoText;
    int oldSelSize = 0; // the pane's selected length at the last selection change

    // ---- controls, in the order of creation --------------------------------
    SectionListBox* topicsList = nullptr;
    SectionListDrag* listDrag = nullptr; // the list's drags and drops
    EditField* wpText = nullptr;
    QFrame* Separator1 = nullptr;
    SectionButtons* sectionButtons = nullptr;
    QList<sectionCanvasClass*> sectionCanvas; // sectionButtons' buttons, indexes 0..5
    SectionSplitBar* moveBar = nullptr;
    CanvasControl* timeDisplay = nullptr;
    CanvasControl* dateDisplay = nullptr;
    CanvasControl* infoDisplay = nullptr;
    QMenu* listContextualMenu = nullptr;
    QTimer* clockTimer = nullptr;
    QTimer* autosaveTimer = nullptr;
    QMenu* editContextualMenu = nullptr;
    QTimer* AutoBackTimer = nullptr;
    QTimer* statsTimer = nullptr;

    int ubound() const { return m_doc->ubound(); }
    // Selects a list row (-1 = none) and always runs the section swap, also for
    // the row already selected.
    void selectRow(int row);
    int selectedRow() const;
    // The section of a list row, none for -1, and the row of a section, -1
    // when it is no longer in the document.
    std::shared_ptr<TextClass> sectionAtRow(int row) const;
    int rowOfSection(const std::weak_ptr<TextClass>& section) const;
    int rowCount() const;
    QString windowTitleText() const;
    QStringList sectionNames() const;
    // The content area, in which control positions are given.
    QWidget* content() const { return m_content; }

    // ---- window events -----------------------------------------------------
    void Event_Deactivate();
    void Event_Activate();
    void Event_Close();
    bool Event_CancelClose(bool appQuitting);
    bool Event_MouseDown(int x, int y);
    void Event_Resized();
    void Event_Open();
    void suspendTimers(bool suspend);

    // ---- section list and swap ---------------------------------------------
    void topicsList_Change() override;
    void topicsList_Open();
    bool topicsList_KeyDown(const QString& key) override;
    void topicsList_DoubleClick() override;
    void topicsList_ConstructContextualMenu(QMenu* menu, int x, int y) override;
    bool topicsList_ContextualMenuAction(const QString& text, int tag) override;
    bool topicsList_IsViewed(const TextClass* section) const override;

    // ---- the dirty flag and modified mark ----------------------------------
    void textHasChanged(bool changed);
    bool textHasChanged() const;

    // ---- the editing pane --------------------------------------------------
    // The undo snapshot, taken and swapped with the pane.
    void saveUndo();
    void doUndo();
    void wpText_SelChange();
    void wpText_TextChange();
    void wpText_Open();
    bool wpText_MouseDown(int x, int y) override;
    void wpText_MouseEnter() override;
    bool wpText_KeyDown(const QString& key) override;
    void wpText_DropObject(const QMimeData* data) override;
    void wpText_ConstructContextualMenu(QMenu* menu) override;
    bool wpText_ContextualMenuAction(const QString& caption) override;

    // ---- statistics, the status line and the timers ------------------------
    StatusLine& statusLine() { return *m_statusLine; }
    void clockTimer_Action();
    void statsTimer_Action();
    void autosaveTimer_Action();
    void AutoBackTimer_Action();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void createControls();
    // The window's own commands, then its features', each set made here.
    void AddMenuHandlers();
    void showInfo(const QString& text);

    QWidget* m_content = nullptr;
    WindowLayout* m_layout = nullptr;
    DragFeedback* m_feedback = nullptr;
    std::unique_ptr<PaneDocumentCache> m_paneDocuments;
    PaneSwap* m_paneSwap = nullptr;
    std::unique_ptr<SectionPane> m_sectionPane;
    std::unique_ptr<StatusLine> m_statusLine;
    std::unique_ptr<PaneText> m_paneText; // the pane's text, read once per change
    std::unique_ptr<PaneUndo> m_paneUndo;
    std::unique_ptr<WindowSaveTarget> m_saveTarget;
    std::unique_ptr<WindowFileCommands> m_fileCommands;
    std::unique_ptr<WindowSectionQuestions> m_sectionQuestions;
    std::unique_ptr<SectionMenuCommands> m_sectionCommands;
    std::unique_ptr<PreferenceCommands> m_preferenceCommands;
    QTextDocument* m_blankDocument = nullptr; // the pane's while no section is shown
    bool m_opened = false;
    bool m_closing = false;
    bool m_swapping = false;
    bool m_selectingClickedWord = false; // a Command-click follows its word itself
    friend class docWindowTest;
    friend class WindowSectionPane;
};
