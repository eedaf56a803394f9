/*
 * Builds a document window and ties its parts together: the section list, the text pane, the split
 * bar, the status line and the timers. Most parts know nothing of each other and reach the window
 * through callbacks set in createControls(). Choosing a row goes through selectRow() to
 * topicsList_Change(), while oldCategory tells which section the pane holds. Construction ends
 * with Event_Open(), which sets m_opened; until then resizes and activation changes are ignored.
 * Closing goes through closeEvent(), which may be refused, and then Event_Close().
 */
#include "window/docWindow.h"

#include "appvalues/AppServices.h"
#include "document/TextClass.h"
#include "framework/AccessibleRole.h"
#include "framework/CanvasControl.h"
#include "framework/EditField.h"
#include "framework/MenuBar.h"
#include "framework/Seams.h"
#include "framework/WindowList.h"
#include "game/C4Window.h"
#include "prefs/PreferenceCommands.h"
#include "sections/SectionCommands.h"
#include "sections/SectionMenuCommands.h"
#include "settings/GlobalsModuleSettings.h"
#include "spelling/EFSpellingClass.h"
#include "stats/StatsDialog.h"
#include "stats/StatusLine.h"
#include "window/CurrentDocument.h"
#include "window/DragFeedback.h"
#include "window/EditWindow.h"
#include "window/PaneDocumentCache.h"
#include "window/PaneSwap.h"
#include "window/PaneText.h"
#include "window/PaneUndo.h"
#include "window/SectionButtons.h"
#include "window/SectionListBox.h"
#include "window/SectionListDrag.h"
#include "window/SectionSplitBar.h"
#include "window/WindowFileCommands.h"
#include "window/WindowLayout.h"
#include "window/WindowSaveTarget.h"
#include "window/WindowSectionPane.h"
#include "window/WindowSectionQuestions.h"
#include "window/carbonModule.h"
#include "window/dragClass.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTextDocument>
#include <QTimer>

namespace {

constexpr int kContentWidth = 630;
constexpr int kContentHeight = 439;
// The splitter's place in the form.
constexpr int kFormColumn = 139;
constexpr QSize kLargestWorkingSize(1200, 900);

// The timer repeats and runs from the moment it is made, before anything is connected to it. The
// owner deletes it.
QTimer* makeTimer(QObject* owner, int periodMs)
{
    auto* timer = new QTimer(owner);
    timer->setInterval(periodMs);
    timer->setSingleShot(false);
    timer->start();
    return timer;
}

// A new window takes about two thirds of its screen, room for a page of text
// beside the section list: never smaller than its design, nor so wide that
// lines become hard to read, nor larger than the screen leaves room for.
QSize workingSize(const QScreen* screen)
{
    const QSize design(kContentWidth, kContentHeight);
    if (!screen)
        return design;
    const QSize available = screen->availableGeometry().size();
    // The order decides which limit wins. An available area of 1920 by 1080 gives 1280 by 720, cut
    // to 1200 by 720. One of 800 by 600 gives 533 by 400, raised to the design's 630 by 439. The
    // screen's limit comes last, so on a very small screen the window may be smaller than its
    // design.
    return (available * 2 / 3)
        .boundedTo(kLargestWorkingSize)
        .expandedTo(design)
        .boundedTo(available - QSize(20, 50));
}

// What the statistics window reads of the document window in front.
StatsDialog::FrontDocument frontDocumentForStats()
{
    // Read anew at each call, so this one function serves whichever window is current.
    docWindow* doc = GlobalsModule::gCurrentDoc;
    if (!doc)
        return {};
    StatsDialog::FrontDocument front{&doc->statusLine(), std::nullopt};
    // With no row selected the section is 0, which fails the test below and leaves selectedSection
    // unset.
    const int section = doc->selectedRow() + 1;
    if (section >= 1 && section <= doc->ubound() && doc->theText[section])
        front.selectedSection = doc->theText[section]->name;
    return front;
}

} // namespace

// A window made without a model starts on an empty document.
docWindow::docWindow(QWidget* parent) : docWindow(std::make_unique<Document>(), parent) {}

