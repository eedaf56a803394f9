// Find, Replace and Replace All in the current section or through all
// sections, driven by the application's find settings.
#include "document/docWindow.h"

#include "app/GlobalsModule.h"
#include "app/progressWindow.h"
#include "document/PaneDocumentCache.h"
#include "document/TextClass.h"
#include "find/FindDialog.h"
#include "find/FindReplaceModule.h"
#include "framework/EditField.h"
#include "framework/Seams.h"
#include "framework/TextFunctions.h"

#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>

using FindReplaceModule::doInStr;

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

QString searchingCaption(const QString& section)
{
    return QStringLiteral("Searching Section ") + quoted(section) + QStringLiteral("...");
}

// Redrawing the progress window costs far more than replacing through a
// section, so it shows the section being searched at most this often.
constexpr qint64 kProgressInterval = 50000; // microseconds

// Occurrences closer together than this are replaced in the pane by one edit
// of the stretch that holds them: an edit costs about as much as writing this
// many characters into it.
constexpr qsizetype kJoinedGap = 64;

// Makes the replacements in the pane's document too, a stretch of nearby
// occurrences at a time and from the last, so that the places of those before
// stay: what the pane shows then is the stored text as replaced, its layout
// kept wherever nothing changed. As after loading a text, the document's own
// undo history starts afresh.
void replaceInDocument(QTextDocument& document, const QList<qsizetype>& hits, qsizetype found,
                       const QString& replaced, qsizetype replacement)
{
    const qsizetype growth = replacement - found;
    document.setUndoRedoEnabled(false);
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (qsizetype last = hits.size() - 1; last >= 0;) {
        qsizetype first = last;
        while (first > 0 && hits[first] - (hits[first - 1] + found) < kJoinedGap)
            --first;
        const qsizetype newStart = hits[first] + first * growth;
        const qsizetype newEnd = hits[last] + last * growth + replacement;
        cursor.setPosition(int(hits[first]));
        cursor.setPosition(int(hits[last] + found), QTextCursor::KeepAnchor);
        cursor.insertText(EditField::toDocumentText(replaced.mid(newStart, newEnd - newStart)));
        last = first - 1;
    }
    cursor.endEditBlock();
    document.setUndoRedoEnabled(true);
}

} // namespace

void docWindow::doFind()
{
    if (!FindDialog::showModal(FindDialog::instance()))
        return;
    const QString& pressed = GlobalsModule::gFindPressed;
    if (pressed == QLatin1String("Find"))
        FindIt();
    else if (pressed == QLatin1String("Replace") || pressed == QLatin1String("Replace All"))
        FindAndReplaceIt(true);
}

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

void docWindow::FindCurrent()
{
    Seams::WatchCursor busy;
    const QString text = wpText->Text();
    const QString& find = GlobalsModule::gFind;
    // A selection is the occurrence found last and is passed over; a caret
    // stands before the text still to search.
    const int skip = wpText->SelLength() > 0 ? 1 : 0;
    int hit = doInStr(wpText->SelStart() + 1 + skip, text, find);
    if (hit == 0) {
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
        replaceInPane(hit - 1);
    } else if (GlobalsModule::gFindLimit) {
        message(showMessages, QStringLiteral("Sorry, the text was not found."));
    }
}

void docWindow::replaceInPane(int position)
{
    selectInPane(position, static_cast<int>(GlobalsModule::gFind.size()), false);
    wpText->setSelText(GlobalsModule::gReplace);
    ++replaceCount;
}

// Every occurrence is replaced once: the start row's section from the caret
// on, the other sections in list order, then the start row's section up to
// where the pass began. Each search resumes after the text just inserted, so
// a replacement that holds the find text is never searched again.
void docWindow::replaceAllStepByStep(int start, bool showMessages)
{
    replaceCount = 0;
    const int growth =
        static_cast<int>(GlobalsModule::gReplace.size() - GlobalsModule::gFind.size());
    int begin = std::max(0, wpText->SelStart() - 1);
    int from = begin;
    int row = start;
    bool lastVisit = false;
    while (!Seams::userCancelled()) {
        const int hit = doInStr(from + 1, wpText->Text(), GlobalsModule::gFind) - 1;
        if (hit >= 0 && !(lastVisit && hit >= begin)) {
            replaceInPane(hit);
            from = hit + static_cast<int>(GlobalsModule::gReplace.size());
            if (lastVisit)
                begin += growth;
        } else if (lastVisit) {
            message(showMessages,
                    QString::number(replaceCount) + QStringLiteral(" items were replaced."));
            break;
        } else {
            row = row + 1 >= rowCount() ? 0 : row + 1;
            selectRow(row);
            wpText->setSelStart(0);
            from = 0;
            lastVisit = row == start;
        }
        Seams::doEvents();
    }
}

