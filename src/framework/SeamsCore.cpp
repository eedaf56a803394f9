// The seams that need no widgets: the installed hooks, messages and the bell
// as the model meets them, the clock, the user's stop request and the event
// loop. Kept apart from the dialogs so that code that needs only these (the
// script engine, the document readers) links no widgets.
#include "framework/SeamsCore.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QKeyEvent>

namespace Seams {
namespace {

Hooks& installed()
{
    static Hooks h;
    return h;
}

const QElapsedTimer& startClock()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer;
}

bool& stopFlag()
{
    static bool flag = false;
    return flag;
}

// Watches the keyboard for the stop request while long work runs.
class StopKeyFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<const QKeyEvent*>(event);
            // The period is no modifier key, so the event's own modifier
            // state is what the key event reports (and needs no Qt Gui).
            const Qt::KeyboardModifiers held = static_cast<const QInputEvent*>(key)->modifiers();
            const bool commandPeriod = key->key() == Qt::Key_Period && (held & Qt::ControlModifier);
            if (commandPeriod || key->key() == Qt::Key_Escape)
                stopFlag() = true;
        }
        return QObject::eventFilter(watched, event);
    }
};

void ensureStopFilter()
{
    static bool done = false;
    QCoreApplication* app = QCoreApplication::instance();
    if (done || !app)
        return;
    done = true;
    app->installEventFilter(new StopKeyFilter(app));
}

} // namespace

Hooks& hooks()
{
    return installed();
}

ScopedHooks::ScopedHooks(const Hooks& replacement) : m_saved(installed())
{
    installed() = replacement;
}

ScopedHooks::~ScopedHooks()
{
    installed() = m_saved;
}

Desktop& desktop()
{
    static Desktop d;
    return d;
}

int showMessage(QWidget* parent, const MessageSpec& spec)
{
    if (installed().message)
        return installed().message(parent, spec);
    if (desktop().message)
        return desktop().message(parent, spec);
    qWarning().noquote() << spec.text << spec.explanation;
    return spec.cancelButton;
}

void MsgBox(const QString& text, QWidget* parent)
{
    MessageSpec spec;
    spec.text = text;
    spec.cancelButton = 0;
    showMessage(parent, spec);
}

void Beep()
{
    if (installed().beep)
        return installed().beep();
    if (desktop().beep)
        desktop().beep();
}

qint64 ticks()
{
    if (installed().ticks)
        return installed().ticks();
    return startClock().elapsed() * 60 / 1000;
}

qint64 microseconds()
{
    if (installed().microseconds)
        return installed().microseconds();
    return startClock().nsecsElapsed() / 1000;
}

bool userCancelled()
{
    ensureStopFilter();
    const bool stop = stopFlag();
    stopFlag() = false;
    return stop;
}

void requestStop()
{
    stopFlag() = true;
}

void clearStop()
{
    ensureStopFilter();
    stopFlag() = false;
}

void doEvents(int waitMs)
{
    ensureStopFilter();
    if (waitMs > 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, waitMs);
    else
        QCoreApplication::processEvents();
}

} // namespace Seams
