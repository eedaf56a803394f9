/*
 * Lets the user reorder section names by buttons, arrow keys, dragging or sorting, and answers the
 * new order as text. The button and key moves share runMove(), which works on a copy of the names
 * in theList and then writes the texts back into the existing rows; sort and revert rebuild the
 * rows instead. Colours belong to names, not rows, so recolor() runs after each of these changes.
 * The selection decides which move buttons are enabled, through ListBox1_Change().
 */
#include "dialogs/MoveSectionsDialog.h"

#include "dialogs/DialogAnswer.h"
#include "dialogs/HotHelpStrip.h"
#include "dialogs/ListDialogLayout.h"
#include "framework/AccessibleRole.h"
#include "framework/DialogLayout.h"
#include "framework/Seams.h"
#include "framework/TextContrast.h"
#include "framework/TextFunctions.h"

#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // Buttons in a dialog are auto-default unless told otherwise, and a focused one would take
    // Enter away from Done.
    b->setAutoDefault(false);
    return b;
}

} // namespace

MoveSectionsDialog* MoveSectionsDialog::instance()
{
    // The dialog deletes itself on close, which clears this pointer, so a later call makes a fresh
    // one.
    static QPointer<MoveSectionsDialog> open;
    if (!open)
        open = new MoveSectionsDialog();
    return open;
}

std::optional<QString> MoveSectionsDialog::ask(const QStringList& names,
                                               const CIDictionary<QColor>& colors,
                                               const QFont& font)
{
    MoveSectionsDialog* dialog = instance();
    dialog->ListBox1->clear();
    // Kept for Revert. The names are joined by TABs, so a name must not contain one.
    dialog->openingOrder = names.join(u'\t');
    for (const QString& name : names)
        dialog->AddRow(name);
    dialog->setBgColorList(colors);
    // The font has to be set before fitNames(), which measures the names with it.
    dialog->ListBox1->setFont(font);
    ListDialogLayout::fitNames(dialog->ListBox1);
    return askModal(dialog, &MoveSectionsDialog::chosen);
}

