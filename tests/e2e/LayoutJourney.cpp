// Every window and dialog the user can reach, opened as the user opens it:
// no caption, button, tab or heading may be cut, whatever the font's size
// (CTest runs this journey a second time with a font half as large again).
// Dialogs open over the window the user works in, without minimise and
// maximise buttons, and each of their buttons answers to its own Alt key.
#include "E2E.h"
#include "WindowTable.h"

#include "window/docWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QStyle>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// ---- what does not fit -----------------------------------------------------

QString describe(const QWidget* widget, const QString& text, QSize needed)
{
    const QString name = widget->objectName().isEmpty()
                             ? QString::fromLatin1(widget->metaObject()->className())
                             : widget->objectName();
    return QStringLiteral("%1 \"%2\" needs %3x%4, has %5x%6")
        .arg(name, text)
        .arg(needed.width())
        .arg(needed.height())
        .arg(widget->width())
        .arg(widget->height());
}

bool exceeds(QSize needed, QSize size)
{
    return needed.width() > size.width() || needed.height() > size.height();
}

void checkLabel(const QLabel* label, QStringList& misfits)
{
    if (label->text().isEmpty())
        return;
    QSize needed = label->sizeHint();
    if (label->wordWrap())
        needed = QSize(0, label->heightForWidth(label->width()));
    if (exceeds(needed, label->size()))
        misfits << describe(label, label->text(), needed);
}

// A push button's caption needs its text and the style's margins and frame;
// the width the style likes a button to have beyond that is no clipping.
QSize captionRoom(const QPushButton* button)
{
    const QStyle* style = button->style();
    const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                       2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    return button->fontMetrics().size(Qt::TextShowMnemonic, button->text()) + QSize(margin, margin);
}

void checkButton(const QAbstractButton* button, QStringList& misfits)
{
    if (button->text().isEmpty())
        return;
    const auto* push = qobject_cast<const QPushButton*>(button);
    const QSize needed = push ? captionRoom(push) : button->sizeHint();
    if (exceeds(needed, button->size()))
        misfits << describe(button, button->text(), needed);
}

void checkHeader(const QHeaderView* header, QStringList& misfits)
{
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section))
            continue;
        const QString text = header->model()->headerData(section, header->orientation()).toString();
        const int end = header->sectionViewportPosition(section) + header->sectionSize(section);
        if (header->sectionSizeHint(section) > header->sectionSize(section) ||
            end > header->width())
            misfits << QStringLiteral("heading \"%1\" needs %2, has %3 of which %4 show")
                           .arg(text)
                           .arg(header->sectionSizeHint(section))
                           .arg(header->sectionSize(section))
                           .arg(header->width() - header->sectionViewportPosition(section));
    }
}

// A list that cannot scroll sideways shows each of its top rows whole.
void checkTopLevelRows(const QTreeWidget* tree, QStringList& misfits)
{
    for (int row = 0; row < tree->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = tree->topLevelItem(row);
        const QRect shown = tree->visualItemRect(item);
        const int needed = tree->indentation() * (tree->rootIsDecorated() ? 1 : 0) +
                           tree->fontMetrics().horizontalAdvance(item->text(0));
        if (!shown.isEmpty() && needed > tree->viewport()->width())
            misfits << describe(tree, item->text(0), QSize(needed, shown.height()));
    }
}

// A widget a layout squeezed below the height it cannot give up, or placed
// partly outside the window, shows as a cut-off strip.
void checkPlace(const QWidget* widget, const QWidget* window, QStringList& misfits)
{
    const QRect inWindow(widget->mapTo(window, QPoint(0, 0)), widget->size());
    if (!window->rect().contains(inWindow))
        misfits << describe(widget, QStringLiteral("outside the window"), widget->size());
    const QSizePolicy::Policy vertical = widget->sizePolicy().verticalPolicy();
    const int least = vertical & QSizePolicy::ShrinkFlag ? widget->minimumSizeHint().height()
                                                         : widget->sizeHint().height();
    const QLayout* placing = widget->parentWidget() ? widget->parentWidget()->layout() : nullptr;
    if (placing && placing->indexOf(const_cast<QWidget*>(widget)) >= 0 && least > 0 &&
        widget->height() < std::max(least, widget->minimumHeight()))
        misfits << describe(widget, QStringLiteral("squeezed"), QSize(widget->width(), least));
}

