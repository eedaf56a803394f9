/*
 * Runs the spelling palette, a single tool window that steps through the misspelled words of one
 * linked edit field. findNext drives it: it copies the field's text, has spellingModule search it
 * in stretches, then selects the first rejected word in the field and lists suggestions for it.
 * Ignore, Learn and Change act on that selection and then call findNext again, so each leads to
 * the next word. The buttons follow from comparing the field's selection with the word on show,
 * which updateButtons does after a change of field, word or enabled state. init has to link a
 * field before a search does anything.
 */
#include "spelling/spellingWindow.h"

#include "appvalues/AppServices.h"
#include "framework/AccessibleRole.h"
#include "framework/DialogLayout.h"
#include "framework/EditField.h"
#include "framework/FloatingPalette.h"
#include "framework/Seams.h"
#include "framework/WindowPlacement.h"
#include "settings/GlobalsModuleSettings.h"
#include "spelling/spellingModule.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// A QPointer turns null by itself when the palette is destroyed, which WA_DeleteOnClose brings
// about on closing. instance then builds a new palette instead of handing out a dead pointer.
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

// Having no parent, the palette belongs to no document window; its lifetime ends with its closing.
spellingWindow::spellingWindow() : QWidget(nullptr, Qt::Tool)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Check Spelling"));
    setWindowIcon(DialogLayout::paletteIcon());
    AccessibleRole::set(this, QAccessible::Window);
    // Without tracking, moves arrive only while a mouse button is down, and event relies on them
    // to notice that the selection has changed.
    setMouseTracking(true);

    const QFont small = DialogLayout::smallFont();
    GroupBox1 = new QGroupBox(QStringLiteral("Unknown Word"), this);
    GroupBox1->setFont(small);
    auto button = [this](const QString& caption, bool enabled) {
        auto* b = new QPushButton(caption, this);
        b->setEnabled(enabled);
        return b;
    };
    pbIgnore = button(QStringLiteral("&Ignore All"), false);
    pbLearn = button(QStringLiteral("&Learn"), false);
    pbFindNext = button(QStringLiteral("&Find Next"), true);
    pbChange = button(QStringLiteral("&Change"), false);
    pbChange->setDefault(true);
    lbSuggestions = new QTreeWidget(this);
    lbSuggestions->setObjectName(QStringLiteral("lbSuggestions"));
    lbSuggestions->setHeaderLabel(QStringLiteral("Suggestions"));
    lbSuggestions->header()->setSectionsClickable(false);
    lbSuggestions->setRootIsDecorated(false);
    lbSuggestions->setSelectionMode(QAbstractItemView::SingleSelection);
    lbSuggestions->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbSuggestions->setAccessibleName(QStringLiteral("Suggestions"));
    ckSkipCaps = new QCheckBox(QStringLiteral("Skip All Caps"), this);
    ckSkipCaps->setChecked(true);
    ckSkipCapitalized = new QCheckBox(QStringLiteral("Skip Capitalized"), this);
    ckSkipCapitalized->setChecked(true);
    stBadWord = new QLabel(GroupBox1);
    // Starts from the palette's own font, so the word does not take the small font given to
    // GroupBox1.
    QFont bold = font();
    bold.setBold(true);
    stBadWord->setFont(bold);
    pBar = new QProgressBar(this);
    pBar->setTextVisible(false);
    pBar->hide();
    stProgressLabel = new QLabel(QStringLiteral("Escape to cancel..."), this);
    stProgressLabel->setAlignment(Qt::AlignCenter);
    stProgressLabel->setFont(small);
    stProgressLabel->hide();
    layOut();

    connect(pbIgnore, &QPushButton::clicked, this, &spellingWindow::pbIgnore_Action);
    connect(pbLearn, &QPushButton::clicked, this, &spellingWindow::pbLearn_Action);
    connect(pbFindNext, &QPushButton::clicked, this, &spellingWindow::findNext);
    connect(pbChange, &QPushButton::clicked, this, &spellingWindow::pbChange_Action);
    connect(lbSuggestions, &QTreeWidget::currentItemChanged, this,
            &spellingWindow::lbSuggestions_Change);
    // A double click reaches the list even while Change is disabled, so the button's state is
    // tested here. Otherwise the "No suggestions found." row could be written into the text.
    connect(lbSuggestions, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (pbChange->isEnabled())
            pbChange_Action();
    });
    connect(ckSkipCaps, &QCheckBox::toggled, this, &spellingWindow::findNext);
    connect(ckSkipCapitalized, &QCheckBox::toggled, this, &spellingWindow::findNext);
    FloatingPalette::attach(this);
    placeOnOpening();
}