MoveSectionsDialog::MoveSectionsDialog()
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Rearrange Sections"));

    ListBox1 = new QTreeWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setAccessibleName(QStringLiteral("Sections"));
    ListBox1->setColumnCount(1);
    ListBox1->setHeaderLabels({QStringLiteral("Section Name")});
    ListBox1->header()->setSectionsClickable(false); // a heading click never sorts
    ListBox1->setRootIsDecorated(false);
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBox1->setDragDropMode(QAbstractItemView::InternalMove);
    ListBox1->setDefaultDropAction(Qt::MoveAction);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBox1->installEventFilter(this);
    connect(ListBox1, &QTreeWidget::itemSelectionChanged, this, [this] { ListBox1_Change(); });
    // A dragged row arrives as an insertion, so it gets its colours and its no-drop flag again
    // here.
    connect(ListBox1->model(), &QAbstractItemModel::rowsInserted, this, [this] { recolor(); });

    UpButton = button(this, "UpButton", QStringLiteral("Move &Up"));
    DownButton = button(this, "DownButton", QStringLiteral("Move &Down"));
    auto* moveTo = new QLabel(QStringLiteral("Move To:"), this);
    moveTo->setObjectName(QStringLiteral("StaticText1"));
    moveTo->setAlignment(Qt::AlignCenter);
    moveTo->setFont(DialogLayout::smallFont());
    topButton = button(this, "topButton", QStringLiteral("&Top"));
    botButton = button(this, "botButton", QStringLiteral("&Bottom"));
    auto* separator = new QFrame(this);
    separator->setObjectName(QStringLiteral("Separator1"));
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    AccessibleRole::set(separator, QAccessible::Separator);
    sortButton = button(this, "sortButton", QStringLiteral("&Sort"));
    revertButton = button(this, "revertButton", QStringLiteral("&Revert"));
    OKButton = button(this, "OKButton", QStringLiteral("Do&ne"));
    OKButton->setDefault(true);
    hotHelp = new HotHelpStrip(DialogLayout::smallFont(), this);
    hotHelp->setObjectName(QStringLiteral("hotHelp"));

    auto* column = new QVBoxLayout;
    column->addWidget(UpButton);
    column->addWidget(DownButton);
    column->addWidget(moveTo);
    column->addLayout(ListDialogLayout::pair(topButton, botButton));
    column->addWidget(separator);
    column->addLayout(ListDialogLayout::pair(sortButton, revertButton));
    column->addWidget(OKButton);
    ListDialogLayout::build(this, ListBox1, column, hotHelp);

    connect(UpButton, &QPushButton::clicked, this, [this] { doMoveUp(); });
    connect(DownButton, &QPushButton::clicked, this, [this] { doMoveDown(); });
    connect(topButton, &QPushButton::clicked, this, [this] { doTop(); });
    connect(botButton, &QPushButton::clicked, this, [this] { doBottom(); });
    connect(sortButton, &QPushButton::clicked, this, [this] { sortButton_Action(); });
    connect(revertButton, &QPushButton::clicked, this, [this] { revertButton_Action(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Action(); });

    hotHelp->attach(ListBox1, QStringLiteral("List of Sections. Hold down Shift or Ctrl to "
                                             "select more than one Section at a time."));
    hotHelp->attach(UpButton, QStringLiteral("Moves the selected Sections up one row."));
    hotHelp->attach(DownButton, QStringLiteral("Moves the selected Sections down one row."));
    hotHelp->attach(topButton, QStringLiteral("Moves selected Sections to the top of the List."));
    hotHelp->attach(botButton,
                    QStringLiteral("Moves selected Sections to the bottom of the List."));
    hotHelp->attach(sortButton, QStringLiteral("Sorts the Sections alphabetically. "
                                               "Alt-click for reverse sort."));
    hotHelp->attach(revertButton, QStringLiteral("Reverts back to the original order."));
    hotHelp->attach(OKButton, QStringLiteral("Rearranges the Sections as you\u2019ve indicated. "
                                             "Leave them in the original order to do nothing."));
    // The strip is attached to itself, so pointing at it explains how to use it.
    hotHelp->attach(hotHelp, QStringLiteral("Point at buttons to learn what they do."));

    ListBox1_Change();
}

void MoveSectionsDialog::AddRow(const QString& name)
{
    auto* item = new QTreeWidgetItem(ListBox1, {name});
    // Rows are dropped between rows, never onto one.
    item->setFlags(item->flags() & ~Qt::ItemIsDropEnabled);
    recolor();
}

void MoveSectionsDialog::setBgColorList(const CIDictionary<QColor>& colors)
{
    bgColorList = colors;
    recolor();
}

// Does nothing until a colour list has been set. Black is both the lookup's default and the mark
// for "no colour", so a section listed as black is drawn in the list's ordinary colours. An empty
// brush hands the cell back to the palette, which clears any colour left by the name that stood
// there before.
void MoveSectionsDialog::recolor()
{
    if (!bgColorList)
        return;
    const QColor black(0, 0, 0);
    for (int row = 0; row < ListBox1->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = ListBox1->topLevelItem(row);
        item->setFlags(item->flags() & ~Qt::ItemIsDropEnabled);
        const QColor color = bgColorList->Lookup(item->text(0), black);
        const bool own = color != black;
        item->setBackground(0, own ? QBrush(color) : QBrush());
        item->setForeground(0, own ? QBrush(TextContrast::readableOn(
                                         color, ListBox1->palette().color(QPalette::Text)))
                                   : QBrush());
    }
}

QStringList MoveSectionsDialog::rowTexts() const
{
    QStringList texts;
    for (int row = 0; row < ListBox1->topLevelItemCount(); ++row)
        texts.append(ListBox1->topLevelItem(row)->text(0));
    return texts;
}

void MoveSectionsDialog::setRows(const QStringList& names)
{
    // Deselecting first, while the rows still exist, lets ListBox1_Change() disable the move
    // buttons.
    ListBox1->clearSelection();
    ListBox1->clear();
    for (const QString& name : names)
        AddRow(name);
}

