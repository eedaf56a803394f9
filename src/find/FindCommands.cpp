// Find, Replace and Replace All in the current section or through all
// sections, driven by the application's find settings.
#include "find/FindCommands.h"

#include "document/Document.h"
#include "document/SectionPane.h"
#include "document/TextClass.h"
#include "find/DocumentFind.h"
#include "find/FindDialog.h"
#include "find/FindReplaceModule.h"
#include "framework/EditField.h"
#include "framework/MenuBar.h"
#include "framework/MenuItem.h"
#include "framework/MenuTarget.h"
#include "framework/ProgressSink.h"
#include "framework/ReplacedMatches.h"
#include "framework/Seams.h"
#include "framework/TextFunctions.h"
#include "settings/GlobalsModuleSettings.h"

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

} // namespace

void FindCommands::addMenuHandlers(MenuTarget& target, SectionPane& pane)
{
    target.AddMenuAction(QStringLiteral("UtilitiesFind"), [&pane] { FindCommands(pane).doFind(); });
    target.AddMenuAction(QStringLiteral("UtilitiesFindAgain"),
                         [&pane] { FindCommands(pane).doFindAgain(); });
    target.AddMenuEnabler([&target, &pane] {
        target.EnableIfHandled(QStringLiteral("UtilitiesFind"), !pane.paneText().isEmpty());
        target.EnableIfHandled(QStringLiteral("UtilitiesFindAgain"),
                               pane.shownSection() != 0 && !GlobalsModule::gFind.isEmpty());
        MenuBar* bar = MenuBar::current();
        if (MenuItem* again = bar ? bar->Lookup(QStringLiteral("UtilitiesFindAgain")) : nullptr)
            again->setText(GlobalsModule::gFindPressed == QLatin1String("Replace")
                               ? QStringLiteral("Replace A&gain")
                               : QStringLiteral("Find A&gain"));
    });
}

void FindCommands::doFind()
{
    if (!FindDialog::showModal(FindDialog::instance()))
        return;
    const QString& pressed = GlobalsModule::gFindPressed;
    if (pressed == QLatin1String("Find"))
        FindIt();
    else if (pressed == QLatin1String("Replace") || pressed == QLatin1String("Replace All"))
        FindAndReplaceIt(true);
}

void FindCommands::doFindAgain()
{
    const QString& pressed = GlobalsModule::gFindPressed;
    if (pressed == QLatin1String("Find"))
        FindIt();
    else if (pressed == QLatin1String("Replace"))
        FindAndReplaceIt(true);
    else
        Seams::Beep();
}

void FindCommands::ConvertFind(bool toCharacters)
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

int FindCommands::nextInPane(int start)
{
    const QString text = m_pane.pane().Text();
    const QString& find = GlobalsModule::gFind;
    const int hit = doInStr(start, text, find);
    if (hit > 0)
        return hit;
    if (GlobalsModule::gFindLimit)
        return doInStr(1, text, find);
    notFound = true;
    return 0;
}

void FindCommands::FindCurrent()
{
    Seams::WatchCursor busy;
    const EditField& pane = m_pane.pane();
    // A selection is the occurrence found last and is passed over; a caret
    // stands before the text still to search.
    const int skip = pane.SelLength() > 0 ? 1 : 0;
    const int hit = nextInPane(pane.SelStart() + 1 + skip);
    if (hit > 0)
        m_pane.selectInPane(hit - 1, static_cast<int>(GlobalsModule::gFind.size()), true);
    else if (GlobalsModule::gFindLimit)
        Seams::MsgBox(QStringLiteral("Sorry, the text was not found."));
}

void FindCommands::ReplaceCurrent(bool showMessages)
{
    Seams::WatchCursor busy;
    // From the character before the selection, so that the occurrence a Find
    // selected is the one replaced.
    const int hit = nextInPane(m_pane.pane().SelStart());
    if (hit > 0)
        replaceInPane(hit - 1);
    else if (GlobalsModule::gFindLimit)
        message(showMessages, QStringLiteral("Sorry, the text was not found."));
}

void FindCommands::walkSections(const std::function<void()>& current, bool showMessages)
{
    const int count = m_pane.document().ubound();
    const int start = m_pane.shownSection();
    int n = start;
    notFound = false;
    current();
    while (notFound) {
        n = n >= count ? 1 : n + 1;
        if (n == start || start == 0) {
            message(showMessages, QStringLiteral("Sorry, the text wasn't found in the document."));
            break;
        }
        m_pane.showSection(n);
        m_pane.pane().setSelStart(0);
        notFound = false;
        current();
        Seams::doEvents();
    }
}

void FindCommands::replaceInPane(int position)
{
    m_pane.selectInPane(position, static_cast<int>(GlobalsModule::gFind.size()), false);
    m_pane.pane().setSelText(GlobalsModule::gReplace);
    ++replaceCount;
}

void FindCommands::replaceAllInSection(bool showMessages)
{
    Seams::WatchCursor busy;
    Document& doc = m_pane.document();
    const int n = m_pane.shownSection();
    const QString& find = GlobalsModule::gFind;
    const QString& replacement = GlobalsModule::gReplace;
    // A snapshot held by a change around this one stays as it is.
    const bool ownSnapshot = !m_pane.undoHeld();
    // Stored first, so that the snapshot shares the text stored.
    m_pane.storeForChange();
    m_pane.saveUndo();
    // Undo brings back the snapshot just taken, not one of the reload.
    PaneChange change(m_pane);
    const QList<qsizetype> hits = DocumentFind::findInSection(doc, n, find);
    if (!hits.isEmpty() && ownSnapshot) {
        // The snapshot keeps only what the replacements take out, so that the
        // text is replaced in place, not beside a copy kept for Undo.
        const ReplacedMatches taken(doc.theText[n]->text, hits, find.size(), replacement.size());
        m_pane.releaseStoredText();
        replaceFoundInSection(n, hits);
        m_pane.saveReplacedUndo(taken);
    } else if (!hits.isEmpty()) {
        replaceFoundInSection(n, hits);
    }
    const QString text =
        hits.isEmpty() ? quoted(find) + QStringLiteral(" was not found in Section ") +
                             doc.theText[n]->name + QLatin1Char('.')
                       : QString::number(hits.size()) + QStringLiteral(" occurrences replaced.");
    if (showMessages) {
        Seams::Beep();
        Seams::MsgBox(text);
    }
}

