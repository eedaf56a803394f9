#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTextToSpeech>

#include <optional>

// The system's speech synthesiser with its default voice. The first engine
// that starts without a back-end error is used; a failure while speaking
// (no audio output, a broken stream) sounds the system beep.
class SpeechEngine : public QObject
{
    Q_OBJECT

public:
    static SpeechEngine& instance();

    bool available();
    // The answer of available() once the engines have been searched; until
    // then nothing, and the search runs after the events already waiting,
    // with availabilityKnown() when it is done.
    std::optional<bool> knownAvailable();
    // While held, a first ask waits to start the search until the hold ends:
    // the start-up holds it until its first window is drawn.
    void holdSearch(bool held);
    // Speaks the text; interrupt stops any speech in progress first.
    void say(const QString& text, bool interrupt);
    void stop();
    QTextToSpeech::State state();

signals:
    void availabilityKnown();

private:
    using QObject::QObject;
    QTextToSpeech* engine();
    void engineStateChanged(QTextToSpeech::State state);
    void queueSearch();

    QPointer<QTextToSpeech> m_engine;
    bool m_searched = false;
    bool m_asked = false;
    bool m_held = false;
    bool m_searchQueued = false;
};
