// The sound resources, linked with the sound seams so that the rest of the
// resources need no multimedia module.
#include "framework/Resources.h"

#include "framework/SeamsCore.h"
#include "framework/SoundSeams.h"

namespace Resources {

void playSound(int number)
{
    const QString file = path(QStringLiteral("snd"), number);
    if (file.isEmpty())
        return Seams::Beep();
    Seams::playSound(file);
}

} // namespace Resources
