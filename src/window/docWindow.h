#pragma once

#include <QColor>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "document/Document.h"
#include "framework/MenuTarget.h"
#include "spelling/PaneEventSink.h"

#include <memory>
#include <optional>

class AttributesClass;
class CanvasControl;
class DragFeedback;
class PaneDocumentCache;
class PaneText;
class PaneUndo;
class PaneSwap;
class QTextDocument;
class EditField;
class HTMLPrefsClass;
class QFrame;
class QMenu;
class QTimer;
class SectionButtons;
class SectionListBox;
class SectionListDrag;
class SectionPane;
class SectionSplitBar;
class StatusLine;
class TextClass;
class WindowLayout;
class WindowSectionPane;
class docPrintingClass;
class pSnippetClass;
class sectionCanvasClass;
class QMimeData;

// The document window: the document's sections and settings, the section list
// beside the editing pane, the section buttons, splitter, status canvases and
// timers, and the window's own operations. Operations of later subsystems are
// declared here and defined in their folders.
class docWindow : public QMainWindow, public MenuTarget, public PaneEventSink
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
    SectionPane& sectionPane();
    // The pane's swap between sections.
    PaneSwap& paneSwap() { return *m_paneSwap; }
    // The placing of the controls in the content area.
    WindowLayout& windowLayout() { return *m_layout; }
    // The pane's one-level undo.
    PaneUndo& paneUndo() { return *m_paneUndo; }

    // ---- state -------------------------------------------------------------
    bool& theTextHasChanged = m_doc->theTextHasChanged; // only through textHasChanged
    QString& document = m_doc->document; // full path of the file; empty when untitled
    int typingTime = 0;
    int oldColumn = 0;
    QList<std::shared_ptr<TextClass>>& theText = m_doc->theText; // 1-based: element 0 stays empty
    int oldCategory = 0;                                         // section in the pane, 0 = none
    std::shared_ptr<AttributesClass> theAttributes;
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
    void AddMenuHandlers();
    void Event_Deactivate();
    void Event_Activate();
    void Event_Close();
    bool Event_CancelClose(bool appQuitting);
    bool Event_MouseDown(int x, int y);
    void Event_EnableMenuItems();
    void EnableMenuItems() override;
    void Event_Resized();
    void Event_Open();
    void suspendTimers(bool suspend);

    // ---- section list and swap ---------------------------------------------
    void topicsList_Change();
    void topicsList_Open();
    bool topicsList_KeyDown(const QString& key);
    void topicsList_DoubleClick();
    void topicsList_ConstructContextualMenu(QMenu* menu, int x, int y);
    bool topicsList_ContextualMenuAction(const QString& text, int tag);

    // ---- section commands --------------------------------------------------
    void menuAddSection();
    void menuDeleteSection(bool skipConfirmation);
    void menuDuplicateSection();
    void menuMergeSections();
    void doRenameSection();

    // ---- rearranging -------------------------------------------------------
    void menuRearrangeSections();

    // ---- the dirty flag and modified mark ----------------------------------
    void textHasChanged(bool changed);
    bool textHasChanged() const;

    // ---- menu handlers of this subsystem -----------------------------------
    bool _AddSection_Action();
    bool _RemoveSection_Action();
    bool _ColorItem_Action();
    bool _RenameSection_Action();
    bool _DuplicateSection_Action();
    bool _UtilitiesRearrangeSections_Action();
    bool _UtilitiesMergeSections_Action();
    bool _EditShowButtonbar_Action();
    bool _ToolbarIconText_Action();
    bool _ToolbarIconOnly_Action();
    bool _ToolbarTextOnly_Action();
    bool _UtilitiesOpenViewWindow_Action();
    bool _WindowStylesheet_Action();
    bool _stylesheetItem_Action();
    bool _filePreferences_Action();
    bool _EditCopySections_Action();
    bool _fileDocumentPreferences_Action();

    // ---- file commands and the save timers: thin calls into lifecycle ------
    bool _FileSave_Action();
    bool _FileSaveAs_Action();
    bool _FileClose_Action();
    bool _FileRevert_Action();
    bool doFileClose();
    void resetSaveTimer();
    void resetAutobackTimer();
    void autosaveTimer_Action();
    void AutoBackTimer_Action();

    // ---- operations of later subsystems, defined in their folders ----------
    // Editing tools: the undo snapshot, taken and swapped with the pane
    void saveUndo();
    void doUndo();
    void wpText_SelChange();
    void wpText_TextChange();
    void wpText_Open();
    bool wpText_MouseDown(int x, int y) override;
    void wpText_MouseEnter() override;
    bool wpText_KeyDown(const QString& key) override;
    void wpText_DropObject(const QMimeData* data) override;
    // Statistics and the status line
    StatusLine& statusLine() { return *m_statusLine; }
    void clockTimer_Action();
    void statsTimer_Action();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void createControls();
    void showInfo(const QString& text);

    QWidget* m_content = nullptr;
    WindowLayout* m_layout = nullptr;
    DragFeedback* m_feedback = nullptr;
    std::unique_ptr<PaneDocumentCache> m_paneDocuments;
    PaneSwap* m_paneSwap = nullptr;
    std::unique_ptr<WindowSectionPane> m_sectionPane;
    std::unique_ptr<StatusLine> m_statusLine;
    std::unique_ptr<PaneText> m_paneText; // the pane's text, read once per change
    std::unique_ptr<PaneUndo> m_paneUndo;
    QTextDocument* m_blankDocument = nullptr; // the pane's while no section is shown
    bool m_opened = false;
    bool m_closing = false;
    bool m_swapping = false;
    bool m_selectingClickedWord = false; // a Command-click follows its word itself
    friend class docWindowTest;
    friend class WindowSectionPane;

public:
    // ---- editing tools: the pane's menus and contextual menu ----------------
    void enableEditingMenuItems();
    void wpText_ConstructContextualMenu(QMenu* menu) override;
    bool wpText_ContextualMenuAction(const QString& caption) override;
    int oldSelSize = 0; // the pane's selected length at the last selection change

private:
    void addEditingMenuHandlers();

    // ---- printing and export: print, preview, export and import commands ---
public:
    void addPrintExportMenuHandlers();
    bool _FilePageSetup_Action();
    bool _FilePrint_Action();
    bool _FilePrintAll_Action();
    bool _FilePrintPreview_Action();
    bool _ExportasText_Action();
    bool _ExportasHTML_Action();
    // Wraps the pane's selection in the marks of literal HTML.
    bool _UtilitiesMarkasHTML_Action();
};
