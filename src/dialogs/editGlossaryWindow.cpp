/*
 * Edits a working copy of the glossary, with the abbreviations in a list and the expansion of the
 * selected one beside it. Event_Open copies the shared items into glossaryList, each as name, TAB,
 * text; entry i belongs to list row i - 1, and currentItem is the entry being edited, or 0 for
 * none. When the selection changes, gList_Change stores the old entry through saveOld before
 * loadNew shows the next. Only okButton_Action writes the copy back to the shared items;
 * cancelling simply drops it.
 */
#include "dialogs/editGlossaryWindow.h"

#include "dialogs/HotHelpStrip.h"
#include "dialogs/undoEditFieldClass.h"
#include "framework/DialogLayout.h"
#include "framework/Seams.h"
#include "framework/TextFunctions.h"
#include "glossary/glossaryObjectClass.h"
#include "settings/GlobalsModuleSettings.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Takes the place of a line end in a stored expansion: storedText puts it in and loadNew turns it
// back into a carriage return.
const QChar kStoredLineEnd(7);

// Edits a name in place: a typed blank is swallowed, and every change reaches
// the list at once, so the cell always holds the name as typed.
class NameCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        auto* editor =
            static_cast<QLineEdit*>(QStyledItemDelegate::createEditor(parent, option, index));
        // createEditor is const, but installing the filter and emitting the signal need a delegate
        // that is not, hence the casts.
        editor->installEventFilter(const_cast<NameCellDelegate*>(this));
        // textEdited reports only the user's typing, so text that the program puts into the editor
        // does not commit itself again. Each commit changes the cell and so leads to
        // gList_CellTextChange.
        connect(editor, &QLineEdit::textEdited, this,
                [this, editor] { emit const_cast<NameCellDelegate*>(this)->commitData(editor); });
        return editor;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only a typed blank stops here; blanks that are pasted in get through and become
        // underscores in cleanName.
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space)
            return true;
        return QStyledItemDelegate::eventFilter(watched, event);
    }
};

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

// A small square button, as high as the style makes a push button.
QPushButton* squareButton(QWidget* parent, const char* name, const QString& caption)
{
    QPushButton* b = button(parent, name, caption);
    const int side = b->sizeHint().height();
    b->setFixedSize(side, side);
    return b;
}

} // namespace

editGlossaryWindow* editGlossaryWindow::instance()
{
    // Turns null when the closed window deletes itself, so the next call opens a new one with a
    // fresh copy of the glossary.
    static QPointer<editGlossaryWindow> open;
    if (!open)
        open = new editGlossaryWindow();
    return open;
}

