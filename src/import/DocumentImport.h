#pragma once

class MenuTarget;
class QString;
class SectionPane;

// The Import commands: outside files and folders read as new sections of the
// document a pane shows.
namespace DocumentImport {

// Import > File...: imports the file the user chooses.
bool ImportFile(SectionPane& pane);
// Import > Folder...: imports the files of the folder the user chooses.
bool ImportFolder(SectionPane& pane);
// The two commands on the window's menu target.
void addMenuHandlers(MenuTarget& target, SectionPane& pane);

// Imports one file as at most one new section: RTF after the section shown
// and shown, anything else at the end without changing the pane.
void importFile(SectionPane& pane, const QString& path);
// Imports the readable files of the folder in gImportFolder, each as a new
// section, and tells the user of those it could not read.
void importDoc(SectionPane& pane);

} // namespace DocumentImport
