/*
 * Runs find and replace on the code editor that CodeEditField reports as focused, from a window
 * whose terms, options and position live in static members. Edits and clicks in the controls are
 * copied into those statics at once. The search and replace methods are static and work from them,
 * so they run with or without an open window. A new window fills its controls from the same
 * statics and registers itself in CurrentFindWindow; closing stores the position and clears that
 * pointer. Code that touches a control from a static method must therefore test CurrentFindWindow
 * first.
 */
#include "scripteditor/FindWindow.h"

#include "codeeditor/control/CodeEditField.h"
#include "framework/AccessibleRole.h"
#include "framework/DialogLayout.h"
#include "framework/Seams.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

FindWindow* FindWindow::instance()
{
    // The new pointer is not kept here because the constructor, through Event_Open, stores the
    // window in CurrentFindWindow. The window has no parent and deletes itself when closed.
    if (!CurrentFindWindow)
        new FindWindow;
    return CurrentFindWindow;
}

FindWindow::FindWindow() : QWidget(nullptr, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Find"));
    AccessibleRole::set(this, QAccessible::Window);
    setMaximumSize(32000, 32000);
    // Controls come first: Event_Open writes the remembered terms and options into them.
    CreateControls();
    Event_Open();
}

// The two terms with their labels, the options and the message area under
// them, and the buttons along the bottom at the right.
void FindWindow::CreateControls()
{
    auto label = [this](const QString& text) {
        auto* l = new QLabel(text, this);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    // The buttons hold F and R: the labels reach their fields by I and W.
    QLabel* findLabel = label(QStringLiteral("F&ind:"));
    QLabel* replaceLabel = label(QStringLiteral("Replace &With:"));
    txtToFind = new QComboBox(this);
    txtToReplace = new QComboBox(this);
    findLabel->setBuddy(txtToFind);
    replaceLabel->setBuddy(txtToReplace);
    for (QComboBox* box : {txtToFind, txtToReplace}) {
        box->setEditable(true);
        // Enter must not add rows by itself; addFindTerm and addReplaceTerm do that, and they keep
        // duplicates out.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setMinimumWidth(DialogLayout::charactersWide(box, 56));
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }
    ignoreCase = new QCheckBox(QStringLiteral("Ignore Case"), this);
    wrapAround = new QCheckBox(QStringLiteral("Wrap Around"), this);
    btnReplaceAll = new QPushButton(QStringLiteral("Replace &All"), this);
    btnReplaceAll->setToolTip(QStringLiteral("Replace all occurrences of the find text"));
    btnReplace = new QPushButton(QStringLiteral("&Replace"), this);
    btnReplace->setToolTip(QStringLiteral("Replace selected text with the replacement text"));
    btnReplaceAndFind = new QPushButton(QStringLiteral("Replace && &Find"), this);
    btnReplaceAndFind->setToolTip(
        QStringLiteral("Replace selected text and find next occurrence of the find text"));
    btnNext = new QPushButton(QStringLiteral("&Next"), this);
    btnNext->setToolTip(QStringLiteral("find next occurrence of the find text"));
    btnNext->setDefault(true);
    results = label(QString());

    auto* options = new QHBoxLayout;
    options->addWidget(ignoreCase);
    options->addWidget(wrapAround);
    options->addWidget(results, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {btnReplaceAll, btnReplace, btnReplaceAndFind, btnNext})
        buttons->addWidget(button);
    auto* layout = new QGridLayout(this);
    layout->addWidget(findLabel, 0, 0);
    layout->addWidget(txtToFind, 0, 1);
    layout->addWidget(replaceLabel, 1, 0);
    layout->addWidget(txtToReplace, 1, 1);
    layout->addLayout(options, 2, 1);
    layout->setRowMinimumHeight(3, layout->verticalSpacing());
    layout->addLayout(buttons, 4, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(3, 1);

    // Every change of the edit text, by typing or by code, lands in the shared term at once. Code
    // that changes the rows or the text must allow for this.
    connect(txtToFind, &QComboBox::editTextChanged, this,
            [](const QString& text) { lastSearchTerm = text; });
    connect(txtToReplace, &QComboBox::editTextChanged, this,
            [](const QString& text) { lastReplaceTerm = text; });
    // clicked, unlike toggled, is not sent by setChecked, so restoring the boxes in Event_Open
    // does not write the options back.
    connect(ignoreCase, &QCheckBox::clicked, this, [](bool on) { lastIgnoreCaseValue = on; });
    connect(wrapAround, &QCheckBox::clicked, this, [](bool on) { lastWrapAroundValue = on; });
    connect(btnReplaceAll, &QPushButton::clicked, this, [] { replaceAll(); });
    connect(btnReplace, &QPushButton::clicked, this, [] { replace(); });
    connect(btnReplaceAndFind, &QPushButton::clicked, this, [] { replaceAndFind(); });
    connect(btnNext, &QPushButton::clicked, this, [] { findNext(); });
}

// Brings a new window to the shared state. The term lists are made here if no search has made them
// yet, since a search can run before any window was opened.
void FindWindow::Event_Open()
{
    if (!findTerms)
        findTerms = std::make_shared<CIDictionary<bool>>();
    if (!replaceTerms)
        replaceTerms = std::make_shared<CIDictionary<bool>>();
    CurrentFindWindow = this;
    // Copies are needed: the first row added to an empty combo box becomes current and replaces
    // the edit text, and the editTextChanged handler would then overwrite lastSearchTerm or
    // lastReplaceTerm.
    const QString find = lastSearchTerm;
    const QString replacement = lastReplaceTerm;
    txtToFind->setEditText(find);
    txtToReplace->setEditText(replacement);
    wrapAround->setChecked(lastWrapAroundValue);
    ignoreCase->setChecked(lastIgnoreCaseValue);
    // A negative coordinate counts as not remembered and keeps the window's own value: with
    // lastLeft -1 and lastTop 60 only the vertical position changes.
    if (lastLeft >= 0 || lastTop >= 0)
        move(lastLeft >= 0 ? lastLeft : x(), lastTop >= 0 ? lastTop : y());
    for (const QString& term : findTerms->Keys())
        txtToFind->addItem(term);
    for (const QString& term : replaceTerms->Keys())
        txtToReplace->addItem(term);
    // Adding rows must not change the terms shown.
    txtToFind->setEditText(find);
    txtToReplace->setEditText(replacement);
}

void FindWindow::closeEvent(QCloseEvent* event)
{
    lastLeft = x();
    lastTop = y();
    // Deletion on close happens later, so the QPointer would still find this window for a while.
    // Clearing it now makes instance() build a new one instead of returning the closing one.
    CurrentFindWindow = nullptr;
    event->accept();
}

void FindWindow::keyPressEvent(QKeyEvent* event)
{
    // A plain QWidget lacks a dialog's handling of the default button, so Enter is passed to Find
    // Next by hand.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        btnNext->click();
    // Escape or the program's close key put the window away, as the mouse can.
    else if (event->key() == Qt::Key_Escape || event->matches(QKeySequence::Close))
        close();
    else
        QWidget::keyPressEvent(event);
}

// Takes the options from the open window and clears its old message before a new action. With no
// window the statics keep their last values.
void FindWindow::readOptions()
{
    if (!CurrentFindWindow)
        return;
    CurrentFindWindow->results->clear();
    lastIgnoreCaseValue = CurrentFindWindow->ignoreCase->isChecked();
    lastWrapAroundValue = CurrentFindWindow->wrapAround->isChecked();
}

void FindWindow::setResults(const QString& text)
{
    if (CurrentFindWindow)
        CurrentFindWindow->results->setText(text);
}

// Find Next as the button runs it. An empty field stops the search only while the window is open;
// otherwise the remembered term is used as it is.
bool FindWindow::findNext()
{
    readOptions();
    if (CurrentFindWindow && CurrentFindWindow->txtToFind->currentText().isEmpty()) {
        Seams::Beep();
        return false;
    }
    return findNext(lastIgnoreCaseValue, lastWrapAroundValue, true, -1);
}

// The search that both Find Next and replaceAll go through. The term joins the history before the
// search, so it is kept even when nothing is found. Without an editor it returns false silently; a
// negative result from Find beeps and shows the message.
bool FindWindow::findNext(bool ignoreCase, bool wrapAround, bool redraw, int start)
{
    CodeEditField* editor = CodeEditField::CurrentFocusedField();
    if (!editor)
        return false;
    addFindTerm();
    if (editor->Find(lastSearchTerm, ignoreCase, wrapAround, redraw, start) >= 0)
        return true;
    Seams::Beep();
    setResults(QStringLiteral("Not Found"));
    return false;
}

// Puts the replacement in place of whatever is selected; the selection is not compared with the
// search term.
void FindWindow::replace()
{
    readOptions();
    CodeEditField* editor = CodeEditField::CurrentFocusedField();
    if (!editor)
        return;
    addReplaceTerm();
    editor->setSelText(lastReplaceTerm);
    editor->Redraw(false);
}

void FindWindow::replaceAndFind()
{
    replace();
    findNext();
}

// Repeats a search and a replacement until findNext fails. Each replacement acts on the editor's
// selection, so the loop relies on Find selecting its match. All replacements share one undo
// group.
void FindWindow::replaceAll()
{
    CodeEditField* editor = CodeEditField::CurrentFocusedField();
    if (!editor)
        return;
    // Group 0 would make every replacement an undo step of its own.
    const int group = std::max(1, int(Seams::ticks()));
    addFindTerm();
    addReplaceTerm();
    // Painting is held off for the whole loop and done once at the end. Any new way out of the
    // loop must also reach the call that turns it on again.
    editor->setIgnoreRepaint(true);
    int start = 0;
    int count = 0;
    // Wrapping is off whatever the option says: replacing "a" by "aa" with wrapping on would keep
    // finding its own output and never end.
    while (findNext(lastIgnoreCaseValue, false, false, start)) {
        editor->Replace(editor->SelStart(), editor->SelLength(), lastReplaceTerm, group);
        ++count;
        // The next search starts at the caret as the replacement left it, not at the top of the
        // text.
        start = editor->CaretPos();
    }
    editor->setIgnoreRepaint(false);
    editor->Redraw(false);
    if (count > 1)
        setResults(QString::number(count) + QStringLiteral(" Replaced"));
}

void FindWindow::addFindTerm()
{
    if (!findTerms)
        findTerms = std::make_shared<CIDictionary<bool>>();
    if (findTerms->HasKey(lastSearchTerm))
        return;
    findTerms->setValue(lastSearchTerm, true);
    if (CurrentFindWindow) {
        // The first row added to an empty box would take over the edit text, so the text on show
        // is saved and put back.
        const QString shown = CurrentFindWindow->txtToFind->currentText();
        CurrentFindWindow->txtToFind->addItem(lastSearchTerm);
        CurrentFindWindow->txtToFind->setEditText(shown);
    }
}

void FindWindow::addReplaceTerm()
{
    if (!replaceTerms)
        replaceTerms = std::make_shared<CIDictionary<bool>>();
    if (replaceTerms->HasKey(lastReplaceTerm))
        return;
    replaceTerms->setValue(lastReplaceTerm, true);
    if (CurrentFindWindow) {
        const QString shown = CurrentFindWindow->txtToReplace->currentText();
        CurrentFindWindow->txtToReplace->addItem(lastReplaceTerm);
        CurrentFindWindow->txtToReplace->setEditText(shown);
    }
}
