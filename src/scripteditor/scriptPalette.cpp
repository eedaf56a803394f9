/*
 * Shows a folder of scripts as a tree that is read from disk piece by piece. updateList rebuilds
 * the top level when the palette is shown or activated, expanding a folder row reads its contents,
 * and collapsing it deletes them again. Each row carries a ScriptFile, from which its path is
 * taken, so the text of a row can change during a rename without losing the file. Changes of
 * selection and of the front window meet in scriptLB_Change, which decides the buttons. init must
 * supply sourceFolder before the list can fill.
 */
#include "scripteditor/scriptPalette.h"

#include "appvalues/AppServices.h"
#include "appvalues/gorvLibrary.h"
#include "framework/AccessibleRole.h"
#include "framework/DialogLayout.h"
#include "framework/FloatingPalette.h"
#include "framework/TextFunctions.h"
#include "framework/WindowList.h"
#include "settings/GlobalsModuleSettings.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The QPointer turns null by itself when the closed palette is deleted, so exists() is then false
// and instance() builds a new one. As a local static it is made at first use.
QPointer<scriptPalette>& openPalette()
{
    static QPointer<scriptPalette> palette;
    return palette;
}

const QString scriptEndings = QStringLiteral(".qsc #folder#");

bool isLibrary(const QString& name)
{
    return TextEquals(name, QStringLiteral("library.qsc"));
}

// The comment lines as a tip: a line each, as the script shows them, and a
// long one wrapped (a plain-text tip would be one line as wide as the text).
QString helpTag(const QString& commentLines)
{
    // Returns early because the markup around no text would still count as a tip.
    if (commentLines.isEmpty())
        return QString();
    QStringList lines = commentLines.split(QChar(13));
    // Escaped so that a comment such as "// a < b" is shown as written and not read as markup.
    for (QString& line : lines)
        line = line.toHtmlEscaped();
    return QStringLiteral("<p style=\"margin:0; white-space:pre-wrap\">") +
           lines.join(QStringLiteral("<br>")) + QStringLiteral("</p>");
}

// A top-level script declares the marker and the scripting interface it
// was written for in its first line.
bool hasCurrentHeader(const QString& path)
{
    // Both conditions must hold, and the version is compared as text: a directive of 1 or 1.1
    // keeps a script out of the top level.
    const QString header = gorvLibrary::getFirstLine(path);
    return gorvLibrary::contains(header, QStringLiteral("// VEZozide")) &&
           gorvLibrary::returnDirective(header, QStringLiteral("API")) == QLatin1String("1.0");
}

// Gathers the names of the expanded folders through all depths. Text is kept and not row pointers,
// because the rebuild deletes the rows.
void collectOpenNames(QTreeWidgetItem* row, QStringList& names)
{
    if (row->isExpanded())
        names.append(row->text(0));
    for (int i = 0; i < row->childCount(); ++i)
        collectOpenNames(row->child(i), names);
}

} // namespace

scriptPalette* scriptPalette::instance()
{
    QPointer<scriptPalette>& palette = openPalette();
    if (!palette)
        palette = new scriptPalette; // deletes itself when closed
    return palette;
}

bool scriptPalette::exists()
{
    return !openPalette().isNull();
}

scriptPalette::scriptPalette() : QWidget(nullptr, Qt::Tool | Qt::WindowCloseButtonHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Scripts"));
    AccessibleRole::set(this, QAccessible::Window);
    setMaximumSize(32000, 32000);
    createControls();
    FloatingPalette::attach(this);
    // Records that the palette is open; closeEvent takes this back unless the application is
    // quitting.
    GlobalsModule::gScriptPalette = true;
}

