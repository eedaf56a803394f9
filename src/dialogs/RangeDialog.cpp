/*
 * Runs a checklist in which a row is on when the text of its first cell is the check mark.
 * RangeRow derives the check box from that text, and the buttons, the letter keys, the space bar
 * and the selection of a row all work by rewriting it. ask refills the shared dialog and remembers
 * the sections and the range, so that Revert can rebuild the rows through AddRows. OK collects the
 * names of the marked rows in list order. Names travel joined by TAB, so a name must not contain
 * one.
 */
#include "dialogs/RangeDialog.h"

#include "dialogs/DialogAnswer.h"
#include "dialogs/HotHelpStrip.h"
#include "dialogs/ListDialogLayout.h"
#include "framework/AccessibleRole.h"
#include "framework/DialogLayout.h"

#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The On cell of a row that is off holds this one blank, not an empty text. toggleRow turns a row
// on only when it finds exactly this, so every new row has to start with either this or the mark.
const QString kOff = QStringLiteral(" ");

// A row's mark is the text of its On cell, shown as a check box that a click
// or the space bar turns on and off.
class RangeRow : public QTreeWidgetItem
{
public:
    explicit RangeRow(const QStringList& cells) : QTreeWidgetItem(cells) {}

    QVariant data(int column, int role) const override
    {
        // Worked out from the text at each request, so the box cannot disagree with what
        // OKButton_Action reads.
        if (column == 0 && role == Qt::CheckStateRole)
            return text(0) == RangeDialog::onMark() ? Qt::Checked : Qt::Unchecked;
        return QTreeWidgetItem::data(column, role);
    }

    void setData(int column, int role, const QVariant& value) override
    {
        // A change of the box becomes a change of text. setText comes back into this method with
        // the display role, takes the other branch and is stored by the base class.
        if (column == 0 && role == Qt::CheckStateRole)
            setText(0, value.toInt() == Qt::Checked ? RangeDialog::onMark() : kOff);
        else
            QTreeWidgetItem::setData(column, role, value);
    }
};

// The On column shows the box alone, not the mark behind it, nor a focus
// frame around the empty place of the mark.
class CheckBoxDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base fills the option from the row first; the lines after it would be overwritten if
        // they came earlier. Only the painting changes: the row keeps its text.
        QStyledItemDelegate::initStyleOption(option, index);
        option->text.clear();
        option->features &= ~QStyleOptionViewItem::HasDisplay;
        option->state &= ~QStyle::State_HasFocus;
    }
};

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // A button in a QDialog is auto-default unless told otherwise and would take Return while it
    // has the focus. Switched off here, Return stays with the default button.
    b->setAutoDefault(false);
    return b;
}

// The names of the range, letter case folded as TextEquals ignores it.
QSet<QString> foldedNames(const QString& range)
{
    // An empty range splits into one empty name, which turns on no section that has a name.
    QSet<QString> names;
    for (const QString& name : range.split(u'\t'))
        names.insert(name.toCaseFolded());
    return names;
}

} // namespace

std::optional<QString> RangeDialog::ask(const QStringList& sections, const QString& range)
{
    RangeDialog* dialog = instance();
    // AddRows only appends, and instance may return a dialog that is still open with rows in it.
    dialog->ListBox1->clear();
    dialog->AddRows(sections, range);
    ListDialogLayout::fitNames(dialog->ListBox1);
    // Kept for Revert as one text: the sections Intro, Body and End become Intro, TAB, Body, TAB,
    // End.
    dialog->originalList = sections.join(u'\t');
    dialog->originalSelection = range;
    return askModal(dialog, &RangeDialog::chosen);
}

RangeDialog* RangeDialog::instance()
{
    // Turns null when the closed dialog deletes itself, so that the next call builds a new one
    // instead of using a dead pointer.
    static QPointer<RangeDialog> open;
    if (!open)
        open = new RangeDialog();
    return open;
}

QString RangeDialog::onMark()
{
    return QStringLiteral("\u221A");
}

