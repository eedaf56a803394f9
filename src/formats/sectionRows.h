#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <memory>

class QDomElement;
class TextClass;
class docWindow;

// What the format steps do to the window being filled or saved: its sections
// and list rows, the pane's colour and the window's geometry.
namespace sectionRows {

// A new section at the end of theText, its name, selection, scroll position
// and colour read from a Section element's attributes; its text is empty.
std::shared_ptr<TextClass> newSection(docWindow& window, const QDomElement& element);
void addRow(docWindow& window, const QString& name);

QColor paneColor(const docWindow& window);
void setPaneColor(docWindow& window, const QColor& color);

// left, top, width, height, section list width and selected row.
QStringList windowInfo(const docWindow& window);
// Applies the fields present: position unless opened as a copy, size, list
// width and the row to select. Absent or non-positive sizes are not applied.
void applyWindowInfo(docWindow& window, const QStringList& fields, bool asCopy);

} // namespace sectionRows