void scriptPalette::createControls()
{
    const QFont small = DialogLayout::smallFont();
    scriptLB = new QTreeWidget(this);
    scriptLB->setObjectName(QStringLiteral("scriptLB"));
    scriptLB->setAccessibleName(QStringLiteral("Scripts"));
    scriptLB->setColumnCount(1);
    scriptLB->header()->hide();
    scriptLB->setFont(small);
    scriptLB->setSelectionMode(QAbstractItemView::SingleSelection);
    scriptLB->setEditTriggers(QAbstractItemView::NoEditTriggers);
    scriptLB->setContextMenuPolicy(Qt::CustomContextMenu);
    scriptLB->installEventFilter(this);
    connect(scriptLB, &QTreeWidget::itemExpanded, this, &scriptPalette::scriptLB_ExpandRow);
    // Removing the children makes the next expansion read the folder afresh, since
    // scriptLB_ExpandRow fills only a row without children. takeChildren hands over ownership, so
    // they must be deleted here.
    connect(scriptLB, &QTreeWidget::itemCollapsed, this,
            [](QTreeWidgetItem* row) { qDeleteAll(row->takeChildren()); });
    connect(scriptLB, &QTreeWidget::itemSelectionChanged, this, &scriptPalette::scriptLB_Change);
    // The buttons need an open document: they follow the windows at once.
    connect(&WindowList::instance(), &WindowList::frontChanged, this,
            &scriptPalette::scriptLB_Change);
    connect(scriptLB, &QTreeWidget::itemDoubleClicked, this, &scriptPalette::scriptLB_DoubleClick);
    connect(scriptLB, &QWidget::customContextMenuRequested, this,
            &scriptPalette::showContextualMenu);
    // closeEditor comes after a finished and after a cancelled edit; scriptLB_CellAction tells
    // them apart by comparing the row's text with the file name. Taking m_renaming out first makes
    // each rename handled once and lets eventFilter accept Return again.
    connect(scriptLB->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
        if (QTreeWidgetItem* row = std::exchange(m_renaming, nullptr))
            scriptLB_CellAction(row);
    });

    // The position of a caption is the command index: tinyButton_Action and the fixed indices in
    // layOut and scriptLB_Change depend on this order.
    const QStringList captions{"New", "Edit", "Dup", "Hide", "Run"};
    for (int index = 0; index < captions.size(); ++index) {
        auto* button = new QToolButton(this);
        button->setText(captions[index]);
        button->setFont(small);
        button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        // New needs no row; the others wait for one.
        button->setEnabled(index == 0);
        connect(button, &QToolButton::clicked, this, [this, index] { tinyButton_Action(index); });
        tinyButton.append(button);
    }
    layOut();
    // While the palette is being constructed sourceFolder is empty, so this returns at once; the
    // rows come with the first show after init.
    updateList();
}

// The list fills the palette above a tight strip of buttons: Run at the left
// of New, Edit, Dup and Hide.
void scriptPalette::layOut()
{
    auto* layout = new QVBoxLayout(this);
    const int gap = layout->spacing() / 2;
    auto* strip = new QHBoxLayout;
    strip->setSpacing(gap);
    strip->setContentsMargins(gap, gap, gap, gap);
    strip->addWidget(tinyButton[4]);
    for (int index = 0; index < 4; ++index)
        strip->addWidget(tinyButton[index]);
    strip->addStretch();
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(scriptLB, 1);
    layout->addLayout(strip);
    // Width and height are each the larger of the two: if the layout needs 260 by 90, the minimum
    // is 260 by 125. It has to be set before resize, which reads it back and would then start at
    // 260 by 300.
    setMinimumSize(QSize(200, 125).expandedTo(layout->totalMinimumSize()));
    resize(QSize(200, 300).expandedTo(minimumSize()));
}

// An empty or missing folder is ignored and the former one stays. The list is not rebuilt here.
void scriptPalette::init(const QString& folder)
{
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        sourceFolder = folder;
}

void scriptPalette::updateList()
{
    // With no folder, or nothing in it, the rows stay as they are.
    if (sourceFolder.isEmpty() || !QFileInfo(sourceFolder).isDir() ||
        !gorvLibrary::contents(sourceFolder, QString(), false).value_or(QList<QFileInfo>()).size())
        return;
    // The open folders must be noted before clear() deletes the rows that know them.
    QStringList openNames;
    for (int i = scriptLB->topLevelItemCount() - 1; i >= 0; --i)
        collectOpenNames(scriptLB->topLevelItem(i), openNames);
    // clear() deletes the row being renamed too, so the pointer is dropped first and a closing
    // editor finds nothing to act on.
    m_renaming = nullptr;
    scriptLB->clear();
    const auto items = gorvLibrary::contents(sourceFolder, scriptEndings, true);
    for (const QFileInfo& item : items.value_or(QList<QFileInfo>())) {
        // At the top level a script needs the current header, and the folder of hidden scripts is
        // left out.
        const bool listed = item.isDir()
                                ? !TextEquals(item.fileName(), QStringLiteral("Unused Scripts"))
                                : hasCurrentHeader(item.filePath());
        if (listed)
            addRow(nullptr, item.filePath());
    }
    for (int i = 0; i < scriptLB->topLevelItemCount(); ++i)
        reopenFolders(scriptLB->topLevelItem(i), openNames);
    scriptLB->clearSelection();
    scriptLB->setCurrentItem(nullptr);
    // Called directly because clearing an already empty selection gives no signal, yet the buttons
    // must match the new list.
    scriptLB_Change();
}

void scriptPalette::addRow(QTreeWidgetItem* parent, const QString& path)
{
    const QFileInfo info(path);
    // The constructor with a parent appends the row, and the tree then owns it.
    auto* row = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(scriptLB);
    row->setText(0, info.fileName());
    // A row keeps the object of the window that shows its script, so that
    // after a rebuild of the list Edit still brings that window forward.
    ScriptFile file = scriptModule::shownScript(path);
    if (!file)
        file = std::make_shared<const QFileInfo>(info);
    row->setData(0, itemRole, QVariant::fromValue(file));
    // editItem works only on an editable row. The list has no edit triggers, so a click alone
    // starts no rename.
    row->setFlags(row->flags() | Qt::ItemIsEditable);
    // A folder shows its arrow although its children are not read yet. reopenFolders recognises
    // folders by this same policy.
    if (info.isDir())
        row->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
}

