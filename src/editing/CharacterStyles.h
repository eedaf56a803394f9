#pragma once

#include "editing/AttributesClass.h"

class EditField;

// Character formatting of the pane's selection: plain, bold, italic and
// underline, a size, and attributes copied from one place to another.
namespace CharacterStyles {

enum Style { Plain = 0, Bold = 1, Italic = 2, Underline = 3 };

// Plain clears the styles and the colour; the others turn their style on or off.
void applyStyle(EditField& pane, Style style);
// The size in points of the text at the selection.
int selectionTextSize(const EditField& pane);
void setSize(EditField& pane, int points);
AttributesClass copyAttributes(const EditField& pane);
void pasteAttributes(EditField& pane, const AttributesClass& attributes);

} // namespace CharacterStyles
