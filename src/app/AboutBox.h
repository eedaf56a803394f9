#pragma once

#include <QDialog>

class QLabel;
class QTimer;
class ScrollingCanvasClass2;

// The about box, which is also the start-up splash: the artwork, the
// version, a copyright line and the credits scrolling along the top. In
// splash mode (App::splash) the credits stand still and clicks and keys pass.
class AboutBox : public QDialog
{
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);

    QLabel* VLabel = nullptr;
    QLabel* copyrightStatic = nullptr;
    ScrollingCanvasClass2* creditCanvas = nullptr;
    QTimer* creditTimer = nullptr;
    QLabel* status = nullptr;

    void updateStatus(const QString& text);
    void creditTimer_Action();
    bool Event_MouseDown(int x, int y);
    bool Event_KeyDown(const QString& key);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Escape closes the about box but not the splash.
    void reject() override;

private:
    void layOut();
    void Event_Open();
};

// The one about box, made when none exists. The accessor shares the class's
// name, so code outside the class names the type "class AboutBox".
AboutBox* AboutBox();
