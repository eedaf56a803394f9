/*
 * Runs small scripts and compares their printed output with the results the language defines. A
 * table covers operators, statements, arrays and built-in functions, and every row must also
 * finish without an error, so a script that stops early cannot pass. A second test generates two
 * scripts that do the same Integer arithmetic, one on locals and one on globals, and expects equal
 * output. The last one checks function results of each type.
 */
#include "ScriptRunner.h"

#include <QRandomGenerator>
#include <QTest>

#include <limits>

// Each script prints its results; the table holds what the language says
// they print, lines joined by "|".
class LanguageTest : public QObject
{
    Q_OBJECT

private slots:
    void programs_data();
    void programs();
    void localsComputeAsOtherVariablesDo();
    void resultsOfEveryType();
};

void LanguageTest::programs_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("expected");
    auto row = [](const char* name, const char* source, const char* expected) {
        QTest::newRow(name) << QString::fromUtf8(source) << QString::fromUtf8(expected);
    };
    row("print", "Print \"hello\"", "hello");
    // The bare Print at the end gives an empty line, which shows as the trailing bar.
    row("print numbers and booleans", "Print 42 : Print 2.5 : Print True : Print", "42|2.5|True|");
    row("dim and assign", "Dim x As Integer = 2\nx = x * 21\nPrint Str(x)", "42");
    // One As clause types both a and b. The + is worked out before &, so 1 + 2 is joined to "z" as
    // 3.
    row("dim list", "Dim a, b As Integer, s As String = \"z\"\na = 1 : b = 2\nPrint a + b & s",
        "3z");
    row("defaults",
        "Dim i As Integer\nDim d As Double\nDim b As Boolean\nDim s As String\n"
        "Print i & \",\" & d & \",\" & b & \",[\" & s & \"]\"",
        "0,0,False,[]");
    // &hFFFFFFFF fills all 32 bits of an Integer and therefore reads as -1.
    row("literals",
        "Print Str(&h1F) : Print Str(&b101) : Print Str(&o17) : Print Str(1e3) : "
        "Print Str(&hFFFFFFFF)",
        "31|5|15|1000|-1");
    row("string quotes", "Print \"say \"\"hi\"\"\"", "say \"hi\"");
    row("comments", "Print 1 // one\nPrint 2 ' two\nRem three\nPrint 3", "1|2|3");
    row("continuation", "Dim x As Integer = 1 + _\n  2\nPrint x", "3");
    // CRLF, a lone CR and a lone LF each end one line.
    row("line ends", "Print 1\r\nPrint 2\rPrint 3\nPrint 4", "1|2|3|4");
    row("case-insensitive names", "DIM Total AS INTEGER = 5\nprint total", "5");
    row("const", "Const Limit = 10\nConst Name As String = \"n\" + \"m\"\nPrint Limit * 2 & Name",
        "20nm");
    // Operators and precedence, lowest first.
    row("or and", "Print True Or False And False", "True");
    // Xor is logical on Booleans and bitwise on Integers: 110 Xor 011 is 101, or 5.
    row("xor", "Print True Xor True : Print 6 Xor 3", "False|5");
    // Read as Not (1 = 2), which is True. (Not 1) = 2 would compare -2 with 2 and print False.
    row("not binds below comparison", "Print Not 1 = 2", "True");
    row("comparison below addition", "Print 1 + 1 = 2", "True");
    // Mod is worked out before +, so this is 7 + 3 = 10; (7 + 3) Mod 4 would give 2.
    row("mod below addition", "Print 7 + 3 Mod 4", "10");
    row("mod below intdiv", "Print 17 Mod 10 \\ 3", "2");
    row("intdiv below times", "Print 7 \\ 2 * 2", "1");
    // The power is taken before the sign, giving -(2 ^ 2), yet a sign is accepted right after ^.
    row("unary minus below power", "Print -2 ^ 2 : Print 2 ^ -1", "-4|0.5");
    // (2 ^ 3) ^ 2 is 64; grouping from the right would give 512.
    row("power left to right", "Print 2 ^ 3 ^ 2", "64");
    row("arithmetic", "Print 7 / 2 : Print 7 \\ 2 : Print -7 \\ 2 : Print 7 Mod 3 : Print -7 Mod 3",
        "3.5|3|-3|1|-1");
    row("mixed numbers", "Print 1 + 0.5 : Print 3 * 1.5 : Print 5.5 Mod 2", "1.5|4.5|1.5");
    row("integer wraps", "Dim i As Integer = 2147483647\ni = i + 1\nPrint i", "-2147483648");
    // On Integers these work bit by bit: 1100 And 1010 is 1000, or 8, and Not 0 sets all bits,
    // which is -1.
    row("bitwise", "Print 12 And 10 : Print 12 Or 3 : Print Not 0", "8|15|-1");
    row("joins", "Print \"a\" + \"b\" : Print \"n\" & 1 & True & 2.5", "ab|n1True2.5");
    row("string comparison ignores case",
        "Print \"abc\" = \"ABC\" : Print \"a\" < \"B\" : "
        "Print \"b\" >= \"A\" : Print \"x\" <> \"X\"",
        "True|True|True|False");
    row("comparisons", "Print 1 < 2 : Print 2 <= 2 : Print 3 > 4 : Print 1.5 >= 1 : Print 1 <> 1",
        "True|True|False|True|False");
    // An empty array has an Ubound of -1, so the left side is False and a(0), which would be out
    // of bounds, must not be evaluated.
    row("short circuit", "Dim a() As Integer\nPrint a.Ubound >= 0 And a(0) = 1", "False");
    row("double to integer truncates", "Dim i As Integer = 7.9\nPrint i : i = -2.5 : Print i",
        "7|-2");
    // Statements.
    row("if block",
        "Dim x As Integer = 5\nIf x > 3 Then\n Print \"big\"\nElseIf x > 1 Then\n"
        " Print \"mid\"\nElse\n Print \"small\"\nEnd If",
        "big");
    row("elseif",
        "Dim x As Integer = 2\nIf x > 3 Then\nPrint 1\nElseIf x > 1 Then\nPrint 2\n"
        "Else\nPrint 3\nEnd If",
        "2");
    row("else", "If False Then\nPrint 1\nElse\nPrint 3\nEnd If", "3");
    // Statements after a colon belong to the Then branch: the second line prints both c and d, the
    // third neither e nor f.
    row("one-line if",
        "If 1 > 2 Then Print \"a\" Else Print \"b\"\nIf True Then Print \"c\" : "
        "Print \"d\"\nIf False Then Print \"e\" : Print \"f\"",
        "b|c|d");
    // Else goes with the nearest If. Tied to the outer one, which is True, it would print nothing.
    row("nested one-line if", "If True Then If False Then Print 1 Else Print 2", "2");
    row("select",
        "For i As Integer = 1 To 6\nSelect Case i\nCase 1, 2\nPrint \"low\"\n"
        "Case 3 To 4\nPrint \"mid\"\nCase Is >= 6\nPrint \"top\"\nCase Else\nPrint \"else\"\n"
        "End Select\nNext",
        "low|low|mid|mid|else|top");
    row("select strings",
        "Select Case \"B\"\nCase \"a\"\nPrint 1\nCase \"b\"\nPrint 2\n"
        "End Select",
        "2");
    // After 1 the next value would be -2, past the end, so the loop stops there.
    row("for step", "For i As Integer = 10 To 1 Step -3\nPrint i\nNext i", "10|7|4|1");
    row("for leaves variable past end", "Dim i As Integer\nFor i = 1 To 3\nNext\nPrint i", "4");
    row("for double", "For d As Double = 0 To 1 Step 0.5\nPrint d\nNext", "0|0.5|1");
    row("for empty range", "For i As Integer = 1 To 0\nPrint i\nNext\nPrint \"done\"", "done");
    // Stepping beyond the end value would wrap to the smallest Integer and the loop would go on
    // for ever; it has to stop after two turns.
    row("for up to largest integer",
        "Dim n As Integer\nFor i As Integer = 2147483646 To "
        "2147483647\nn = n + 1\nNext\nPrint n",
        "2");
    row("for each",
        "Dim a() As String = Split(\"x y z\")\nFor Each s As String In a\nPrint s\n"
        "Next",
        "x|y|z");
    row("while", "Dim i As Integer\nWhile i < 3\ni = i + 1\nWend\nPrint i", "3");
    // i goes to 2, then 5, then 7, then 9 through the four forms in turn.
    row("do forms",
        "Dim i As Integer\nDo While i < 2\ni = i + 1\nLoop\nDo Until i = 5\n"
        "i = i + 1\nLoop\nDo\ni = i + 1\nLoop Until i >= 7\nDo\ni = i + 1\nLoop While i < 9\n"
        "Print i",
        "9");
    row("do runs once with loop condition",
        "Dim i As Integer = 10\nDo\ni = i + 1\nLoop While "
        "i < 5\nPrint i",
        "11");
    // The For skips 2 and leaves at 4. The Do leaves with j at 3, and the While continues at 4 and
    // 5 and exits at 6.
    row("exit and continue",
        "For i As Integer = 1 To 10\nIf i = 2 Then Continue For\n"
        "If i = 4 Then Exit For\nPrint i\nNext\nDim j As Integer\nDo\nj = j + 1\n"
        "If j = 3 Then Exit Do\nLoop\nWhile True\nj = j + 1\nIf j < 6 Then Continue While\n"
        "Exit While\nWend\nPrint j",
        "1|3|6");
    // Exit For leaves the Do as well, before Next can step i, so i keeps the value 1.
    row("exit for through inner do",
        "Dim i As Integer\nFor i = 1 To 3\nDo\nExit For\nLoop\nNext\n"
        "Print i",
        "1");
    // The calls stand above the definitions, so a Sub or Function must be known before the main
    // code is compiled.
    row("sub and function",
        "Print Twice(21)\nGreet \"Ann\"\nGreet(\"Bob\")\n"
        "Function Twice(n As Integer) As Integer\nReturn n * 2\nEnd Function\n"
        "Sub Greet(name As String)\nPrint \"hi \" + name\nEnd Sub",
        "42|hi Ann|hi Bob");
    // Inside F its bare name is the result variable, for reading too, so F + "!" is not a
    // recursive call. F(2) exits before the mark is added.
    row("function result by name",
        "Function F(n As Integer) As String\nF = \"n\" & n\nIf n > 1 "
        "Then Exit Function\nF = F + \"!\"\nEnd Function\nPrint F(1) : Print F(2)",
        "n1!|n2");
    row("recursion",
        "Function Fact(n As Integer) As Integer\nIf n <= 1 Then Return 1\n"
        "Return n * Fact(n - 1)\nEnd Function\nPrint Fact(10)",
        "3628800");
    // The two calls change x itself, but only a copy of y.
    row("byref and byval",
        "Sub Bump(ByRef a As Integer, b As Integer)\na = a + 1\nb = b + 1\n"
        "End Sub\nDim x, y As Integer\nBump x, y\nBump x, y\nPrint x & \" \" & y",
        "2 0");
    row("globals from subs",
        "Dim total As Integer\nSub Add(n As Integer)\ntotal = total + n\n"
        "End Sub\nAdd 2 : Add 3\nPrint total",
        "5");
    row("exit sub", "Sub S()\nPrint 1\nExit Sub\nPrint 2\nEnd Sub\nS", "1");
    row("return ends main", "Print 1\nReturn\nPrint 2", "1");
    row("block scope",
        "If True Then\nDim x As Integer = 1\nPrint x\nEnd If\nIf True Then\n"
        "Dim x As String = \"s\"\nPrint x\nEnd If",
        "1|s");
    // Arrays.
    row("array basics",
        "Dim a(2) As Integer\na(0) = 5 : a(2) = 7\nPrint a.Ubound & UBound(a) "
        "& a(0) & a(1) & a(2)",
        "22507");
    // Remove 1 takes out "b" and the later items move down. IndexOf ignores case, so "D" is found
    // at 2, and a missing item gives -1.
    row("array edits",
        "Dim a() As String\na.Append \"b\"\na.Append(\"d\")\na.Insert 0, \"a\"\n"
        "a.Insert 2, \"c\"\nPrint Join(a, \",\")\na.Remove 1\nPrint Join(a, \",\") & "
        "a.IndexOf(\"D\") & a.IndexOf(\"q\")",
        "a,b,c,d|a,c,d2-1");
    // The digits are the new Ubound 3, the kept 9 and a new item set to 0. Redim with -1 empties
    // the array.
    row("redim keeps items",
        "Dim a(1) As Integer\na(1) = 9\nRedim a(3)\nPrint a.Ubound & a(1) & "
        "a(3)\nRedim a(-1)\nPrint a.Ubound",
        "390|-1");
    // Assigning an array makes a second name for the same items, so the write through b shows in
    // a.
    row("arrays are shared",
        "Dim a(0) As Integer\nDim b() As Integer = a\nb(0) = 4\nPrint a(0)\n"
        "Print a = b : Print a = Nil",
        "4|True|False");
    row("array parameters",
        "Function Sum(v() As Double) As Double\nFor Each x As Double In v\n"
        "Sum = Sum + x\nNext\nEnd Function\nDim v(2) As Double\nv(0) = 1.5 : v(2) = 2\n"
        "Print Sum(v)",
        "3.5");
    // A call's result can be indexed directly, and Parts.Ubound calls the function even without
    // brackets.
    row("function returns array",
        "Function Parts() As String()\nReturn Split(\"p-q\", \"-\")\n"
        "End Function\nPrint Parts()(1) & Parts.Ubound",
        "q1");
    // The runner records the prompt as "?name" and answers with the "Ann" that programs()
    // supplies.
    row("input", "Dim s As String = Input(\"name\")\nPrint \"got \" + s", "?name|got Ann");
    // Built-in functions.
    row("len left right mid",
        "Print Len(\"hello\") & Left(\"hello\", 2) & Right(\"hello\", 3) & "
        "Mid(\"hello\", 2, 3) & Mid(\"hello\", 4)",
        "5helloelllo");
    // Positions start at 1 and 0 means not found. InStr ignores case, while InStrB does not and
    // finds the capital B at 5. A start of 3 includes the third character itself.
    row("instr",
        "Print InStr(\"Hello\", \"L\") & InStr(3, \"hello\", \"l\") & InStr(\"a\", \"z\") "
        "& InStrB(\"abcABC\", \"B\") & InStrB(3, \"abab\", \"a\")",
        "33053");
    // Both ignore case; Replace changes only the first match, here the capital X.
    row("replace",
        "Print Replace(\"aXbxc\", \"x\", \"-\") & \" \" & ReplaceAll(\"aXbxc\", \"x\", "
        "\"-\")",
        "a-bxc a-b-c");
    row("case", "Print Uppercase(\"aB\") & Lowercase(\"aB\") & Titlecase(\"the end\")",
        "ABabThe End");
    row("trims", "Print \"[\" & Trim(\"  a \") & LTrim(\" b \") & RTrim(\" c \") & \"]\"",
        "[ab  c]");
    row("chr asc", "Print Chr(65) & Asc(\"a\") & Asc(\"\") & Len(Chr(13))", "A9701");
    // Str keeps seven significant digits here. Val reads as much of a number as the text starts
    // with and gives 0 if there is none.
    row("str cstr val",
        "Print Str(3.14159265) & \" \" & CStr(0.1) & \" \" & Str(True) & \" \" & "
        "Val(\"12.5abc\") & \" \" & Val(\"&hFF\") & \" \" & Val(\"x\")",
        "3.141593 0.1 True 12.5 255 0");
    row("format", "Print Format(1234.5, \"#,###.00\")", "1,234.50");
    row("fields", "Print NthField(\"a,b,c\", \",\", 2) & CountFields(\"a,b,c\", \",\")", "b3");
    // Split divides at spaces by default, and two in a row leave an empty item, hence the Ubound
    // of 3 and "++". An empty separator splits into single characters.
    row("split join",
        "Dim p() As String = Split(\"a b  c\")\nPrint p.Ubound & Join(p, \"+\") & "
        "Join(Split(\"xy\", \"\"))",
        "3a+b++cx y");
    // Mode 0 tells case apart and gives 1, mode 1 ignores it and gives 0.
    row("strcomp",
        "Print StrComp(\"a\", \"A\", 0) & StrComp(\"a\", \"A\", 1) & StrComp(\"a\", "
        "\"b\", 1) & StrComp(\"b\", \"a\")",
        "10-11");
    // The results run together: 3, 2.5, -1, 1, 3, -2, 2. Round takes 2.5 up to 3.
    row("number functions",
        "Print Abs(-3) & Abs(-2.5) & Sign(-4) & Sign(0.5) & Round(2.5) & "
        "Floor(-1.5) & Ceil(1.2)",
        "32.5-113-22");
    row("math",
        "Print Sqrt(16) & Round(Sin(0)) & Cos(0) & Round(Tan(0)) & Atan(0) & Exp(0) & "
        "Log(1)",
        "4010010");
    row("min max", "Print Min(3, 2) & Max(3, 2) & Min(1.5, 2) & Max(1, 2.5)", "231.52.5");
    // These values differ from run to run, so only their ranges are checked.
    row("rnd ticks microseconds",
        "Dim r As Double = Rnd\nPrint r >= 0 And r < 1 And Ticks >= 0 "
        "And Microseconds >= 0",
        "True");
    row("end of line", "Print Len(EndOfLine) & Asc(EndOfLine)", "113");
}

