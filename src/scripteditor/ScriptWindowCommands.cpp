/*
 * Runs the script and marks its errors, comments and indents whole lines, and looks up help for
 * the word under the mouse. A run first drops the old marks; markCompileError records a number for
 * a line, and a gutter click turns it into a message. The line commands replace text through the
 * editor's selection and then select the same lines again. Error messages and hover help share
 * fieldInfo's text, so the later one replaces the earlier.
 */
#include "scripteditor/ScriptWindow.h"

#include "appvalues/Resources.h"
#include "codeeditor/control/CodeEditField.h"
#include "codeeditor/lines/LineManager.h"
#include "codeeditor/lines/TextLine.h"
#include "scripteditor/SimpleEditFieldControls.h"
#include "scripting/qlsClass.h"

// Running and error marks.

void ScriptWindow::clearErrorMarks()
{
    // An empty table, unlike none, tells that a run has begun.
    errorList = QHash<int, int>();
    TestField->ClearLineIcons();
}

void ScriptWindow::runScriptButton_Action()
{
    clearErrorMarks();
    // The editor's text alone is run: no library stands in front of it.
    scriptModule::libraryLength = 0;
    qlsClass runner;
    runner.executeScript(TestField->Text(), m_title, true);
}

void ScriptWindow::markCompileError(int line, int errorNumber)
{
    // A window that never ran a script gets its list here.
    if (!errorList)
        errorList = QHash<int, int>();
    errorList->insert(line, errorNumber);
    TestField->SelectLine(line, true);
    TestField->setLineIcon(line, errordata());
}

void ScriptWindow::TestField_GutterClicked(int line)
{
    // A line without an error yields 0, and the bar then keeps the text it has.
    const int number = errorList ? errorList->value(line, 0) : 0;
    if (number <= 0)
        return;
    fieldInfo->text = scriptModule::qlsErrors ? scriptModule::qlsErrors->value(number) : QString();
    fieldInfo->repaint();
}

// Comment and indent commands. They take the lines as the editor's line table
// cuts them, so text with CR, LF or CR LF line ends is handled alike, and each
// line keeps its own line end.

namespace {

// The offset where a line's text ends, before its line end.
int lineTextEnd(const CodeEditField& e, int line)
{
    // A line that ends at offset 15 with CR LF gives 13; a line the table does not know gives the
    // end of the text.
    const std::shared_ptr<TextLine> l = e.lines->getLine(line);
    return l ? l->EndOffset() - l->delimiterLength : e.TextLength();
}

QString withoutPrefix(const QString& line, const QString& prefix)
{
    return line.startsWith(prefix) ? line.mid(prefix.size()) : line;
}

QString outdented(const QString& line)
{
    int spaces = 0;
    while (spaces < 3 && spaces < line.size() && line[spaces] == u' ')
        ++spaces;
    return line.mid(spaces);
}

} // namespace

// The last line's line end stays outside the selection. With it the selection would end at the
// start of the next line, and a repeated command would take in that line too.
void ScriptWindow::selectLines(int first, int last)
{
    const int start = TestField->CharPosAtLineNum(first);
    TestField->setSelStart(start);
    TestField->setSelLength(lineTextEnd(*TestField, last) - start);
}