// Every section in one pass each, straight in the stored texts; the pane is
// reloaded once at the end. Cancel in the progress window keeps what was
// replaced so far.
void docWindow::replaceAllAtOnce(int start, bool showMessages)
{
    qint64 total = 0;
    for (int k = 1; k <= ubound(); ++k)
        total += theText[k]->text.size();
    // The window can be deleted while an update lets events run.
    QPointer<class progressWindow> progress;
    if (total > 32000) {
        progress = ::progressWindow();
        progress->startProgress(searchingCaption(theText[1]->name), QString(), ubound());
    }
    bool stopped = false;
    qint64 nextUpdate = 0;
    storePane(start + 1); // the pane's caret moves with the stored text
    QList<qsizetype> paneHits;
    const int count = m_doc->replaceAll(
        GlobalsModule::gFind, GlobalsModule::gReplace,
        [&](int k) {
            if (progress && Seams::microseconds() >= nextUpdate) {
                progress->updateProgressDirect(searchingCaption(theText[k]->name), k);
                nextUpdate = Seams::microseconds() + kProgressInterval;
                stopped = progress && progress->gPleaseStop;
            }
            return !stopped;
        },
        [&](int k, const QList<qsizetype>& hits) {
            if (k == start + 1)
                paneHits = hits;
        });
    if (stopped && progress)
        progress->stopProgress();
    followInPane(start + 1, paneHits);
    reloadRow(start);
    if (stopped)
        return;
    if (progress)
        progress->stopProgress();
    if (showMessages) {
        Seams::Beep();
        Seams::MsgBox(QString::number(count) + QStringLiteral(" occurrences replaced."));
    }
}

// The pane's document takes the replacements made in its section's stored
// text, so that showing the section again neither copies nor lays out all of
// its text.
void docWindow::followInPane(int n, const QList<qsizetype>& hits)
{
    QTextDocument* shown = wpText->document();
    if (hits.isEmpty() || n != oldCategory)
        return;
    const bool undoWas = doingUndo;
    doingUndo = true; // the edits are no undo step of the writer's
    replaceInDocument(*shown, hits, GlobalsModule::gFind.size(), theText[n]->text,
                      GlobalsModule::gReplace.size());
    m_paneDocuments->remember(theText[n], shown);
    doingUndo = undoWas;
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
            row = row + 1 >= rowCount() ? 0 : row + 1;
            if (row == start || start == -1) {
                Seams::MsgBox(QStringLiteral("Sorry, the text wasn't found in the document."));
                break;
            }
            selectRow(row);
            wpText->setSelStart(0);
            notFound = false;
            FindCurrent();
            Seams::doEvents();
        }
    }
    ConvertFind(false);
}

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
        storePane(start + 1); // the pane's caret moves with the stored text
        QList<qsizetype> hits;
        const int n = m_doc->replaceInSection(start + 1, find, GlobalsModule::gReplace, &hits);
        followInPane(start + 1, hits);
        QString text;
        if (n < 1) {
            text = quoted(find) + QStringLiteral(" was not found in Section ") +
                   theText[start + 1]->name + QLatin1Char('.');
        } else {
            // The reload must not replace the snapshot taken above, which
            // Undo brings back.
            const QString snapshot = undoText;
            const int snapshotStart = undoSelStart;
            const int snapshotLength = undoSelLength;
            reloadRow(start);
            undoText = snapshot;
            undoSelStart = snapshotStart;
            undoSelLength = snapshotLength;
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
        replaceAllAtOnce(start, showMessages);
    } else {
        replaceAllStepByStep(start, showMessages);
    }
    ConvertFind(false);
}
