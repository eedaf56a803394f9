// Speech through the system's engine and sound through the multimedia module,
// apart from the other seams so that only what speaks or plays links them.
#include "framework/SoundSeams.h"

#include "framework/SeamsCore.h"
#include "framework/SpeechEngine.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QHash>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace Seams {

void speak(const QString& text, bool interrupt)
{
    if (hooks().speak)
        return hooks().speak(text, interrupt);
    SpeechEngine::instance().say(text, interrupt);
}

bool speechAvailable()
{
    if (hooks().speechAvailable)
        return hooks().speechAvailable();
    // Until the engines are searched the speech items are offered; the
    // menus are enabled again once the answer is known.
    return SpeechEngine::instance().knownAvailable().value_or(true);
}

void playSound(const QString& path)
{
    if (hooks().playSound)
        return hooks().playSound(path);
    if (QMediaDevices::audioOutputs().isEmpty())
        return Beep();
    // One effect per file, kept loaded so a repeated click starts at once.
    static QHash<QString, QPointer<QSoundEffect>> effects;
    QPointer<QSoundEffect>& effect = effects[path];
    if (!effect) {
        effect = new QSoundEffect(QCoreApplication::instance());
        effect->setSource(path.startsWith(QLatin1Char(':')) ? QUrl(QStringLiteral("qrc") + path)
                                                            : QUrl::fromLocalFile(path));
    }
    if (effect->status() == QSoundEffect::Error)
        return Beep();
    effect->play();
}

} // namespace Seams
