// Opening the section range dialog of a document of many sections (5,000
// unless given) with every section in its range, then Check All, Uncheck
// All, Invert Selection and Revert in it, shown as the user sees it. The
// opening is the median of several, from the call until the dialog has shown
// its rows; each button row is the median of several presses that change
// every row (the opposite button pressed before each, untimed), from the
// press until the dialog has handled what followed it, against the row's goal.
#include "dialogs/RangeDialog.h"
#include "framework/Seams.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

constexpr int kRuns = 3;
constexpr double kGoalMs = 100;

double medianMs(QPushButton* button, QPushButton* before)
{
    std::vector<double> runs;
    for (int run = 0; run < kRuns; ++run) {
        if (before) {
            before->click();
            QApplication::processEvents();
        }
        QElapsedTimer clock;
        clock.start();
        button->click();
        QApplication::processEvents();
        runs.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

double medianOpeningMs(const QStringList& names)
{
    const QString range = names.join(QChar('\t'));
    std::vector<double> runs;
    QElapsedTimer clock;
    Seams::Hooks hooks;
    hooks.runModal = [&](QDialog* dialog) {
        dialog->show();
        QApplication::processEvents();
        runs.push_back(double(clock.nsecsElapsed()) / 1e6);
        return int(QDialog::Rejected);
    };
    const Seams::ScopedHooks scope(hooks);
    for (int run = 0; run < kRuns; ++run) {
        clock.start();
        RangeDialog::ask(names, range);
    }
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

void report(const char* row, double ms, bool& met)
{
    met = met && ms <= kGoalMs;
    std::printf("%-18s %9.1f ms  %s\n", row, ms, ms <= kGoalMs ? "ok" : "over");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int sections = argc > 1 ? std::max(1, atoi(argv[1])) : 5000;
    QStringList names;
    for (int n = 1; n <= sections; ++n)
        names << QStringLiteral("Scene %1").arg(n);

    std::printf("%d sections, median of %d runs, goal %.0f ms\n", sections, kRuns, kGoalMs);
    bool met = true;
    report("Opening", medianOpeningMs(names), met);

    RangeDialog* dialog = RangeDialog::instance();
    dialog->AddRows(names, QString());
    dialog->originalList = names.join(QChar('\t'));
    dialog->show();
    QApplication::processEvents();
    const std::pair<QPushButton*, QPushButton*> rows[] = {
        {dialog->CheckAllButton, dialog->UncheckAllButton},
        {dialog->UncheckAllButton, dialog->CheckAllButton},
        {dialog->InvertButton, nullptr},
        {dialog->revertButton, dialog->CheckAllButton}};
    for (const auto& [button, before] : rows) {
        report(qPrintable(button->text().remove(QChar('&'))), medianMs(button, before), met);
    }
    delete dialog;
    return met ? 0 : 1;
}
