/*
 * Gives a document section a read-only window of its own, tied to the window that holds the
 * document. Opening copies in the section's text and selection, connects the view to its owner's
 * title, renames and destruction, and marks the section's row in the list. From then on the view
 * holds the section weakly and looks its number up afresh, so code here allows for a section that
 * is gone. A null w means that m_pane must not be used. Closing undoes the menu entry and the
 * mark.
 */
#include "window/EditWindow.h"

#include "appvalues/AppServices.h"
#include "appvalues/GlobalsModulePictures.h"
#include "document/Document.h"
#include "document/SectionPane.h"
#include "document/TextClass.h"
#include "find/FindCommands.h"
#include "find/FindDialog.h"
#include "framework/AccessibleRole.h"
#include "framework/DialogLayout.h"
#include "framework/EditField.h"
#include "framework/MenuBar.h"
#include "framework/Seams.h"
#include "settings/GlobalsModuleSettings.h"
#include "window/SectionListBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

EditWindow::EditWindow() : QWidget(nullptr, Qt::Window)
{
    // Closing frees the view, so callers of open need not delete it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Untitled"));
    AccessibleRole::set(this, QAccessible::Window);
    resize(500, 300);
    setMaximumSize(32000, 32000);

    wpText = new EditField(this);
    wpText->setObjectName(QStringLiteral("wpText"));
    wpText->setAccessibleName(QStringLiteral("Section Text"));
    wpText->setReadOnly(true);
    // Set after setReadOnly, which in Qt's text edits chooses interaction flags of its own; this
    // keeps selecting by keyboard possible.
    wpText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    wpText->setTextFont(QStringLiteral("Monaco"));
    wpText->setTextSize(12);

    Canvas1 = new QLabel(this);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setPixmap(QPixmap::fromImage(GlobalsModule::iCantEdit));

    StaticText1 = new QLabel(QStringLiteral("View Only"), this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setFont(DialogLayout::smallFont());

    // The view's commands (Find, Find Again, Close) live in the menus.
    if (MenuBar* bar = MenuBar::current())
        m_menuBar = bar->createMenuBar(this);

    // The text fills the window above a strip that says it cannot be edited.
    auto* strip = new QHBoxLayout;
    strip->setContentsMargins(0, 0, 0, 0);
    strip->addWidget(Canvas1);
    strip->addWidget(StaticText1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(m_menuBar);
    layout->addWidget(wpText, 1);
    layout->addLayout(strip);

    firstOpen = true;
    // These names are the ones EnableMenuItems looks up, so a command renamed here must be renamed
    // there too.
    AddMenuHandler(QStringLiteral("EditSelectAll"), [this] { return _EditSelectAll_Action(); });
    AddMenuHandler(QStringLiteral("FileClose"), [this] { return _FileClose_Action(); });
    AddMenuHandler(QStringLiteral("UtilitiesFind"), [this] { return _UtilitiesFind_Action(); });
    AddMenuHandler(QStringLiteral("UtilitiesFindAgain"),
                   [this] { return _UtilitiesFindAgain_Action(); });
}

EditWindow* EditWindow::open(SectionPane& owner, SectionListBox& list, int n)
{
    const Document& doc = owner.document();
    // Sections count from 1 up to ubound, so 0 is refused like any other number without a section.
    if (n < 1 || n > doc.ubound() || !doc.theText[n])
        return nullptr;
    const std::shared_ptr<TextClass>& shown = doc.theText[n];
    QWidget* window = owner.window();
    const EditField& pane = owner.pane();
    auto* view = new EditWindow();
    view->w = window;
    view->m_pane = &owner;
    view->m_list = &list;
    view->section = shown;
    const QPoint paneAt = pane.mapTo(window, QPoint(0, 0));
    // The menu bar sits inside the window, so its height is added instead of being taken from the
    // pane's size.
    view->resize(pane.size() + QSize(0, view->menuBarHeight()));
    // The view lies 40 pixels right of and below the pane: with the window at x 200 and the pane
    // at x 120 within it, the view starts at 360.
    view->move(window->geometry().left() + paneAt.x() + 40,
               window->geometry().top() + paneAt.y() + 40);
    view->refreshTitle();
    view->wpText->setText(shown->text);
    view->wpText->setSelStart(shown->selStart);
    view->wpText->setSelLength(shown->selLength);
    if (shown->scrollPosition != 0)
        view->wpText->setScrollPosition(shown->scrollPosition);
    // Their titles, and so their Window menu entries, start with the
    // owner's and end with the section's name.
    connect(window, &QWidget::windowTitleChanged, view, &EditWindow::refreshTitle);
    // The view is the context object of these connections, so Qt drops them when the view is
    // deleted first.
    connect(&doc, &Document::sectionRenamed, view, &EditWindow::refreshTitle);
    // The view window goes with its document. The owner's pane is gone when
    // it says it is destroyed: the view lets go of it first.
    connect(window, &QObject::destroyed, view, [view] {
        // With w null, sectionNumber returns 0 before it reaches m_pane, so the closeEvent that
        // follows does not touch the destroyed pane.
        view->w = nullptr;
        view->m_pane = nullptr;
        view->close();
    });
    view->show();
    if (AppServices* app = AppServices::current()) {
        // Beside a pane that fills the screen it would reach past the edges;
        // shown, its frame is known.
        app->adjustWindowSize(view);
        app->addWindowMenu(view);
    }
    // Rows count from 0 and sections from 1: section 3 is row 2.
    list.setCellItalic(n - 1, true);
    return view;
}

void EditWindow::openOrTell(SectionPane& owner, SectionListBox& list, int n)
{
    // A number out of range is ignored silently; the message is kept for a section in range that
    // open could not show.
    if (n < 1 || n > owner.document().ubound())
        return;
    if (!open(owner, list, n)) {
        Seams::Beep();
        Seams::MsgBox(QStringLiteral("Sorry, there is not enough memory to open another window."),
                      owner.window());
    }
}

void EditWindow::unmarkClosedViews(SectionPane& owner, SectionListBox& list)
{
    const Document& doc = owner.document();
    // Only rows already marked are checked against the open views, and row 0 stands for
    // theText[1].
    for (int row = 0; row < list.ListCount(); ++row)
        if (list.CellItalic(row) && !isShowing(owner.window(), doc.theText[row + 1].get()))
            list.setCellItalic(row, false);
}

QList<EditWindow*> EditWindow::windowsOf(const QWidget* owner)
{
    // A closed view is deleted later, from the event loop, and stays among the top-level widgets
    // until then; m_closing leaves it out.
    QList<EditWindow*> views;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* view = qobject_cast<EditWindow*>(window))
            if (view->w == owner && !view->m_closing)
                views.append(view);
    return views;
}

bool EditWindow::isShowing(const QWidget* owner, const TextClass* shown)
{
    // Sections are compared by identity, so two with the same name or text stay apart, and a view
    // whose section is gone matches no living one.
    for (EditWindow* view : windowsOf(owner))
        if (view->section.lock().get() == shown)
            return true;
    return false;
}

void EditWindow::closeWindowsOf(const QWidget* owner)
{
    // The loop runs over a list made beforehand, so closing views does not disturb it.
    for (EditWindow* view : windowsOf(owner))
        view->close();
}

void EditWindow::refreshTitle()
{
    const std::shared_ptr<TextClass> shown = section.lock();
    // Either one can vanish before the view does; the last title then stays.
    if (!w || !shown)
        return;
    setWindowTitle(m_pane->title() + u':' + shown->name);
}

int EditWindow::sectionNumber() const
{
    const std::shared_ptr<TextClass> shown = section.lock();
    if (!w || !shown)
        return 0;
    const Document& doc = m_pane->document();
    // Searching for the record itself finds the right number after inserts, deletes and reorders;
    // 0 means it is no longer in the document.
    for (int n = 1; n <= doc.ubound(); ++n)
        if (doc.theText[n] == shown)
            return n;
    return 0;
}

void EditWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Qt sends this event on losing activation as well, so only a window that is now active goes
    // on.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}

void EditWindow::Event_Activate()
{
    refreshTitle();
    // The owner's pane may hold a newer caret than the section did when open read it. Storing the
    // pane first and then reading the section brings the view's selection up to date.
    if (firstOpen && w) {
        m_pane->storePane(); // the owner's pane into its section
        const std::shared_ptr<TextClass> shown = section.lock();
        if (shown && sectionNumber() > 0) {
            wpText->setSelStart(shown->selStart);
            wpText->setSelLength(shown->selLength);
            if (shown->scrollPosition != 0)
                wpText->setScrollPosition(shown->scrollPosition);
        }
    }
    // Later activations only refresh the title, so the selection the user makes in the view is
    // kept.
    firstOpen = false;
}

void EditWindow::closeEvent(QCloseEvent* event)
{
    if (AppServices* app = AppServices::current())
        app->removeWindowMenu(this);
    const int n = sectionNumber();
    // Set before isShowing is asked, or this view would count itself as still showing the section
    // and the row would stay marked.
    m_closing = true;
    // Another view of the same section keeps the row marked.
    if (n > 0 && m_list && !isShowing(w, m_pane->document().theText[n].get()))
        m_list->setCellItalic(n - 1, false);
    QWidget::closeEvent(event);
}

// Without a current MenuBar no bar was made, and the height added in open is 0.
int EditWindow::menuBarHeight() const
{
    return m_menuBar ? m_menuBar->sizeHint().height() : 0;
}

bool EditWindow::find()
{
    const QString& target = GlobalsModule::gFind;
    if (target.isEmpty())
        return false;
    const QString text = wpText->Text();
    // A selection is the occurrence found last and is passed over; a caret
    // stands before the text still to search.
    const int skip = wpText->SelLength() > 0 ? 1 : 0;
    // Starting one past the selection's start, not past its end, also finds overlapping matches:
    // in "aaa", a search for "aa" that has selected 0 goes on from 1 and finds the match there.
    qsizetype at = text.indexOf(target, wpText->SelStart() + skip, Qt::CaseInsensitive);
    // Nothing further on: the search starts over from the top and may come back to the selected
    // match if it is the only one.
    if (at < 0)
        at = text.indexOf(target, 0, Qt::CaseInsensitive);
    if (at < 0) {
        Seams::MsgBox(QStringLiteral("Sorry, the text was not found."), this);
        return false;
    }
    // The start is set first, then the length, so that the match ends up selected and the next
    // search passes over it.
    wpText->setSelStart(int(at));
    wpText->setSelLength(int(target.size()));
    return true;
}

bool EditWindow::_EditSelectAll_Action()
{
    wpText->setSelStart(0);
    wpText->setSelLength(wpText->Length());
    return true;
}

bool EditWindow::_FileClose_Action()
{
    close();
    return true;
}

bool EditWindow::_UtilitiesFind_Action()
{
    // Returns and Tabs show as their tokens while the dialog is up.
    if (w && !GlobalsModule::gFind.isEmpty())
        FindCommands::ConvertFind(false);
    FindDialog* dialog = FindDialog::instance();
    // Find only: this window's own text, which cannot be changed.
    const QList<QWidget*> replacing{dialog->ReplaceEdit,         dialog->Label.value(1),
                                    dialog->InsertMenu.value(1), dialog->RadioAll,
                                    dialog->ButtonReplaceAll,    dialog->ButtonReplace};
    // value(1) gives null where there is no second label or menu, hence the check.
    for (QWidget* control : replacing)
        if (control)
            control->setEnabled(false);
    dialog->RadioLimit->setChecked(true);
    // The search runs only if the dialog was ended with Find and left something to look for; the
    // tokens are turned back first, since find compares with the plain text.
    if (FindDialog::showModal(dialog) && GlobalsModule::gFindPressed == QLatin1String("Find") &&
        !GlobalsModule::gFind.isEmpty()) {
        if (w)
            FindCommands::ConvertFind(true);
        find();
    }
    return true;
}

bool EditWindow::_UtilitiesFindAgain_Action()
{
    find();
    return true;
}

void EditWindow::EnableMenuItems()
{
    MenuBar* bar = MenuBar::current();
    if (!bar)
        return;
    // Hands the item back, or null if the menus lack it, so the caller can also change its text.
    const auto enable = [bar](const char* name) {
        MenuItem* item = bar->Lookup(QLatin1String(name));
        if (item)
            item->setEnabled(true);
        return item;
    };
    // Select All is offered only when there is text and not all of it is selected.
    if (wpText->Length() > 0 && wpText->SelLength() != wpText->Length())
        enable("EditSelectAll");
    enable("FileClose");
    enable("UtilitiesFind");
    if (!GlobalsModule::gFind.isEmpty())
        if (MenuItem* again = enable("UtilitiesFindAgain"))
            again->setText(QStringLiteral("Find Again"));
}