// Where the user left the palette, or beside the document it opens for the
// first time.
void spellingWindow::placeOnOpening()
{
    // The last geometry as the palette records it: top, left, width, height.
    const QStringList fields =
        GlobalsModule::gSpellingWindowPosition.split(u' ', Qt::SkipEmptyParts);
    QList<int> numbers;
    for (const QString& field : fields)
        numbers.append(field.toInt());
    adjustSize();
    // toInt gives 0 for anything that is not a number, so a damaged width or height ends up here
    // just as a missing record does.
    if (numbers.size() != 4 || numbers[2] <= 0 || numbers[3] <= 0) {
        WindowPlacement::placeBeside(this, WindowPlacement::workingWindow());
        return;
    }
    // The minimum is applied last and therefore wins over the maximum. A record of "120 300 260
    // 400" asks for 260 by 400 and then moves the palette to x 300, y 120.
    resize(QSize(numbers[2], numbers[3]).boundedTo(maximumSize()).expandedTo(minimumSizeHint()));
    move(numbers[1], numbers[0]);
    if (AppServices* app = AppServices::current())
        app->adjustWindowSize(this);
}

// The unknown word over the suggestions and the two check boxes at the
// left; the buttons at the right, Change at the bottom beside the list's end
// with the progress of a long scan above it.
void spellingWindow::layOut()
{
    (new QVBoxLayout(GroupBox1))->addWidget(stBadWord);

    auto* checks = new QHBoxLayout;
    checks->addWidget(ckSkipCaps);
    checks->addWidget(ckSkipCapitalized);
    checks->addStretch();

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(pbIgnore);
    buttons->addWidget(pbLearn);
    buttons->addWidget(pbFindNext);
    buttons->addStretch();
    buttons->addWidget(stProgressLabel);
    buttons->addWidget(pBar);
    buttons->addWidget(pbChange);

    auto* layout = new QGridLayout(this);
    layout->addWidget(GroupBox1, 0, 0);
    layout->addWidget(lbSuggestions, 1, 0);
    layout->addLayout(buttons, 0, 1, 2, 1);
    layout->addLayout(checks, 2, 0);
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(1, 1);
}

// Null is accepted and leaves the palette linked to nothing, with its buttons disabled. The filter
// is taken off the old field first, so that its enabled changes no longer arrive here.
void spellingWindow::init(EditField* field)
{
    if (linkedEF)
        linkedEF->removeEventFilter(this);
    linkedEF = field;
    m_watchedField = field;
    if (field)
        field->installEventFilter(this);
    updateButtons();
}

bool spellingWindow::paneCanChange() const
{
    return linkedEF && linkedEF->isEnabled();
}

void spellingWindow::clearWord()
{
    stBadWord->clear();
    lbSuggestions->clear();
}

// Undoes the override cursor that findNext sets. Override cursors stack, so each way out of the
// scan must come through here exactly once.
void spellingWindow::endScan()
{
    pBar->hide();
    stProgressLabel->hide();
    QApplication::restoreOverrideCursor();
}

