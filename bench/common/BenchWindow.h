#pragma once

#include "BenchText.h"
#include "app/GlobalsModule.h"
#include "document/TextClass.h"
#include "framework/FontSubstitutions.h"
#include "framework/Seams.h"
#include "stats/StatsGathering.h"
#include "window/SectionListBox.h"
#include "window/docWindow.h"
#include "window/dragClass.h"

#include <memory>

// What the benches of a shown document window share: the settings a document
// window reads, with the program's clock the bench's to move, and sections of
// generated prose.
namespace BenchWindow {

inline void setUp(qint64& clock)
{
    GlobalsModule::gDefaultSectionName = QStringLiteral("Untitled");
    GlobalsModule::gDragClassItem = std::make_shared<dragClass>();
    // The program's own default font, drawn as it draws it.
    FontSubstitutions::install();
    GlobalsModule::gDefaultFont = QStringLiteral("Monaco");
    GlobalsModule::gDefaultSize = 12;
    GlobalsModule::gInfoDisplay = true;
    Seams::hooks().ticks = [&clock] { return clock; };
}

// Appends a section of about the given number of words and its row, with its
// counts as a document read from a file has them.
inline std::shared_ptr<TextClass> addSection(docWindow& doc, const QString& name, int words,
                                             quint32 seed = 20261227)
{
    auto section = std::make_shared<TextClass>();
    section->name = name;
    section->text = BenchText::generate(words, seed).replace(u'\n', u'\r');
    StatsGathering::loadInfo(*section);
    doc.theText.append(section);
    doc.topicsList->AddRow(name);
    return section;
}

} // namespace BenchWindow
