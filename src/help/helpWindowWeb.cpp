/*
 * Shows a folder of manual pages as a two-level topic list beside a text browser, with a search
 * field below. Everything meets at the list's selection: a new selection loads its page, a search
 * selects the page it finds, and a page reached by a link comes back through hViewer_TitleChanged
 * to select its row. The flag m_helpDontChange keeps that last path from loading a page again. The
 * folder is read once, by the first helpShow that is given an existing one, and hiding on close
 * keeps the window and its index for later calls.
 */
#include "helpWindowWeb.h"

#include "helpSplitBar.h"

#include "framework/AccessibleRole.h"
#include "framework/DialogLayout.h"
#include "framework/KeyText.h"
#include "framework/Seams.h"
#include "framework/TextFunctions.h"
#include "framework/WindowPlacement.h"
#include "settings/GlobalsModuleSettings.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextBrowser>
#include <QTreeWidget>

namespace {

// The list starts this far from the window's left edge and the bar stands
// this far after it; the page starts this far after the bar's left edge and
// ends this far from the window's right edge.
constexpr int kListLeft = 13;
constexpr int kListToBar = 2;
constexpr int kBarToPage = 15;
constexpr int kPageRight = 15;
constexpr int kBarWidth = 12;
constexpr int kFirstColumn = 154;

QLabel* captionBar(QWidget* parent, const QString& caption)
{
    auto* bar = new QLabel(caption, parent);
    bar->setFrameStyle(QFrame::Panel | QFrame::Raised);
    bar->setIndent(5);
    bar->setFocusPolicy(Qt::NoFocus);
    return bar;
}

// Keys without text (the arrows among them) as one-character texts, as the
// key handler tests them.
QString keyText(const QKeyEvent* event)
{
    const QString classic = classicKeyText(event->key());
    return classic.isEmpty() ? event->text() : classic;
}

// The pointer clears itself when the window is deleted, so a later call would build a new one. The
// window has no parent to delete it, hence the deleteLater tied to the application's end. An
// existing window is returned as it is, shown or hidden; helpShow brings it up.
helpWindowWeb* helpWindowFor(QPointer<helpWindowWeb>& instance)
{
    if (!instance) {
        instance = new helpWindowWeb;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, instance.data(),
                         &QObject::deleteLater);
        // Over the window it is opened from; hidden, not closed, it comes
        // back where the user left it.
        WindowPlacement::centreOn(instance, WindowPlacement::workingWindow());
        instance->show();
    }
    return instance;
}

} // namespace

// This function and the next each hold a static pointer of their own, so the two manuals have
// separate windows, indexes and selections.
helpWindowWeb* helpWindowWebScriptHelp()
{
    static QPointer<helpWindowWeb> instance;
    return helpWindowFor(instance);
}

helpWindowWeb* helpWindowWebQLHelp()
{
    static QPointer<helpWindowWeb> instance;
    return helpWindowFor(instance);
}

helpWindowWeb::helpWindowWeb()
{
    setWindowTitle(QStringLiteral("Help Window"));
    AccessibleRole::set(this, QAccessible::Window);
    setMaximumSize(32000, 32000);
    CreateControls();
    layOut();
    // The close key of the program's other windows; closing only hides it.
    auto* closeKey = new QAction(this);
    closeKey->setShortcuts(QKeySequence::Close);
    connect(closeKey, &QAction::triggered, this, &QWidget::close);
    addAction(closeKey);
    // The layout must be in place before it is asked for its size. The larger value counts in each
    // direction: a layout needing 450 by 280 gives a minimum of 450 by 300.
    setMinimumSize(QSize(400, 300).expandedTo(layout()->totalMinimumSize()));
    resize(QSize(600, 400).expandedTo(minimumSize()));
}

