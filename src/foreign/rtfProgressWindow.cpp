/*
 * Opens the modal progress window of an RTF import and hands the open one to later callers, which
 * move its bar between 0 and 100 through Progress().
 */
#include "foreign/rtfProgressWindow.h"

#include "framework/DialogLayout.h"

#include <QFont>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

rtfProgressWindow* rtfProgressWindow::window(QWidget* behind)
{
    if (!s_window) {
        s_window = new rtfProgressWindow(behind);
        // Closing deletes the window, and the QPointer s_window then turns null, so the next call
        // opens a fresh one. The argument behind counts only for a call that opens the window.
        s_window->setAttribute(Qt::WA_DeleteOnClose);
        s_window->show();
    }
    return s_window;
}

rtfProgressWindow::rtfProgressWindow(QWidget* behind)
    : QDialog(behind, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Importing RTF"));
    setModal(true);
    m_progress = new QProgressBar(this);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_staticText2 = new QLabel(QStringLiteral("Press Ctrl+period to stop"), this);
    m_staticText2->setFont(QFont(QStringLiteral("Geneva"), 10));
    m_progress->setMinimumWidth(DialogLayout::charactersWide(m_staticText2, 44));
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_progress);
    layout->addWidget(m_staticText2);
    if (behind) {
        const QWidget* top = behind->window();
        move(top->frameGeometry().topLeft() + QPoint(20, 20));
    }
}