// Takes the snapshot a move works from. Entry 0 of selectionList is a filler, so the selected
// names run from 1 in row order and its size is one more than their number.
void MoveSectionsDialog::buildSelectionList()
{
    theList = rowTexts();
    selectionList = {QString()};
    for (int row = 0; row < ListBox1->topLevelItemCount(); ++row)
        if (ListBox1->topLevelItem(row)->isSelected())
            selectionList.append(ListBox1->topLevelItem(row)->text(0));
}

// Answers the first row whose text matches, or 0 when none does. The moves find rows by name, so
// they depend on the names being distinct.
int MoveSectionsDialog::returnRow(const QString& name) const
{
    for (int row = 0; row < ListBox1->topLevelItemCount(); ++row)
        if (TextEquals(ListBox1->topLevelItem(row)->text(0), name))
            return row;
    return 0;
}

void MoveSectionsDialog::rebuildList()
{
    for (int row = 0; row < ListBox1->topLevelItemCount() && row < theList.size(); ++row)
        ListBox1->topLevelItem(row)->setText(0, theList[row]);
    // Only the texts were moved; the rows still carry the colours of their former names.
    recolor();
}

void MoveSectionsDialog::reselectList()
{
    // The rows show the new order by now, so each name is found where it landed. Selecting them
    // again also refreshes the move buttons.
    for (qsizetype k = 1; k < selectionList.size(); ++k)
        ListBox1->topLevelItem(returnRow(selectionList[k]))->setSelected(true);
}

// The first selected row and the state of the last row are read before the selection is cleared,
// because the moves use them to decide whether there is room to move. The texts and the selection
// are put back even when a move declines, since the selection is gone by then.
void MoveSectionsDialog::runMove(Move move)
{
    const int count = ListBox1->topLevelItemCount();
    int first = -1;
    for (int row = 0; row < count && first < 0; ++row)
        if (ListBox1->topLevelItem(row)->isSelected())
            first = row;
    const bool lastSelected = count > 0 && ListBox1->topLevelItem(count - 1)->isSelected();
    buildSelectionList();
    ListBox1->clearSelection();
    switch (move) {
    case Move::Up:
        moveUp(first);
        break;
    case Move::Down:
        moveDown(lastSelected);
        break;
    case Move::Top:
        moveTop(first);
        break;
    case Move::Bottom:
        moveBottom(first, count);
        break;
    }
    // The list still shows the old order until here, so returnRow above gave
    // every name its row from before the move.
    rebuildList();
    reselectList();
}

void MoveSectionsDialog::moveUp(int first)
{
    // Nothing is selected (-1), or the top row is and the block cannot rise. Past this test every
    // r - 1 is a valid row.
    if (first <= 0)
        return;
    // Going from the top down keeps neighbours together: with B and C selected in A B C, the first
    // swap gives B A C and the second B C A.
    for (qsizetype k = 1; k < selectionList.size(); ++k) {
        const int r = returnRow(selectionList[k]);
        theList.swapItemsAt(r, r - 1);
    }
}

void MoveSectionsDialog::moveDown(bool lastSelected)
{
    const int n = int(selectionList.size()) - 1;
    if (n == 0 || lastSelected)
        return;
    // Going from the bottom up is the mirror of moveUp(): in A B C with A and B selected, B moves
    // first for A C B, then A for C A B.
    for (int k = n; k >= 1; --k) {
        const int r = returnRow(selectionList[k]);
        theList.swapItemsAt(r, r + 1);
    }
}

void MoveSectionsDialog::moveTop(int first)
{
    if (first <= 0)
        return;
    // The k-th selected name is swapped upwards until it reaches row k - 1. With C and D selected
    // in A B C D, C travels to row 0 for C A B D, then D to row 1 for C D A B. Lifting one name
    // leaves the rows below it alone, so the next lookup still holds.
    for (int k = 1; k < int(selectionList.size()); ++k)
        for (int p = returnRow(selectionList[k]); p >= k; --p)
            theList.swapItemsAt(p, p - 1);
}