void LanguageTest::programs()
{
    QFETCH(QString, source);
    QFETCH(QString, expected);
    ScriptRunner runner;
    // Every row gets the same single answer for Input; only the "input" row reads it.
    runner.inputs = QStringList{"Ann"};
    QCOMPARE(runner.run(source), expected);
    QCOMPARE(runner.compileError.number, 0);
    QCOMPARE(runner.runtimeError.kind, QString());
}

// Integer operators on local variables and constants take quicker paths
// than those on globals; over generated values, edge values among them, both
// print the same.
void LanguageTest::localsComputeAsOtherVariablesDo()
{
    const QStringList operators{"+",   "-", "*",  "\\", "Mod", "And", "Or",
                                "Xor", "=", "<>", "<",  ">",   "<=",  ">="};
    const QList<qint32> edges{std::numeric_limits<qint32>::min(), -7, -1, 0, 1, 2, 7,
                              std::numeric_limits<qint32>::max()};
    // The fixed seed gives the same scripts on each run, so a failure can be repeated. Adding or
    // reordering draws changes every case after it.
    QRandomGenerator random(20261227);
    // About one value in three is an edge value; the rest spread over all 32 bits.
    const auto value = [&] {
        return random.bounded(3) == 0 ? edges[random.bounded(int(edges.size()))]
                                      : qint32(random.generate());
    };
    // The smallest Integer has no decimal literal.
    const auto literal = [](qint32 v) {
        // The brackets keep a minus sign apart from the operator in front of it. The hex form is
        // the bit pattern of the smallest value, whose digits without the sign would exceed the
        // largest Integer.
        return v == std::numeric_limits<qint32>::min() ? QStringLiteral("&h80000000")
                                                       : QStringLiteral("(%1)").arg(v);
    };
    QString locally = QStringLiteral("Sub Locally(k As Integer, x As Integer, y As Integer)\n");
    QString globally = QStringLiteral("Dim gx As Integer\nDim gy As Integer\n");
    QString calls;
    for (int i = 0; i < 200; ++i) {
        const QString op = operators[random.bounded(int(operators.size()))];
        // Setting the lowest bit keeps a divisor from being 0, which would end the script with an
        // error: 0 becomes 1 and -8 becomes -7.
        const bool divides = op == u"\\" || op == u"Mod";
        const qint32 x = value();
        const qint32 y = divides ? value() | 1 : value();
        const QString c = literal(divides ? value() | 1 : value());
        // k selects one of the 200 cases, each printing a local with a constant and then a local
        // with a local.
        locally +=
            QStringLiteral("If k = %1 Then Print x %2 %3 : Print x %2 y\n").arg(i).arg(op, c);
        // The same two prints on globals, in the same order, so that the two outputs match line by
        // line.
        globally += QStringLiteral("gx = %1 : gy = %2 : Print gx %3 %4 : Print gx %3 gy\n")
                        .arg(literal(x), literal(y), op, c);
        calls += QStringLiteral("Locally %1, %2, %3\n").arg(i).arg(literal(x), literal(y));
    }
    locally += QStringLiteral("End Sub\n");
    ScriptRunner local;
    ScriptRunner global;
    const QString fromLocals = local.run(locally + calls);
    // Checked before the outputs are compared, since two scripts that both failed to compile would
    // print the same nothing.
    QCOMPARE(local.compileError.message, QString());
    QCOMPARE(local.runtimeError.message, QString());
    QCOMPARE(fromLocals, global.run(globally));
    QCOMPARE(global.runtimeError.message, QString());
    // 200 cases of two prints make 400 lines; this guards against a match between nearly empty
    // outputs.
    QVERIFY(local.printed.size() > 300);
}

