/*
 * Looks for misspelled words in a linked text field and offers replacements, in one floating
 * window made on demand. init links the field; findNext then scans from behind the selection,
 * wraps round to the start, selects the word it finds and fills the suggestions. Ignore, Learn and
 * Change act on that selection and call findNext again, so the field's selection carries the state
 * from one step to the next. Once the selection no longer matches the word shown, the next pointer
 * movement over the window clears it.
 */
#include "editing/spellingWindow.h"

#include "app/GlobalsModule.h"
#include "editing/spellingModule.h"
#include "framework/EditField.h"
#include "framework/Seams.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

namespace {

// Turns null by itself when the window is deleted, so instance() makes a new one next time and
// exists() needs no bookkeeping.
QPointer<spellingWindow> s_instance;

// The scan gives the event loop a turn, and the bar a step, this often; the
// clock is read after each stretch of this many characters.
constexpr qint64 kYieldInterval = 50000; // microseconds
constexpr qsizetype kCharactersPerCheck = 4096;

} // namespace

spellingWindow* spellingWindow::instance()
{
    if (!s_instance)
        s_instance = new spellingWindow();
    return s_instance;
}

bool spellingWindow::exists()
{
    return !s_instance.isNull();
}

spellingWindow::spellingWindow() : QWidget(nullptr, Qt::Tool)
{
    // The window has no parent to delete it. Closing does, and that in turn empties s_instance.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Check Spelling"));
    resize(450, 300);
    setMinimumSize(64, 64);
    // Without tracking, mouse moves reach event() only while a button is held down.
    setMouseTracking(true);

    GroupBox1 = new QGroupBox(QStringLiteral("Unknown Word"), this);
    GroupBox1->setGeometry(20, 6, 269, 60);
    auto button = [this](const QString& caption, int top, bool enabled) {
        auto* b = new QPushButton(caption, this);
        b->setGeometry(312, top, 120, 20);
        b->setEnabled(enabled);
        return b;
    };
    pbIgnore = button(QStringLiteral("Ignore All"), 14, false);
    pbLearn = button(QStringLiteral("Learn"), 46, false);
    pbFindNext = button(QStringLiteral("Find Next"), 78, true);
    pbChange = button(QStringLiteral("Change"), 228, false);
    pbChange->setDefault(true);
    lbSuggestions = new QListWidget(this);
    lbSuggestions->setGeometry(20, 78, 269, 170);
    ckSkipCaps = new QCheckBox(QStringLiteral("Skip All Caps"), this);
    ckSkipCaps->setGeometry(20, 260, 125, 20);
    ckSkipCaps->setChecked(true);
    ckSkipCapitalized = new QCheckBox(QStringLiteral("Skip Capitalized"), this);
    ckSkipCapitalized->setGeometry(157, 260, 132, 20);
    ckSkipCapitalized->setChecked(true);
    stBadWord = new QLabel(GroupBox1);
    stBadWord->setGeometry(15, 26, 239, 20);
    QFont bold = stBadWord->font();
    bold.setBold(true);
    stBadWord->setFont(bold);
    pBar = new QProgressBar(this);
    pBar->setGeometry(312, 205, 120, 11);
    pBar->setTextVisible(false);
    pBar->hide();
    stProgressLabel = new QLabel(QStringLiteral("Escape to cancel..."), this);
    stProgressLabel->setGeometry(312, 188, 120, 16);
    stProgressLabel->setAlignment(Qt::AlignCenter);
    stProgressLabel->setStyleSheet(QStringLiteral("color: rgb(102, 102, 102)"));
    stProgressLabel->hide();

    connect(pbIgnore, &QPushButton::clicked, this, &spellingWindow::pbIgnore_Action);
    connect(pbLearn, &QPushButton::clicked, this, &spellingWindow::pbLearn_Action);
    connect(pbFindNext, &QPushButton::clicked, this, &spellingWindow::findNext);
    connect(pbChange, &QPushButton::clicked, this, &spellingWindow::pbChange_Action);
    connect(lbSuggestions, &QListWidget::currentRowChanged, this,
            &spellingWindow::lbSuggestions_Change);
    // A double click bypasses the button, so its enabled state is tested here; otherwise the entry
    // that stands for no suggestions could be written into the text.
    connect(lbSuggestions, &QListWidget::itemDoubleClicked, this, [this] {
        if (pbChange->isEnabled())
            pbChange_Action();
    });
    // Connected only after both boxes got their initial check marks, so that setting those starts
    // no scan.
    connect(ckSkipCaps, &QCheckBox::toggled, this, &spellingWindow::findNext);
    connect(ckSkipCapitalized, &QCheckBox::toggled, this, &spellingWindow::findNext);
}

