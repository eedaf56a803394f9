/*
 * Checks what is reported when a script cannot compile, fails while running or outgrows its
 * memory. Tables of scripts give the expected line with an error number or kind, and the matching
 * test runs each row in a fresh ScriptRunner. The memory tests lower QLScript::memoryLimit, a
 * static value that later runs in the process also see, so each puts the old one back. Two of them
 * also compare the process's own size, read from /proc, with that limit. Script lines count from
 * 0.
 */
#include "ScriptRunner.h"

#include "qlscript/CompileError.h"
#include "qlscript/Runtime.h"

#include <QFile>
#include <QScopeGuard>
#include <QTest>

class ErrorsTest : public QObject
{
    Q_OBJECT

private slots:
    // QTest pairs a slot with the one of the same name plus _data and calls it once per row, so
    // rename both together.
    void compileErrors_data();
    void compileErrors();
    void nothingRunsAfterACompileError();
    void errorTableExplainsEveryNumber();
    void runtimeErrors_data();
    void runtimeErrors();
    void memoryLimit_data();
    void memoryLimit();
    void memoryLimitBoundsWhatTheProcessHolds();
    void memoryLimitHoldsOnEveryRunAndIsGivenBack();
};

void ErrorsTest::compileErrors_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("number");
    // The values must be streamed in the order and types of the columns above; the error is cast
    // because its column is an int.
    auto row = [](const char* name, const QString& source, int line, qls::Err number) {
        QTest::newRow(name) << source << line << int(number);
    };
    row("statement start", "Then", 0, qls::Err::Syntax);
    row("type mismatch", "Dim x As Integer\nx = \"a\"", 1, qls::Err::TypeMismatch);
    row("no implicit number to text", "Dim s As String = 1", 0, qls::Err::TypeMismatch);
    row("condition must be boolean", "If 1 Then\nEnd If", 0, qls::Err::TypeMismatch);
    row("undeclared", "Print 1\nPrint y", 1, qls::Err::UnknownName);
    row("scoped to its block", "If True Then\nDim x As Integer\nEnd If\nx = 1", 3,
        qls::Err::UnknownName);
    // Names ignore case, so X collides with x.
    row("duplicate", "Dim x As Integer\nDim X As String", 1, qls::Err::DuplicateName);
    row("duplicate sub", "Sub A()\nEnd Sub\nSub a()\nEnd Sub", 2, qls::Err::DuplicateName);
    row("argument count", "Print Len(\"a\", 2)", 0, qls::Err::ArgumentCount);
    row("sub argument count", "Sub S(a As Integer)\nEnd Sub\nS 1, 2", 2, qls::Err::ArgumentCount);
    row("unclosed string", "Print 1\nPrint \"abc", 1, qls::Err::UnclosedString);
    row("invalid character", "Print 1 # 2", 0, qls::Err::InvalidCharacter);
    row("invalid number", "Print 12abc", 0, qls::Err::InvalidNumber);
    // Nine hex digits need 33 bits, one more than an Integer has; the 32 bits of &hFFFFFFFF are
    // accepted as -1.
    row("hex too large", "Print &h1FFFFFFFF", 0, qls::Err::InvalidNumber);
    row("missing then", "If True\nEnd If", 0, qls::Err::Missing);
    row("missing expression", "Print 1\nPrint 2 +\n", 1, qls::Err::ExpressionExpected);
    row("name expected", "Dim 5 As Integer", 0, qls::Err::NameExpected);
    row("type expected", "Dim x As Text", 0, qls::Err::TypeExpected);
    row("for not closed", "\n\nFor i As Integer = 1 To 3\nPrint i", 2, qls::Err::BlockNotClosed);
    row("if not closed", "If True Then\nPrint 1", 0, qls::Err::BlockNotClosed);
    row("sub not closed", "Print 1\nSub S()\nPrint 2", 1, qls::Err::BlockNotClosed);
    row("end without start", "Print 1\nWend", 1, qls::Err::BlockEndWithoutStart);
    row("mismatched end", "For i As Integer = 1 To 2\nEnd If", 1, qls::Err::BlockEndWithoutStart);
    row("next variable", "For i As Integer = 1 To 2\nNext j", 1, qls::Err::LoopVariableMismatch);
    row("exit outside loop", "While True\nWend\nExit For", 2, qls::Err::ExitOutsideBlock);
    row("return value in sub", "Sub S()\nReturn 1\nEnd Sub", 1, qls::Err::ReturnValue);
    row("constant assigned", "Const K = 1\nK = 2", 1, qls::Err::NotAssignable);
    row("sub inside block", "If True Then\nSub S()\nEnd Sub\nEnd If", 1,
        qls::Err::DefinitionNotAtTopLevel);
    row("index of scalar", "Dim x As Integer\nx(0) = 1", 1, qls::Err::NotAnArray);
    row("unknown array member", "Dim a() As Integer\na.Sort", 1, qls::Err::UnknownArrayMethod);
    row("sub has no value", "Sub S()\nEnd Sub\nDim x As Integer = S()", 2, qls::Err::SubHasNoValue);
    row("constant needs constants", "Dim n As Integer\nConst K = n", 1, qls::Err::ConstantExpected);
    // With constant operands the division is worked out while compiling, so this is a compile
    // error and not a DivisionByZeroException.
    row("constant division by zero", "Const K = 1 \\ 0", 0, qls::Err::ConstantExpected);
    // Deep nesting has to end in an ordinary error and not in an exhausted C++ stack.
    row("nesting too deep", "Print " + QString(200, u'(') + "1" + QString(200, u')'), 0,
        qls::Err::TooComplex);
    // The same error covers a flat expression: 1200 additions without a single bracket are also
    // too much.
    row("expression too long", "Dim x As Integer = 1" + QString(" + 1").repeated(1200), 0,
        qls::Err::TooComplex);
    row("case outside select", "Case 1", 0, qls::Err::CaseOutsideSelect);
    row("end of statement", "Print 1 2", 0, qls::Err::EndOfStatementExpected);
    row("lines after CRLF and comments", "Print 1\r\n\r\n' c\nPrint x", 3, qls::Err::UnknownName);
    row("lines after continuation", "Dim x As _\n Integer\nPrint y", 2, qls::Err::UnknownName);
    // Lines inside a body count from the start of the script, not from the Sub.
    row("first error in a body", "Sub S()\nPrint 1\nPrint q\nEnd Sub\nS", 2, qls::Err::UnknownName);
}

