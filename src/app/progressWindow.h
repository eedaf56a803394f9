#pragma once

#include <QWidget>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

// The one progress window of long operations: a label line, a bar and a
// Cancel button that raises the stop flag callers read between steps. It
// stays up until stopProgress; every update gives the event loop a turn.
class progressWindow : public QWidget
{
    Q_OBJECT
public:
    progressWindow();

    bool gPleaseStop = false; // the user asked to stop
    bool inited = false;      // an operation is running in the window

    QLabel* Status = nullptr;
    QLabel* myLabel = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QPushButton* PushButton1 = nullptr;

    void PushButton1_Action();
    bool Event_KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void startProgress(const QString& title, const QString& label, int maximum);
    void startProgress(const QString& title, const QString& label, int maximum, bool withInfo);
    void stopProgress();
    void updateProgress(const QString& text, int step);
    void showInfo(bool show);
    void centreOnScreen();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void centreFrameOn(QPoint centre);
    void CreateControls();
    bool m_stopping = false;
};

// The open progress window, or a new one, shown at once.
progressWindow* progressWindow();
// True while a progress window is up: it refuses to close until its
// operation ends.
bool progressWindowIsOpen();