void ScriptWindow::prefixLines(const QString& prefix, bool add)
{
    CodeEditField& e = *TestField;
    const int first = e.LineNumAtCharPos(e.SelStart());
    const int last = e.LineNumAtCharPos(e.SelStart() + e.SelLength());
    const int n = int(prefix.size());
    // The first characters are selected and put back behind the prefix, so an empty line does not
    // lose its line end.
    if (first == last) {
        e.setSelStart(e.CharPosAtLineNum(first));
        e.setSelLength(n);
        const QString selected = e.SelText();
        if (add)
            e.setSelText(prefix + selected);
        else if (selected == prefix)
            e.setSelText(QString());
        e.SelectLine(first, true);
        return;
    }
    // Adding to the lines a, b and c replaces everything before c with 'a, 'b and a lone ' that
    // lands in front of c, so the last line's own text is not rewritten.
    const int firstStart = e.CharPosAtLineNum(first);
    const int lastStart = e.CharPosAtLineNum(last);
    QString replacement;
    if (add) {
        for (int line = first; line < last; ++line)
            replacement += prefix + e.GetLine(line);
        e.setSelStart(firstStart);
        e.setSelLength(lastStart - firstStart);
        e.setSelText(replacement + prefix);
    } else {
        // The first line loses its mark in a step of its own, after the others.
        replacement = e.GetLine(first);
        for (int line = first + 1; line < last; ++line)
            replacement += withoutPrefix(e.GetLine(line), prefix);
        e.setSelStart(lastStart);
        e.setSelLength(n);
        const QString lastHead = e.SelText();
        e.setSelStart(firstStart);
        // lastHead is measured in code points, so a character outside the basic plane counts as
        // one position and not as two.
        e.setSelLength(lastStart + int(lastHead.toUcs4().size()) - firstStart);
        e.setSelText(replacement + (lastHead == prefix ? QString() : lastHead));
        e.setSelStart(firstStart);
        e.setSelLength(n);
        if (e.SelText() == prefix)
            e.setSelText(QString());
    }
    selectLines(first, last);
}

bool ScriptWindow::_EditComment_Action()
{
    // The first selected line decides for all: if it has the mark, marks are removed, and lines
    // without one stay as they are.
    const int first = TestField->LineNumAtCharPos(TestField->SelStart());
    const bool commented = TestField->GetLine(first).startsWith(u'\'');
    prefixLines(QStringLiteral("'"), !commented);
    return true;
}

// Builds the whole text anew with the selected lines shifted by up to three spaces and replaces it
// in one edit. Since that touches everything, the selection and the scroll position are set again
// afterwards, the scroll position last because selecting may move the view.
void ScriptWindow::indentLeftOrRight(bool left)
{
    CodeEditField& e = *TestField;
    const int top = e.ScrollPosition();
    const int first = e.LineNumAtCharPos(e.SelStart());
    const int last = e.LineNumAtCharPos(e.SelStart() + e.SelLength());
    QString text;
    for (int line = 0; line < e.LineCount(); ++line) {
        const QString own = e.GetLine(line);
        if (line < first || line > last)
            text += own;
        else
            text += left ? outdented(own) : QStringLiteral("   ") + own;
    }
    e.SelectAll();
    e.setSelText(text);
    selectLines(first, last);
    e.setScrollPosition(top);
}

// Hover help.

void ScriptWindow::initWordBoundary()
{
    const QString characters = QStringLiteral(" ()<>[].-,/?=+_*&^%$#@!|\\{}'\"\r\n");
    for (QChar c : characters)
        wordBoundaryList.insert(c);
    m_boundariesMade = true;
}

QString ScriptWindow::grabWordFast(const QString& lineText, int offset)
{
    if (!m_boundariesMade)
        initWordBoundary();
    if (offset < 0 || offset > lineText.size())
        return QString();
    // In foo(bar) offset 5 moves start to 4 and end to 7, which gives bar. Between two boundaries
    // the result is empty.
    int start = offset;
    while (start > 0 && !wordBoundaryList.contains(lineText[start - 1]))
        --start;
    int end = offset;
    while (end < lineText.size() && !wordBoundaryList.contains(lineText[end]))
        ++end;
    return lineText.mid(start, end - start).trimmed();
}

void ScriptWindow::TestField_MouseMove(int x, int y)
{
    CodeEditField& e = *TestField;
    const int offset = e.CharPosAtXY(x, y);
    const int line = e.LineNumAtCharPos(offset);
    const int lineStart = e.CharPosAtLineNum(line);
    const QString word = grabWordFast(e.GetLine(line), offset - lineStart);
    fieldInfo->text = scriptModule::qlCommandsList && !word.isEmpty()
                          ? scriptModule::qlCommandsList->Lookup(word)
                          : QString();
    fieldInfo->repaint();
}