void ErrorsTest::compileErrors()
{
    QFETCH(QString, source);
    QFETCH(int, line);
    QFETCH(int, number);
    ScriptRunner runner;
    runner.run(source);
    // One mistake must give exactly one report, without follow-on errors.
    QCOMPARE(runner.compileErrorCount, 1);
    QCOMPARE(runner.compileError.number, number);
    QCOMPARE(runner.compileError.line, line);
    QVERIFY(!runner.compileError.message.isEmpty());
}

void ErrorsTest::nothingRunsAfterACompileError()
{
    ScriptRunner runner;
    // The whole text is compiled before its first line runs, so even the valid Print 1 leaves no
    // output.
    QCOMPARE(runner.run("Print 1\nPrint y"), QString());
    QVERIFY(runner.compileError.message.contains("y"));
}

// The program explains an error number from text resource 1003.
void ErrorsTest::errorTableExplainsEveryNumber()
{
    QFile file(":/res/TEXT/1003.txt");
    QVERIFY(file.open(QIODevice::ReadOnly));
    QMap<int, QString> table;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        // Without this, a file with CRLF line ends would keep "\r" on its empty lines, and they
        // would fail the field count below.
        const QString entry = QString(line).remove(u'\r');
        if (entry.isEmpty())
            continue;
        const QStringList fields = entry.split(u'\t');
        QCOMPARE(fields.size(), 2);
        bool ok = false;
        const int number = fields[0].toInt(&ok);
        // A repeated number is caught here, because insert would silently replace the earlier
        // text.
        QVERIFY2(ok && !table.contains(number), qPrintable(entry));
        table.insert(number, fields[1]);
    }
    // Together with the lastKey check this ties the table to the enum: each number from 1 to
    // lastError has a text, and no number above it does. A new error therefore needs a new line in
    // the resource.
    for (int number = 1; number <= int(qls::lastError); ++number)
        QVERIFY2(!table.value(number).isEmpty(), qPrintable(QString::number(number)));
    QCOMPARE(table.lastKey(), int(qls::lastError));
}

