#include "scripteditor/ScriptWindow.h"

#include "app/Resources.h"
#include "codeeditor/control/CodeEditField.h"
#include "scripteditor/SimpleEditFieldControls.h"
#include "scripting/qlsClass.h"

namespace {

const QString lineEnd = QStringLiteral("\r");

} // namespace

// Running and error marks.

void ScriptWindow::clearErrorMarks()
{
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
    const int number = errorList ? errorList->value(line, 0) : 0;
    if (number <= 0)
        return;
    fieldInfo->text = scriptModule::qlsErrors ? scriptModule::qlsErrors->value(number) : QString();
    fieldInfo->repaint();
}

// Comment and indent commands.

void ScriptWindow::selectLines(int first, int last)
{
    const int start = TestField->CharPosAtLineNum(first);
    QString lastText = TestField->GetLine(last);
    if (lastText.endsWith(lineEnd))
        lastText.chop(lineEnd.size());
    const int end = TestField->CharPosAtLineNum(last) + int(lastText.size());
    TestField->setSelStart(start);
    TestField->setSelLength(end - start);
}

void ScriptWindow::prefixLines(const QString& prefix, bool add)
{
    CodeEditField& e = *TestField;
    const int first = e.LineNumAtCharPos(e.SelStart());
    const int last = e.LineNumAtCharPos(e.SelStart() + e.SelLength());
    const int n = int(prefix.size());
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
    const int firstStart = e.CharPosAtLineNum(first);
    const int lastStart = e.CharPosAtLineNum(last);
    if (add) {
        e.setSelStart(firstStart);
        e.setSelLength(lastStart - firstStart);
        QString selected = e.SelText();
        e.setSelText(prefix + selected.replace(lineEnd, lineEnd + prefix));
    } else {
        e.setSelStart(firstStart);
        e.setSelLength(std::min(lastStart + n, e.TextLength()) - firstStart);
        QString selected = e.SelText();
        e.setSelText(selected.replace(lineEnd + prefix, lineEnd));
        e.setSelStart(firstStart);
        e.setSelLength(n);
        if (e.SelText() == prefix)
            e.setSelText(QString());
    }
    selectLines(first, last);
}

bool ScriptWindow::_EditComment_Action()
{
    const int first = TestField->LineNumAtCharPos(TestField->SelStart());
    const bool commented = TestField->GetLine(first).startsWith(u'\'');
    prefixLines(QStringLiteral("'"), !commented);
    return true;
}

void ScriptWindow::indentLeftOrRight(bool left)
{
    CodeEditField& e = *TestField;
    const int top = e.ScrollPosition();
    const int first = e.LineNumAtCharPos(e.SelStart());
    const int last = e.LineNumAtCharPos(e.SelStart() + e.SelLength());
    QStringList lines = e.Text().split(lineEnd);
    for (int i = first; i <= last && i < lines.size(); ++i) {
        QString& line = lines[i];
        if (!left) {
            line.prepend(QStringLiteral("   "));
            continue;
        }
        int spaces = 0;
        while (spaces < 3 && spaces < line.size() && line[spaces] == u' ')
            ++spaces;
        line.remove(0, spaces);
    }
    e.SelectAll();
    e.setSelText(lines.join(lineEnd));
    selectLines(first, last);
    e.setScrollPosition(top);
}

// Hover help.

void ScriptWindow::initWordBoundary()
{
    const QString characters = QStringLiteral(" ()<>[].-,/?=+_*&^%$#@!|\\{}'\"") + lineEnd;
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
