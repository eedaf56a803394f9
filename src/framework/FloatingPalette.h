#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>

class QWidget;

// A floating palette stays above the window the user works in: it is that
// window's transient and follows the front window as it changes, so that the
// window manager never stacks a document over it.
class FloatingPalette : public QObject
{
    Q_OBJECT

public:
    // Makes a tool window such a palette; once for each.
    static void attach(QWidget* palette);
    // Shows the palette, restored when minimised, in front of the window the
    // user works in: what the command that opens it does.
    static void present(QWidget* palette);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FloatingPalette(QWidget* palette);
    void follow();

    QWidget* m_palette;
    QPointer<QWindow> m_awaited; // the owner to be, until it is first exposed
};