QStringList misfitsIn(QWidget* window)
{
    QStringList misfits;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(window) || widget->window() != window)
            continue;
        checkPlace(widget, window, misfits);
        if (auto* label = qobject_cast<QLabel*>(widget))
            checkLabel(label, misfits);
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            checkButton(button, misfits);
        else if (auto* group = qobject_cast<QGroupBox*>(widget);
                 group && exceeds(group->minimumSizeHint(), group->size()))
            misfits << describe(group, group->title(), group->minimumSizeHint());
        else if (auto* tabs = qobject_cast<QTabBar*>(widget);
                 tabs && tabs->sizeHint().width() > tabs->width())
            misfits << describe(tabs, tabs->tabText(0), tabs->sizeHint());
        else if (auto* header = qobject_cast<QHeaderView*>(widget);
                 header && header->orientation() == Qt::Horizontal && !header->isHidden())
            checkHeader(header, misfits);
        else if (auto* tree = qobject_cast<QTreeWidget*>(widget);
                 tree && tree->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
            checkTopLevelRows(tree, misfits);
        else if (auto* combo = qobject_cast<QComboBox*>(widget);
                 combo && exceeds(combo->sizeHint(), combo->size()))
            misfits << describe(combo, combo->currentText(), combo->sizeHint());
        // A canvas states the least room its drawing needs.
        else if (widget->inherits("CanvasControl") &&
                 exceeds(widget->minimumSize(), widget->size()))
            misfits << describe(widget, widget->property("statusLineText").toString(),
                                widget->minimumSize());
    }
    return misfits;
}

// ---- what a dialog owes its user -------------------------------------------

// Where a dialog centred on its window stands: moved inside the screen where
// it is wider or taller than the window allows.
QPoint centredOn(const QDialog* dialog, const QWidget* over, const QRect& screen)
{
    QRect frame = dialog->frameGeometry();
    frame.moveCenter(over->geometry().center() + (frame.center() - dialog->geometry().center()));
    frame.moveLeft(qBound(screen.left(), frame.left(), screen.right() - frame.width() + 1));
    frame.moveTop(qBound(screen.top(), frame.top(), screen.bottom() - frame.height() + 1));
    return frame.center() - (dialog->frameGeometry().center() - dialog->geometry().center());
}

QStringList dialogFaults(QDialog* dialog)
{
    QStringList faults;
    const Qt::WindowFlags flags = dialog->windowFlags();
    if (flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint))
        faults << QStringLiteral("minimise or maximise button");
    QWidget* over = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    if (!over)
        faults << QStringLiteral("no parent window");
    const QRect screen = dialog->screen()->availableGeometry();
    if (over && !(flags & Qt::FramelessWindowHint) && screen.contains(dialog->frameGeometry()) &&
        (dialog->geometry().center() - centredOn(dialog, over, screen)).manhattanLength() > 4)
        faults << QStringLiteral("not centred on its window");
    // The title bar holds the title beside the window's buttons.
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    const QFontMetrics title(titleFont);
    if (!(flags & Qt::FramelessWindowHint) &&
        title.horizontalAdvance(dialog->windowTitle()) + 4 * title.height() > dialog->width())
        faults << QStringLiteral("title cut");
    // A confirmation of what cannot be undone answers only to Return and Escape.
    if (dialog->inherits("ConfirmDialog"))
        return faults;
    QSet<int> keys;
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        const QString caption = button->text();
        if (!button->isVisibleTo(dialog) || !caption.contains(QRegularExpression("\\w")))
            continue;
        const int key = QKeySequence::mnemonic(caption)[0].toCombined();
        if (!key)
            faults << QStringLiteral("no Alt key for \"%1\"").arg(caption);
        else if (keys.contains(key))
            faults << QStringLiteral("Alt key of \"%1\" taken").arg(caption);
        keys << key;
    }
    return faults;
}

// ---- the journey ------------------------------------------------------------

// Lays the window out as it shows and collects what does not fit.
void look(QWidget* window, QStringList& faults)
{
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QApplication::processEvents();
    for (const QString& misfit : misfitsIn(window))
        faults << WindowTable::nameOf(window) + QStringLiteral(": ") + misfit;
    if (auto* dialog = qobject_cast<QDialog*>(window))
        for (const QString& fault : dialogFaults(dialog))
            faults << WindowTable::nameOf(window) + QStringLiteral(": ") + fault;
}

} // namespace

class LayoutJourney : public QObject
{
    Q_OBJECT

public:
    static QStringList commandLine() { return {}; }

private slots:
    void initTestCase() { WindowTable::openStory(E2E::homeCopy(QStringLiteral("Story.qll"))); }

    void init() { WindowTable::showOpening(); }

    // The document window's own surface, down to its status line, with the
    // date and the clock shown.
    void documentWindowFits() { WindowTable::verifyNone(WindowTable::lookAtDocument(look)); }

    void everyWindowFits_data() { WindowTable::addRowData(); }

    void everyWindowFits()
    {
        QFETCH(int, row);
        WindowTable::verifyNone(WindowTable::visit(WindowTable::rows()[row], look));
    }
};

QUILLET_E2E_MAIN(LayoutJourney)
#include "LayoutJourney.moc"
