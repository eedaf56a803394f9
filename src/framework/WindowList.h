#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

// The program's own front-to-back order of its windows, kept from their
// activation: a window goes to the front when it is shown or activated and
// leaves the list when it is hidden or closed. Floating palettes (tool
// windows), popups and tooltips are not part of it, so the window under a
// palette stays the front window.
class WindowList : public QObject
{
    Q_OBJECT

public:
    static WindowList& instance();

    // Window 0 is the front one; nullptr when there is no such window.
    QWidget* front() const;
    QWidget* window(int index) const;
    int count() const;
    QList<QWidget*> windows() const;

    // The frontmost window of a class, or nullptr.
    template <typename T> T* frontOf() const
    {
        for (QWidget* w : windows())
            if (auto* typed = qobject_cast<T*>(w))
                return typed;
        return nullptr;
    }

    // Shows, raises and activates a window and puts it in front at once.
    void bringToFront(QWidget* window);

    static bool counts(const QWidget* widget);

signals:
    void frontChanged(QWidget* front);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WindowList(QObject* parent);
    void moveToFront(QWidget* window);
    void remove(QWidget* window);
    void prune() const;

    mutable QList<QPointer<QWidget>> m_windows;
    QPointer<QWidget> m_lastFront;
};
