// Find, Replace and Replace All in the current section or through all
// sections, driven by the application's find settings.
#include "document/docWindow.h"

#include "app/GlobalsModule.h"
#include "app/progressWindow.h"
#include "document/TextClass.h"
#include "editing/FindDialog.h"
#include "editing/FindReplaceModule.h"
#include "framework/EditField.h"
#include "framework/Seams.h"
#include "framework/TextFunctions.h"

using FindReplaceModule::doInStr;
using FindReplaceModule::fastFindReplace;

namespace {

void message(bool show, const QString& text)
{
    if (show)
        Seams::MsgBox(text);
}

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

// Acts on gFindPressed once the modal dialog has closed; a value other than the three tested here
// does nothing.
void docWindow::doFind()
{
    Seams::runModal(FindDialog::instance());
    const QString& pressed = GlobalsModule::gFindPressed;
    if (pressed == QLatin1String("Find"))
        FindIt();
    else if (pressed == QLatin1String("Replace") || pressed == QLatin1String("Replace All"))
        FindAndReplaceIt(true);
}

// Repeats a Find or a single Replace without the dialog. Replace All is not repeated: it falls
// through to the beep, as does a gFindPressed that names no search.
void docWindow::doFindAgain()
{
    const QString& pressed = GlobalsModule::gFindPressed;
    if (pressed == QLatin1String("Find"))
        FindIt();
    else if (pressed == QLatin1String("Replace"))
        FindAndReplaceIt(true);
    else
        Seams::Beep();
}

// Turns ^p and ^t into CR and tab in both settings, or back. FindIt and FindAndReplaceIt call it
// with true before they search and with false on the way out, because gFind and gReplace are
// shared and would otherwise keep the raw characters. A typed ^P comes back as ^p, since only the
// way in ignores case.
void docWindow::ConvertFind(bool toCharacters)
{
    const QString tokens[2] = {QStringLiteral("^p"), QStringLiteral("^t")};
    const QString chars[2] = {QString(QChar(13)), QString(QChar(9))};
    for (int i = 0; i < 2; ++i) {
        for (QString* setting : {&GlobalsModule::gFind, &GlobalsModule::gReplace}) {
            if (toCharacters)
                setting->replace(tokens[i], chars[i], Qt::CaseInsensitive);
            else
                setting->replace(chars[i], tokens[i]);
        }
    }
}

void docWindow::FindCurrent(bool fromStart)
{
    Seams::WatchCursor busy;
    const QString text = wpText->Text();
    const QString& find = GlobalsModule::gFind;
    // Positions given to doInStr count from 1, the pane's offsets from 0. With a match selected at
    // offset 4 the search starts at position 6, which is offset 5, so the same match is not found
    // again.
    int hit = doInStr(fromStart ? 1 : wpText->SelStart() + 2, text, find);
    if (hit == 0) {
        // With gFindLimit set this wraps to the top of the section. Otherwise the result is
        // dropped and notFound tells the caller to move on.
        hit = doInStr(1, text, find);
        // Through all sections the walk goes on in the next section instead.
        if (!GlobalsModule::gFindLimit) {
            hit = 0;
            notFound = true;
        }
    }
    if (hit > 0) {
        selectInPane(hit - 1, static_cast<int>(find.size()), true);
    } else if (GlobalsModule::gFindLimit) {
        Seams::MsgBox(QStringLiteral("Sorry, the text was not found."));
    }
}

// Overwrites the next occurrence and raises replaceCount, which the slow Replace All compares to
// learn whether a step replaced anything. Like FindCurrent it sets notFound but does not clear it,
// so callers clear it before each call.
void docWindow::ReplaceCurrent(bool showMessages)
{
    Seams::WatchCursor busy;
    const QString text = wpText->Text();
    const QString& find = GlobalsModule::gFind;
    int hit = doInStr(wpText->SelStart(), text, find);
    if (hit == 0) {
        hit = doInStr(1, text, find);
        if (!GlobalsModule::gFindLimit) {
            hit = 0;
            notFound = true;
        }
    }
    if (hit > 0) {
        selectInPane(hit - 1, static_cast<int>(find.size()), false);
        wpText->setSelText(GlobalsModule::gReplace);
        ++replaceCount;
    } else if (GlobalsModule::gFindLimit) {
        message(showMessages, QStringLiteral("Sorry, the text was not found."));
    }
}

void docWindow::FindIt()
{
    ConvertFind(true);
    if (GlobalsModule::gFindLimit || rowCount() == 0) {
        FindCurrent();
    } else {
        const int start = selectedRow();
        int row = start;
        notFound = false;
        FindCurrent();
        while (notFound) {
            // The walk wraps after the last row: of three rows, starting at 1, it goes to 2 and 0
            // and ends on reaching 1. A start of -1 means that no row was selected and ends it at
            // once.
            row = row + 1 >= rowCount() ? 0 : row + 1;
            if (row == start || start == -1) {
                Seams::MsgBox(QStringLiteral("Sorry, the text wasn't found in the document."));
                break;
            }
            selectRow(row);
            wpText->setSelStart(0);
            notFound = false;
            // Passing true starts at position 1; the usual start of SelStart plus 2 would miss a
            // match on the section's first character.
            FindCurrent(true);
            Seams::doEvents();
        }
    }
    ConvertFind(false);
}

// Chooses its way by gFindLimit, Replace All and gFindFast. Single replacements and the slow
// Replace All work through the pane; the other two ways rewrite the stored section text and then
// load the pane again.
void docWindow::FindAndReplaceIt(bool showMessages)
{
    ConvertFind(true);
    const int start = selectedRow();
    if (start != -1)
        selectRow(start);
    const bool all = GlobalsModule::gFindPressed == QLatin1String("Replace All");
    const QString& find = GlobalsModule::gFind;
    if (start == -1) {
        // No section in the pane: nothing to search.
    } else if (GlobalsModule::gFindLimit && !all) {
        ReplaceCurrent(showMessages);
    } else if (GlobalsModule::gFindLimit) {
        Seams::WatchCursor busy;
        saveUndo();
        doingUndo = true;
        // Rows count from 0 and theText from 1.
        TextClass& section = *theText[start + 1];
        const int n = fastFindReplace(find, GlobalsModule::gReplace, section.text);
        QString text;
        if (n < 1) {
            text = quoted(find) + QStringLiteral(" was not found in Section ") + section.name +
                   QLatin1Char('.');
        } else {
            // The reload must not replace the snapshot taken above, which
            // Undo brings back.
            const QString snapshot = undoText;
            const int snapshotStart = undoSelStart;
            const int snapshotLength = undoSelLength;
            oldCategory = 0;
            selectRow(start);
            undoText = snapshot;
            undoSelStart = snapshotStart;
            undoSelLength = snapshotLength;
            textHasChanged(true);
            text = QString::number(n) + QStringLiteral(" occurrences replaced.");
        }
        if (showMessages) {
            Seams::Beep();
            Seams::MsgBox(text);
        }
        doingUndo = false;
    } else if (!all) {
        int row = start;
        notFound = false;
        // The argument makes no difference here, as ReplaceCurrent shows its message only with
        // gFindLimit set, which this branch excludes.
        ReplaceCurrent(true);
        while (notFound) {
            row = row + 1 >= rowCount() ? 0 : row + 1;
            if (row == start) {
                message(showMessages,
                        QStringLiteral("Sorry, the text wasn't found in the document."));
                break;
            }
            selectRow(row);
            wpText->setSelStart(0);
            notFound = false;
            ReplaceCurrent(true);
            Seams::doEvents();
        }
    } else if (GlobalsModule::gFindFast) {
        qint64 total = 0;
        for (int k = 1; k <= ubound(); ++k)
            total += theText[k]->text.size();
        class progressWindow* progress = nullptr;
        // The progress window appears only when the sections hold more than 32000 characters
        // together, so progress may stay null below.
        if (total > 32000) {
            progress = ::progressWindow();
            progress->startProgress(QStringLiteral("Searching Section ") +
                                        quoted(theText[1]->name) + QStringLiteral("..."),
                                    QString(), ubound());
        }
        int count = 0;
        for (int k = 1; k <= ubound(); ++k) {
            if (progress) {
                progress->updateProgress(QStringLiteral("Searching Section ") +
                                             quoted(theText[k]->name) + QStringLiteral("..."),
                                         1);
                // Stopping keeps the replacements made so far. The pane must still be reloaded,
                // the change reported when count is above 0, and the find settings turned back
                // before this early return.
                if (progress->gPleaseStop) {
                    progress->stopProgress();
                    oldCategory = 0;
                    selectRow(start);
                    if (count > 0)
                        textHasChanged(true);
                    ConvertFind(false);
                    return;
                }
            }
            count += fastFindReplace(find, GlobalsModule::gReplace, theText[k]->text);
            Seams::doEvents();
        }
        oldCategory = 0;
        selectRow(start);
        if (count > 0)
            textHasChanged(true);
        if (progress)
            progress->stopProgress();
        if (showMessages) {
            Seams::Beep();
            Seams::MsgBox(QString::number(count) + QStringLiteral(" occurrences replaced."));
        }
    } else {
        int row = start;
        replaceCount = 0;
        bool done = false;
        // Each step resumes just after the text it inserted, so a replacement
        // that forms the find text again with what follows it is not found
        // again and the pass comes to an end.
        const int firstCaret = wpText->SelStart();
        // Measured from the end because replacements before the first caret shift offsets but
        // leave this length alone; -1 means the start section has not been left yet.
        int workedTail = -1; // length of the start section's part already worked
        bool finalVisit = false;
        auto step = [this, &workedTail, &finalVisit] {
            // The last visit of the start section ends where the first began,
            // so no occurrence there is replaced twice.
            if (finalVisit) {
                const QString text = wpText->Text();
                const int hit = doInStr(wpText->SelStart(), text, GlobalsModule::gFind);
                // The hit is tested before ReplaceCurrent can change anything. With 106 characters
                // and a workedTail of 44, a hit at offset 62 or later belongs to the part already
                // worked and ends the visit.
                if (hit == 0 || hit - 1 >= text.size() - workedTail) {
                    notFound = true;
                    return;
                }
            }
            const int before = replaceCount;
            ReplaceCurrent(true);
            // ReplaceCurrent hands SelStart to doInStr as a position counted from 1. With the
            // caret at offset 10 after the inserted text, moving it to 11 makes the next search
            // begin at position 11, the first character after that text.
            if (replaceCount > before)
                wpText->setSelStart(wpText->SelStart() + 1);
        };
        while (!done && !Seams::userCancelled()) {
            notFound = false;
            step();
            while (notFound) {
                // Taken once, on first leaving the start section. If the caret began at 60 and the
                // section has grown from 100 to 104 characters, the worked tail is 44.
                if (row == start && workedTail < 0)
                    workedTail = wpText->Length() - firstCaret;
                row = row + 1 >= rowCount() ? 0 : row + 1;
                selectRow(row);
                wpText->setSelStart(0);
                notFound = false;
                // With a single section the row wraps to itself at once, so this visit covers the
                // part before the first caret. Cancelling inside it still reports the count so
                // far.
                if (row == start) {
                    finalVisit = true;
                    while (!notFound && !Seams::userCancelled()) {
                        step();
                        Seams::doEvents();
                    }
                    message(showMessages, QString::number(replaceCount) +
                                              QStringLiteral(" items were replaced."));
                    done = true;
                    break;
                }
                step();
                Seams::doEvents();
            }
            Seams::doEvents();
        }
    }
    ConvertFind(false);
}
