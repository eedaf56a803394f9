#include "window/SectionButtons.h"

#include "window/sectionCanvasClass.h"

namespace SectionButtons {

namespace {

void setDisabled(const QList<sectionCanvasClass*>& buttons, int index, bool disable, bool force)
{
    sectionCanvasClass* button = buttons.value(index);
    if (!button || (!force && button->disabled == disable))
        return;
    button->disabled = disable;
    button->update();
}

} // namespace

void enableFor(const QList<sectionCanvasClass*>& buttons, int row, int count, bool force)
{
    const bool none = row == -1;
    const bool single = count < 2;
    if (force)
        setDisabled(buttons, 0, false, true);
    setDisabled(buttons, 1, none, force);
    setDisabled(buttons, 2, none, force);
    setDisabled(buttons, 3, single, force);
    setDisabled(buttons, 4, single, force);
    setDisabled(buttons, 5, none || single, force);
}

void repaintDropTargets(const QList<sectionCanvasClass*>& buttons)
{
    for (int index : {2, 5})
        if (sectionCanvasClass* button = buttons.value(index))
            button->update();
}

} // namespace SectionButtons
