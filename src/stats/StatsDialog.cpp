/*
 * Shows the records of GlobalsModule::gStats as a table in a floating window, and counts nothing
 * itself. A button asks the StatusLine of the front document to gather, and update() then rebuilds
 * the rows. A click on a heading sorts gStats itself and lists it again. m_shown holds the records
 * in row order, so that the current section's row can be found and set bold. The window's place
 * and open state are kept in GlobalsModule from one window to the next.
 */
#include "stats/StatsDialog.h"

#include "appvalues/AppServices.h"
#include "framework/AccessibleRole.h"
#include "framework/DialogLayout.h"
#include "framework/FloatingPalette.h"
#include "framework/Seams.h"
#include "framework/TextFunctions.h"
#include "framework/WindowPlacement.h"
#include "settings/GlobalsModuleSettings.h"
#include "stats/StatsClass.h"
#include "stats/StatsTable.h"
#include "stats/StatusLine.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The QPointer turns null by itself when the window is deleted on closing, so the next call of
// instance() makes a new one.
QPointer<StatsDialog>& openWindow()
{
    static QPointer<StatsDialog> window;
    return window;
}

std::function<StatsDialog::FrontDocument()>& frontDocumentSource()
{
    static std::function<StatsDialog::FrontDocument()> source;
    return source;
}

// Each count column takes this part of the list's width, or what its heading
// and counts need when that is more; the titles take the rest.
constexpr double kCountShare = 0.12;
constexpr int kColumns = 6;
// The window opens showing the headings and this many rows.
constexpr int kRowsShown = 5;

} // namespace

// The pointer is set only after the constructor has returned. Nothing the constructor calls may
// therefore ask for instance(), or it would start building another window.
StatsDialog* StatsDialog::instance()
{
    if (!openWindow()) {
        openWindow() = new StatsDialog();
        openWindow()->show();
    }
    return openWindow();
}

// This follows the life of the object, while gStatsWindowOpen already turns false in closeEvent,
// before Qt deletes the window.
bool StatsDialog::isOpen()
{
    return !openWindow().isNull();
}

void StatsDialog::setFrontDocument(std::function<FrontDocument()> front)
{
    frontDocumentSource() = std::move(front);
}

StatsDialog::FrontDocument StatsDialog::frontDocument()
{
    // Calling an empty std::function throws, so without a source the answer is a default
    // FrontDocument, with neither a status line nor a section.
    return frontDocumentSource() ? frontDocumentSource()() : FrontDocument();
}

StatsDialog::StatsDialog() : QWidget(nullptr, Qt::Tool)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Stats2"));
    AccessibleRole::set(this, QAccessible::Window);
    // Set before the controls are made, which take it from the window, so
    // that no control is set again with its children.
    setFont(DialogLayout::smallFont());
    setWindowIcon(DialogLayout::paletteIcon());

    statList = new QTreeWidget(this);
    statList->setObjectName(QStringLiteral("statList"));
    statList->setAccessibleName(QStringLiteral("Statistics"));
    statList->setColumnCount(kColumns);
    statList->setRootIsDecorated(false);
    statList->setSelectionMode(QAbstractItemView::SingleSelection);
    statList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The order comes from the records. Sorting by the view would compare the cell texts and move
    // rows away from their places in m_shown.
    statList->setSortingEnabled(false);
    statList->header()->setSectionsClickable(true);
    // Interactive sections keep the widths that setColumnWidths gives them. The other resize
    // modes, or a stretched last section, would let the header override those widths.
    statList->header()->setSectionResizeMode(QHeaderView::Interactive);
    statList->header()->setStretchLastSection(false);
    statList->viewport()->installEventFilter(this);
    connect(statList->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { sortColumns(column); });

    updateButton = new QPushButton(QStringLiteral("Update Brief"), this);
    updateButton->setObjectName(QStringLiteral("updateButton"));
    connect(updateButton, &QPushButton::clicked, this, [this] { gatherOrEmpty(false); });

    updateAllButton = new QPushButton(QStringLiteral("Update for All Sections"), this);
    updateAllButton->setObjectName(QStringLiteral("updateAllButton"));
    connect(updateAllButton, &QPushButton::clicked, this, [this] { gatherOrEmpty(true); });

    // The table fills the window above the buttons.
    auto* layout = new QVBoxLayout(this);
    // Read before the spacing is set to 0 below, since the button row still needs the style's
    // usual gap as its margins.
    const int gap = layout->spacing();
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(gap, gap, gap, gap);
    buttons->addWidget(updateButton);
    buttons->addWidget(updateAllButton);
    buttons->addStretch();
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(statList, 1);
    layout->addLayout(buttons);

    // The headings come first because Event_Open may measure them, and the list's minimum width,
    // to find the opening size.
    statList_Open();
    FloatingPalette::attach(this);
    Event_Open();
}