RangeDialog::RangeDialog()
    : AnsweringDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Select Sections"));

    ListBox1 = new QTreeWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setAccessibleName(QStringLiteral("Sections"));
    ListBox1->setColumnCount(2);
    ListBox1->setHeaderLabels({QStringLiteral("On"), QStringLiteral("Section Name")});
    ListBox1->header()->setSectionsClickable(false); // the rows keep the document's order
    // The mark column as narrow as its heading allows, the names the rest.
    ListBox1->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    ListBox1->header()->setStretchLastSection(true);
    ListBox1->setRootIsDecorated(false);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBox1->setItemDelegateForColumn(0, new CheckBoxDelegate(ListBox1));
    ListBox1->installEventFilter(this);
    // Selecting a row toggles it, but a row that is already selected sends no selection change;
    // the double click gives such a row a way to be toggled again.
    connect(ListBox1, &QTreeWidget::itemSelectionChanged, this, [this] { toggleSelectedRow(); });
    connect(ListBox1, &QTreeWidget::itemDoubleClicked, this, [this] { toggleSelectedRow(); });

    CheckAllButton = button(this, "CheckAllButton", QStringLiteral("Check &All"));
    UncheckAllButton = button(this, "UncheckAllButton", QStringLiteral("&Uncheck All"));
    InvertButton = button(this, "InvertButton", QStringLiteral("&Invert Selection"));
    auto* separator = new QFrame(this);
    separator->setObjectName(QStringLiteral("Separator1"));
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    AccessibleRole::set(separator, QAccessible::Separator);
    revertButton = button(this, "revertButton", QStringLiteral("&Revert"));
    cancelButton = button(this, "cancelButton", QStringLiteral("&Cancel"));
    OKButton = button(this, "OKButton", QStringLiteral("&OK"));
    OKButton->setDefault(true);

    QFont geneva(QStringLiteral("Geneva"));
    geneva.setPointSize(9);
    hotHelp = new HotHelpStrip(geneva, this);
    hotHelp->setObjectName(QStringLiteral("hotHelp"));
    // Without tracking, the strip would get mouse moves only while a button is held, and
    // eventFilter could not show its hint to a resting pointer.
    hotHelp->setMouseTracking(true);

    auto* column = new QVBoxLayout;
    column->addWidget(CheckAllButton);
    column->addWidget(UncheckAllButton);
    column->addWidget(InvertButton);
    column->addWidget(separator);
    column->addWidget(revertButton);
    column->addWidget(DialogLayout::buttonRow(this, OKButton, cancelButton));
    ListDialogLayout::build(this, ListBox1, column, hotHelp);

    connect(CheckAllButton, &QPushButton::clicked, this, [this] { checkAll(); });
    connect(UncheckAllButton, &QPushButton::clicked, this, [this] { unCheckAll(); });
    connect(InvertButton, &QPushButton::clicked, this, [this] { invertAll(); });
    connect(revertButton, &QPushButton::clicked, this, [this] { revertButton_Action(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancelButton_Action(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Action(); });

    hotHelp->attach(ListBox1, QStringLiteral("Click an item to toggle it on or off. Items are on "
                                             "when there's a \u221A in the On column."));
    hotHelp->attach(CheckAllButton, QStringLiteral("Selects all Sections."));
    hotHelp->attach(UncheckAllButton, QStringLiteral("Turns all Sections off."));
    hotHelp->attach(InvertButton, QStringLiteral("Inverts the Selection -- those on will be "
                                                 "turned off, those off will be turned on."));
    hotHelp->attach(revertButton,
                    QStringLiteral("Reverts back to original selections when dialog was opened."));
    hotHelp->attach(OKButton, QStringLiteral("Click here when you're finished."));
    hotHelp->attach(cancelButton, QStringLiteral("Click here to cancel and make no selection."));
    hotHelp->installEventFilter(this);
    // As high as it opens: lower, the list would show too few sections.
    setMinimumHeight(sizeHint().height());
}

void RangeDialog::AddRows(const QStringList& names, const QString& range)
{
    // The range split once, not once a row: a range of every section of a
    // long document would take seconds to open.
    const QSet<QString> on = foldedNames(range);
    QList<QTreeWidgetItem*> rows;
    rows.reserve(names.size());
    // Both sides are case-folded: with a range of "intro", the section "Intro" opens on and "Body"
    // opens off. The row keeps the name as the document spells it.
    for (const QString& name : names)
        rows.append(new RangeRow({on.contains(name.toCaseFolded()) ? onMark() : kOff, name}));
    // Handed over in one call, so the list takes in one block of rows instead of updating for each
    // name.
    ListBox1->addTopLevelItems(rows);
}

void RangeDialog::toggleSelectedRow()
{
    // At most one row can be selected, so the first is the only one. The selection may also have
    // just been emptied, and then nothing is toggled.
    const QList<QTreeWidgetItem*> chosen = ListBox1->selectedItems();
    if (!chosen.isEmpty())
        toggleRow(chosen.first());
}

void RangeDialog::toggleRow(QTreeWidgetItem* item)
{
    item->setText(0, item->text(0) == kOff ? onMark() : kOff);
}

void RangeDialog::setAllMarks(const std::function<QString(const QString&)>& mark)
{
    // Fitted to its contents as each mark changes, the column would measure
    // every row again for every row.
    QHeaderView* header = ListBox1->header();
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    for (int row = 0; row < ListBox1->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = ListBox1->topLevelItem(row);
        // The callback receives the old mark and returns the new one. checkAll and unCheckAll
        // ignore what they receive, while invertAll depends on it.
        item->setText(0, mark(item->text(0)));
    }
    // Fitting comes back only after the last mark is in place; left out, the column would stay at
    // its fixed width.
    header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
}

void RangeDialog::checkAll()
{
    setAllMarks([](const QString&) { return onMark(); });
}

void RangeDialog::unCheckAll()
{
    setAllMarks([](const QString&) { return kOff; });
}

void RangeDialog::invertAll()
{
    // Whatever is not the mark counts as off and is turned on, so inverting twice restores a list
    // of marks and blanks.
    setAllMarks([](const QString& mark) { return mark == onMark() ? kOff : onMark(); });
}

void RangeDialog::revertButton_Action()
{
    ListBox1->clear();
    // Splitting an empty text gives one empty name, which would appear as a blank row.
    if (originalList.isEmpty())
        return; // a document without sections shows no rows
    AddRows(originalList.split(u'\t'), originalSelection);
}

void RangeDialog::OKButton_Action()
{
    QStringList on;
    // The answer follows the order of the rows, not the order in which they were turned on: with
    // Intro and End on and Body off it is Intro, TAB, End. With no row on it is an empty text,
    // which is still an answer, unlike Cancel.
    for (int row = 0; row < ListBox1->topLevelItemCount(); ++row)
        if (ListBox1->topLevelItem(row)->text(0) == onMark())
            on.append(ListBox1->topLevelItem(row)->text(1));
    answer(on.join(u'\t'));
}

void RangeDialog::cancelButton_Action()
{
    reject();
}

bool RangeDialog::Event_KeyDown(const QString& key)
{
    // Upper-cased so that the letter works with or without Shift. Keys that produce no text, such
    // as the arrows, match nothing and go on to their usual handling.
    const QString upper = key.toUpper();
    if (upper == u"A")
        checkAll();
    else if (upper == u"I")
        invertAll();
    else if (upper == u"U")
        unCheckAll();
    else
        return false;
    // Taken, so the list does not also jump to a row starting with the letter
    // and toggle it.
    return true;
}

void RangeDialog::keyPressEvent(QKeyEvent* event)
{
    // Handles letters that reach the dialog itself, such as those a focused button leaves unused.
    // With Control held they are left alone, so that shortcuts are not taken for commands.
    if (!(event->modifiers() & Qt::ControlModifier) && Event_KeyDown(event->text()))
        return;
    QDialog::keyPressEvent(event);
}

bool RangeDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ListBox1 && event->type() == QEvent::KeyPress) {
        // The filter sees a key before the list does, which is the only chance to keep it from the
        // list's own key handling.
        auto* key = static_cast<QKeyEvent*>(event);
        // The space bar turns the row's check box, whichever cell has the caret.
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
            if (QTreeWidgetItem* current = ListBox1->currentItem())
                toggleRow(current);
            // Taken even when there is no current row. Passed on, the space bar would also reach
            // the list, which could select or toggle the row a second time.
            return true;
        }
        if (!(key->modifiers() & Qt::ControlModifier) && Event_KeyDown(key->text()))
            return true;
    }
    if (watched == hotHelp) {
        // Entering the strip blanks the text, and the first move within it brings up the general
        // hint.
        if (event->type() == QEvent::Enter)
            hotHelp->setHelpText(QString());
        else if (event->type() == QEvent::MouseMove)
            hotHelp->setHelpText(QStringLiteral("Point at items to learn about what they do."));
    }
    return QDialog::eventFilter(watched, event);
}