void spellingWindow::init(EditField* field)
{
    linkedEF = field;
}

void spellingWindow::clearWord()
{
    stBadWord->clear();
    lbSuggestions->clear();
}

// Every way out of a started scan comes through here once: override cursors stack, and a missed
// restore would leave the wait cursor on.
void spellingWindow::endScan()
{
    pBar->hide();
    stProgressLabel->hide();
    QApplication::restoreOverrideCursor();
}

void spellingWindow::findNext()
{
    if (!linkedEF)
        return;
    EditField& pane = *linkedEF;
    clearWord();
    const QString text = pane.Text();
    const int length = static_cast<int>(text.size());
    int point = pane.SelStart() + pane.SelLength();
    pane.setSelStart(point);
    if (point > 0) {
        // Moves on to the start of a word. Searching from point - 1 keeps a point that already
        // follows a blank: in "teh cat" with "teh" selected, point 3 finds the blank at 3 and
        // becomes 4, while a point of 4 stays 4. With no space or CR ahead, the scan starts at 0.
        const qsizetype blank = text.indexOf(QLatin1Char(' '), point - 1);
        const qsizetype line = text.indexOf(QChar(13), point - 1);
        const qsizetype nearer = blank < 0 ? line : (line < 0 ? blank : std::min(blank, line));
        point = nearer < 0 ? 0 : static_cast<int>(nearer) + 1;
        pane.setSelStart(point);
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (length > 3000) {
        pBar->setValue(0);
        // One bar step stands for 500 characters: a text of 10000 gets 20 steps, and 4096 scanned
        // characters show as 8.
        pBar->setMaximum(length / 500);
        pBar->show();
        stProgressLabel->show();
    }
    const bool skipCaps = ckSkipCaps->isChecked();
    const bool skipCapitalized = ckSkipCapitalized->isChecked();
    // From the point to the end, then round from the start to the point.
    const std::pair<qsizetype, qsizetype> passes[] = {{point, length}, {0, point}};
    qsizetype scanned = 0;
    qint64 nextBreak = Seams::microseconds() + kYieldInterval;
    for (const auto& [from, to] : passes) {
        // The place advances only by what findMisspelling reports as scanned, so the loop relies
        // on scannedTo lying beyond at.
        for (qsizetype at = from; at < to;) {
            const auto bad = spellingModule::findMisspelling(
                text, at, std::min(at + kCharactersPerCheck, to), skipCaps, skipCapitalized);
            if (bad.start >= 0) {
                const QString word = text.sliced(bad.start, bad.length);
                const int start = static_cast<int>(bad.start);
                stBadWord->setText(word);
                // The word is selected before displaySuggestions runs, because updateButtons
                // compares the selection with the label.
                pane.setSelStart(start);
                pane.setSelLength(static_cast<int>(word.size()));
                pane.setFocus();
                pane.setScrollPosition(pane.LineNumAtCharPos(start));
                displaySuggestions(word);
                endScan();
                return;
            }
            scanned += bad.scannedTo - at;
            at = bad.scannedTo;
            if (Seams::microseconds() < nextBreak)
                continue;
            if (pBar->isVisible())
                pBar->setValue(static_cast<int>(scanned / 500));
            // Handling events lets a cancel through, but the field can go away meanwhile, so
            // linkedEF is tested again before pane is used.
            Seams::doEvents();
            if (Seams::userCancelled() || !linkedEF) {
                // A cancelled scan leaves the caret where it stopped, and the next search goes on
                // from near there.
                if (linkedEF)
                    pane.setSelStart(static_cast<int>(at));
                endScan();
                return;
            }
            nextBreak = Seams::microseconds() + kYieldInterval;
        }
    }
    pane.setSelStart(length);
    // The scan ends before the message, so that the box does not come up under the wait cursor.
    endScan();
    noErrors();
}

void spellingWindow::displaySuggestions(const QString& word)
{
    lbSuggestions->clear();
    if (!word.isEmpty() &&
        !spellingModule::checkWord(word, ckSkipCaps->isChecked(), ckSkipCapitalized->isChecked()))
        lbSuggestions->addItems(spellingModule::returnSuggestions(word));
    // No row is chosen in advance, so Change stays disabled until the user picks a suggestion.
    lbSuggestions->setCurrentRow(-1);
    updateButtons();
    if (linkedEF)
        linkedEF->setFocus();
}

void spellingWindow::updateButtons()
{
    // An empty selection would equal an empty label; the length test rules that out.
    const bool onWord = linkedEF && linkedEF->SelLength() > 0 &&
                        linkedEF->SelText().compare(stBadWord->text(), Qt::CaseInsensitive) == 0;
    pbIgnore->setEnabled(onWord);
    pbLearn->setEnabled(onWord);
    lbSuggestions_Change();
}

void spellingWindow::noErrors()
{
    Seams::MsgBox(QStringLiteral("There are no mispelled words."), this);
}

void spellingWindow::pbIgnore_Action()
{
    if (!linkedEF)
        return;
    // The word comes from the field, not the label, and findNext then goes on behind it.
    spellingModule::addWord(linkedEF->SelText(), false);
    findNext();
}

void spellingWindow::pbLearn_Action()
{
    if (!linkedEF)
        return;
    spellingModule::addWord(linkedEF->SelText(), true);
    findNext();
}

void spellingWindow::pbChange_Action()
{
    if (!linkedEF || !lbSuggestions->currentItem())
        return;
    linkedEF->setSelText(lbSuggestions->currentItem()->text());
    findNext();
}

void spellingWindow::lbSuggestions_Change()
{
    // The notice that there are no suggestions is an ordinary list item, so it is told apart by
    // its text and kept from serving as a replacement.
    const bool single = lbSuggestions->count() == 1 &&
                        lbSuggestions->item(0)->text() == spellingModule::kNoSuggestions;
    pbChange->setEnabled(lbSuggestions->currentRow() >= 0 && !single);
}

void spellingWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    GlobalsModule::gSpellingPaletteOpen = true;
}

void spellingWindow::closeEvent(QCloseEvent* event)
{
    // While the application is closing down the flag keeps its value; only a close in normal
    // running clears it.
    if (!QApplication::closingDown())
        GlobalsModule::gSpellingPaletteOpen = false;
    event->accept();
}

void spellingWindow::recordGeometry()
{
    // Top comes before left: a window at x 100 and y 40, sized 450 by 300, is stored as "40 100
    // 450 300".
    GlobalsModule::gSpellingWindowPosition =
        QStringLiteral("%1 %2 %3 %4").arg(y()).arg(x()).arg(width()).arg(height());
}

void spellingWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    recordGeometry();
}

void spellingWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    recordGeometry();
}

bool spellingWindow::event(QEvent* event)
{
    // The pointer coming over the window is when a changed selection in the field gets noticed;
    // the outdated word goes and its buttons are disabled.
    if (event->type() == QEvent::Enter || event->type() == QEvent::HoverMove ||
        event->type() == QEvent::MouseMove) {
        if (linkedEF && linkedEF->SelText().compare(stBadWord->text(), Qt::CaseInsensitive) != 0) {
            clearWord();
            updateButtons();
        }
    }
    return QWidget::event(event);
}
