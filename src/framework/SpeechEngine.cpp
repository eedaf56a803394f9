#include "framework/SpeechEngine.h"

#include "framework/SeamsCore.h"

#include <QCoreApplication>
#include <QTimer>

SpeechEngine& SpeechEngine::instance()
{
    // Owned by the application so it goes before the engines' plug-ins do.
    static QPointer<SpeechEngine> held;
    if (!held)
        held = new SpeechEngine(QCoreApplication::instance());
    return *held;
}

QTextToSpeech* SpeechEngine::engine()
{
    if (m_searched)
        return m_engine;
    m_searched = true;
    // The default engine may need a daemon that is not running; another
    // installed engine can still speak on its own.
    QStringList candidates{QString()};
    candidates += QTextToSpeech::availableEngines();
    for (const QString& name : std::as_const(candidates)) {
        auto* candidate = name.isEmpty() ? new QTextToSpeech(this) : new QTextToSpeech(name, this);
        if (candidate->state() != QTextToSpeech::Error) {
            m_engine = candidate;
            connect(candidate, &QTextToSpeech::stateChanged, this,
                    &SpeechEngine::engineStateChanged);
            return m_engine;
        }
        delete candidate;
    }
    return nullptr;
}

bool SpeechEngine::available()
{
    return engine();
}

std::optional<bool> SpeechEngine::knownAvailable()
{
    if (m_searched)
        return m_engine != nullptr;
    m_asked = true;
    if (!m_held)
        queueSearch();
    return std::nullopt;
}

void SpeechEngine::holdSearch(bool held)
{
    m_held = held;
    if (!held && m_asked)
        queueSearch();
}

void SpeechEngine::queueSearch()
{
    if (m_searchQueued)
        return;
    m_searchQueued = true;
    // Starting an engine starts its speech service, tens of milliseconds
    // that a window waiting to be drawn should not wait for.
    QTimer::singleShot(0, this, [this] {
        available();
        emit availabilityKnown();
    });
}

void SpeechEngine::say(const QString& text, bool interrupt)
{
    if (!available()) {
        Seams::Beep();
        return;
    }
    if (interrupt)
        m_engine->stop();
    m_engine->say(text);
}

void SpeechEngine::stop()
{
    if (m_engine)
        m_engine->stop();
}

QTextToSpeech::State SpeechEngine::state()
{
    QTextToSpeech* speaker = engine();
    return speaker ? speaker->state() : QTextToSpeech::Error;
}

void SpeechEngine::engineStateChanged(QTextToSpeech::State state)
{
    // An engine without a working audio output fails only once it speaks.
    if (state == QTextToSpeech::Error)
        Seams::Beep();
}
