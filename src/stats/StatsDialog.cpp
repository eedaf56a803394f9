#include "stats/StatsDialog.h"

#include "app/App.h"
#include "app/GlobalsModule.h"
#include "document/TextClass.h"
#include "document/docWindow.h"
#include "framework/Seams.h"
#include "framework/TextFunctions.h"
#include "stats/StatsClass.h"
#include "stats/StatsTable.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

namespace {

QPointer<StatsDialog>& openWindow()
{
    static QPointer<StatsDialog> window;
    return window;
}

QFont smallSystemFont()
{
    return QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont);
}

// Column widths as parts of the list's width.
constexpr double kColumnShares[] = {0.40, 0.12, 0.12, 0.12, 0.12, 0.12};

} // namespace

StatsDialog* StatsDialog::instance()
{
    if (!openWindow()) {
        openWindow() = new StatsDialog();
        openWindow()->show();
    }
    return openWindow();
}

bool StatsDialog::isOpen()
{
    return !openWindow().isNull();
}

StatsDialog::StatsDialog() : QWidget(nullptr, Qt::Tool)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Stats2"));
    resize(400, 134);
    setMinimumSize(300, 100);
    setMaximumSize(32000, 32000);

    statList = new QTreeWidget(this);
    statList->setObjectName(QStringLiteral("statList"));
    statList->setFont(smallSystemFont());
    statList->setColumnCount(6);
    statList->setRootIsDecorated(false);
    statList->setSelectionMode(QAbstractItemView::SingleSelection);
    statList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    statList->setSortingEnabled(false);
    statList->header()->setSectionsClickable(true);
    statList->header()->setSectionResizeMode(QHeaderView::Interactive);
    statList->header()->setStretchLastSection(false);
    connect(statList->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { sortColumns(column); });

    updateButton = new QPushButton(QStringLiteral("Update Brief"), this);
    updateButton->setObjectName(QStringLiteral("updateButton"));
    updateButton->setFont(smallSystemFont());
    connect(updateButton, &QPushButton::clicked, this, [this] { gatherOrEmpty(false); });

    updateAllButton = new QPushButton(QStringLiteral("Update for All Sections"), this);
    updateAllButton->setObjectName(QStringLiteral("updateAllButton"));
    updateAllButton->setFont(smallSystemFont());
    connect(updateAllButton, &QPushButton::clicked, this, [this] { gatherOrEmpty(true); });

    statList_Open();
    Event_Open();
}

void StatsDialog::statList_Open()
{
    statList->setHeaderLabels({QStringLiteral("Section Title"), QStringLiteral("Chars"),
                               QStringLiteral("Words"), QStringLiteral("Paras"),
                               QStringLiteral("Sentences"), QStringLiteral("Pages")});
    for (int column = 1; column < 6; ++column)
        statList->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
}

void StatsDialog::Event_Open()
{
    const QString& saved = GlobalsModule::gStatsWindowPos;
    if (!saved.isEmpty()) {
        const auto field = [&saved](int n) { return NthField(saved, ",", n).trimmed().toInt(); };
        // The same inner geometry that savePosition writes, so the window
        // does not creep by its frame from one run to the next.
        setGeometry(field(1), field(2), field(3), field(4));
    }
    if (class App* app = App())
        app->adjustWindowSize(this);
    GlobalsModule::gStatsWindowOpen = true;
}

void StatsDialog::closeEvent(QCloseEvent* event)
{
    savePosition();
    GlobalsModule::gStatsWindowOpen = false;
    QWidget::closeEvent(event);
}

void StatsDialog::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The list fills the window above the buttons, which keep to the bottom.
    statList->setGeometry(-1, -1, width() + 1, height() - 28);
    updateButton->setGeometry(7, height() - 24, 85, 18);
    updateAllButton->setGeometry(105, height() - 24, 150, 18);
    setColumnWidths();
}

void StatsDialog::setColumnWidths()
{
    const int available = statList->viewport()->width();
    for (int column = 0; column < 6; ++column)
        statList->header()->resizeSection(column, int(available * kColumnShares[column]));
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
    m_shown.clear();
    if (GlobalsModule::gStats.size() <= 1) {
        // One record left: a front document gathers afresh, which comes back here.
        if (GlobalsModule::gCurrentDoc)
            GlobalsModule::gCurrentDoc->gatherStats(false);
        return;
    }
    fillRows(true);
}

void StatsDialog::sortColumns(int column)
{
    StatsTable::sortColumns(GlobalsModule::gStats, column, Seams::optionKey());
    statList->clear();
    fillRows(false);
}

void StatsDialog::fillRows(bool summaryRowsFirst)
{
    m_shown =
        summaryRowsFirst ? StatsTable::displayOrder(GlobalsModule::gStats) : GlobalsModule::gStats;
    for (const auto& record : m_shown) {
        auto* item =
            new QTreeWidgetItem(statList, StatsTable::cells(record ? *record : StatsClass()));
        for (int column = 1; column < 6; ++column)
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
    boldSpecialItems();
}

void StatsDialog::boldSpecialItems()
{
    if (statList->topLevelItemCount() < 2)
        return;
    const auto makeBold = [this](int row) {
        QTreeWidgetItem* item = statList->topLevelItem(row);
        for (int column = 0; column < 6; ++column) {
            QFont font = item->font(column);
            font.setBold(true);
            item->setFont(column, font);
        }
    };
    makeBold(0);
    makeBold(1);
    docWindow* doc = GlobalsModule::gCurrentDoc;
    if (!doc)
        return;
    const int section = doc->selectedRow() + 1;
    if (section < 1 || section > doc->ubound() || !doc->theText[section])
        return;
    const int current = StatsTable::currentSectionRow(m_shown, doc->theText[section]->name);
    if (current >= 0)
        makeBold(current);
}

void StatsDialog::gatherOrEmpty(bool allSections)
{
    if (GlobalsModule::gCurrentDoc) {
        GlobalsModule::gCurrentDoc->gatherStats(allSections);
        return;
    }
    GlobalsModule::gStats = {std::make_shared<StatsClass>()};
    update();
}
