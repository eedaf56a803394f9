/*
 * Shows the document's sections as rows and turns mouse, key and drop events into calls on the
 * owner and the drag handler. Row r stands for section r + 1, and the document's signals keep the
 * two in step; colours are not copied but read from the document at each paint. Selection changes
 * reach the owner through one connection, which m_quiet silences while the list changes rows or
 * selection itself. A left press is held back until a release selects the row or a move drags it.
 * m_draggedRow carries the row's number from dragRow to dropEvent.
 */
#include "window/SectionListBox.h"

#include "document/Document.h"
#include "document/TextClass.h"
#include "window/SectionListDrag.h"
#include "window/SectionListOwner.h"
#include "window/sectionDragFormats.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>

namespace {

// Paints a row: the colour chip at its right end under the name, the grey
// rules of the selected row and the divider line chosen in the preferences.
class SectionRowDelegate : public QStyledItemDelegate
{
public:
    explicit SectionRowDelegate(SectionListBox* list) : QStyledItemDelegate(list), m_list(list) {}

    // The style draws the background and selection with the text taken out; the chip, the name and
    // the lines then go on top in that order. Letting the style draw the name would put it under
    // the chip and print it twice.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        QStyle* style = opt.widget ? opt.widget->style() : nullptr;
        if (style)
            style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

        const QRect cell = option.rect;
        const int row = index.row();
        painter->save();
        const Document* doc = m_list->document();
        // Sections count from 1, so row 0 reads theText[1]. The bound matters because a row can be
        // painted while it has no section to match.
        if (doc && row >= 0 && row + 1 <= doc->ubound()) {
            const QColor chip = doc->theText[row + 1]->bgColor;
            // Black stands for no colour, so such a section gets no chip.
            if (chip != QColor(0, 0, 0)) {
                painter->setRenderHint(QPainter::Antialiasing);
                painter->setPen(Qt::NoPen);
                painter->setBrush(chip);
                // In a cell 200 wide starting at 0, right() is 199 and the chip runs from 174 to
                // 197. The name below gets 4 to 171, a width of 168, which is the 200 - 32 it is
                // elided to. Change these numbers together.
                painter->drawRoundedRect(
                    QRectF(cell.right() - 25, cell.top() + 1, 23, cell.height() - 2), 2.5, 2.5);
                painter->setRenderHint(QPainter::Antialiasing, false);
            }
        }
        painter->setFont(opt.font);
        const bool selected = opt.state & QStyle::State_Selected;
        painter->setPen(selected ? opt.palette.color(QPalette::HighlightedText)
                                 : opt.palette.color(QPalette::Text));
        painter->drawText(cell.adjusted(4, 0, -28, 0), Qt::AlignVCenter | Qt::AlignLeft,
                          opt.fontMetrics.elidedText(text, Qt::ElideRight, cell.width() - 32));
        if (selected) {
            painter->setPen(opt.palette.color(QPalette::Dark));
            painter->drawLine(cell.left(), cell.top(), cell.right(), cell.top());
            painter->drawLine(cell.left(), cell.bottom(), cell.right(), cell.bottom());
        }
        drawDivider(painter, cell, opt.palette);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(size.height() + 4);
        return size;
    }

private:
    // Style 2 is dotted and 1 wide, 3 solid and 1 wide, 4 solid and 2 wide; other values draw
    // nothing. It runs after the selected row's rules, so a divider covers the lower one.
    void drawDivider(QPainter* painter, const QRect& cell, const QPalette& palette) const
    {
        const int style = m_list->gridLines();
        if (style < 2 || style > 4)
            return;
        QPen pen(palette.color(QPalette::Mid));
        pen.setWidth(style == 4 ? 2 : 1);
        pen.setStyle(style == 2 ? Qt::DotLine : Qt::SolidLine);
        painter->setPen(pen);
        painter->drawLine(cell.left(), cell.bottom(), cell.right(), cell.bottom());
    }

    SectionListBox* m_list;
};

} // namespace