editGlossaryWindow::editGlossaryWindow()
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Edit Glossary Items"));
    const QFont small = DialogLayout::smallFont();

    GroupBox3 = new QGroupBox(this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));

    textEdit = new undoEditFieldClass(this);
    textEdit->setObjectName(QStringLiteral("textEdit"));
    textEdit->setAccessibleName(QStringLiteral("Expansion"));
    textEdit->setMinimumSize(DialogLayout::charactersWide(textEdit, 36),
                             14 * textEdit->fontMetrics().lineSpacing());
    textEdit->setAcceptRichText(false);
    // Tab moves on to the next control instead of entering a TAB, the character that separates
    // name and text in an entry.
    textEdit->setTabChangesFocus(true);
    textEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    gList = new QTreeWidget(this);
    gList->setObjectName(QStringLiteral("gList"));
    gList->setAccessibleName(QStringLiteral("Glossary Items"));
    gList->setMinimumWidth(DialogLayout::charactersWide(gList, 28));
    gList->setColumnCount(1);
    gList->setHeaderLabels({QStringLiteral("Abbreviation")});
    gList->header()->setSectionsClickable(false); // the rows never re-sort
    gList->setRootIsDecorated(false);
    gList->setSelectionMode(QAbstractItemView::SingleSelection);
    gList->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::SelectedClicked);
    gList->setItemDelegate(new NameCellDelegate(gList));
    connect(gList, &QTreeWidget::itemSelectionChanged, this, [this] { gList_Change(); });
    // Sent for the program's own changes to a row as well as the user's; m_settingCells tells the
    // two apart.
    connect(gList, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
        gList_CellTextChange(gList->indexOfTopLevelItem(item));
    });

    okButton = button(this, "okButton", QStringLiteral("&Save"));
    okButton->setDefault(true);

    hotHelp = new HotHelpStrip(small, this);
    hotHelp->setObjectName(QStringLiteral("hotHelp"));

    dtPopup = new QComboBox(this);
    dtPopup->setObjectName(QStringLiteral("dtPopup"));
    dtPopup->setAccessibleName(QStringLiteral("Insert Date/Time"));
    dtPopup->addItems(
        {QStringLiteral("Insert Date/Time..."), QStringLiteral("Date"), QStringLiteral("Time")});
    connect(dtPopup, &QComboBox::activated, this, [this](int index) { dtPopup_Change(index); });

    cancelButton = button(this, "cancelButton", QStringLiteral("&Cancel"));
    newButton = squareButton(this, "newButton", QStringLiteral("+"));
    newButton->setAccessibleName(QStringLiteral("New Glossary Item"));
    delButton = squareButton(this, "delButton", QStringLiteral("-"));
    delButton->setAccessibleName(QStringLiteral("Remove Glossary Item"));
    layOut();
    // Tab walks the controls as they read: the list column, the expansion
    // column, then the buttons.
    DialogLayout::tabOrder(
        {gList, newButton, delButton, textEdit, dtPopup, okButton, cancelButton});

    connect(okButton, &QPushButton::clicked, this, [this] { okButton_Action(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancelButton_Action(); });
    connect(newButton, &QPushButton::clicked, this, [this] { newButton_Action(); });
    connect(delButton, &QPushButton::clicked, this, [this] { delButton_Action(); });

    hotHelp->attach(gList, QStringLiteral("List of glossary abbreviations. Click to edit. "
                                          "Abbreviations must be unique and cannot contain "
                                          "spaces."));
    hotHelp->attach(textEdit, QStringLiteral("The expanded text your glossary item inserts "
                                             "when activated."));
    hotHelp->attach(dtPopup, QStringLiteral("Select Date or Time to insert date/time tag."));
    hotHelp->attach(newButton, QStringLiteral("Click here to add a new glossary item."));
    hotHelp->attach(delButton, QStringLiteral("Click here to permanently remove a glossary item."));
    hotHelp->attach(okButton, QStringLiteral("Click to exit and save any changes you've made."));
    hotHelp->attach(cancelButton, QStringLiteral("Click to exit without saving any changes."));
    hotHelp->attach(GroupBox3, QStringLiteral("Point at items to learn what they do."));

    // Comes last because it disables controls and fills the list, which must exist by then.
    Event_Open();
}

// The list and its + and - buttons at the left, the expansion and its
// date pop-up at the right, the framed help strip and the buttons below.
void editGlossaryWindow::layOut()
{
    auto* framed = new QVBoxLayout(GroupBox3);
    framed->setContentsMargins(0, 0, 0, 0);
    framed->addWidget(hotHelp);
    hotHelp->setParent(GroupBox3);

    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(newButton);
    listButtons->addWidget(delButton);
    listButtons->addStretch();

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(GroupBox3, 1);
    bottom->addWidget(DialogLayout::buttonRow(this, okButton, cancelButton), 0, Qt::AlignBottom);

    auto* layout = new QGridLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(gList, 0, 0);
    layout->addWidget(textEdit, 0, 1);
    layout->addLayout(listButtons, 1, 0);
    layout->addWidget(dtPopup, 1, 1);
    // The empty row 2 sets the bottom row apart from the editing controls.
    layout->setRowMinimumHeight(2, layout->verticalSpacing());
    layout->addLayout(bottom, 3, 0, 1, 2);
}

void editGlossaryWindow::Event_Open()
{
    textEdit->setEnabled(false);
    delButton->setEnabled(false);
    // Making a row editable counts as a change to it; the flag keeps gList_CellTextChange from
    // treating that as typing.
    m_settingCells = true;
    for (qsizetype i = 1; i < GlobalsModule::gGlossaryItems.size(); ++i) {
        // An empty slot is skipped in the list and in glossaryList alike, so row and entry numbers
        // stay one apart even where they no longer match the shared numbering.
        const auto& item = GlobalsModule::gGlossaryItems[i];
        if (!item)
            continue;
        auto* row = new QTreeWidgetItem(gList, {item->name});
        row->setFlags(row->flags() | Qt::ItemIsEditable);
        glossaryList.append(item->name + u'\t' + item->text);
    }
    m_settingCells = false;
    currentItem = 0;
}

