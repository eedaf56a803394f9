#include "foreign/rtfProgressWindow.h"

#include <QFont>
#include <QLabel>
#include <QProgressBar>

rtfProgressWindow* rtfProgressWindow::window(QWidget* behind)
{
    if (!s_window) {
        s_window = new rtfProgressWindow(behind);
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
    setFixedSize(296, 64);
    m_progress = new QProgressBar(this);
    m_progress->setGeometry(13, 20, 270, 12);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_staticText2 = new QLabel(QStringLiteral("Press Ctrl+period to stop"), this);
    m_staticText2->setGeometry(13, 38, 180, 13);
    m_staticText2->setFont(QFont(QStringLiteral("Geneva"), 10));
    if (behind) {
        const QWidget* top = behind->window();
        move(top->frameGeometry().topLeft() + QPoint(20, 20));
    }
}