docWindow::docWindow(std::unique_ptr<Document> model, QWidget* parent)
    : QMainWindow(parent), m_doc(std::move(model))
{
    // Qt deletes the window after an accepted close, so it has to be created with new, and
    // whatever may outlive it needs a guarded pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    // Qt draws the modified mark only where the title holds "[*]".
    setWindowTitle(QStringLiteral("Untitled[*]"));
    m_content = new QWidget(this);
    setCentralWidget(m_content);
    if (MenuBar* bar = MenuBar::current())
        bar->installOn(this);
    createControls();
    // The minimum can be read only after createControls(), which fills the layout. It is 552 by
    // 200, or more where the controls need more.
    m_content->setMinimumSize(QSize(552, 200).expandedTo(m_content->layout()->totalMinimumSize()));
    resize(kContentWidth, kContentHeight);
    // The controls are first laid out at the design size, with the splitter at its place in the
    // form; only then does the window take its working size.
    m_layout->resizeContent(QSize(kContentWidth, kContentHeight));
    m_layout->adjustColumns(kFormColumn);
    resize(workingSize(screen()));
    WindowLayout::placeStaggered(*this, WindowList::instance().frontOf<docWindow>());

    topicsList_Open();
    wpText_Open();
    for (int index = 0; index < sectionCanvas.size(); ++index)
        sectionButtons->sectionCanvas_Open(index);
    moveBar->moveBar_Open();
    // Comes last because it selects a row, adjusts the columns and resets timers, which needs
    // every control in place.
    Event_Open();
}

docWindow::~docWindow()
{
    // The pane's event filter calls back into this window, and the pane sends
    // it events while its children are destroyed: it goes first, while both
    // are whole.
    delete wpText->findChild<EFSpellingClass*>(QString(), Qt::FindDirectChildrenOnly);
}

void docWindow::clockTimer_Action()
{
    m_statusLine->drawClocks();
}

void docWindow::statsTimer_Action()
{
    m_statusLine->statsTimer_Action(typingTime);
}