QString editGlossaryWindow::cleanName(const QString& name)
{
    QString clean = name;
    // "by the way" becomes "by_the_way". The TAB has to go too, since it would end the name early
    // when the entry is split.
    clean.replace(u' ', u'_');
    clean.replace(u'\t', u'_');
    return clean;
}

QString editGlossaryWindow::storedText(const QString& text)
{
    QString stored = text;
    // The pair goes first: replaced one character at a time, each CR LF would count as two line
    // ends.
    stored.replace(QStringLiteral("\r\n"), QString(kStoredLineEnd));
    stored.replace(u'\r', kStoredLineEnd);
    stored.replace(u'\n', kStoredLineEnd);
    // A TAB inside the text would start a third field, and everything after it would be lost when
    // field 2 is read back.
    stored.replace(u'\t', u' ');
    return stored;
}

QString editGlossaryWindow::entryName(const QString& entry)
{
    return NthField(entry, QStringLiteral("\t"), 1);
}

QString editGlossaryWindow::cellName(int row) const
{
    QTreeWidgetItem* item = gList->topLevelItem(row);
    return item ? item->text(0) : QString();
}

void editGlossaryWindow::setCellName(int row, const QString& name)
{
    if (QTreeWidgetItem* item = gList->topLevelItem(row)) {
        // The flag is cleared afterwards, not restored, so this must not be called from code that
        // has set the flag itself and still relies on it.
        m_settingCells = true;
        item->setText(0, name);
        m_settingCells = false;
    }
}

void editGlossaryWindow::loadNew()
{
    // Works on currentItem, so the caller has to set that first; 0 or a number past the end loads
    // nothing.
    if (currentItem < 1 || currentItem >= glossaryList.size())
        return;
    QString expansion = NthField(glossaryList[currentItem], QStringLiteral("\t"), 2);
    expansion.replace(kStoredLineEnd, u'\r');
    // Typing undone in one entry must never bring its text into another.
    textEdit->clear();
    textEdit->setText(expansion);
    textEdit->setEnabled(true);
    // The whole text is selected, so that typing replaces it at once, as suits the placeholder of
    // a new item.
    textEdit->setSelStart(0);
    textEdit->setSelLength(textEdit->Length());
    textEdit->setFocus();
}

void editGlossaryWindow::saveOld()
{
    // The name comes from the cell and the text from the field, so currentItem must still be the
    // entry that both belong to. With no such entry nothing is stored, but the field is emptied
    // and disabled all the same.
    if (currentItem >= 1 && currentItem < glossaryList.size())
        glossaryList[currentItem] =
            cleanName(cellName(currentItem - 1)) + u'\t' + storedText(textEdit->Text());
    textEdit->clear();
    textEdit->setEnabled(false);
}

bool editGlossaryWindow::goodName(const QString& name)
{
    for (int i = 1; i < glossaryList.size(); ++i) {
        // The entry being edited is left out, or it would clash with its own stored name. With
        // currentItem at 0 every entry is compared.
        if (i != currentItem && TextEquals(entryName(glossaryList[i]), name)) {
            // The answer is also a switch: Save stays disabled until a later call finds a name
            // without a clash.
            okButton->setEnabled(false);
            return false;
        }
    }
    okButton->setEnabled(true);
    return true;
}

void editGlossaryWindow::gList_Change()
{
    const QList<QTreeWidgetItem*> chosen = gList->selectedItems();
    const int s = chosen.isEmpty() ? -1 : gList->indexOfTopLevelItem(chosen.first());
    // The entry being left is settled first, while currentItem still points to it and the field
    // still holds its text.
    if (currentItem > 0 && currentItem < glossaryList.size()) {
        if (!goodName(cellName(currentItem - 1))) {
            // The clashing name goes back to the one last stored; the text
            // typed stays with its own entry.
            setCellName(currentItem - 1, entryName(glossaryList[currentItem]));
            // Called for its effect alone: the failed check above disabled Save, and the restored
            // name enables it again.
            goodName(cellName(currentItem - 1));
        }
        saveOld();
    }
    if (s >= 0) {
        // loadNew reads currentItem, so it moves on before the call.
        currentItem = s + 1;
        loadNew();
    }
    delButton->setEnabled(s >= 0);
    // With nothing selected s is -1, which makes this 0, the value for no entry.
    currentItem = s + 1;
}

