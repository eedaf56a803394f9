#pragma once

#include <QString>

// Speech and sound, apart from the other seams so that only what speaks or
// plays links the speech engine and the multimedia module. The hooks are the
// speak, speechAvailable and playSound members of Seams::Hooks.
namespace Seams {

// Speaks a text with the system's voice; interrupt stops any speech in
// progress first. Without a working speech engine it beeps instead.
void speak(const QString& text, bool interrupt = true);
bool speechAvailable();

// Plays a sound file (a resource path such as ":/res/snd/168.wav"); the
// system beep when there is no audio output or the file cannot be played.
void playSound(const QString& path);

} // namespace Seams
