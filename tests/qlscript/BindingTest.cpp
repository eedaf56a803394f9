/*
 * Runs scripts against C++ contexts and checks how calls, values, failures and stop requests pass
 * between the two. A test builds a context, sets it as the runner's Context, runs a script text,
 * then reads the runner's printed lines and errors and whatever the context collected. The two
 * tests of stop requests from a timer and from a print run without a context. Script lines in the
 * expectations count from 0.
 */
#include "ScriptRunner.h"

#include "framework/SeamsCore.h"

#include <QTest>
#include <QTimer>

#include <stdexcept>

namespace {

// A context shaped like the program's: overloads by count, statement-only
// methods, String arrays that may be absent, and methods that fail.
class Recorder : public QLScriptContext
{
public:
    // The registered lambdas capture this, so a Recorder has to stay at its address and outlive
    // any run that uses it.
    Recorder()
    {
        auto& m = scriptMethods();
        m.add("typeText", [this](const QString& text) { typed.append(text); });
        m.add("getSectionName", [] { return QStringLiteral("Intro"); });
        // Two entries share this name and differ in parameter count: without an argument a script
        // reads the selection, with one it sets it.
        m.add("selStart", [this] { return selection; });
        m.add("selStart", [this](int position) { selection = position; });
        m.add("half", [](double x) { return x / 2; });
        m.add("isLong", [](const QString& s, int limit) { return s.size() > limit; });
        m.add("sectionNames", [this] { return names; });
        // The optional parameter lets Nil through: countNames(Nil) gives -1, where an empty array
        // gives 0.
        m.add("countNames",
              [](const std::optional<QStringList>& list) { return list ? int(list->size()) : -1; });
        // A plain QStringList cannot stand for Nil, so passing Nil here raises NilObjectException
        // in the script.
        m.add("joinArray", [](const QStringList& parts, const QString& separator) {
            return parts.join(separator);
        });
        m.add("fail", [] { throw std::runtime_error("disk full"); });
        m.add("stopNow", [] { Seams::requestStop(); });
        m.add("pad", this, &Recorder::pad);
        m.add("appName", this, &Recorder::appName);
    }

    QString pad(const QString& text, int count) { return text.repeated(count); }
    QString appName() const { return QStringLiteral("Quillet"); }

    QStringList typed;
    int selection = 0;
    // Unset until a test assigns it; while unset, sectionNames() compares equal to Nil in a
    // script.
    std::optional<QStringList> names;
};

// Runs a second script from inside a context method, as a script that runs a
// script does.
class Nester : public QLScriptContext
{
public:
    // The outer runner is held by reference and points back here through Context, so create the
    // runner first and the Nester second.
    explicit Nester(ScriptRunner& outer) : m_outer(outer)
    {
        // The inner runner gets this same context, so an inner script can call runInner as well.
        // Its lines join the outer list when the inner run ends, which puts them ahead of whatever
        // the outer script prints next.
        scriptMethods().add("runInner", [this](const QString& source) {
            ScriptRunner inner;
            inner.Context = this;
            inner.run(source);
            m_outer.printed.append(inner.printed);
            if (!inner.runtimeError.kind.isEmpty())
                innerErrors.append(inner.runtimeError.kind);
        });
    }
    QStringList innerErrors;

private:
    ScriptRunner& m_outer;
};

} // namespace

class BindingTest : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls these slots one after another as separate tests, so each builds its own runner
    // and shares nothing through the class.
    void callForms();
    void overloadsByCount();
    void valuesCrossTheBoundary();
    void absentArray();
    void wrongArgumentCount();
    void throwingMethodStopsAtItsLine();
    void nestedRun();
    void nestedRunsAreLimited();
    void stopRequestEndsEndlessLoop();
    void stopRequestArrivesThroughTheEventLoop();
    void stopAskedWhilePrintedTextShows();
};

void BindingTest::callForms()
{
    Recorder context;
    ScriptRunner runner;
    runner.Context = &context;
    // In the third call the space before the parenthesis does not end the argument at the bracket:
    // the whole expression ("c") + "d" is passed, giving "cd". Names match in any case, and a
    // method without arguments works with or without brackets.
    runner.run("typeText \"a\"\ntypeText(\"b\")\ntypeText (\"c\") + \"d\"\nTYPETEXT \"e\" : "
               "Dim s As String = GetSectionName()\nPrint s & getsectionname");
    QCOMPARE(context.typed, QStringList({"a", "b", "cd", "e"}));
    QCOMPARE(runner.printed, QStringList{"IntroIntro"});
}

void BindingTest::overloadsByCount()
{
    Recorder context;
    ScriptRunner runner;
    runner.Context = &context;
    // run returns the printed lines joined by "|". The selection goes to 5, 5 + 1 prints 6, then
    // the inner selStart reads 5 and the outer call stores 10.
    QCOMPARE(runner.run("selStart 5\nPrint selStart() + 1\nselStart(selStart * 2)\nPrint selStart"),
             QString("6|10"));
    QCOMPARE(context.selection, 10);
}