void helpWindowWeb::CreateControls()
{
    topicsList = new QTreeWidget(this);
    topicsList->setColumnCount(1);
    topicsList->header()->hide();
    topicsList->setSelectionMode(QAbstractItemView::SingleSelection);
    topicsList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    topicsList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    topicsList->setFont(QFont(QStringLiteral("Geneva")));
    topicsList->installEventFilter(this);

    GroupBox1 = new QGroupBox(QStringLiteral("Search Help"), this);
    // Child widgets inherit the group's bold font, so the field and the button below are given
    // fonts of their own.
    QFont bold = GroupBox1->font();
    bold.setBold(true);
    GroupBox1->setFont(bold);

    findEdit = new QLineEdit(GroupBox1);
    findEdit->setFont(DialogLayout::plain(QFont(QStringLiteral("Geneva"))));

    findButton = new QPushButton(QStringLiteral("&Find"), GroupBox1);
    findButton->setFont(DialogLayout::plain(font()));
    findButton->setDefault(true);

    moveBar = new helpSplitBar(this);
    moveBar->setFixedWidth(kBarWidth);

    Label.append(captionBar(this, QStringLiteral("Topics")));
    // A list takes no name from its caption.
    topicsList->setAccessibleName(Label.last()->text());

    hViewer = new QTextBrowser(this);
    hViewer->setOpenLinks(true);
    hViewer->setOpenExternalLinks(false);

    status = new QLabel(this);
    status->setFont(DialogLayout::smallFont());
    status->setMinimumHeight(status->fontMetrics().height()); // keeps its line when empty

    Label.append(captionBar(this, QStringLiteral("Help Text")));
    Label.last()->setBuddy(hViewer);

    connect(topicsList, &QTreeWidget::itemSelectionChanged, this,
            &helpWindowWeb::topicsList_Change);
    connect(topicsList, &QTreeWidget::itemDoubleClicked, this,
            &helpWindowWeb::topicsList_DoubleClick);
    // The list would toggle a folder on a double-click itself; the handler does it.
    topicsList->setExpandsOnDoubleClick(false);
    connect(topicsList, &QTreeWidget::itemExpanded, this, &helpWindowWeb::topicsList_ExpandRow);
    // Child rows live only while their folder is open; topicsList_ExpandRow builds them again from
    // the index.
    connect(topicsList, &QTreeWidget::itemCollapsed, this,
            [](QTreeWidgetItem* row) { qDeleteAll(row->takeChildren()); });
    connect(findEdit, &QLineEdit::textChanged, this, &helpWindowWeb::findEdit_TextChange);
    // Return in the field does not go through the button, so the button's state has to be asked
    // here.
    connect(findEdit, &QLineEdit::returnPressed, this, [this] {
        if (findButton->isEnabled())
            findButton_Action();
    });
    connect(findButton, &QPushButton::clicked, this, &helpWindowWeb::findButton_Action);
    moveBar->moveBar_MouseDrag = [this](int x) { moveBar_MouseDrag(x); };
    // The release sets the last column once more; after a click without a drag that is the present
    // column, so nothing moves.
    moveBar->moveBar_MouseUp = [this] { helpAdjustColumns(m_helpOldColumn); };
    // A link may be relative, so it is resolved against the page shown. An empty link means the
    // pointer has left one, and clears the status line.
    connect(hViewer, &QTextBrowser::highlighted, this, [this](const QUrl& link) {
        hViewer_StatusChanged(link.isEmpty() ? QString()
                                             : hViewer->source().resolved(link).toString());
    });
    connect(hViewer, &QTextBrowser::sourceChanged, this, &helpWindowWeb::hViewer_TitleChanged);
}

// The caption bars over the list and the page, the list, the bar and the
// page with its status line under it side by side, and the search group at
// the foot. The bar's place sets the list's width; the page takes the rest.
void helpWindowWeb::layOut()
{
    auto* search = new QHBoxLayout(GroupBox1);
    search->addWidget(findEdit, 1);
    search->addWidget(findButton);

    auto* layout = new QGridLayout(this);
    const int spacing = layout->verticalSpacing();
    layout->setContentsMargins(kListLeft, spacing, kPageRight, layout->contentsMargins().bottom());
    layout->setHorizontalSpacing(0);
    layout->addWidget(Label[0], 0, 0);
    layout->addWidget(Label[1], 0, 4);
    layout->addWidget(topicsList, 1, 0, 2, 1);
    layout->addWidget(moveBar, 1, 2, 2, 1);
    layout->addWidget(hViewer, 1, 4);
    layout->addWidget(status, 2, 4);
    layout->addWidget(GroupBox1, 3, 0, 1, 5);
    // Columns 1 and 3 hold no widgets, only gaps. The list is 154 - 13 - 2 = 139 wide, which puts
    // the bar at 154; the bar's 12 and a gap of 15 - 12 = 3 put the page at 169, 15 after the
    // bar's left edge.
    layout->setColumnMinimumWidth(1, kListToBar);
    layout->setColumnMinimumWidth(3, kBarToPage - kBarWidth);
    layout->setColumnStretch(4, 1);
    layout->setRowStretch(1, 1);
    setListWidth(kFirstColumn - kListLeft - kListToBar);
    m_helpOldColumn = kFirstColumn;
}