void MoveSectionsDialog::moveBottom(int first, int count)
{
    const int n = int(selectionList.size()) - 1;
    if (first < 0 || first == count - 1)
        return;
    // The last selected name sinks to the bottom row, and each one before it stops a row higher.
    // With A and B selected in A B C D, limit 2 gives A C D B, then limit 1 gives C D A B.
    int limit = count - 2;
    for (int k = n; k >= 1; --k, --limit)
        for (int p = returnRow(selectionList[k]); p <= limit; ++p)
            theList.swapItemsAt(p, p + 1);
}

void MoveSectionsDialog::doMoveUp()
{
    runMove(Move::Up);
}

void MoveSectionsDialog::doMoveDown()
{
    runMove(Move::Down);
}

void MoveSectionsDialog::doTop()
{
    runMove(Move::Top);
}

void MoveSectionsDialog::doBottom()
{
    runMove(Move::Bottom);
}

void MoveSectionsDialog::ListBox1_Change()
{
    const int count = ListBox1->topLevelItemCount();
    int first = -1;
    for (int row = 0; row < count && first < 0; ++row)
        if (ListBox1->topLevelItem(row)->isSelected())
            first = row;
    const auto enable = [this](bool upward, bool downward) {
        UpButton->setEnabled(upward);
        topButton->setEnabled(upward);
        DownButton->setEnabled(downward);
        botButton->setEnabled(downward);
    };
    // Later tests override this one: with rows 2 and 3 of four selected, first is 2 and both
    // directions are enabled, then the selected last row leaves only the upward ones.
    if (first > 0 && first < count - 1)
        enable(true, true);
    if (first == -1) {
        enable(false, false);
        return;
    }
    if (ListBox1->topLevelItem(0)->isSelected())
        enable(false, true);
    if (ListBox1->topLevelItem(count - 1)->isSelected())
        enable(true, false);
}

// The arrow keys move the selected rows rather than the selection, with a beep when the edge row
// is already selected. Answering true keeps the key from the list, which would otherwise change
// its current row.
bool MoveSectionsDialog::ListBox1_KeyDown(int key)
{
    const int count = ListBox1->topLevelItemCount();
    if (key == Qt::Key_Up) {
        if (count > 0 && ListBox1->topLevelItem(0)->isSelected())
            Seams::Beep();
        else if (Seams::optionKey())
            doTop();
        else
            doMoveUp();
        return true;
    }
    if (key == Qt::Key_Down) {
        if (count > 0 && ListBox1->topLevelItem(count - 1)->isSelected())
            Seams::Beep();
        else if (Seams::optionKey())
            doBottom();
        else
            doMoveDown();
        return true;
    }
    return false;
}

bool MoveSectionsDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ListBox1 && event->type() == QEvent::KeyPress)
        return ListBox1_KeyDown(static_cast<QKeyEvent*>(event)->key());
    return QDialog::eventFilter(watched, event);
}

void MoveSectionsDialog::sortButton_Action()
{
    const bool reversed = Seams::optionKey();
    QStringList names = rowTexts();
    // Names that compare equal keep their present order; the reversal below turns that round as
    // well.
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return TextCompare(a, b) < 0; });
    if (reversed)
        std::reverse(names.begin(), names.end());
    setRows(names);
}

void MoveSectionsDialog::revertButton_Action()
{
    // Splitting an empty string would give one empty name and so a blank row.
    setRows(openingOrder.isEmpty() ? QStringList() : openingOrder.split(u'\t'));
}

void MoveSectionsDialog::OKButton_Action()
{
    QString order;
    // Each name is followed by a TAB, the last one too: A and B give "A", TAB, "B", TAB. An empty
    // list gives an empty string, which is still an answer.
    for (const QString& name : rowTexts())
        order += name + u'\t';
    chosen = order;
    done(QDialog::Accepted);
}
