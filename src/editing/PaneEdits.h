#pragma once

#include <QString>

class EditField;

// Puts a new text into an edit field by replacing only the span that differs,
// so the styles of the unchanged text before and after it stay.
namespace PaneEdits {

void replaceChanged(EditField& field, const QString& newText);
// For conversions that keep the length: every character keeps its style.
void replaceKeepingStyles(EditField& field, const QString& newText);
// Puts a code at the caret, in place of any selection's end.
void insertAtCaret(EditField& field, const QString& code);
void selectAll(EditField& field);

} // namespace PaneEdits