void editGlossaryWindow::gList_CellTextChange(int row)
{
    if (m_settingCells || row < 0)
        return;
    const QString clean = cleanName(cellName(row));
    // Written back only when cleaning changed something; setCellName keeps that change from
    // arriving here again.
    if (clean != cellName(row))
        setCellName(row, clean);
    if (!goodName(clean))
        Seams::Beep();
}

void editGlossaryWindow::newButton_Action()
{
    // Dropping the selection runs gList_Change, which stores the entry being edited before a new
    // one is added.
    gList->clearSelection();
    currentItem = 0;
    QString name = QStringLiteral("Untitled");
    // Tries Untitled, then Untitled_01, Untitled_02 and so on until one is free. The last check
    // always succeeds, so Save ends up enabled.
    for (int k = 1; !goodName(name); ++k)
        name = QStringLiteral("Untitled_%1").arg(k, 2, 10, QLatin1Char('0'));
    // The entry must be there before the row is selected: setCurrentItem runs gList_Change, whose
    // loadNew looks it up.
    glossaryList.append(name + QStringLiteral("\tPut your expanded glossary text here."));
    m_settingCells = true;
    auto* row = new QTreeWidgetItem(gList, {name});
    row->setFlags(row->flags() | Qt::ItemIsEditable);
    m_settingCells = false;
    gList->setCurrentItem(row);
}

void editGlossaryWindow::delButton_Action()
{
    const QList<QTreeWidgetItem*> chosen = gList->selectedItems();
    if (chosen.isEmpty() || currentItem < 1)
        return;
    // Needed for emptying and disabling the field; the entry it stores is removed straight after.
    saveOld();
    glossaryList.removeAt(currentItem);
    // Without this, gList_Change would store the emptied field into the entry that moved up into
    // the removed place.
    currentItem = 0;
    {
        // Removing the row would move the selection to its neighbour; no row
        // is to be selected afterwards.
        const QSignalBlocker listQuiet(gList);
        const QSignalBlocker selectionQuiet(gList->selectionModel());
        delete gList->takeTopLevelItem(gList->indexOfTopLevelItem(chosen.first()));
        gList->setCurrentItem(nullptr);
        gList->clearSelection();
    }
    // The signals were held back, so it is called by hand; finding no selection, it disables the
    // remove button.
    gList_Change();
}

void editGlossaryWindow::dtPopup_Change(int index)
{
    if ((index == 1 || index == 2) && textEdit->isEnabled())
        textEdit->setSelText(index == 1 ? QStringLiteral("#d") : QStringLiteral("#t"));
    // Shows the heading again, so that the same tag can be picked twice in a row. The activated
    // signal answers only to the user, so this does not lead back here.
    dtPopup->setCurrentIndex(0);
}

void editGlossaryWindow::okButton_Action()
{
    // Deselecting makes gList_Change store the entry still being edited; without it, the latest
    // typing would be missing from what is saved.
    gList->clearSelection();
    // From here on the entries no longer line up with the rows, which is acceptable only because
    // the window closes without reading the list again.
    std::stable_sort(glossaryList.begin() + 1, glossaryList.end(),
                     [](const QString& a, const QString& b) { return TextCompare(a, b) < 0; });
    auto& items = GlobalsModule::gGlossaryItems;
    if (items.isEmpty())
        items.append(nullptr);
    items.resize(glossaryList.size());
    for (qsizetype i = 1; i < glossaryList.size(); ++i) {
        // Each slot gets a new object, so an item that other code still holds keeps its old name
        // and text.
        auto item = std::make_shared<glossaryObjectClass>();
        item->name = NthField(glossaryList[i], QStringLiteral("\t"), 1);
        item->text = NthField(glossaryList[i], QStringLiteral("\t"), 2);
        items[i] = item;
    }
    done(QDialog::Accepted);
}

void editGlossaryWindow::cancelButton_Action()
{
    done(QDialog::Rejected);
}

void editGlossaryWindow::reject()
{
    // Escape reaches a QDialog as reject, so it ends the same way as the Cancel button. done does
    // not call reject, so the two cannot loop.
    cancelButton_Action();
}