// Functions hand back each type of result, as values, in expressions and
// through recursion.
void LanguageTest::resultsOfEveryType()
{
    // I(3) adds 1 three times to 7, giving 10. The last line joins A(2)(2) = 2, A(4).Ubound = 4,
    // then -1 and 0: a function that sets no result returns an empty array, not Nil, or the
    // Integer 0.
    const QString source = QStringLiteral(
        "Function I(n As Integer) As Integer\nIf n < 1 Then Return 7\nReturn I(n - 1) + 1\n"
        "End Function\n"
        "Function D(n As Integer) As Double\nReturn n / 4\nEnd Function\n"
        "Function B(n As Integer) As Boolean\nReturn n > 2\nEnd Function\n"
        "Function S(n As Integer) As String\nIf n = 0 Then Return \"s\"\n"
        "Return S(n - 1) + Str(n)\nEnd Function\n"
        "Function A(n As Integer) As Integer()\nDim r(n) As Integer\nr(n) = n\nReturn r\n"
        "End Function\n"
        "Function Unset() As Integer()\nEnd Function\n"
        "Function Nothing() As Integer\nEnd Function\n"
        "Print I(3) : Print D(3) : Print B(3) : Print B(2) : Print S(3)\n"
        "Print A(2)(2) & A(4).Ubound & Unset.Ubound & Nothing\n");
    ScriptRunner runner;
    QCOMPARE(runner.run(source), QStringLiteral("10|0.75|True|False|s123|24-10"));
    QCOMPARE(runner.runtimeError.message, QString());
}

QTEST_MAIN(LanguageTest)
#include "LanguageTest.moc"