void ErrorsTest::runtimeErrors_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("printed");
    auto row = [](const char* name, const char* source, int line, const char* kind,
                  const char* printed = "") {
        QTest::newRow(name) << QString::fromUtf8(source) << line << QString::fromUtf8(kind)
                            << QString::fromUtf8(printed);
    };
    // Dim a(2) makes items 0 to 2, so 3 is the first index past the end. What was printed before
    // the error stays, and Print 2 is not reached.
    row("index past end", "Dim a(2) As Integer\nPrint 1\nPrint a(3)\nPrint 2", 2,
        "OutOfBoundsException", "1");
    row("negative index", "Dim a(2) As Integer\na(-1) = 1", 1, "OutOfBoundsException");
    row("remove from empty", "Dim a() As String\na.Remove 0", 1, "OutOfBoundsException");
    row("insert past end", "Dim a() As String\na.Insert 1, \"x\"", 1, "OutOfBoundsException");
    row("nil array", "Dim a() As String = Nil\nPrint a.Ubound", 1, "NilObjectException");
    row("for each over nil", "Dim a() As String = Nil\nFor Each s As String In a\nNext", 1,
        "NilObjectException");
    // The divisor is a variable, which defaults to 0; a constant 0 could be rejected while
    // compiling, before the run-time check is reached.
    row("integer division", "Dim n As Integer\nPrint 1 \\ n", 1, "DivisionByZeroException");
    row("mod", "Dim n As Integer\nPrint 1 Mod n", 1, "DivisionByZeroException");
    // Division of Doubles by zero raises the error too, and does not give infinity.
    row("division", "Dim d As Double\nPrint 1 / d", 1, "DivisionByZeroException");
    // The error carries the line inside the function, 2, and not the line of the call. F(0) has
    // already printed its 0.
    row("line inside a function",
        "Function F(n As Integer) As Integer\nDim a(0) As Integer\n"
        "Return a(n)\nEnd Function\nPrint F(0)\nPrint F(1)",
        2, "OutOfBoundsException", "0");
    row("local element written past its end",
        "Sub S(a() As Integer, i As Integer)\na(i) = 1\nPrint a(i - 1)\nEnd Sub\n"
        "Dim b(1) As Integer\nS b, 1\nS b, 2",
        1, "OutOfBoundsException", "0");
    row("nil local array",
        "Sub S(a() As Integer, i As Integer)\nPrint a(i)\nEnd Sub\n"
        "Dim b() As Integer = Nil\nS b, 0",
        1, "NilObjectException");
    row("deep recursion",
        "Function F(n As Integer) As Integer\nReturn F(n + 1)\nEnd Function\n"
        "Print F(0)",
        1, "StackOverflowException");
    row("array too large", "Dim a(100000000) As Integer", 0, "OutOfMemoryException");
    // The text doubles on each turn, so thirty turns would already ask for 2^30 characters.
    row("text too long", "Dim s As String = \"x\"\nWhile True\ns = s + s\nWend", 2,
        "OutOfMemoryException");
}