void docWindow::createControls()
{
    m_sectionPane = std::make_unique<WindowSectionPane>(*this);
    // The layout takes listCollapsed and oldColumn by reference, so both sides see one value and
    // neither has to tell the other of a change.
    m_layout = new WindowLayout(m_content, listCollapsed, oldColumn);
    // Sizes set during construction are not acted on, as m_opened is still false then.
    m_layout->resized = [this] {
        if (m_opened)
            Event_Resized();
    };
    topicsList = new SectionListBox(*this, m_layout->listColumn());
    topicsList->setObjectName(QStringLiteral("topicsList"));
    topicsList->setListFont(QStringLiteral("Geneva"), 10);
    listDrag = new SectionListDrag(this, sectionPane(), *topicsList);
    topicsList->setDragHandler(listDrag);
    listDrag->selectRow = [this](int row) { selectRow(row); };
    // Only the section held by the pane has text there to store; for another n there is nothing to
    // do.
    listDrag->storeIfShown = [this](int n) {
        if (n == oldCategory)
            m_paneSwap->storePane(n);
    };
    listDrag->showInfo = [this](const QString& text) { showInfo(text); };
    listDrag->askSectionName = [this](const QString& name) {
        return WindowSectionQuestions::askSectionName(doc(), name);
    };
    // sectionButtons is made further down. The callback reads it when it runs, so this order works
    // as long as no drop target changes before then.
    listDrag->dropTargetsChanged = [this] { sectionButtons->repaintDropTargets(); };

    wpText = new EditField(m_content);
    wpText->setObjectName(QStringLiteral("wpText"));
    wpText->setAccessibleName(QStringLiteral("Section Text"));
    wpText->setAcceptRichText(false);
    wpText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    wpText->setLineWrapMode(QTextEdit::WidgetWidth);
    wpText->setTabChangesFocus(false);
    wpText->setTextFont(QStringLiteral("Monaco"));
    wpText->setTextSize(12);
    // A page in the document's colour, white until it has one, whatever the
    // desktop's colours; its text reads on it.
    wpText->setBackColor(Qt::white);
    // The pane's documents belong to the window, so swapping them never
    // deletes one (the editor deletes a replaced document it owns).
    m_blankDocument = new QTextDocument(this);
    wpText->setDocument(m_blankDocument);
    // The cache comes before the swap, which is given its plain pointer, and before PaneText,
    // which refers to it. PaneUndo in turn refers to PaneText, so these four lines depend on their
    // order.
    m_paneDocuments = std::make_unique<PaneDocumentCache>(this);
    m_paneSwap = new PaneSwap(*m_doc, wpText, m_paneDocuments.get(), oldCategory, this);
    m_layout->reseatPane = [this] { m_paneSwap->reseatPane(); };
    m_paneText = std::make_unique<PaneText>(*wpText, *m_paneDocuments);
    m_paneUndo = std::make_unique<PaneUndo>(*wpText, *m_paneText, this);

    Separator1 = new QFrame(m_content);
    Separator1->setObjectName(QStringLiteral("Separator1"));
    Separator1->setFrameShape(QFrame::HLine);
    Separator1->setFrameShadow(QFrame::Sunken);
    AccessibleRole::set(Separator1, QAccessible::Separator);

    sectionButtons = new SectionButtons(*topicsList, *listDrag, this);
    sectionButtons->showInfo = [this](const QString& text) { showInfo(text); };
    // m_sectionCommands is read when a button is used, not here, so it need only exist by then.
    sectionButtons->addSection = [this] { m_sectionCommands->menuAddSection(); };
    sectionButtons->renameSection = [this] { m_sectionCommands->doRenameSection(); };
    sectionButtons->duplicateSection = [this] { m_sectionCommands->menuDuplicateSection(); };
    sectionButtons->mergeSections = [this] { m_sectionCommands->menuMergeSections(); };
    sectionButtons->rearrangeSections = [this] { m_sectionCommands->menuRearrangeSections(); };
    sectionButtons->deleteSection = [this](bool skip) {
        m_sectionCommands->menuDeleteSection(skip);
    };
    // The same button widgets are kept in sectionCanvas for the layout and for the loop in the
    // constructor that opens them.
    sectionCanvas = sectionButtons->buttons();

    m_feedback = new DragFeedback(m_content);
    moveBar = new SectionSplitBar(m_feedback, m_content);
    moveBar->listCollapsed = [this] { return listCollapsed; };
    moveBar->showInfo = [this](const QString& text) { showInfo(text); };
    moveBar->toggleList = [this] {
        // The flag is turned first, since the layout reads it through its reference when it
        // changes state.
        listCollapsed = !listCollapsed;
        m_layout->changeCollapsedState();
    };
    moveBar->columnMoved = [this](int column) { m_layout->adjustColumns(column); };

    timeDisplay = new CanvasControl(m_content);
    timeDisplay->setObjectName(QStringLiteral("timeDisplay"));
    dateDisplay = new CanvasControl(m_content);
    dateDisplay->setObjectName(QStringLiteral("dateDisplay"));
    infoDisplay = new CanvasControl(m_content);
    infoDisplay->setObjectName(QStringLiteral("infoDisplay"));
    // The values follow the field order of WindowLayout::Controls, with the date before the time.
    // The last three have the same type, so the compiler would not notice them swapped.
    m_layout->layOut({topicsList, sectionCanvas, moveBar, wpText, Separator1, infoDisplay,
                      dateDisplay, timeDisplay});

    listContextualMenu = new QMenu(this);

    // The periods are in milliseconds: a minute for the clock and for autosave, ten minutes for
    // the backup and a second for the statistics.
    clockTimer = makeTimer(this, 60000);
    autosaveTimer = makeTimer(this, 60000);
    editContextualMenu = new QMenu(this);
    AutoBackTimer = makeTimer(this, 600000);
    statsTimer = makeTimer(this, 1000);

    // Sections count from 1, so section n becomes row n - 1.
    for (int n = 1; n <= ubound(); ++n)
        topicsList->AddRow(theText[n]->name);
    // After the swap's connections: the pane's section number is right before
    // the rows follow.
    topicsList->followDocument(*m_doc);
    connect(m_doc.get(), &Document::modifiedChanged, this,
            [this](bool changed) { carbonModule::SetWindowModified(this, changed); });
    // The file keeps the window's place beside what the swap stores.
    connect(m_doc.get(), &Document::aboutToSave, this, [this] {
        // Taken at each save, so the file gets the place the window has at that moment. The row is
        // stored counting from 0, with -1 for no selection.
        const QRect frame = geometry();
        m_doc->windowInfo = Document::WindowInfo{frame.x(),      frame.y(), frame.width(),
                                                 frame.height(), oldColumn, selectedRow()};
    });
    // Made after the displays and the clock timer, whose pointers it is given, and before the
    // timers are connected to slots that use it.
    m_statusLine = std::make_unique<StatusLine>(
        sectionPane(), StatusLine::Controls{infoDisplay, dateDisplay, timeDisplay, clockTimer});
    connect(clockTimer, &QTimer::timeout, this, &docWindow::clockTimer_Action);
    connect(statsTimer, &QTimer::timeout, this, &docWindow::statsTimer_Action);
    connect(autosaveTimer, &QTimer::timeout, this, &docWindow::autosaveTimer_Action);
    connect(AutoBackTimer, &QTimer::timeout, this, &docWindow::AutoBackTimer_Action);
    AddMenuHandlers();
}