SectionListBox::SectionListBox(SectionListOwner& owner, QWidget* parent)
    : QTreeWidget(parent), m_owner(owner)
{
    setAccessibleName(QStringLiteral("Sections"));
    setColumnCount(1);
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setIndentation(0);
    // The view measures one row and uses its height for the rest, so a row cannot be taller than
    // the others.
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setDropIndicatorShown(true);
    // Must follow setDragDropMode, which turns dragging on again.
    setDragEnabled(false); // the list's open handler allows dragging rows out
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    // Without tracking, moves arrive only while a button is held, and the drag handler relies on
    // plain moves too.
    viewport()->setMouseTracking(true);
    setItemDelegate(new SectionRowDelegate(this));
    header()->setStretchLastSection(true);

    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!m_quiet)
            m_owner.topicsList_Change();
    });
}

// Goes by the selection, not the current item, so a cleared selection gives -1 even if Qt still
// has a current row.
int SectionListBox::ListIndex() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : indexOfTopLevelItem(selected.first());
}

QString SectionListBox::List(int row) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->text(0) : QString();
}

void SectionListBox::setList(int row, const QString& text)
{
    if (QTreeWidgetItem* item = topLevelItem(row))
        item->setText(0, text);
}

// The flags leave out dropping onto the item, so drops are aimed between rows. m_quiet is a plain
// flag, not a count: calling this, RemoveRow or selectQuietly inside a quiet stretch ends the
// quiet early.
void SectionListBox::AddRow(const QString& text)
{
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
    m_quiet = true;
    addTopLevelItem(item);
    m_quiet = false;
}

// Taking out the selected row changes the selection, which is kept from the owner. A row out of
// range gives null, and deleting that does nothing.
void SectionListBox::RemoveRow(int row)
{
    m_quiet = true;
    delete takeTopLevelItem(row);
    m_quiet = false;
}

bool SectionListBox::CellItalic(int row) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    return item && item->font(0).italic();
}

void SectionListBox::setCellItalic(int row, bool italic)
{
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item)
        return;
    // Built from the list's font, so the row gets a font of its own even when italic is false;
    // setListFont later drops it from upright rows.
    QFont font = this->font();
    font.setItalic(italic);
    item->setFont(0, font);
}

void SectionListBox::setGridLines(int style)
{
    m_gridLines = style;
    viewport()->update();
}

// Call it once, since a second call would connect everything twice and add two rows per section.
// It makes no rows for sections already in the document, and the document must outlive its use
// here.
void SectionListBox::followDocument(const Document& doc)
{
    m_doc = &doc;
    connect(&doc, &Document::sectionInserted, this, &SectionListBox::rowInserted);
    connect(&doc, &Document::sectionRemoved, this, [this](int n) { RemoveRow(n - 1); });
    connect(&doc, &Document::sectionRenamed, this,
            [this](int n) { setList(n - 1, m_doc->theText[n]->name); });
    // The chip is read while painting, so a repaint is enough.
    connect(&doc, &Document::sectionChanged, viewport(), qOverload<>(&QWidget::update));
    connect(&doc, &Document::sectionsReordered, this, [this] { showRowsFrom(0); });
}

// Rewrites names and italics in place instead of moving items. There must be no more rows than
// sections, because theText is read without a check.
void SectionListBox::showRowsFrom(int row)
{
    for (; row < ListCount(); ++row) {
        const TextClass* section = m_doc->theText[row + 1].get();
        setList(row, section->name);
        setCellItalic(row, m_owner.topicsList_IsViewed(section));
    }
}

// Only an append adds the row where it belongs. Otherwise a blank row goes at the end and the
// names shift down: if section 2 of now 4 is new, row 3 is added and rows 1 to 3 are rewritten.
// The selection stays on its row number, which may now name another section.
void SectionListBox::rowInserted(int n)
{
    if (n == m_doc->ubound()) {
        AddRow(m_doc->theText[n]->name);
        return;
    }
    AddRow(QString());
    showRowsFrom(n - 1);
}