void ErrorsTest::runtimeErrors()
{
    QFETCH(QString, source);
    QFETCH(int, line);
    QFETCH(QString, kind);
    QFETCH(QString, printed);
    ScriptRunner runner;
    QCOMPARE(runner.run(source), printed);
    // Shows that the script compiled, so the error below really comes from running it.
    QCOMPARE(runner.compileError.number, 0);
    QCOMPARE(runner.runtimeError.kind, kind);
    QCOMPARE(runner.runtimeError.line, line);
}

void ErrorsTest::memoryLimit_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("line"); // of the error, -1 for none
    QTest::addColumn<QString>("printed");
    // Lines 0 to 3 make s a text of 8 MB.
    const QString text8MB =
        "Dim s As String = \"x\"\nFor i As Integer = 1 To 22\ns = s + s\nNext\n";
    QTest::newRow("texts kept in an array")
        << text8MB + "Dim a() As String\nFor i As Integer = 1 To 100\na.Append s + Str(i)\nNext\n"
                     "Print \"done\""
        << 6 << "";
    // The loop makes about 800 MB of text in all, but each assignment lets go of the previous t.
    // The row passes only if the limit counts what is held at the time.
    QTest::newRow("texts replaced as they go")
        << text8MB + "Dim t As String\nFor i As Integer = 1 To 100\nt = s + Str(i)\nNext\n"
                     "Print \"done\""
        << -1 << "done";
    QTest::newRow("texts held by nested calls")
        << text8MB + "Function Deep(n As Integer) As Integer\nDim t As String = Uppercase(s)\n"
                     "If n = 0 Then Return 0\nReturn Deep(n - 1)\nEnd Function\nPrint Deep(20)"
        << 5 << "";
    QTest::newRow("a large array") << "Print 1\nDim a(2000000) As Integer" << 1 << "1";
}

// A run whose texts and arrays outgrow the limit stops with a run-time
// error; what it frees on the way does not count.
void ErrorsTest::memoryLimit()
{
    QFETCH(QString, source);
    QFETCH(int, line);
    QFETCH(QString, printed);
    const qint64 limit = QLScript::memoryLimit;
    QLScript::memoryLimit = 64 * 1024 * 1024;
    ScriptRunner runner;
    const QString output = runner.run(source);
    // Restored before the checks, because a failing QCOMPARE returns from the function at once and
    // would leave the small limit to later tests.
    QLScript::memoryLimit = limit;
    QCOMPARE(output, printed);
    // For rows expecting no error, this relies on the runner's line being -1 when nothing was
    // reported.
    QCOMPARE(runner.runtimeError.line, line);
    if (line >= 0) {
        QCOMPARE(runner.runtimeError.kind, QString("OutOfMemoryException"));
        QVERIFY(runner.runtimeError.message.contains("64 MB"));
    }
}