int docWindow::selectedRow() const
{
    return topicsList->ListIndex();
}

std::shared_ptr<TextClass> docWindow::sectionAtRow(int row) const
{
    // With three sections, row 2 gives theText[3], while rows -1 and 3 give null.
    return row >= 0 && row < ubound() ? theText[row + 1] : nullptr;
}

int docWindow::rowOfSection(const std::weak_ptr<TextClass>& section) const
{
    // Locking keeps the section alive during the search. A section already destroyed gives -1.
    const std::shared_ptr<TextClass> held = section.lock();
    // The search starts at index 1, where the sections begin; one found at index 3 is in row 2.
    return held ? static_cast<int>(theText.indexOf(held, 1)) - 1 : -1;
}

int docWindow::rowCount() const
{
    return topicsList->ListCount();
}

void docWindow::selectRow(int row)
{
    // A row outside the list counts as no selection, so callers may pass a section number less one
    // without checking it.
    if (row < -1 || row >= topicsList->ListCount())
        row = -1;
    topicsList->selectQuietly(row);
    // Called directly, so the change handler runs even when the row was selected already. Storing
    // the pane by selecting its row again relies on this.
    topicsList_Change();
}

QStringList docWindow::sectionNames() const
{
    return SectionCommands::sectionNames(doc());
}

void docWindow::showInfo(const QString& text)
{
    // Kept in infoText as well as drawn.
    infoText = text;
    statusLine().drawInfo(text);
}

void docWindow::autosaveTimer_Action()
{
    m_fileCommands->autosaveTimer_Action();
}

void docWindow::AutoBackTimer_Action()
{
    m_fileCommands->AutoBackTimer_Action();
}

QString docWindow::windowTitleText() const
{
    QString title = windowTitle();
    // Takes out the placeholder that Qt replaces with the modified mark, leaving the title as a
    // user would read it.
    title.remove(QStringLiteral("[*]"));
    return title;
}

// ---- window events ----------------------------------------------------------

void docWindow::Event_Open()
{
    previousSection.reset();
    m_fileCommands->resetSaveTimer();
    m_fileCommands->resetAutobackTimer();
    // Set to no section before the row is cleared, so the swap does not take the pane for a
    // section's text.
    oldCategory = 0;
    selectRow(-1);
    lastSection.reset();
    GlobalsModule::gCurrentDoc = this;
    StatsDialog::setFrontDocument(frontDocumentForStats);
    topicsList->setGridLines(GlobalsModule::gDisplayLines);
    // makeTimer() has already started the timer, so it must be stopped here when the information
    // display is off.
    if (GlobalsModule::gInfoDisplay)
        statsTimer->start();
    else
        statsTimer->stop();
    m_layout->adjustColumns(oldColumn);
    // Comes after the selection and the layout, so that opening the window does not leave the
    // document marked as changed.
    textHasChanged(false);
    AppServices* app = AppServices::current();
    // An untitled document has no file to list.
    if (app && !document.isEmpty())
        app->addRecentFile(document);
    // From here on, resizes and activation changes are handled.
    m_opened = true;
}