void StatsDialog::statList_Open()
{
    statList->setHeaderLabels({QStringLiteral("Section Title"), QStringLiteral("Chars"),
                               QStringLiteral("Words"), QStringLiteral("Paras"),
                               QStringLiteral("Sentences"), QStringLiteral("Pages")});
    for (int column = 1; column < kColumns; ++column)
        statList->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    fitColumns();
}

void StatsDialog::Event_Open()
{
    // The fields are left, top, width and height, in the order savePosition joins them:
    // "100,80,520,240" opens a window 520 wide and 240 high at 100, 80. A field that is not a
    // number reads as 0.
    const QString& saved = GlobalsModule::gStatsWindowPos;
    if (!saved.isEmpty()) {
        const auto field = [&saved](int n) { return NthField(saved, ",", n).trimmed().toInt(); };
        // The same inner geometry that savePosition writes, so the window
        // does not creep by its frame from one run to the next.
        setGeometry(field(1), field(2), field(3), field(4));
    } else {
        resize(openingSize());
        AppServices* app = AppServices::current();
        WindowPlacement::placeBeside(this, app ? app->frontDocumentWindow() : nullptr);
    }
    if (AppServices* app = AppServices::current())
        app->adjustWindowSize(this);
    GlobalsModule::gStatsWindowOpen = true;
}

void StatsDialog::closeEvent(QCloseEvent* event)
{
    savePosition();
    GlobalsModule::gStatsWindowOpen = false;
    QWidget::closeEvent(event);
}

// The columns share the list's visible width, which narrows with the window
// and also when the scroll bar of a long list comes.
bool StatsDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed and goes on to the viewport, so the list still handles its own
    // resizing.
    if (watched == statList->viewport() && event->type() == QEvent::Resize)
        setColumnWidths();
    return QWidget::eventFilter(watched, event);
}

int StatsDialog::neededWidth(int column) const
{
    // QTreeView makes sizeHintForColumn protected, while the base class has it public, so the call
    // goes through the base type. Without rows the heading alone decides the width.
    const auto* view = static_cast<const QAbstractItemView*>(statList);
    return std::max(statList->header()->sectionSizeHint(column), view->sizeHintForColumn(column));
}

int StatsDialog::listChrome() const
{
    // The scroll bar is counted even while it is hidden, so that its arrival does not take room
    // the columns need.
    return 2 * statList->frameWidth() + statList->verticalScrollBar()->sizeHint().width();
}

int StatsDialog::countsWidth() const
{
    int counts = 0;
    for (int column = 1; column < kColumns; ++column)
        counts += neededWidth(column);
    return counts;
}

// The window never gets so narrow that a heading or a count is cut; the
// titles may be.
void StatsDialog::fitColumns()
{
    statList->setMinimumWidth(listChrome() + statList->header()->sectionSizeHint(0) +
                              countsWidth());
    setColumnWidths();
}

QSize StatsDialog::openingSize() const
{
    // The window is sized before it has any rows, when the hint for row 0 is negative, and the
    // font's height then stands in.
    const int rowHeight = std::max(statList->sizeHintForRow(0), statList->fontMetrics().height());
    const int listHeight = 2 * statList->frameWidth() + statList->header()->sizeHint().height() +
                           kRowsShown * rowHeight;
    // Five count columns at 0.12 take 0.6 of the width. If they need 300 pixels in equal parts,
    // the inside becomes about 500 wide and the titles get the other 200.
    const int width = listChrome() + int(countsWidth() / (kCountShare * (kColumns - 1)));
    // Taking the list's own hint from the window's leaves the height of the button row with its
    // margins.
    const int buttonsHeight = sizeHint().height() - statList->sizeHint().height();
    return QSize(width, buttonsHeight + listHeight).expandedTo(minimumSizeHint());
}