// An empty family or a size of 0 or less leaves that part of the font as it was.
void SectionListBox::setListFont(const QString& family, int size)
{
    QFont font = this->font();
    if (!family.isEmpty())
        font.setFamily(family);
    if (size > 0)
        font.setPointSize(size);
    setFont(font);
    // Rows without a font of their own follow the list's; touching every row
    // would cost a view update each, which a long list cannot afford.
    for (int row = 0; row < ListCount(); ++row) {
        QTreeWidgetItem* item = topLevelItem(row);
        if (!item->data(0, Qt::FontRole).isValid())
            continue;
        if (CellItalic(row)) {
            QFont cell = font;
            cell.setItalic(true);
            item->setFont(0, cell);
        } else {
            // Clearing the role, rather than setting an upright font, lets the row follow the list
            // from then on.
            item->setData(0, Qt::FontRole, QVariant());
        }
    }
}

// A negative row, or one past the end, leaves nothing selected and no current item.
void SectionListBox::selectQuietly(int row)
{
    m_quiet = true;
    QTreeWidgetItem* item = row >= 0 ? topLevelItem(row) : nullptr;
    clearSelection();
    if (item) {
        setCurrentItem(item);
        item->setSelected(true);
        scrollToItem(item);
    } else {
        setCurrentItem(nullptr);
    }
    m_quiet = false;
}

int SectionListBox::rowAt(const QPoint& point) const
{
    const QModelIndex index = indexAt(point);
    return index.isValid() ? index.row() : -1;
}

// A press on a row waits for what follows: a release there selects the row,
// a move drags it out without showing its section first, so a link dropped
// into the pane lands in the section the pane shows.
void SectionListBox::mousePressEvent(QMouseEvent* event)
{
    const int row = rowAt(event->position().toPoint());
    // Base handling is kept for other buttons, empty space and a list that does not allow
    // dragging. A held press never reaches the base class, which would select the row at once.
    if (event->button() != Qt::LeftButton || row < 0 || !dragEnabled()) {
        QTreeWidget::mousePressEvent(event);
        return;
    }
    m_pressedRow = row;
    m_pressPoint = event->position().toPoint();
    setFocus(Qt::MouseFocusReason);
    event->accept();
}

void SectionListBox::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressedRow < 0 || !(event->buttons() & Qt::LeftButton)) {
        QTreeWidget::mouseMoveEvent(event);
        return;
    }
    // The distance is across plus down: with a threshold of 10, a move of 6 and 5 makes 11 and
    // starts the drag.
    if ((event->position().toPoint() - m_pressPoint).manhattanLength() <
        QApplication::startDragDistance())
        return;
    const int row = m_pressedRow;
    // Cleared before the drag, which runs its own event loop, so a later release cannot select the
    // row.
    m_pressedRow = -1;
    dragRow(row);
}

void SectionListBox::mouseReleaseEvent(QMouseEvent* event)
{
    const int row = m_pressedRow;
    m_pressedRow = -1;
    if (row < 0 || event->button() != Qt::LeftButton) {
        QTreeWidget::mouseReleaseEvent(event);
        return;
    }
    // Letting go on another row selects nothing. Selecting a new row reports to the owner through
    // itemSelectionChanged.
    if (rowAt(event->position().toPoint()) == row)
        setCurrentItem(topLevelItem(row));
    event->accept();
}

void SectionListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int row = rowAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || row < 0) {
        QTreeWidget::mouseDoubleClickEvent(event);
        return;
    }
    // Selected first, so that the owner's handler finds the double-clicked row as the selected
    // one.
    setCurrentItem(topLevelItem(row));
    event->accept();
    m_owner.topicsList_DoubleClick();
}

void SectionListBox::dragRow(int row)
{
    auto* data = new QMimeData;
    if (!m_drags || !m_drags->topicsList_DragRow(data, row)) {
        // The data belongs to this method until setMimeData hands it to the drag, so a refused
        // drag must delete it here.
        delete data;
        return;
    }
    m_draggedRow = row;
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    // Blocks until the drag ends, so a drop on this same list still finds m_draggedRow set.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    m_draggedRow = -1;
}

bool SectionListBox::accepts(const QDropEvent* event) const
{
    const QMimeData* data = event->mimeData();
    if (data->hasFormat(sectionDragFormats::SCTN))
        return event->source() != nullptr; // private rows only from this program
    return data->hasUrls() || data->hasText();
}

