#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QProgressBar;

// The small window that shows the progress of an RTF import. One instance at
// a time: window() returns the open one or opens a new one.
class rtfProgressWindow : public QDialog
{
    Q_OBJECT

public:
    static rtfProgressWindow* window(QWidget* behind = nullptr);

    QProgressBar* Progress() const { return m_progress; }

private:
    explicit rtfProgressWindow(QWidget* behind);

    QProgressBar* m_progress = nullptr;
    QLabel* m_staticText2 = nullptr;
    static inline QPointer<rtfProgressWindow> s_window;
};