// In a viewport 500 wide each count column gets 60. If one of them needs 90, the counts take 330
// together and the titles get 170. The title column stops shrinking at the width of its heading.
void StatsDialog::setColumnWidths()
{
    const int available = statList->viewport()->width();
    int counts = 0;
    for (int column = 1; column < kColumns; ++column) {
        const int width = std::max(neededWidth(column), int(available * kCountShare));
        statList->header()->resizeSection(column, width);
        counts += width;
    }
    statList->header()->resizeSection(
        0, std::max(statList->header()->sectionSizeHint(0), available - counts));
}

void StatsDialog::savePosition()
{
    const QRect place = geometry();
    GlobalsModule::gStatsWindowPos = QStringLiteral("%1,%2,%3,%4")
                                         .arg(place.left())
                                         .arg(place.top())
                                         .arg(place.width())
                                         .arg(place.height());
}

void StatsDialog::update()
{
    statList->clear();
    // Emptied together with the list, so that no row index is looked up among records that are no
    // longer shown.
    m_shown.clear();
    // The tables StatsGathering builds hold at least the selection and the total, so a shorter one
    // means there are no counts to show. Without a front document the list then stays empty.
    if (GlobalsModule::gStats.size() <= 1) {
        // One record left: a front document gathers afresh, which comes back here.
        if (StatusLine* front = frontDocument().statusLine)
            front->gatherStats(false);
        return;
    }
    fillRows(true);
}

void StatsDialog::sortColumns(int column)
{
    // The shared table itself is reordered, so the rows are then filled in its own order.
    // displayOrder expects the total to be the last record, which no longer holds after a sort.
    StatsTable::sortColumns(GlobalsModule::gStats, column, Seams::optionKey());
    statList->clear();
    fillRows(false);
}

void StatsDialog::fillRows(bool summaryRowsFirst)
{
    m_shown =
        summaryRowsFirst ? StatsTable::displayOrder(GlobalsModule::gStats) : GlobalsModule::gStats;
    // A null record still gets a row, filled from a blank StatsClass, so that row numbers and
    // indexes in m_shown stay equal. The list owns the items made here.
    for (const auto& record : m_shown) {
        auto* item =
            new QTreeWidgetItem(statList, StatsTable::cells(record ? *record : StatsClass()));
        for (int column = 1; column < kColumns; ++column)
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Bold comes before fitting because bold text is wider, and the columns are measured with the
    // fonts the items have by then.
    boldSpecialItems();
    fitColumns();
}

void StatsDialog::boldSpecialItems()
{
    // Rows 0 and 1 are taken to be the two summary rows, where both displayOrder and sortColumns
    // put them. With fewer rows there would be no item to set bold.
    if (statList->topLevelItemCount() < 2)
        return;
    const auto makeBold = [this](int row) {
        QTreeWidgetItem* item = statList->topLevelItem(row);
        for (int column = 0; column < kColumns; ++column) {
            QFont font = item->font(column);
            font.setBold(true);
            item->setFont(column, font);
        }
    };
    makeBold(0);
    makeBold(1);
    const std::optional<QString> section = frontDocument().selectedSection;
    // No selected section is different from a section with an empty name, which is still looked
    // up.
    if (!section)
        return;
    const int current = StatsTable::currentSectionRow(m_shown, *section);
    if (current >= 0)
        makeBold(current);
}

void StatsDialog::gatherOrEmpty(bool allSections)
{
    if (StatusLine* front = frontDocument().statusLine) {
        front->gatherStats(allSections);
        return;
    }
    // A single blank record is too short to count as a gathered table, so update() clears the list
    // and leaves it empty.
    GlobalsModule::gStats = {std::make_shared<StatsClass>()};
    update();
}