void docWindow::Event_Activate()
{
    GlobalsModule::gCurrentDoc = this;
    // The shared drag item drops its document on activation and on deactivation alike, so it does
    // not carry one over from one window to another.
    if (GlobalsModule::gDragClassItem)
        GlobalsModule::gDragClassItem->theDoc = nullptr;
    if (AppServices* app = AppServices::current())
        app->updatePalettes(true);
    EditWindow::unmarkClosedViews(sectionPane(), *topicsList);
    if (MenuBar* bar = MenuBar::current())
        bar->EnableMenuItems();
}

void docWindow::Event_Deactivate()
{
    if (GlobalsModule::gDragClassItem)
        GlobalsModule::gDragClassItem->theDoc = nullptr;
}

bool docWindow::Event_CancelClose(bool)
{
    // True means the close is refused: closeEvent() then ignores the event and the window stays.
    return m_fileCommands->doFileClose();
}

void docWindow::Event_Close()
{
    AppServices* app = AppServices::current();
    if (app && !document.isEmpty())
        app->addRecentFile(document);
    if (app)
        app->removeWindowMenu(this);
    // View windows belong to this window by reference, whatever their titles.
    EditWindow::closeWindowsOf(this);
    if (MenuBar* bar = MenuBar::current())
        bar->EnableMenuItems();
    // A window closing behind another leaves the front one current, and the
    // statistics window keeps counting it.
    if (GlobalsModule::gCurrentDoc && GlobalsModule::gCurrentDoc != this)
        return;
    // Must not go on pointing here, as Qt deletes this window after the close.
    GlobalsModule::gCurrentDoc = nullptr;
    if (app)
        app->updatePalettes(false);
    if (StatsDialog::isOpen()) {
        // Only the first entry is kept, or a default value when the list is empty; the open
        // statistics window is then repainted.
        GlobalsModule::gStats = {GlobalsModule::gStats.value(0)};
        StatsDialog::instance()->update();
    }
}

void docWindow::Event_Resized()
{
    // Keeps the list from being wider than the pane. With a list of 300 and a pane of 200, the
    // split bar moves to 200 and the list gives up the difference.
    if (wpText->width() < topicsList->width())
        oldColumn = wpText->width();
    m_layout->adjustColumns(oldColumn);
}

bool docWindow::Event_MouseDown(int, int)
{
    // Only a click with the Option key opens the game. For other clicks the answer is false, and
    // mousePressEvent() hands them on to Qt.
    if (!Seams::optionKey())
        return false;
    // Returns only once the game window is closed, as it is run modally.
    Seams::runModal(C4Window());
    return true;
}

void docWindow::suspendTimers(bool suspend)
{
    if (suspend) {
        clockTimer->stop();
        AutoBackTimer->stop();
        autosaveTimer->stop();
        statsTimer->stop();
        return;
    }
    clockTimer->setSingleShot(false);
    clockTimer->start();
    // The statistics timer stays stopped when neither display that needs it is switched on.
    if (GlobalsModule::gDisplayStyleinfo || GlobalsModule::gInfoDisplay) {
        statsTimer->setSingleShot(false);
        statsTimer->start();
    }
    // Resumed as repeating timers: a single shot would end automatic saving
    // and backing up silently after one firing.
    m_fileCommands->resetAutobackTimer();
    m_fileCommands->resetSaveTimer();
}

void docWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Activation can change while the window is still being built, when the handlers below would
    // find it half set up.
    if (event->type() != QEvent::ActivationChange || !m_opened)
        return;
    // Qt sends the same event for gaining and losing activation, so the window's state tells which
    // one happened.
    if (isActiveWindow())
        Event_Activate();
    else
        Event_Deactivate();
}

void docWindow::closeEvent(QCloseEvent* event)
{
    // Once a close has been agreed to, a further close event does not go to doFileClose() again. A
    // refused close leaves m_closing false, so the next attempt asks anew.
    if (!m_closing && Event_CancelClose(false)) {
        event->ignore();
        return;
    }
    m_closing = true;
    // Runs before the event is accepted, while the window is still whole and its views can be
    // closed.
    Event_Close();
    event->accept();
}

void docWindow::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (!Event_MouseDown(p.x(), p.y()))
        QMainWindow::mousePressEvent(event);
}