void SectionListBox::dragEnterEvent(QDragEnterEvent* event)
{
    if (!accepts(event)) {
        event->ignore();
        return;
    }
    QTreeWidget::dragEnterEvent(event);
    // Comes after the base call to override its verdict, which goes by the formats the tree's own
    // model knows.
    event->accept();
}

void SectionListBox::dragMoveEvent(QDragMoveEvent* event)
{
    if (!accepts(event)) {
        event->ignore();
        return;
    }
    QTreeWidget::dragMoveEvent(event);
    event->setDropAction(event->source() == this ? Qt::MoveAction : Qt::CopyAction);
    event->accept();
}

// Gives a place between rows, from 0 to ListCount(). For row 2 spanning y 40 to 59 the centre is
// 49, so a drop at 45 gives 2 and one at 52 gives 3. Below the last row it gives the end.
int SectionListBox::dropRow(const QDropEvent* event) const
{
    const QPoint point = event->position().toPoint();
    const QModelIndex index = indexAt(point);
    if (!index.isValid())
        return ListCount();
    const QRect rect = visualRect(index);
    return point.y() < rect.center().y() ? index.row() : index.row() + 1;
}

// The base class is not called for a drop, as it would move or insert items without the document
// knowing.
void SectionListBox::dropEvent(QDropEvent* event)
{
    if (!accepts(event)) {
        event->ignore();
        return;
    }
    const QMimeData* data = event->mimeData();
    if (event->source() == this && data->hasFormat(sectionDragFormats::SCTN)) {
        const int from = m_draggedRow;
        int to = dropRow(event);
        // Taking the row out moves later ones up by one. Row 1 dropped before row 4 ends at 3; row
        // 2 dropped on its own lower half gives 3, then 2, and counts as no move.
        if (to > from)
            --to;
        event->setDropAction(Qt::CopyAction); // the list moves the row itself
        event->accept();
        if (from < 0 || to == from)
            return;
        // The window moves the selected section: the dragged row becomes it
        // without a swap, so the pane is stored into the section it shows.
        selectQuietly(from);
        // The handler takes the row to move from the selection, hence the selection above. Without
        // a handler that does the move, only the item moves and nothing stays selected.
        if (!m_drags || !m_drags->topicsList_DragReorderRows(to, -1)) {
            m_quiet = true;
            QTreeWidgetItem* item = takeTopLevelItem(from);
            insertTopLevelItem(to, item);
            clearSelection();
            setCurrentItem(nullptr);
            m_quiet = false;
        }
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (m_drags)
        m_drags->topicsList_DropObject(data);
}

void SectionListBox::keyPressEvent(QKeyEvent* event)
{
    // The Help key goes to the owner as character 5; if the owner takes it, the list does nothing
    // more.
    if (event->key() == Qt::Key_Help && m_owner.topicsList_KeyDown(QString(QChar(5))))
        return;
    // The base call changes the selection before it returns, so the owner's change handler runs
    // while this flag is set.
    m_choosingByKey = true;
    QTreeWidget::keyPressEvent(event);
    m_choosingByKey = false;
}

void SectionListBox::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    const QPoint point = viewport()->mapFrom(this, event->pos());
    m_owner.topicsList_ConstructContextualMenu(&menu, point.x(), point.y());
    // Null when the menu is dismissed. An action without a number in its data is reported with 0.
    if (QAction* chosen = menu.exec(event->globalPos()))
        m_owner.topicsList_ContextualMenuAction(chosen->text(), chosen->data().toInt());
}

// The handler hears of the event first, and the base class still gets it, so selecting and
// dragging go on as usual.
bool SectionListBox::viewportEvent(QEvent* event)
{
    if (!m_drags)
        return QTreeWidget::viewportEvent(event);
    switch (event->type()) {
    case QEvent::Enter:
        m_drags->topicsList_MouseEnter();
        break;
    case QEvent::Leave:
        m_drags->topicsList_MouseExit();
        break;
    case QEvent::MouseMove: {
        const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
        m_drags->topicsList_MouseMove(p.x(), p.y());
        break;
    }
    default:
        break;
    }
    return QTreeWidget::viewportEvent(event);
}
