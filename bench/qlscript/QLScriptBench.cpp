// Runs the same small algorithms (a counting loop, recursive calls, array
// sorting with a recursive quicksort) in QLScript and in Lua 5.4 ("lua5.4"
// from Debian) alternately and prints both times. Each side is a whole
// process that reads its script file and prints the result, so start-up and
// compiling count on both sides. The goal is within 1.5x of Lua.
#include "BenchCompare.h"
#include "qlscript/QLScript.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Both scripts of a row must do the same work and print the same text, since main compares the two
// outputs byte for byte.
struct Algorithm
{
    const char* name;
    const char* qlscript;
    const char* lua;
};

// The expected results can be checked by hand. In the loop, 20000000 is 2857142 full cycles of 7,
// each adding 21, plus the remainders 1 to 6, so the sum is 59999982 + 21 = 60000003. Fib(27) is
// 196418. In the sorting row the mask keeps seed below 2^31, so its product stays near 2.4e18 at
// most and fits a signed 64-bit integer. Both sides use elements 1 to n, and the Lua script spells
// out True and False because its own print would write them in lower case.
const Algorithm algorithms[] = {
    {"counting loop",
     R"(Dim sum As Integer
For i As Integer = 1 To 20000000
  sum = sum + i Mod 7
Next
Print Str(sum))",
     R"(local sum = 0
for i = 1, 20000000 do
  sum = sum + i % 7
end
print(sum))"},
    {"recursive fib",
     R"(Function Fib(n As Integer) As Integer
  If n < 2 Then Return n
  Return Fib(n - 1) + Fib(n - 2)
End Function
Print Str(Fib(27)))",
     R"(local function fib(n)
  if n < 2 then return n end
  return fib(n - 1) + fib(n - 2)
end
print(fib(27)))"},
    {"array sorting",
     R"(Sub QuickSort(a() As Integer, lo As Integer, hi As Integer)
  Dim i As Integer = lo
  Dim j As Integer = hi
  Dim pivot As Integer = a((lo + hi) \ 2)
  While i <= j
    While a(i) < pivot
      i = i + 1
    Wend
    While a(j) > pivot
      j = j - 1
    Wend
    If i <= j Then
      Dim t As Integer = a(i)
      a(i) = a(j)
      a(j) = t
      i = i + 1
      j = j - 1
    End If
  Wend
  If lo < j Then QuickSort a, lo, j
  If i < hi Then QuickSort a, i, hi
End Sub
Dim n As Integer = 300000
Dim a(n) As Integer
Dim seed As Integer = 12345
For k As Integer = 1 To n
  seed = (seed * 1103515245 + 12345) And &h7FFFFFFF
  a(k) = seed Mod 1000000
Next
QuickSort a, 1, n
Dim sorted As Boolean = True
For k As Integer = 2 To n
  If a(k - 1) > a(k) Then sorted = False
Next
Print Str(sorted))",
     R"(local function quicksort(a, lo, hi)
  local i, j = lo, hi
  local pivot = a[(lo + hi) // 2]
  while i <= j do
    while a[i] < pivot do i = i + 1 end
    while a[j] > pivot do j = j - 1 end
    if i <= j then
      local t = a[i]
      a[i] = a[j]
      a[j] = t
      i = i + 1
      j = j - 1
    end
  end
  if lo < j then quicksort(a, lo, j) end
  if i < hi then quicksort(a, i, hi) end
end
local n = 300000
local a = {}
local seed = 12345
for k = 1, n do
  seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
  a[k] = seed % 1000000
end
quicksort(a, 1, n)
local sorted = true
for k = 2, n do
  if a[k - 1] > a[k] then sorted = false end
end
print(sorted and "True" or "False"))"},
};

// Prints to standard output and reports errors on standard error.
class BenchEngine : public QLScript
{
protected:
    void Print(const QString& text) override
    {
        std::fputs(qPrintable(text), stdout);
        // Lua's print ends its output with a newline too, and the outputs are compared untrimmed.
        std::fputc('\n', stdout);
    }
    void CompilerError(int line, int number, const QString& message) override
    {
        failed = true;
        std::fprintf(stderr, "compile error %d in line %d: %s\n", number, line + 1,
                     qPrintable(message));
    }
    void RuntimeError(int line, const QLScriptError& error) override
    {
        failed = true;
        std::fprintf(stderr, "%s in line %d\n", qPrintable(error.kind()), line + 1);
    }

public:
    // Set by either error handler and never cleared, so one engine serves one run; runScriptFile
    // turns it into the exit status.
    bool failed = false;
};

// The child process: runs the script file as a whole run of the engine.
int runScriptFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return 1;
    }
    BenchEngine engine;
    // Source has to be set before Run, which reports errors through the overrides above and not to
    // this caller.
    engine.Source = QString::fromUtf8(file.readAll());
    engine.Run();
    return engine.failed ? 1 : 0;
}

// Replaces what the file held and returns the path for use in a command line. The file is closed
// on return, so the text is on disk before a child process opens it.
QString writeScript(const QString& path, const char* source)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(source) < 0)
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The child started by timeSelf below comes in here. This has to precede the benchmark loop,
    // or each child would start the whole comparison again.
    if (argc == 3 && QByteArray(argv[1]) == "--run")
        return runScriptFile(QString::fromLocal8Bit(argv[2]));
    // Must outlive the loop, as its destructor deletes the folder with both scripts.
    QTemporaryDir folder;
    const QString ourScript = writeScript(folder.filePath("bench.qsc"), "");
    for (const Algorithm& algorithm : algorithms) {
        // Same path for each algorithm, with the previous script overwritten.
        writeScript(ourScript, algorithm.qlscript);
        const QString luaScript = writeScript(folder.filePath("bench.lua"), algorithm.lua);
        QByteArray ours;
        QByteArray theirs;
        const auto pair = BenchCompare::alternate(
            BenchCompare::runs(),
            [&] {
                return BenchCompare::timeSelf({QStringLiteral("--run"), ourScript}, {}, &ours);
            },
            [&] {
                return BenchCompare::timeProcess(QStringLiteral("lua5.4"), {luaScript}, {},
                                                 &theirs);
            });
        BenchCompare::printRow(QString::fromUtf8(algorithm.name), pair, QStringLiteral("Lua 5.4"));
        // Without a Lua run there is nothing to compare with. A difference is only printed and
        // leaves the exit status at 0.
        if (pair.theirsRan && ours != theirs)
            std::printf("  results differ: %s / %s\n", ours.trimmed().constData(),
                        theirs.trimmed().constData());
    }
    return 0;
}