// The list and its caption share a grid column, so both get the same width. Activating the layout
// places everything at once instead of on a later event; the layout must already be set.
void helpWindowWeb::setListWidth(int width)
{
    topicsList->setFixedWidth(width);
    Label[0]->setFixedWidth(width);
    layout()->activate();
}

// x is the bar's left edge in the window: 200 gives a list 200 - 13 - 2 = 185 wide. No bounds are
// applied here; moveBar_MouseDrag applies them before it calls.
void helpWindowWeb::helpAdjustColumns(int x)
{
    setListWidth(x - kListLeft - kListToBar);
    m_helpOldColumn = x;
    update();
}

void helpWindowWeb::moveBar_MouseDrag(int x)
{
    // The upper bound is applied last and so wins if the two cross. In a window 600 wide the bar
    // stays between 100 and 300; at a width of 400 both bounds are 100.
    x = std::max(x, 100);
    x = std::min(x, width() - 300);
    m_helpOldColumn = x;
    helpAdjustColumns(x);
}

// Once a folder has been read the argument is ignored and the window is just brought to the front.
// Before that, an empty or missing folder ends the call, and a later call can try again.
void helpWindowWeb::helpShow(const QString& folder)
{
    if (!m_helpInited) {
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            return;
        helpInit(folder);
    }
    show();
    raise();
    activateWindow();
}

void helpWindowWeb::helpInit(const QString& folder)
{
    findEdit->clear();
    m_index.scan(folder);
    helpDisplayTopics();
    // Selecting the first row fires topicsList_Change, which loads its page. A folder without
    // pages leaves the list empty and still counts as read.
    if (topicsList->topLevelItemCount() > 0)
        topicsList->setCurrentItem(topicsList->topLevelItem(0));
    m_helpInited = true;
}

// Only unindented titles get rows here; an indented one belongs to the nearest unindented title
// before it. For the flags false, true, true, false, entries 0 and 3 get rows, and only entry 0 is
// marked as a folder, because the entry after it is indented.
void helpWindowWeb::helpDisplayTopics()
{
    topicsList->clear();
    const CIDictionary<bool>& indent = m_index.helpIndent;
    for (int i = 0; i < indent.Count(); ++i) {
        if (indent.Value(i))
            continue;
        auto* row = new QTreeWidgetItem(topicsList, QStringList(indent.Key(i)));
        if (i + 1 < indent.Count() && indent.Value(i + 1))
            row->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    fitListToTopics();
}

// Topic names show whole: the list widens to its longest top-level name.
void helpWindowWeb::fitListToTopics()
{
    int widest = 0;
    for (int row = 0; row < topicsList->topLevelItemCount(); ++row)
        widest = qMax(widest, topicsList->fontMetrics().horizontalAdvance(
                                  topicsList->topLevelItem(row)->text(0)));
    const int margins = 2 * (topicsList->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) +
                             topicsList->frameWidth() + 1);
    const int needed = widest + topicsList->indentation() + margins +
                       topicsList->verticalScrollBar()->sizeHint().width();
    // A list that is wide enough keeps its width. Otherwise, with 200 needed, the bar goes to 200
    // + 13 + 2 = 215, and the window grows if its layout now needs more room.
    if (needed <= topicsList->width())
        return;
    setListWidth(needed);
    m_helpOldColumn = needed + kListLeft + kListToBar;
    setMinimumSize(minimumSize().expandedTo(layout()->totalMinimumSize()));
    resize(size().expandedTo(minimumSize()));
}