namespace {

// A line of /proc/self/status in bytes, such as "VmRSS" or "VmHWM".
qint64 statusBytes(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The key is followed by a colon, blanks and a figure in kB: "VmRSS:  2048 kB" is cut to
        // "2048" and returned as 2097152 bytes.
        if (line.startsWith(key))
            return line.mid(qstrlen(key) + 1).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

} // namespace

// Small texts appended for ever: the array's growth, old and new block side
// by side, stays within the limit too.
void ErrorsTest::memoryLimitBoundsWhatTheProcessHolds()
{
    // On Linux, writing 5 to clear_refs sets the peak resident size, VmHWM, back to the current
    // size. Without that, the peak of earlier tests would be measured here.
    QFile peak(QStringLiteral("/proc/self/clear_refs"));
    if (!peak.open(QIODevice::WriteOnly) || peak.write("5") != 1)
        QSKIP("the peak resident size cannot be reset here");
    // QFile buffers the write and closing flushes it, so the reset is done before the starting
    // size is read.
    peak.close();
    const qint64 before = statusBytes("VmRSS");
    const qint64 limit = QLScript::memoryLimit;
    QLScript::memoryLimit = 64 * 1024 * 1024;
    ScriptRunner runner;
    // The script has no end of its own; only the memory limit stops it.
    runner.run("Dim kept() As String\nDim i As Integer\nWhile True\ni = i + 1\n"
               "kept.Append Str(i)\nWend");
    const qint64 grown = statusBytes("VmHWM") - before;
    // Kept aside because the limit is restored before the checks, which may return early.
    const qint64 allowed = QLScript::memoryLimit;
    QLScript::memoryLimit = limit;
    QCOMPARE(runner.runtimeError.kind, QString("OutOfMemoryException"));
    QVERIFY2(grown <= allowed, qPrintable(QString::number(grown >> 20) + " MB"));
}

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer holds freed blocks back for a while.
constexpr bool residentSizeTells = false;
#else
// When true, the test below also checks the resident sizes; the check of heap use applies in
// either case.
constexpr bool residentSizeTells = true;
#endif

// Notes what the heap holds when the error is reported.
class HeapAtError : public ScriptRunner
{
public:
    qint64 heap = 0;

protected:
    void RuntimeError(int line, const QLScriptError& error) override
    {
        // Sampled before the base class records the error, so nothing that recording allocates is
        // counted.
        heap = qls::heapInUse();
        ScriptRunner::RuntimeError(line, error);
    }
};

// The same runaway script again and again: what one run freed does not widen
// the next run's limit, and each run's memory is freed before its error shows
// and then returned.
void ErrorsTest::memoryLimitHoldsOnEveryRunAndIsGivenBack()
{
    QFile peak(QStringLiteral("/proc/self/clear_refs"));
    if (!peak.open(QIODevice::WriteOnly))
        QSKIP("the peak resident size cannot be reset here");
    // The guard copies the limit before the next statement lowers it and restores it on every way
    // out, including the early returns of failing checks.
    const auto restore =
        qScopeGuard([limit = QLScript::memoryLimit] { QLScript::memoryLimit = limit; });
    QLScript::memoryLimit = 32 * 1024 * 1024;
    // Both starting figures are taken once, ahead of the loop, so memory left behind by the first
    // run counts against the second and third.
    const qint64 residentBefore = statusBytes("VmRSS");
    const qint64 heapBefore = qls::heapInUse();
    HeapAtError runner;
    for (int run = 1; run <= 3; ++run) {
        // The file stays open and the peak is reset for each run; the flush makes the write take
        // effect before the script starts.
        QVERIFY(peak.write("5") == 1 && peak.flush());
        runner.run("Dim parts() As String\nFor i As Integer = 1 To 100000000\n"
                   "parts.Append \"some text of a line \" + Str(i)\nNext");
        QCOMPARE(runner.runtimeError.kind, QString("OutOfMemoryException"));
        const qint64 grown = statusBytes("VmHWM") - residentBefore;
        const qint64 kept = runner.heap - heapBefore;
        const qint64 resident = statusBytes("VmRSS") - residentBefore;
        const QString figures = QStringLiteral("run %1: peak %2 MB, %3 MB in use at the error, "
                                               "%4 MB resident after it")
                                    .arg(run)
                                    .arg(grown >> 20)
                                    .arg(kept >> 20)
                                    .arg(resident >> 20);
        // Less than 1 MB above the start may still be in use when the error is reported, so the
        // script's array and texts must be gone by then.
        QVERIFY2(kept < 1024 * 1024, qPrintable(figures));
        if (residentSizeTells) {
            QVERIFY2(grown <= QLScript::memoryLimit, qPrintable(figures));
            // A quarter of 32 MB is 8 MB: freeing alone is not enough, as the pages must also have
            // gone back to the system.
            QVERIFY2(resident < QLScript::memoryLimit / 4, qPrintable(figures));
        }
    }
}

QTEST_MAIN(ErrorsTest)
#include "ErrorsTest.moc"
