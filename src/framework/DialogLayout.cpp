/*
 * Arranges dialog buttons, tab order and alerts, and measures widths from font metrics instead of
 * fixed pixels. buttonRow relies on titleWidth, and alertLayout on charactersWide.
 */
#include "framework/DialogLayout.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace DialogLayout {

QWidget* buttonRow(QWidget* parent, QPushButton* accept, QPushButton* reject,
                   const QList<QPushButton*>& actions)
{
    auto* row = new QDialogButtonBox(parent);
    for (QPushButton* action : actions)
        row->addButton(action, QDialogButtonBox::ActionRole);
    if (reject)
        row->addButton(reject, QDialogButtonBox::RejectRole);
    if (accept)
        row->addButton(accept, QDialogButtonBox::AcceptRole);
    // The title is read here once, so the dialog must have its title before the row is made.
    row->setMinimumWidth(titleWidth(parent->window()));
    return row;
}

void tabOrder(const QList<QWidget*>& widgets)
{
    // Starts at 1 to link each widget to the one before; an empty or single-item list does
    // nothing.
    for (qsizetype i = 1; i < widgets.size(); ++i)
        QWidget::setTabOrder(widgets[i - 1], widgets[i]);
}

void alertLayout(QWidget* dialog, QWidget* icon, QLabel* question, QWidget* buttons)
{
    question->setWordWrap(true);
    question->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // With an average character 7 pixels wide this gives 308 pixels.
    question->setFixedWidth(charactersWide(question, 44));
    auto* layout = new QGridLayout(dialog);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setHorizontalSpacing(layout->horizontalSpacing() * 2);
    layout->addWidget(icon, 0, 0, Qt::AlignTop);
    layout->addWidget(question, 0, 1);
    // Row 1 stays empty and serves as extra space above the buttons.
    layout->setRowMinimumHeight(1, layout->verticalSpacing());
    layout->addWidget(buttons, 2, 0, 1, 2);
}

int charactersWide(const QWidget* widget, int characters)
{
    return widget->fontMetrics().averageCharWidth() * characters;
}

int titleWidth(const QWidget* window)
{
    // Measures in bold, the wider guess: a 200-pixel title with height 16 gives 296.
    QFont font = QApplication::font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    // Room for the window's icon and its buttons beside the text.
    return metrics.horizontalAdvance(window->windowTitle()) + 6 * metrics.height();
}

QIcon paletteIcon()
{
    const QIcon program = QApplication::windowIcon();
    // With no program icon there is nothing to scale.
    if (program.isNull())
        return program;
    QIcon small;
    for (const int side : {16, 32})
        small.addPixmap(program.pixmap(side));
    return small;
}

} // namespace DialogLayout
