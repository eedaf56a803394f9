#pragma once

#include <QString>

class QWidget;
class SectionPane;

// The print commands on a document: the page setup, and printing or
// previewing the section shown or a range of sections, with the
// application's page setup, margins, header and footer. Whether a job is a
// preview is gPrintPreview's answer.
namespace PrintCommands {

// The page setup dialog over the one kept; keeps what the user accepts.
void pageSetup(QWidget* parent);
// Prints the section shown, stored first.
void menuPrintSection(SectionPane& pane);
// Prints section n (1-based) as stored.
void printOneSection(SectionPane& pane, int section);
// Prints the sections named in range, tab-separated, in the document's
// order; nothing when the range is empty.
void printSections(SectionPane& pane, const QString& range);

} // namespace PrintCommands