// Fills a folder with the indented entries that directly follow its own, up to the next unindented
// one. If child rows are there already nothing is added, or the titles would stand twice.
void helpWindowWeb::topicsList_ExpandRow(QTreeWidgetItem* row)
{
    if (row->childCount() > 0)
        return;
    const CIDictionary<bool>& indent = m_index.helpIndent;
    for (int i = m_index.helpReturnIndex(row->text(0)) + 1; i < indent.Count(); ++i) {
        if (!indent.Value(i))
            break;
        new QTreeWidgetItem(row, QStringList(indent.Key(i)));
    }
}

QTreeWidgetItem* helpWindowWeb::selectedRow() const
{
    // The selection changes before the current item does, so the change
    // handler asks the selection.
    const QList<QTreeWidgetItem*> selected = topicsList->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

// Gives the rows in their order from top to bottom, a closed folder counting as one row. The
// pointers to child rows hold only until their folder is collapsed, since that deletes them; fetch
// the list again afterwards.
QList<QTreeWidgetItem*> helpWindowWeb::visibleRows() const
{
    QList<QTreeWidgetItem*> rows;
    for (int i = 0; i < topicsList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = topicsList->topLevelItem(i);
        rows.append(row);
        if (row->isExpanded()) {
            for (int c = 0; c < row->childCount(); ++c)
                rows.append(row->child(c));
        }
    }
    return rows;
}

// An unknown or empty title leaves the page as it is, so losing the selection does not blank the
// viewer.
void helpWindowWeb::helpShowTopic(const QString& title)
{
    if (const auto file = m_index.helpHTML.find(title))
        hViewer->setSource(QUrl::fromLocalFile(*file));
}

// The flag holds back one change at most: it is cleared here whether or not it was set.
void helpWindowWeb::topicsList_Change()
{
    if (!m_helpDontChange) {
        QTreeWidgetItem* row = selectedRow();
        helpShowTopic(row ? row->text(0) : QString());
    }
    m_helpDontChange = false;
}

void helpWindowWeb::topicsList_DoubleClick()
{
    if (QTreeWidgetItem* row = selectedRow())
        row->setExpanded(!row->isExpanded());
}

// Runs after each change of page, whether a link or the list caused it. A file the index does not
// know is tried by its document title. The flag is set first, so that selecting the row does not
// load a page over the one just reached.
void helpWindowWeb::hViewer_TitleChanged(const QUrl& page)
{
    QString title = m_index.titleForFile(page.toLocalFile());
    if (title.isEmpty())
        title = hViewer->documentTitle();
    m_helpDontChange = true;
    helpSelectTopic(title);
}

// Child rows exist only in open folders, so the walk opens closed folders as it meets them. One
// opened in vain is closed again at the next closed folder; one that was open before stays open.
// With closed folders A (child A1) and B (child B1), and B1 wanted: A is opened, A1 passed, A
// closed on reaching B, B opened and B1 selected.
void helpWindowWeb::helpSelectTopic(const QString& title)
{
    if (m_index.helpHTML.HasKey(title)) {
        QTreeWidgetItem* opened = nullptr;
        int r = 0;
        QList<QTreeWidgetItem*> rows = visibleRows();
        while (r < rows.size()) {
            QTreeWidgetItem* row = rows[r];
            if (TextEquals(row->text(0), title)) {
                if (selectedRow() != row)
                    topicsList->setCurrentItem(row);
                break;
            }
            const bool closedFolder =
                row->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator && !row->isExpanded();
            if (closedFolder) {
                if (opened) {
                    // Collapsing deletes child rows, so the old list must not be read any further.
                    // The walk resumes just after the folder closed here and, with opened empty
                    // again, expands the next closed folder it meets.
                    opened->setExpanded(false);
                    rows = visibleRows();
                    r = int(rows.indexOf(opened)) + 1;
                    opened = nullptr;
                } else {
                    row->setExpanded(true);
                    rows = visibleRows();
                    opened = row;
                    ++r;
                }
            } else {
                ++r;
            }
        }
    }
    // Cleared even when no row was selected, or the flag would swallow the user's next choice in
    // the list.
    m_helpDontChange = false;
}

void helpWindowWeb::hViewer_StatusChanged(const QString& statusText)
{
    QString text;
    if (statusText.contains(QLatin1Char('/'))) {
        QString address = statusText;
        address.replace(QStringLiteral("%20"), QStringLiteral(" "));
        text = QStringLiteral("Go to file \"") + address.mid(address.lastIndexOf('/') + 1);
    }
    status->setText(text);
    status->repaint();
}

// True means the key is dealt with and goes no further. The search field keeps its own keys, and
// with no row selected a key is taken without effect. Codes 28 and 29 close and open the selected
// row; 30 and 31 go up and down the visible rows and wrap, so from the last of 6 rows 31 goes to
// row 0.
bool helpWindowWeb::Event_KeyDown(const QString& key)
{
    if (findEdit->hasFocus())
        return false;
    QTreeWidgetItem* current = selectedRow();
    if (!current)
        return true;
    const QList<QTreeWidgetItem*> rows = visibleRows();
    const int r = int(rows.indexOf(current));
    const ushort code = key.isEmpty() ? 0 : key.at(0).unicode();
    switch (code) {
    case 29:
        if (!current->isExpanded())
            current->setExpanded(true);
        return true;
    case 28:
        if (current->isExpanded())
            current->setExpanded(false);
        return true;
    case 30:
        topicsList->setCurrentItem(rows[r > 0 ? r - 1 : rows.size() - 1]);
        return true;
    case 31:
        topicsList->setCurrentItem(rows[r + 1 < rows.size() ? r + 1 : 0]);
        return true;
    default:
        return false;
    }
}

void helpWindowWeb::keyPressEvent(QKeyEvent* event)
{
    if (!Event_KeyDown(keyText(event)))
        QWidget::keyPressEvent(event);
}

// Sees the list's keys before the list does. Answering true keeps the list's own handling from
// moving the selection a second time; false leaves the key to the list.
bool helpWindowWeb::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == topicsList && event->type() == QEvent::KeyPress)
        return Event_KeyDown(keyText(static_cast<QKeyEvent*>(event)));
    return QWidget::eventFilter(watched, event);
}

