#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTextToSpeech>

// The system's speech synthesiser with its default voice. The first engine
// that starts without a back-end error is used; a failure while speaking
// (no audio output, a broken stream) sounds the system beep.
class SpeechEngine : public QObject
{
    Q_OBJECT

public:
    static SpeechEngine& instance();

    bool available();
    // Speaks the text; interrupt stops any speech in progress first.
    void say(const QString& text, bool interrupt);
    void stop();
    QTextToSpeech::State state();

private:
    using QObject::QObject;
    QTextToSpeech* engine();
    void engineStateChanged(QTextToSpeech::State state);

    QPointer<QTextToSpeech> m_engine;
    bool m_searched = false;
};
