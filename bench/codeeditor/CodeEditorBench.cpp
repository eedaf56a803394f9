// The script editor as a user meets it: a script of several sizes opened the
// way Open Script opens it (window shown, the QLScript definition set, the
// highlighting run to its end), then a line of code typed key by key at its
// middle and the script paged and wheeled through. After each key or scroll
// step the event loop runs and the field is painted, so a step costs what
// the user waits for; p50/p95 of the steps are printed against one frame.
//   bench_codeeditor [lines]   (default: 1,000, 10,000 and 50,000 lines)
// QL_BENCH_RUNS sets the number of openings per size (default 5).
#include "BenchCompare.h"
#include "codeeditor/control/CodeEditField.h"
#include "framework/Seams.h"
#include "scripteditor/ScriptWindow.h"
#include "scripteditor/scriptEditorModule.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <algorithm>
#include <cstdio>

namespace {

constexpr double kFrameMs = 16.0;

// Routines of the kinds scripts hold: declarations, loops, branches, string
// literals, calls and comments, with CR line ends as the editor keeps them.
QString script(int lineCount)
{
    QString text = QStringLiteral("// VEZozide API=\"1.0\"\r// Benchmark script\r\r");
    for (int n = 0; n * 24 < lineCount; ++n) { // 24 lines a pass
        text += QStringLiteral("Function CountWords%1(source As String) As Integer\r"
                               "  // Words are runs between blanks.\r"
                               "  Dim words() As String = splitString(source, \" \")\r"
                               "  Dim total As Integer = 0\r"
                               "  For i As Integer = 0 To UBound(words)\r"
                               "    If words(i) <> \"\" And Not isNumber(words(i)) Then\r"
                               "      total = total + 1\r"
                               "    ElseIf words(i) = \"--\" Then\r"
                               "      Exit For\r"
                               "    End If\r"
                               "  Next\r"
                               "  Return total\r"
                               "End Function\r\r"
                               "Sub Report%1()\r"
                               "  Dim name As String = getSectionName()\r"
                               "  Select Case CountWords%1(getSectionText(name))\r"
                               "  Case 0\r"
                               "    typeText \"(empty)\" + returnChar\r"
                               "  Else\r"
                               "    appendText name + tabChar + Str(%1)\r"
                               "  End Select\r"
                               "End Sub\r\r")
                    .arg(n);
    }
    return text;
}

struct Percentiles
{
    double p50 = 0;
    double p95 = 0;
    double max = 0;
};

Percentiles percentiles(QList<double> ms)
{
    std::sort(ms.begin(), ms.end());
    if (ms.isEmpty())
        return {};
    return {ms[ms.size() / 2], ms[qsizetype(ms.size() * 95 / 100)], ms.last()};
}

void printSteps(const char* what, int lines, const QList<double>& ms)
{
    const Percentiles p = percentiles(ms);
    std::printf("%-22s %6d lines: p50 %6.2f ms, p95 %6.2f ms, max %6.2f ms over %lld "
                "[goal: p95 within a frame, %.0f ms] %s\n",
                what, lines, p.p50, p.p95, p.max, qlonglong(ms.size()), kFrameMs,
                p.p95 <= kFrameMs ? "met" : "MISSED");
    std::fflush(stdout);
}

double elapsedMs(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// One step as the user sees it: the event, the events it leaves behind, and
// the field painted.
template <typename Step> double timedStep(CodeEditField& field, Step step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    QApplication::processEvents();
    field.repaint();
    return elapsedMs(timer);
}

void sendKey(CodeEditField& field, int key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(&field, &press);
    QApplication::sendEvent(&field, &release);
}

void sendWheel(CodeEditField& field, int notches)
{
    const QPointF at(field.width() / 2.0, field.height() / 2.0);
    QWheelEvent wheel(at, field.mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&field, &wheel);
}

struct Opened
{
    QPointer<ScriptWindow> window;
    double shownMs = 0;
    double highlightedMs = 0;
};

// Open Script on the file, timed until the window is painted and until the
// highlighter reports that every line is done.
Opened openScript(const QString& path)
{
    Opened opened;
    QElapsedTimer timer;
    timer.start();
    scriptModule::openTheFile(std::make_shared<const QFileInfo>(path));
    opened.window = scriptModule::frontmostWindow();
    if (!opened.window || !opened.window->TestField->SyntaxDefinition())
        qFatal("the script window did not open with the script definition");
    CodeEditField& field = *opened.window->TestField;
    bool highlighted = false;
    const auto previous = field.events.HighlightingComplete;
    field.events.HighlightingComplete = [&highlighted, previous](CodeEditField* f) {
        highlighted = true;
        if (previous)
            previous(f);
    };
    QApplication::processEvents();
    opened.window->repaint();
    opened.shownMs = elapsedMs(timer);
    while (!highlighted)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    opened.highlightedMs = elapsedMs(timer);
    field.events.HighlightingComplete = previous;
    return opened;
}

void close(Opened& opened)
{
    opened.window->TestField->ClearDirtyLines();
    delete opened.window;
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QList<double> typeLine(CodeEditField& field, int repeats)
{
    const QString line = QStringLiteral("  Dim note As String = \"typed \" + Str(total) ' why");
    QList<double> ms;
    for (int r = 0; r < repeats; ++r) {
        for (const QChar c : line)
            ms.append(timedStep(
                field, [&] { sendKey(field, c == u' ' ? Qt::Key_Space : Qt::Key_A, QString(c)); }));
        ms.append(timedStep(field, [&] { sendKey(field, Qt::Key_Return, QStringLiteral("\r")); }));
    }
    return ms;
}

// Scroll steps through the script, back to the top (untimed) whenever a
// step no longer moves it.
template <typename Step> QList<double> scrollThrough(CodeEditField& field, int steps, Step step)
{
    field.setSelStart(0);
    field.setScrollPosition(0);
    QList<double> ms;
    while (ms.size() < steps) {
        const int before = field.ScrollPosition();
        const double stepMs = timedStep(field, step);
        if (field.ScrollPosition() == before) {
            field.setSelStart(0);
            field.setScrollPosition(0);
            continue;
        }
        ms.append(stepMs);
    }
    return ms;
}

QString writeScript(int lines, const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("Bench %1.qsc").arg(lines));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(script(lines).toUtf8());
    return path;
}

void timeOpening(int lines, const QString& path)
{
    QList<double> shown;
    QList<double> highlighted;
    for (int i = 0; i < BenchCompare::runs(); ++i) {
        Opened opened = openScript(path);
        shown.append(opened.shownMs / 1000);
        highlighted.append(opened.highlightedMs / 1000);
        close(opened);
    }
    const BenchCompare::Spread s = BenchCompare::spread(shown);
    const BenchCompare::Spread h = BenchCompare::spread(highlighted);
    std::printf("open %6d lines: shown %.1f ms (min %.1f, max %.1f), highlighted %.1f ms "
                "(min %.1f, max %.1f)\n",
                lines, s.median * 1000, s.min * 1000, s.max * 1000, h.median * 1000, h.min * 1000,
                h.max * 1000);
    std::fflush(stdout);
}

void timeSteps(int lines, const QString& path)
{
    Opened opened = openScript(path);
    CodeEditField& field = *opened.window->TestField;
    field.setFocus();
    field.setSelStart(field.CharPosAtLineNum(field.LineCount() / 2));
    QApplication::processEvents();
    const int before = field.LineCount();
    printSteps("typing a line of code", lines, typeLine(field, 6));
    if (field.LineCount() != before + 6)
        qFatal("the keys did not reach the script");
    printSteps("Page Down", lines,
               scrollThrough(field, 200, [&] { sendKey(field, Qt::Key_PageDown, QString()); }));
    printSteps("wheel, 3 notches", lines, scrollThrough(field, 200, [&] { sendWheel(field, 3); }));
    close(opened);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Seams::Hooks hooks;
    hooks.message = [](QWidget*, const Seams::MessageSpec& spec) {
        std::fprintf(stderr, "message: %s\n", qPrintable(spec.text));
        return 0;
    };
    Seams::ScopedHooks quiet(hooks);
    QTemporaryDir dir;
    const QList<int> sizes =
        argc > 1 ? QList<int>{std::max(10, std::atoi(argv[1]))} : QList<int>{1000, 10000, 50000};
    QStringList paths;
    for (int lines : sizes)
        paths.append(writeScript(lines, dir));
    // Every opening before any typing: the editor's message queue hands out one
    // message per tick, and the messages typing leaves would delay the report
    // that an opening's highlighting is done.
    for (qsizetype i = 0; i < sizes.size(); ++i)
        timeOpening(sizes[i], paths[i]);
    for (qsizetype i = 0; i < sizes.size(); ++i)
        timeSteps(sizes[i], paths[i]);
    return 0;
}