void BindingTest::valuesCrossTheBoundary()
{
    Recorder context;
    context.names = QStringList{"One", "Two"};
    ScriptRunner runner;
    runner.Context = &context;
    // half(3) shows an Integer accepted as a double. Two names give an Ubound of 1, hence "Two1";
    // after Append the array goes back to C++ with three items, hence the final 3.
    QCOMPARE(runner.run("Print half(3)\nPrint half(5.0)\nPrint isLong(\"abc\", 2)\n"
                        "Dim a() As String = sectionNames()\nPrint a(1) & a.Ubound\n"
                        "a.Append \"Three\"\nPrint joinArray(a, \"+\") & countNames(a)\n"
                        "Print pad(\"ab\", 2) & appName"),
             QString("1.5|2.5|True|Two1|One+Two+Three3|ababQuillet"));
}

void BindingTest::absentArray()
{
    Recorder context;
    ScriptRunner runner;
    runner.Context = &context;
    QCOMPARE(runner.run("If sectionNames() = Nil Then Print \"none\"\nPrint countNames(Nil)\n"
                        "Dim a() As String = sectionNames()\nPrint UBound(a)"),
             QString("none|-1"));
    QCOMPARE(runner.runtimeError.kind, QString("NilObjectException"));
    QCOMPARE(runner.runtimeError.line, 3);
    runner.run("Print joinArray(Nil, \",\")");
    QCOMPARE(runner.runtimeError.kind, QString("NilObjectException"));
}

void BindingTest::wrongArgumentCount()
{
    Recorder context;
    ScriptRunner runner;
    runner.Context = &context;
    runner.run("Print 1\nselStart 1, 2");
    QCOMPARE(runner.compileError.number, 5);
    QCOMPARE(runner.compileError.line, 1);
    QVERIFY(runner.printed.isEmpty());
}

void BindingTest::throwingMethodStopsAtItsLine()
{
    Recorder context;
    ScriptRunner runner;
    runner.Context = &context;
    QCOMPARE(runner.run("Print 1\n\nfail\nPrint 2"), QString("1"));
    QCOMPARE(runner.runtimeError.line, 2);
    QCOMPARE(runner.runtimeError.kind, QString("RuntimeException"));
    QCOMPARE(runner.runtimeError.message, QString("disk full"));
}

void BindingTest::nestedRun()
{
    ScriptRunner runner;
    Nester context(runner);
    runner.Context = &context;
    // Both scripts declare x; the outer one still prints 1 afterwards, so the runs do not share
    // variables.
    runner.run(
        "Dim x As Integer = 1\nrunInner \"Dim x As Integer = 5 : Print \"\"inner \"\" & x\"\n"
        "Print \"outer \" & x");
    QCOMPARE(runner.printed, QStringList({"inner 5", "outer 1"}));
    QVERIFY(runner.runtimeError.kind.isEmpty());
}

void BindingTest::nestedRunsAreLimited()
{
    ScriptRunner runner;
    Nester context(runner);
    runner.Context = &context;
    // Each level runs the same script again: a script that runs itself.
    context.scriptMethods().add("self", [&context] {
        // Every level puts another runner on the C++ stack until a run is refused with
        // StackOverflowException. This method only notes the kind, so the levels above carry on.
        // Inner output is not merged, which leaves "back" as the only line of the outermost
        // runner.
        ScriptRunner inner;
        inner.Context = &context;
        inner.run("Print 1\nself\nPrint 2");
        if (!inner.runtimeError.kind.isEmpty())
            context.innerErrors.append(inner.runtimeError.kind);
    });
    runner.run("self\nPrint \"back\"");
    QVERIFY(context.innerErrors.contains("StackOverflowException"));
    QCOMPARE(runner.printed, QStringList{"back"});
    QVERIFY(runner.runtimeError.kind.isEmpty());
}

void BindingTest::stopRequestEndsEndlessLoop()
{
    Recorder context;
    ScriptRunner runner;
    runner.Context = &context;
    runner.run("Dim i As Integer\nstopNow\nDo\ni = i + 1\nLoop\nPrint \"never\"");
    QCOMPARE(runner.runtimeError.kind, QString("ScriptStoppedException"));
    QCOMPARE(runner.runtimeError.line, 2);
    QVERIFY(runner.printed.isEmpty());
}

void BindingTest::stopRequestArrivesThroughTheEventLoop()
{
    ScriptRunner runner;
    // The timer belongs to this thread, which run keeps busy, so the request can arrive only if
    // the running script lets events through. Otherwise the loop would not end.
    QTimer::singleShot(20, [] { Seams::requestStop(); });
    runner.run("Function Spin(n As Integer) As Integer\nReturn n + 1\nEnd Function\n"
               "Dim n As Integer\nWhile True\nn = Spin(n)\nWend");
    QCOMPARE(runner.runtimeError.kind, QString("ScriptStoppedException"));
}

// A loop that shows every line it prints: the stop asked for while one shows
// (Escape or Ctrl+. on the message) ends the run before the next line.
void BindingTest::stopAskedWhilePrintedTextShows()
{
    class StoppedAtFirstPrint : public ScriptRunner
    {
    protected:
        void Print(const QString& text) override
        {
            // The base class records the line first, so "1" is in printed before the stop is
            // requested.
            ScriptRunner::Print(text);
            Seams::requestStop();
        }
    } runner;
    runner.run("Dim i As Integer\nFor i = 1 To 1000\nPrint Str(i)\nNext");
    QCOMPARE(runner.printed, QStringList{"1"});
    QCOMPARE(runner.runtimeError.kind, QString("ScriptStoppedException"));
}

// QTEST_MAIN also creates the application object that timers rely on. The moc file is included
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(BindingTest)
#include "BindingTest.moc"