void FindCommands::replaceFoundInSection(int n, const QList<qsizetype>& hits)
{
    DocumentFind::replaceFound(m_pane.document(), n, hits, GlobalsModule::gFind.size(),
                               GlobalsModule::gReplace);
    followInPane(n, hits);
    m_pane.reloadPane();
}

// Every occurrence is replaced once: the start section from the caret on, the
// other sections in list order, then the start section up to where the pass
// began. Each search resumes after the text just inserted, so a replacement
// that holds the find text is never searched again.
void FindCommands::replaceAllStepByStep(bool showMessages)
{
    EditField& pane = m_pane.pane();
    const int count = m_pane.document().ubound();
    const int start = m_pane.shownSection();
    replaceCount = 0;
    const int growth =
        static_cast<int>(GlobalsModule::gReplace.size() - GlobalsModule::gFind.size());
    int begin = std::max(0, pane.SelStart() - 1);
    int from = begin;
    int n = start;
    bool lastVisit = false;
    while (!Seams::userCancelled()) {
        const int hit = doInStr(from + 1, pane.Text(), GlobalsModule::gFind) - 1;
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
            n = n >= count ? 1 : n + 1;
            m_pane.showSection(n);
            pane.setSelStart(0);
            from = 0;
            lastVisit = n == start;
        }
        Seams::doEvents();
    }
}

// Every section in one pass each, straight in the stored texts; the pane is
// reloaded once at the end. Cancel in the progress window keeps what was
// replaced so far.
void FindCommands::replaceAllAtOnce(bool showMessages)
{
    Document& doc = m_pane.document();
    const int start = m_pane.shownSection();
    qint64 total = 0;
    for (int k = 1; k <= doc.ubound(); ++k)
        total += doc.theText[k]->text.size();
    ProgressSink* progress = nullptr;
    if (total > 32000) {
        progress = &ProgressSink::current();
        progress->startProgress(searchingCaption(doc.theText[1]->name), QString(), doc.ubound());
    }
    int shownStep = 0;
    bool stopped = false;
    qint64 nextUpdate = 0;
    m_pane.storeForChange();
    // This pass takes no undo snapshot: the shown section's text is replaced
    // where it lies, and the reload takes the snapshot of the result.
    m_pane.releaseStoredText();
    QList<qsizetype> paneHits;
    const int count = DocumentFind::replaceAll(
        doc, GlobalsModule::gFind, GlobalsModule::gReplace,
        [&](int k) {
            if (progress && Seams::microseconds() >= nextUpdate) {
                progress->updateProgress(searchingCaption(doc.theText[k]->name), k - shownStep);
                shownStep = k;
                nextUpdate = Seams::microseconds() + kProgressInterval;
                stopped = progress->stopRequested();
            }
            return !stopped;
        },
        [&](int k, const QList<qsizetype>& hits) {
            if (k == start)
                paneHits = hits;
        });
    if (stopped && progress)
        progress->stopProgress();
    followInPane(start, paneHits);
    m_pane.reloadPane();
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
void FindCommands::followInPane(int n, const QList<qsizetype>& hits)
{
    if (n != m_pane.shownSection())
        return;
    if (!hits.isEmpty()) {
        PaneChange change(m_pane); // the edits are no undo step of the writer's
        const QString& replaced = m_pane.document().theText[n]->text;
        const qsizetype growth = GlobalsModule::gReplace.size() - GlobalsModule::gFind.size();
        const qsizetype replacement = GlobalsModule::gReplace.size();
        EditField::replaceStretches(*m_pane.pane().document(), hits, GlobalsModule::gFind.size(),
                                    [&](qsizetype first, qsizetype last) {
                                        const qsizetype from = hits[first] + first * growth;
                                        return replaced.mid(from, hits[last] + last * growth +
                                                                      replacement - from);
                                    });
    }
    m_pane.keepPaneDocument();
}

void FindCommands::FindIt()
{
    ConvertFind(true);
    if (GlobalsModule::gFindLimit || m_pane.document().ubound() == 0)
        FindCurrent();
    else
        walkSections([this] { FindCurrent(); }, true);
    ConvertFind(false);
}

void FindCommands::FindAndReplaceIt(bool showMessages)
{
    ConvertFind(true);
    const int start = m_pane.shownSection();
    if (start != 0)
        m_pane.showSection(start);
    const bool all = GlobalsModule::gFindPressed == QLatin1String("Replace All");
    if (start == 0) {
        // No section in the pane: nothing to search.
    } else if (GlobalsModule::gFindLimit && !all) {
        ReplaceCurrent(showMessages);
    } else if (GlobalsModule::gFindLimit) {
        replaceAllInSection(showMessages);
    } else if (!all) {
        walkSections([this] { ReplaceCurrent(true); }, showMessages);
    } else if (GlobalsModule::gFindFast) {
        replaceAllAtOnce(showMessages);
    } else {
        replaceAllStepByStep(showMessages);
    }
    ConvertFind(false);
}