void helpWindowWeb::closeEvent(QCloseEvent* event)
{
    if (GlobalsModule::gQuitting) {
        event->accept();
        return;
    }
    // Ignoring the event keeps the window, its topics and its page; while quitting it is accepted,
    // as a refused close could hold up the quit.
    hide();
    event->ignore();
}

// A changed text begins a new search, so the label goes back from "Find Next".
void helpWindowWeb::findEdit_TextChange()
{
    findButton->setText(QStringLiteral("Find"));
    findButton->setEnabled(!findEdit->text().isEmpty());
}

void helpWindowWeb::findButton_Action()
{
    findButton->setText(QStringLiteral("Find Next"));
    const QString wanted = findEdit->text();
    const int n = int(m_index.helpSearchText.size());
    QTreeWidgetItem* current = selectedRow();
    const int s = current ? m_index.helpReturnIndex(current->text(0)) : -1;
    // The pages are searched in reading order; a topic's position is that of
    // its first page.
    int start = 0;
    if (s >= 0) {
        const QString selected = m_index.helpIndent.Key(s);
        for (int i = 0; i < n; ++i) {
            if (TextEquals(m_index.pageTitle(i), selected)) {
                start = i + 1;
                break;
            }
        }
    }
    // With 5 pages and start 3 the order is 3, 4, 0, 1, 2: the selected topic's page comes last,
    // so a match found only there still counts. A start equal to n wraps to 0, and with no pages
    // the loop does not run, so there is no division by zero.
    for (int step = 0; step < n; ++step) {
        const int i = (start + step) % n;
        if (m_index.helpSearchText[i].contains(wanted, Qt::CaseInsensitive)) {
            helpSelectTopic(m_index.pageTitle(i));
            return;
        }
    }
    Seams::Beep();
    Seams::MsgBox(QStringLiteral("Sorry, I couldn't find \u2018") + wanted +
                      QStringLiteral("\u2019 anywhere in the help files."),
                  this);
    findButton->setText(QStringLiteral("Find"));
}
