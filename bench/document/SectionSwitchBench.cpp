// Time of a section switch between two sections of 100,000 words each, and of
// adding the 1,000th section, each against one frame (16 ms).
#include "app/GlobalsModule.h"
#include "document/TextClass.h"
#include "framework/EditField.h"
#include "sections/SectionMenuCommands.h"
#include "window/SectionListBox.h"
#include "window/docWindow.h"
#include "window/dragClass.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>

namespace {

const QStringList kWords{"the",   "writer", "and", "a",     "chapter", "of",    "night",
                         "river", "said",   "she", "never", "house",   "light", "words"};

// Fourteen words average about 4.2 letters, 5.2 with the separator, so reserving 7 characters a
// word keeps the string from growing: 100,000 words take about 521,000 of 700,000. Every 120th
// word ends a paragraph with a carriage return.
QString makeText(QRandomGenerator& random, int words)
{
    QString text;
    text.reserve(words * 7);
    for (int i = 1; i <= words; ++i) {
        text += kWords[int(random.bounded(int(kWords.size())))];
        text += i % 120 == 0 ? QStringLiteral(".\r") : QStringLiteral(" ");
    }
    return text;
}

// Text and list row are appended together, so a section's index in theText is also its row number.
void addSection(docWindow& doc, const QString& name, const QString& text)
{
    auto section = std::make_shared<TextClass>();
    section->name = name;
    section->text = text;
    doc.theText.append(section);
    doc.topicsList->AddRow(name);
}

// Median of the runs, in milliseconds.
template <typename Step> double median(int runs, Step step)
{
    QList<double> times;
    QElapsedTimer timer;
    for (int run = 0; run < runs; ++run) {
        timer.start();
        step(run);
        times.append(double(timer.nsecsElapsed()) / 1e6);
    }
    // Sorting lets the middle entry be taken, index 4 of 9 runs. The run count must be above zero.
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void report(const char* what, double ms)
{
    std::printf("%-44s %8.2f ms  %s\n", what, ms, ms < 16.0 ? "(under a frame)" : "(OVER a frame)");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int words = argc > 1 ? std::max(1, atoi(argv[1])) : 100000;
    GlobalsModule::gDefaultSectionName = QStringLiteral("Untitled");
    GlobalsModule::gAutoName = true;
    GlobalsModule::gDragClassItem = std::make_shared<dragClass>();
    GlobalsModule::gDefaultFont = QStringLiteral("DejaVu Sans Mono");
    GlobalsModule::gDefaultSize = 12;

    // The fixed seed gives the same texts in every launch; B continues A's random sequence, so the
    // two differ.
    QRandomGenerator random(7);
    docWindow doc;
    addSection(doc, QStringLiteral("A"), makeText(random, words));
    addSection(doc, QStringLiteral("B"), makeText(random, words));
    doc.resize(900, 700);
    doc.show();
    app.processEvents();
    doc.selectRow(0);

    // Row 0 was selected untimed, so run 0 goes to row 1 and the runs then alternate. Handling
    // events inside the step counts the work the switch leaves queued.
    report("switch between two 100,000-word sections", median(9, [&](int run) {
               doc.selectRow(run % 2 == 0 ? 1 : 0);
               app.processEvents();
           }));
    report("  of which the swap itself",
           median(9, [&](int run) { doc.selectRow(run % 2 == 0 ? 1 : 0); }));
    // Drains what the swaps left queued, so that it isn't charged to the next row.
    app.processEvents();
    // The swaps end on row 1, so the first run here still switches; the other 20 don't, and the
    // median reports those.
    report("re-select the shown section (no change)", median(21, [&](int) { doc.selectRow(0); }));

    docWindow many;
    for (int n = 1; n < 1000; ++n)
        addSection(many, QStringLiteral("Section %1").arg(n), QStringLiteral("Some text."));
    // The loop made 999 sections, so row 998 is the last and the add below makes the 1,000th. It
    // is timed once, since a repeat would add the 1,001st.
    many.selectRow(998);
    QElapsedTimer timer;
    timer.start();
    many.sectionCommands().menuAddSection();
    app.processEvents();
    report("add the 1,000th section", double(timer.nsecsElapsed()) / 1e6);
    return 0;
}