// Opens every remembered folder at every depth; opening adds the children
// that the walk then reaches.
void scriptPalette::reopenFolders(QTreeWidgetItem* row, const QStringList& openNames)
{
    // setExpanded signals itemExpanded, and scriptLB_ExpandRow fills the row before the loop below
    // counts its children.
    if (row->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator &&
        openNames.contains(row->text(0)))
        row->setExpanded(true);
    for (int i = 0; i < row->childCount(); ++i)
        reopenFolders(row->child(i), openNames);
}

void scriptPalette::scriptLB_ExpandRow(QTreeWidgetItem* row)
{
    const QString folder = rowPath(row);
    // A row that has children is left alone, otherwise they would be listed twice.
    if (row->childCount() > 0 || !QFileInfo(folder).isDir())
        return;
    // Inside folders no header is asked for, so scripts kept out of the top level can be listed
    // here.
    const auto items = gorvLibrary::contents(folder, scriptEndings, true);
    for (const QFileInfo& item : items.value_or(QList<QFileInfo>()))
        addRow(row, item.filePath());
}

ScriptFile scriptPalette::rowFile(const QTreeWidgetItem* row)
{
    // A row without a stored item gives a null file as well, which rowPath turns into an empty
    // path.
    return row ? row->data(0, itemRole).value<ScriptFile>() : nullptr;
}

QString scriptPalette::rowPath(const QTreeWidgetItem* row)
{
    const ScriptFile file = rowFile(row);
    return file ? file->filePath() : QString();
}

QTreeWidgetItem* scriptPalette::selectedRow() const
{
    const QList<QTreeWidgetItem*> selected = scriptLB->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

QString scriptPalette::selectedItem() const
{
    return rowPath(selectedRow());
}

bool scriptPalette::hasFrontDocument()
{
    AppServices* app = AppServices::current();
    return app && app->frontDocumentWindow();
}

void scriptPalette::scriptLB_Change()
{
    // All buttons go off first and each stage below switches some on, so every early return leaves
    // the right set: none without a front document, only New without a selected script.
    for (QToolButton* button : tinyButton)
        button->setEnabled(false);
    if (!hasFrontDocument())
        return;
    tinyButton[0]->setEnabled(true);
    if (!selectedRow())
        return;
    // Built anew from the path, because the QFileInfo kept in the row may answer from its cache
    // after the file has changed or gone.
    const QFileInfo item(selectedItem());
    if (!item.exists() || item.isDir()) {
        scriptLB->setToolTip(QString());
        return;
    }
    scriptLB->setToolTip(helpTag(returnFirstCommentLines(gorvLibrary::readText(item.filePath()))));
    const bool library = isLibrary(item.fileName());
    tinyButton[1]->setEnabled(true);
    // The library script can only be edited: it is not duplicated, hidden or run.
    for (int index : {2, 3, 4})
        tinyButton[index]->setEnabled(!library);
}

// Returns the unbroken run of comment lines at the top. "// a", "' b", "beep" gives the first two;
// a script that starts with code gives an empty string, and one made of comments alone comes back
// whole. Lines must end in character 13, or the text counts as one line.
QString scriptPalette::returnFirstCommentLines(const QString& text)
{
    const QString lineEnd(QChar(13));
    const QStringList lines = text.split(lineEnd);
    QStringList comments;
    for (const QString& line : lines) {
        if (!line.startsWith(QLatin1String("//")) && !line.startsWith(QLatin1Char('\'')))
            return comments.join(lineEnd);
        comments.append(line);
    }
    return text;
}

void scriptPalette::closeEvent(QCloseEvent* event)
{
    // Quitting keeps the flag, so the palette opens again at the next start.
    if (!GlobalsModule::gQuitting)
        GlobalsModule::gScriptPalette = false;
    QWidget::closeEvent(event);
}

void scriptPalette::storeGeometry()
{
    // Top comes before left: a palette at x 40, y 100, sized 200 by 300, is stored as "100 40 200
    // 300". A reader must keep this order.
    GlobalsModule::gScriptPaletteLocation =
        QStringLiteral("%1 %2 %3 %4").arg(y()).arg(x()).arg(width()).arg(height());
}

void scriptPalette::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Sizes set while the palette is still hidden, as in layOut, must not replace the stored
    // geometry.
    if (isVisible())
        storeGeometry();
}

void scriptPalette::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (isVisible())
        storeGeometry();
}

// Showing may not activate a tool window here, so the list is rebuilt on
// both.
void scriptPalette::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    updateList();
}

void scriptPalette::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        updateList();
}

bool scriptPalette::eventFilter(QObject* watched, QEvent* event)
{
    // A Return that closes the cell editor reaches the list too.
    if (watched == scriptLB && event->type() == QEvent::KeyPress && !m_renaming) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Both keys are passed on as character 13, the only one scriptLB_KeyDown acts on. The
        // event is not consumed, so the list still receives it.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            scriptLB_KeyDown(QString(QChar(13)));
    }
    return QWidget::eventFilter(watched, event);
}
