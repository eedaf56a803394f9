#include "scripteditor/FindWindow.h"

#include "codeeditor/control/CodeEditField.h"
#include "framework/Seams.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

template <typename W> W* place(W* widget, int left, int top, int width, int height)
{
    widget->setGeometry(left, top, width, height);
    return widget;
}

} // namespace

FindWindow* FindWindow::instance()
{
    if (!CurrentFindWindow)
        new FindWindow;
    return CurrentFindWindow;
}

FindWindow::FindWindow() : QWidget(nullptr, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Find"));
    resize(527, 154);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    CreateControls();
    Event_Open();
}

void FindWindow::CreateControls()
{
    auto label = [this](const QString& text, int left, int top, int width) {
        auto* l = place(new QLabel(text, this), left, top, width, 20);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    label(QStringLiteral("Find:"), 18, 14, 100);
    label(QStringLiteral("Replace With:"), 18, 46, 100);
    txtToFind = place(new QComboBox(this), 123, 15, 384, 20);
    txtToReplace = place(new QComboBox(this), 123, 47, 384, 20);
    for (QComboBox* box : {txtToFind, txtToReplace}) {
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
    }
    ignoreCase = place(new QCheckBox(QStringLiteral("Ignore Case"), this), 123, 79, 100, 20);
    wrapAround = place(new QCheckBox(QStringLiteral("Wrap Around"), this), 235, 79, 110, 20);
    btnReplaceAll = place(new QPushButton(QStringLiteral("Replace All"), this), 100, 114, 93, 20);
    btnReplaceAll->setToolTip(QStringLiteral("Replace all occurrences of the find text"));
    btnReplace = place(new QPushButton(QStringLiteral("Replace"), this), 205, 114, 80, 20);
    btnReplace->setToolTip(QStringLiteral("Replace selected text with the replacement text"));
    btnReplaceAndFind =
        place(new QPushButton(QStringLiteral("Replace && Find"), this), 297, 114, 118, 20);
    btnReplaceAndFind->setToolTip(
        QStringLiteral("Replace selected text and find next occurrence of the find text"));
    btnNext = place(new QPushButton(QStringLiteral("Next"), this), 427, 114, 80, 20);
    btnNext->setToolTip(QStringLiteral("find next occurrence of the find text"));
    btnNext->setDefault(true);
    results = label(QString(), 357, 79, 150);
    results->setStyleSheet(QStringLiteral("color: #888888"));

    connect(txtToFind, &QComboBox::editTextChanged, this,
            [](const QString& text) { lastSearchTerm = text; });
    connect(txtToReplace, &QComboBox::editTextChanged, this,
            [](const QString& text) { lastReplaceTerm = text; });
    connect(ignoreCase, &QCheckBox::clicked, this, [](bool on) { lastIgnoreCaseValue = on; });
    connect(wrapAround, &QCheckBox::clicked, this, [](bool on) { lastWrapAroundValue = on; });
    connect(btnReplaceAll, &QPushButton::clicked, this, [] { replaceAll(); });
    connect(btnReplace, &QPushButton::clicked, this, [] { replace(); });
    connect(btnReplaceAndFind, &QPushButton::clicked, this, [] { replaceAndFind(); });
    connect(btnNext, &QPushButton::clicked, this, [] { findNext(); });
}

void FindWindow::Event_Open()
{
    if (!findTerms)
        findTerms = std::make_shared<CIDictionary<bool>>();
    if (!replaceTerms)
        replaceTerms = std::make_shared<CIDictionary<bool>>();
    CurrentFindWindow = this;
    const QString find = lastSearchTerm;
    const QString replacement = lastReplaceTerm;
    txtToFind->setEditText(find);
    txtToReplace->setEditText(replacement);
    wrapAround->setChecked(lastWrapAroundValue);
    ignoreCase->setChecked(lastIgnoreCaseValue);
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
    CurrentFindWindow = nullptr;
    event->accept();
}

void FindWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        btnNext->click();
    else
        QWidget::keyPressEvent(event);
}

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

bool FindWindow::findNext()
{
    readOptions();
    if (CurrentFindWindow && CurrentFindWindow->txtToFind->currentText().isEmpty()) {
        Seams::Beep();
        return false;
    }
    return findNext(lastIgnoreCaseValue, lastWrapAroundValue, true, -1);
}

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

void FindWindow::replaceAll()
{
    CodeEditField* editor = CodeEditField::CurrentFocusedField();
    if (!editor)
        return;
    // Group 0 would make every replacement an undo step of its own.
    const int group = std::max(1, int(Seams::ticks()));
    addFindTerm();
    addReplaceTerm();
    editor->setIgnoreRepaint(true);
    int start = 0;
    int count = 0;
    while (findNext(lastIgnoreCaseValue, false, false, start)) {
        editor->Replace(editor->SelStart(), editor->SelLength(), lastReplaceTerm, group);
        ++count;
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
