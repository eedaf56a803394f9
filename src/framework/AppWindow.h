#pragma once

#include <QMainWindow>
#include <QPointer>

class MenuBar;
class QLabel;

// The small window that carries the menu bar while no document window is
// open: Linux has no menu bar without a window. Under the bar a line tells
// the user what to do. Closing it asks the program to quit.
class AppWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit AppWindow(MenuBar* bar, QWidget* parent = nullptr);
    ~AppWindow() override;

    // The line under the menu bar.
    void setMessage(const QString& text);

    // Shows the window when no other window carrying the bar is visible, and
    // hides it otherwise.
    void syncVisibility();
    // When on, the window follows the other windows of the bar by itself.
    void setAutomatic(bool on);
    bool isAutomatic() const { return m_automatic; }

signals:
    // The user closed the window. Without a receiver the program quits.
    void quitRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPointer<MenuBar> m_bar;
    QLabel* m_message = nullptr;
    bool m_automatic = false;
};
