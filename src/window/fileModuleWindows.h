#pragma once

#include <QString>

class FileSettings;
class docWindow;

// The save/load driver for the program and the document of a window.
namespace fileModule {

// What the preferences and print settings give a save or load, with the
// statistics' recount of a section.
FileSettings programSettings();
// The driver on the document of a window, with the program's settings: the
// window's pane is stored first, and after a load the window takes the
// sections, colour and place read, and the program the page setup.
QString saveTheDocumentXML(docWindow* window, const QString& file, const QString& formatCode);
QString loadTheDocumentXML(docWindow* window, const QString& file, bool newFile);
// The pane colour and the window's place that the window's document holds:
// the place when storedPlace is on, a size or list width only when not 0.
void applyLoadedSettings(docWindow& window, bool storedPlace);

} // namespace fileModule
