// Runs the same small algorithms (a counting loop, recursive calls, array
// sorting with a recursive quicksort) in QLScript and in Lua 5.4 ("lua5.4"
// from Debian) alternately and prints both times. The goal is within 3x of Lua.
#include "BenchCompare.h"
#include "qlscript/QLScript.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

struct Algorithm
{
    const char* name;
    const char* qlscript;
    const char* lua;
};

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

class BenchEngine : public QLScript
{
public:
    QString printed;

protected:
    void Print(const QString& text) override { printed += text; }
    void CompilerError(int line, int number, const QString& message) override
    {
        printed = QStringLiteral("compile error %1 in line %2: %3")
                      .arg(number)
                      .arg(line + 1)
                      .arg(message);
    }
    void RuntimeError(int line, const QLScriptError& error) override
    {
        printed = QStringLiteral("%1 in line %2").arg(error.kind()).arg(line + 1);
    }
};

// Seconds for the script in Lua, timed inside Lua so that start-up is left out.
double runLua(const QString& folder, const Algorithm& algorithm, QString& printed)
{
    const QString path = folder + QStringLiteral("/bench.lua");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    file.write("local t0 = os.clock()\n");
    file.write(algorithm.lua);
    file.write("\nio.stderr:write(string.format('%.6f', os.clock() - t0))\n");
    file.close();
    QProcess lua;
    lua.start(QStringLiteral("lua5.4"), {path});
    if (!lua.waitForFinished(600000))
        return -1;
    printed = QString::fromUtf8(lua.readAllStandardOutput()).trimmed();
    return QString::fromUtf8(lua.readAllStandardError()).toDouble();
}

double runQLScript(const Algorithm& algorithm, QString& printed)
{
    BenchEngine engine;
    engine.Source = QString::fromUtf8(algorithm.qlscript);
    QElapsedTimer timer;
    timer.start();
    engine.Run();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    printed = engine.printed;
    return seconds;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    for (const Algorithm& algorithm : algorithms) {
        QString ours;
        QString theirs;
        const auto pair = BenchCompare::alternate(
            BenchCompare::runs(), [&] { return runQLScript(algorithm, ours); },
            [&] { return runLua(folder.path(), algorithm, theirs); });
        BenchCompare::printRow(QString::fromUtf8(algorithm.name), pair, QStringLiteral("Lua 5.4"));
        if (ours != theirs)
            std::printf("  results differ: %s / %s\n", qPrintable(ours), qPrintable(theirs));
    }
    return 0;
}