void spellingWindow::findNext()
{
    if (!paneCanChange())
        return;
    EditField& pane = *linkedEF;
    clearWord();
    updateButtons(); // nothing to ignore or learn until a word is found
    const QString text = pane.Text();
    const int length = static_cast<int>(text.size());
    int point = pane.SelStart() + pane.SelLength();
    pane.setSelStart(point);
    if (point > 0) {
        // Searching from one before the point keeps a caret that already follows a blank where it
        // is, and otherwise moves on to the next word. In "the quikc fox" with "quikc" selected,
        // the point is 9, the blank is found at 9 and the scan starts at 10.
        const qsizetype blank = text.indexOf(QLatin1Char(' '), point - 1);
        const qsizetype line = text.indexOf(QChar(13), point - 1);
        const qsizetype nearer = blank < 0 ? line : (line < 0 ? blank : std::min(blank, line));
        // With no blank or carriage return ahead the point becomes 0: the first pass then covers
        // the whole text and the second is empty.
        point = nearer < 0 ? 0 : static_cast<int>(nearer) + 1;
        pane.setSelStart(point);
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (length > 3000) {
        // The bar counts in units of 500 characters: a text of 10000 gives a maximum of 20, and
        // 4096 characters scanned show as 8.
        pBar->setValue(0);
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
        // The step comes from scannedTo, not from the stretch length, because a word crossing the
        // end of a stretch is checked whole and the next stretch must resume after it.
        for (qsizetype at = from; at < to;) {
            const auto bad = spellingModule::findMisspelling(
                text, at, std::min(at + kCharactersPerCheck, to), skipCaps, skipCapitalized);
            if (bad.start >= 0) {
                const QString word = text.sliced(bad.start, bad.length);
                const int start = static_cast<int>(bad.start);
                stBadWord->setText(word);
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
            // Lets the bar repaint and the Escape key arrive. Other events run too and may unlink
            // the field, so linkedEF is tested again before pane is used.
            Seams::doEvents();
            if (Seams::userCancelled() || !linkedEF) {
                if (linkedEF)
                    pane.setSelStart(static_cast<int>(at));
                endScan();
                return;
            }
            nextBreak = Seams::microseconds() + kYieldInterval;
        }
    }
    pane.setSelStart(length);
    // Ends the scan before the message, so that the box does not appear under the wait cursor.
    endScan();
    noErrors();
}

void spellingWindow::displaySuggestions(const QString& word)
{
    lbSuggestions->clear();
    if (!word.isEmpty() &&
        !spellingModule::checkWord(word, ckSkipCaps->isChecked(), ckSkipCapitalized->isChecked())) {
        QList<QTreeWidgetItem*> rows;
        for (const QString& suggestion : spellingModule::returnSuggestions(word))
            rows.append(new QTreeWidgetItem({suggestion}));
        lbSuggestions->addTopLevelItems(rows);
    }
    // No row starts out chosen, so Change stays disabled until the user picks one.
    lbSuggestions->setCurrentItem(nullptr);
    updateButtons();
    if (linkedEF)
        linkedEF->setFocus();
}

void spellingWindow::updateButtons()
{
    pbFindNext->setEnabled(paneCanChange());
    // After clearWord the label is empty and cannot equal a selection that has length, so Ignore
    // and Learn are off whenever no word is on show.
    const bool onWord = paneCanChange() && linkedEF->SelLength() > 0 &&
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
    // The word is taken from the field's selection, and must be added before findNext moves on and
    // clears the display.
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
    if (!paneCanChange() || !lbSuggestions->currentItem())
        return;
    // The row's text has to be read before findNext, which empties the list and destroys its
    // items.
    linkedEF->setSelText(lbSuggestions->currentItem()->text(0));
    findNext();
}

// Serves both the list's signal and updateButtons, since Change depends on the field as well as on
// the chosen row.
void spellingWindow::lbSuggestions_Change()
{
    const bool single = lbSuggestions->topLevelItemCount() == 1 &&
                        lbSuggestions->topLevelItem(0)->text(0) == spellingModule::kNoSuggestions;
    pbChange->setEnabled(paneCanChange() && lbSuggestions->currentItem() && !single);
}

void spellingWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    GlobalsModule::gSpellingPaletteOpen = true;
}

void spellingWindow::closeEvent(QCloseEvent* event)
{
    if (!QApplication::closingDown())
        GlobalsModule::gSpellingPaletteOpen = false;
    event->accept();
}

void spellingWindow::recordGeometry()
{
    // Top comes before left, the order placeOnOpening reads back; the two must be altered
    // together.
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

// Watches the linked field being enabled or disabled from elsewhere. A disabled field cannot be
// changed, so the word and its suggestions go; the event itself is passed on.
bool spellingWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::EnabledChange && watched == m_watchedField) {
        if (!paneCanChange())
            clearWord();
        updateButtons();
    }
    return QWidget::eventFilter(watched, event);
}

bool spellingWindow::event(QEvent* event)
{
    if (event->type() == QEvent::Enter || event->type() == QEvent::HoverMove ||
        event->type() == QEvent::MouseMove) {
        // The field does not report selection changes here, so they are caught when the mouse
        // comes over the palette. The word is dropped before a button can be clicked for a
        // selection it no longer matches.
        if (linkedEF && linkedEF->SelText().compare(stBadWord->text(), Qt::CaseInsensitive) != 0) {
            clearWord();
            updateButtons();
        }
    }
    return QWidget::event(event);
}
