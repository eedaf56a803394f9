/*
 * Builds a Program from the tokens by recursive descent. A first pass records each Sub and
 * Function with the token positions of its header, body and end; the main program is then
 * compiled, stepping over those ranges, and the bodies follow last. Statement readers take their
 * expressions from m_expressions, which shares the cursor and the names with them, and leave the
 * end of a block for the reader that opened it. m_blocks lists the loops around the current
 * statement, and m_result the variable that Return fills. The first error leaves as a
 * CompileError.
 */
#include "qlscript/Parser.h"

#include "qlscript/CompileError.h"
#include "qlscript/ExprNodes.h"
#include "qlscript/Lexer.h"
#include "qlscript/Operators.h"
#include "qlscript/StmtNodes.h"

namespace qls {
namespace {

// Blocks may nest this deep.
constexpr int maxBlockDepth = 100;

QString kwName(Kw keyword)
{
    return keywordNames()[size_t(keyword)];
}

} // namespace

// The whole source is cut into tokens before parsing starts, so a bad character near the end is
// reported ahead of a syntax error at the top.
std::unique_ptr<Program> compile(const QString& source, const QLScriptContext* context)
{
    Parser parser(Lexer(source).tokens(), context);
    return parser.compile();
}

// m_expressions keeps references to m_cursor and m_names, so both must live as long as it does and
// stay in place.
Parser::Parser(std::vector<Token> tokens, const QLScriptContext* context)
    : m_cursor(std::move(tokens)), m_expressions(m_cursor, m_names, context),
      m_program(std::make_unique<Program>())
{
}

std::unique_ptr<Program> Parser::compile()
{
    // Must run first: it registers the Subs and Functions, so that a call may stand above the
    // definition it names.
    scanDefinitions();
    m_cursor.seek(0);
    m_program->main = statements();
    // statements() stops at a block's end or at the end of the script. At the top level no block
    // is open, so anything but the end is a stray Next, End If or the like.
    if (m_cursor.peek().kind != Tok::End)
        misplacedEnd();
    // Compiled after the main program, so a body can use a global that is declared further down
    // than the Function itself.
    for (const Definition& definition : m_definitions)
        body(definition);
    m_program->globalCount = m_names.globalCount();
    return std::move(m_program);
}

void Parser::scanDefinitions()
{
    while (m_cursor.peek().kind != Tok::End) {
        // The test for a statement start keeps the Sub in Exit Sub from being taken for a
        // definition.
        const bool start = m_cursor.atStatementStart();
        if (start && (m_cursor.isKeyword(Kw::Sub) || m_cursor.isKeyword(Kw::Function))) {
            Definition definition;
            header(definition);
            m_definitions.push_back(std::move(definition));
            // header() has already moved behind the End line; another next() would skip a token,
            // perhaps the start of the next definition.
            continue;
        }
        m_cursor.next();
    }
}

void Parser::header(Definition& definition)
{
    // statements() later finds the definition by this position when it meets the same keyword
    // again.
    definition.header = m_cursor.position();
    const int line = m_cursor.line();
    auto function = std::make_unique<Function>();
    function->line = line;
    function->isSub = m_cursor.next().keyword == Kw::Sub;
    function->name = m_cursor.expectName();
    // The parentheses may be missing or empty. The second test takes the ")" of an empty list, so
    // the loop starts only when a parameter must follow.
    if (m_cursor.acceptSymbol(Sym::LeftParen) && !m_cursor.acceptSymbol(Sym::RightParen)) {
        do {
            bool byRef = false;
            // Parameters are passed by value unless ByRef is written; ByVal is accepted but
            // changes nothing.
            if (m_cursor.acceptKeyword(Kw::ByRef))
                byRef = true;
            else
                m_cursor.acceptKeyword(Kw::ByVal);
            definition.parameterNames.append(m_cursor.expectName());
            // For an array the parentheses follow a parameter's name, as in a() As Integer, but a
            // Function's type, as in As Integer().
            const bool array = m_cursor.acceptSymbol(Sym::LeftParen);
            if (array)
                m_cursor.expectSymbol(Sym::RightParen, ")");
            const T type = typeAfterAs();
            function->parameterTypes.append(array ? arrayTypeOf(type) : type);
            function->byRef.append(byRef);
        } while (m_cursor.acceptSymbol(Sym::Comma));
        m_cursor.expectSymbol(Sym::RightParen, ")");
    }
    if (!function->isSub) {
        function->result = typeAfterAs();
        if (m_cursor.acceptSymbol(Sym::LeftParen)) {
            m_cursor.expectSymbol(Sym::RightParen, ")");
            function->result = arrayTypeOf(function->result);
        }
    }
    m_cursor.expectEndOfStatement();
    definition.bodyStart = m_cursor.position();
    // The body runs to the first "End Sub" or "End Function".
    const Kw kind = function->isSub ? Kw::Sub : Kw::Function;
    for (;;) {
        const Token& token = m_cursor.peek();
        if (token.kind == Tok::End)
            notClosed(line,
                      function->isSub ? "Sub without End Sub" : "Function without End Function");
        if (m_cursor.atStatementStart()) {
            // Either kind of end stops the search, so that End Function in a Sub is reported as
            // the wrong end below and not as a Sub left open.
            if (m_cursor.isKeyword(Kw::End) &&
                (m_cursor.isKeyword(Kw::Sub, 1) || m_cursor.isKeyword(Kw::Function, 1)))
                break;
            // A definition that starts before the end was found would be nested. This also catches
            // a forgotten End Sub when another Sub follows.
            if (m_cursor.isKeyword(Kw::Sub) || m_cursor.isKeyword(Kw::Function))
                throw CompileError{
                    token.line, Err::DefinitionNotAtTopLevel,
                    QStringLiteral("A Sub or Function cannot stand inside another.")};
        }
        m_cursor.next();
    }
    if (!m_cursor.isKeyword(kind, 1))
        throw CompileError{m_cursor.line(), Err::BlockEndWithoutStart,
                           QStringLiteral("End %1 ends a %2.")
                               .arg(kwName(m_cursor.peek(1).keyword), kwName(kind))};
    m_cursor.next();
    m_cursor.next();
    m_cursor.expectEndOfStatement();
    definition.end = m_cursor.position();
    // The plain pointer is taken before the next line moves the Function into the program, which
    // owns it from then on.
    definition.function = function.get();
    m_names.addFunction(std::move(function), m_program->functions, line);
}

// Reads "As" and a base type, and nothing more: parentheses that make it an array are left to the
// caller. On an error the offending token has not been consumed, so the message can name it.
T Parser::typeAfterAs()
{
    if (!m_cursor.acceptKeyword(Kw::As))
        throw CompileError{
            m_cursor.line(), Err::TypeExpected,
            QStringLiteral("\"As\" and a type expected, found %1.").arg(describe(m_cursor.peek()))};
    const Token& token = m_cursor.peek();
    if (token.kind == Tok::Keyword) {
        switch (token.keyword) {
        case Kw::Integer:
            m_cursor.next();
            return T::Integer;
        case Kw::Double:
            m_cursor.next();
            return T::Double;
        case Kw::Boolean:
            m_cursor.next();
            return T::Boolean;
        case Kw::String:
            m_cursor.next();
            return T::String;
        default:
            break;
        }
    }
    throw CompileError{
        token.line, Err::TypeExpected,
        QStringLiteral("A type (Integer, Double, Boolean, String) expected, found %1.")
            .arg(describe(token))};
}

void Parser::body(const Definition& definition)
{
    Function& function = *definition.function;
    m_names.beginFunction(function);
    // Parameters are declared in order and before the result, because their slots are numbered as
    // they come. A parameter with the Function's own name is refused when the result is declared.
    for (qsizetype k = 0; k < definition.parameterNames.size(); ++k)
        m_names.declareParameter(definition.parameterNames[k], function.parameterTypes[k],
                                 function.byRef[k], function.line);
    // Cleared for each body, or a Sub compiled after a Function would accept Return with a value
    // and aim it at the other's slot.
    m_result.reset();
    if (!function.isSub) {
        m_names.declareResult(function.name, function.result, function.line);
        // Copied out of the scope, since later declarations may move the entry that lookup()
        // points to.
        m_result = *m_names.lookup(function.name);
    }
    m_blocks.clear();
    m_cursor.seek(definition.bodyStart);
    function.body = statements();
    // header() has already matched the kind of the end. What is checked here is that the
    // statements ran up to it and did not stop at a stray Next or Loop. The two words are left in
    // place, as the next body seeks its own start.
    const bool ended = m_cursor.isKeyword(Kw::End) &&
                       (m_cursor.isKeyword(Kw::Sub, 1) || m_cursor.isKeyword(Kw::Function, 1));
    if (!ended)
        misplacedEnd();
    m_names.endFunction();
}

void Parser::skipSeparators()
{
    while (m_cursor.peek().kind == Tok::Newline || m_cursor.peek().kind == Tok::Colon)
        m_cursor.next();
}

// End counts whatever word follows it. The caller that cannot use it reports the error through
// misplacedEnd().
bool Parser::atBlockEnd() const
{
    const Token& token = m_cursor.peek();
    if (token.kind != Tok::Keyword)
        return false;
    switch (token.keyword) {
    case Kw::End:
    case Kw::Next:
    case Kw::Wend:
    case Kw::Loop:
    case Kw::Else:
    case Kw::ElseIf:
    case Kw::Case:
        return true;
    default:
        return false;
    }
}

const Parser::Definition* Parser::definitionAt(size_t position) const
{
    for (const Definition& definition : m_definitions) {
        if (definition.header == position)
            return &definition;
    }
    return nullptr;
}

// Reads statements up to a line that starts with a block's end (left for the
// caller to check) or the end of the script.
Block Parser::statements()
{
    if (++m_depth > maxBlockDepth)
        throw CompileError{m_cursor.line(), Err::TooComplex,
                           QStringLiteral("The blocks nest too deeply.")};
    // Else ends a statement inside a one-line If, but not in the lines of a block nested in it.
    // The setting is therefore switched off for the block and put back afterwards.
    const int savedElse = m_cursor.elseEndsStatement;
    m_cursor.elseEndsStatement = 0;
    Block block;
    for (;;) {
        skipSeparators();
        if (atBlockEnd() || m_cursor.peek().kind == Tok::End)
            break;
        if (m_cursor.isKeyword(Kw::Sub) || m_cursor.isKeyword(Kw::Function)) {
            const Definition* definition = definitionAt(m_cursor.position());
            // At the top level a definition is stepped over here, because body() compiles it
            // later. Inside a block, or while a body is being compiled, it is an error.
            if (!definition || m_depth > 1 || m_names.function())
                throw CompileError{
                    m_cursor.line(), Err::DefinitionNotAtTopLevel,
                    QStringLiteral("A Sub or Function must stand at the top level.")};
            m_cursor.seek(definition->end);
            continue;
        }
        block.push_back(statement());
    }
    m_cursor.elseEndsStatement = savedElse;
    --m_depth;
    return block;
}

// Gives the block a scope of its own, so names declared in it are unknown after it. The main
// program and the bodies call statements() directly, as their scope is already open.
Block Parser::scopedStatements()
{
    m_names.push();
    Block block = statements();
    m_names.pop();
    return block;
}

// Throws on every path, so callers need no return after it. They call it with the cursor on a
// block-end keyword that does not fit; what reaches the default case is Else or ElseIf.
void Parser::misplacedEnd() const
{
    const Token& token = m_cursor.peek();
    const int line = token.line;
    switch (token.keyword) {
    case Kw::Case:
        throw CompileError{line, Err::CaseOutsideSelect,
                           QStringLiteral("Case stands outside a Select Case.")};
    case Kw::End: {
        const Token& what = m_cursor.peek(1);
        if (what.kind == Tok::Keyword && (what.keyword == Kw::If || what.keyword == Kw::Select ||
                                          what.keyword == Kw::Sub || what.keyword == Kw::Function))
            throw CompileError{line, Err::BlockEndWithoutStart,
                               QStringLiteral("End %1 without %1.").arg(kwName(what.keyword))};
        throw CompileError{line, Err::Missing,
                           QStringLiteral("If, Select, Sub or Function expected after End.")};
    }
    case Kw::Next:
        throw CompileError{line, Err::BlockEndWithoutStart, QStringLiteral("Next without For.")};
    case Kw::Wend:
        throw CompileError{line, Err::BlockEndWithoutStart, QStringLiteral("Wend without While.")};
    case Kw::Loop:
        throw CompileError{line, Err::BlockEndWithoutStart, QStringLiteral("Loop without Do.")};
    default:
        throw CompileError{line, Err::BlockEndWithoutStart,
                           QStringLiteral("%1 without If.").arg(describe(token))};
    }
}

// line is that of the statement that opened the block, since the place where the script ends would
// not help in finding it.
void Parser::notClosed(int line, const char* what) const
{
    throw CompileError{line, Err::BlockNotClosed, QString::fromLatin1(what) + u'.'};
}

StmtP Parser::statement()
{
    const Token& token = m_cursor.peek();
    const int line = token.line;
    StmtP stmt;
    if (token.kind == Tok::Name) {
        stmt = nameStatement();
    } else if (token.kind == Tok::Keyword) {
        switch (token.keyword) {
        case Kw::Dim:
            stmt = dim();
            break;
        case Kw::Const:
            stmt = constant();
            break;
        case Kw::If:
            stmt = ifStatement();
            break;
        case Kw::Select:
            stmt = selectCase();
            break;
        case Kw::For:
            stmt = forStatement();
            break;
        case Kw::While:
            stmt = whileLoop();
            break;
        case Kw::Do:
            stmt = doLoop();
            break;
        case Kw::Exit:
        case Kw::Continue:
            stmt = jump();
            break;
        case Kw::Return:
            stmt = returnStatement();
            break;
        case Kw::Print:
            stmt = print();
            break;
        case Kw::Redim:
            stmt = redim();
            break;
        default:
            break;
        }
    }
    // Still null when no reader was chosen, so the cursor has not moved and token is the one to
    // blame. A reader with nothing to run must therefore return an empty Sequence instead of null.
    if (!stmt)
        throw CompileError{
            line, Err::Syntax,
            QStringLiteral("A statement cannot begin with %1.").arg(describe(token))};
    // Set centrally for the outermost node of the statement. Readers that build several nodes,
    // such as dim() and selectCase(), give the inner ones their lines themselves.
    stmt->line = line;
    m_cursor.expectEndOfStatement();
    return stmt;
}

StmtP Parser::dim()
{
    struct Declarator
    {
        QString name;
        int line;
        bool array = false;
        ExprP size;
    };
    m_cursor.next();
    Block declarations;
    // One turn reads the names that share a type. Dim a, b(5) As Integer, c As String gives the
    // group a, b with Integer, then the group c with String. A comma before As continues the
    // group, one after the type starts the next.
    do {
        std::vector<Declarator> group;
        do {
            Declarator d;
            d.line = m_cursor.line();
            d.name = m_cursor.expectName();
            if (m_cursor.acceptSymbol(Sym::LeftParen)) {
                d.array = true;
                if (!m_cursor.acceptSymbol(Sym::RightParen)) {
                    d.size = m_expressions.expression(T::Integer);
                    m_cursor.expectSymbol(Sym::RightParen, ")");
                }
            }
            group.push_back(std::move(d));
        } while (m_cursor.acceptSymbol(Sym::Comma));
        const T base = typeAfterAs();
        ExprP init;
        if (m_cursor.acceptSymbol(Sym::Equal)) {
            // A first value needs exactly one name without a size, so the value can be moved into
            // a single statement and does not compete with a size for the array.
            if (group.size() != 1 || group.front().size)
                throw CompileError{m_cursor.line(), Err::Syntax,
                                   QStringLiteral("Only a single variable without a size takes "
                                                  "a first value.")};
            const int line = m_cursor.line();
            const T type = group.front().array ? arrayTypeOf(base) : base;
            // Read before the name is declared: in an inner block, Dim x As Integer = x + 1 takes
            // the x of the outer scope.
            init = convert(m_expressions.expression(), type, line);
        }
        for (Declarator& d : group) {
            const T type = d.array ? arrayTypeOf(base) : base;
            const Symbol& symbol = m_names.declare(d.name, type, d.line);
            // init is set only for a group of one, so moving it inside the loop leaves no later
            // declarator without its value.
            auto stmt = std::make_unique<DimStmt>(m_names.reference(symbol), std::move(init),
                                                  std::move(d.size));
            stmt->line = d.line;
            declarations.push_back(std::move(stmt));
        }
    } while (m_cursor.acceptSymbol(Sym::Comma));
    if (declarations.size() == 1)
        return std::move(declarations.front());
    return std::make_unique<Sequence>(std::move(declarations));
}

StmtP Parser::constant()
{
    m_cursor.next();
    const int line = m_cursor.line();
    const QString name = m_cursor.expectName();
    std::optional<T> type;
    if (m_cursor.isKeyword(Kw::As))
        type = typeAfterAs();
    m_cursor.expectSymbol(Sym::Equal, "=");
    ExprP value = m_expressions.expression();
    // Converted before folding, so Const c As Double = 1 stores a Double. Without As the constant
    // takes the type of its value.
    if (type)
        value = convert(std::move(value), *type, line);
    const ExprP folded = fold(std::move(value), line);
    m_names.declareConstant(name, folded->type, static_cast<const Literal&>(*folded).value(), line);
    // The value is copied in wherever the name is used, so nothing is left to do at run time.
    return std::make_unique<Sequence>(Block());
}

StmtP Parser::ifStatement()
{
    const int line = m_cursor.line();
    m_cursor.next();
    auto node = std::make_unique<IfStmt>();
    ExprP condition = m_expressions.expression(T::Boolean);
    m_cursor.expectKeyword(Kw::Then);
    // What follows Then decides the form: a line end opens a block that needs End If, anything
    // else makes it a one-line If that ends with the line.
    const Tok after = m_cursor.peek().kind;
    if (after != Tok::Newline && after != Tok::End) {
        node->addBranch(std::move(condition), inlineStatements());
        if (m_cursor.acceptKeyword(Kw::Else))
            node->setElse(inlineStatements());
        return node;
    }
    node->addBranch(std::move(condition), scopedStatements());
    for (;;) {
        if (m_cursor.acceptKeyword(Kw::ElseIf)) {
            ExprP next = m_expressions.expression(T::Boolean);
            m_cursor.expectKeyword(Kw::Then);
            node->addBranch(std::move(next), scopedStatements());
        } else if (m_cursor.acceptKeyword(Kw::Else)) {
            node->setElse(scopedStatements());
            // After Else only End If may follow, so a second Else or an ElseIf is refused here.
            // End If is just looked at; the next turn of the loop consumes it and returns.
            if (!(m_cursor.isKeyword(Kw::End) && m_cursor.isKeyword(Kw::If, 1))) {
                if (m_cursor.peek().kind == Tok::End)
                    notClosed(line, "If without End If");
                misplacedEnd();
            }
        } else if (m_cursor.isKeyword(Kw::End) && m_cursor.isKeyword(Kw::If, 1)) {
            m_cursor.next();
            m_cursor.next();
            return node;
        } else if (m_cursor.peek().kind == Tok::End) {
            notClosed(line, "If without End If");
        } else {
            misplacedEnd();
        }
    }
}

// The statements of a one-line If after Then or Else, up to the line's end
// (or Else after Then).
Block Parser::inlineStatements()
{
    Block block;
    // Lets Else count as the end of a statement, which statement() asks for after b = 1 in If a
    // Then b = 1 Else c = 2. It is a counter because one-line Ifs may nest. No scope is opened, so
    // a Dim here declares in the surrounding one.
    ++m_cursor.elseEndsStatement;
    for (;;) {
        if (m_cursor.peek().kind == Tok::Newline || m_cursor.peek().kind == Tok::End ||
            m_cursor.isKeyword(Kw::Else))
            break;
        if (m_cursor.peek().kind == Tok::Colon) {
            m_cursor.next();
            continue;
        }
        block.push_back(statement());
    }
    --m_cursor.elseEndsStatement;
    return block;
}

StmtP Parser::selectCase()
{
    const int line = m_cursor.line();
    m_cursor.next();
    m_cursor.expectKeyword(Kw::Case);
    const int valueLine = m_cursor.line();
    ExprP value = m_expressions.expression();
    m_cursor.expectEndOfStatement();
    // The value goes into a hidden variable first, so it is evaluated once however many Cases test
    // it. As temporary() hands out a new slot per call, nested Selects do not disturb each other.
    const Symbol selector = m_names.temporary(value->type);
    Block sequence;
    sequence.push_back(std::make_unique<Assign>(m_names.reference(selector), std::move(value)));
    sequence.back()->line = valueLine;
    // The Cases become the branches of one If chain: the result is a Sequence of the assignment
    // and that If.
    auto chain = std::make_unique<IfStmt>();
    bool sawElse = false;
    for (;;) {
        skipSeparators();
        if (m_cursor.isKeyword(Kw::End) && m_cursor.isKeyword(Kw::Select, 1)) {
            m_cursor.next();
            m_cursor.next();
            break;
        }
        if (m_cursor.peek().kind == Tok::End)
            notClosed(line, "Select Case without End Select");
        // Between the Cases only separators may stand, and after Case Else only End Select. The
        // tests inside merely choose the message.
        if (!m_cursor.isKeyword(Kw::Case) || sawElse) {
            if (sawElse && m_cursor.isKeyword(Kw::Case))
                throw CompileError{m_cursor.line(), Err::Syntax,
                                   QStringLiteral("Case Else must be the last Case.")};
            if (atBlockEnd())
                misplacedEnd();
            m_cursor.unexpected(QStringLiteral("\"Case\""));
        }
        m_cursor.next();
        if (m_cursor.acceptKeyword(Kw::Else)) {
            sawElse = true;
            chain->setElse(scopedStatements());
            continue;
        }
        const int caseLine = m_cursor.line();
        ExprP condition = caseClause(selector);
        // Clauses separated by commas are joined with Or: Case 1, 3 To 5, Is > 9 tests (s = 1 Or
        // (s >= 3 And s <= 5)) Or s > 9 for the hidden variable s.
        while (m_cursor.acceptSymbol(Sym::Comma))
            condition = logical(Kw::Or, std::move(condition), caseClause(selector), caseLine);
        chain->addBranch(std::move(condition), scopedStatements());
    }
    sequence.push_back(std::move(chain));
    sequence.back()->line = line;
    return std::make_unique<Sequence>(std::move(sequence));
}

// "value", "a To b" or "Is < value", as a test of the selector.
ExprP Parser::caseClause(const Symbol& selector)
{
    const int line = m_cursor.line();
    if (m_cursor.acceptKeyword(Kw::Is)) {
        const Token& token = m_cursor.peek();
        // The range test works only while the six comparison symbols stand side by side in Sym,
        // with Equal first and GreaterEqual last.
        if (token.kind != Tok::Symbol || token.symbol < Sym::Equal ||
            token.symbol > Sym::GreaterEqual)
            m_cursor.unexpected(QStringLiteral("A comparison (=, <>, <, >, <=, >=)"));
        const Sym op = m_cursor.next().symbol;
        return binary(op, m_names.reference(selector), m_expressions.expression(), line);
    }
    ExprP low = m_expressions.expression();
    if (!m_cursor.acceptKeyword(Kw::To))
        return binary(Sym::Equal, m_names.reference(selector), std::move(low), line);
    ExprP high = m_expressions.expression();
    // Both bounds belong to the range, and one whose low end is above its high end, such as 5 To
    // 3, matches nothing. Each test gets a reference node of its own, because a node owns its
    // operands.
    return logical(
        Kw::And, binary(Sym::GreaterEqual, m_names.reference(selector), std::move(low), line),
        binary(Sym::LessEqual, m_names.reference(selector), std::move(high), line), line);
}

// Finds a declared variable that a statement may change; redim() uses it too. reference() turns a
// constant into a literal, which is no variable, so constants are refused here.
ExprP Parser::loopVariable(const QString& name, int line)
{
    const Symbol* symbol = m_names.lookup(name);
    if (!symbol)
        throw CompileError{line, Err::UnknownName,
                           QStringLiteral("\"%1\" is not declared.").arg(name)};
    ExprP var = m_names.reference(*symbol);
    if (!var->variable())
        throw CompileError{line, Err::NotAssignable,
                           QStringLiteral("\"%1\" cannot be changed.").arg(name)};
    return var;
}

void Parser::next(const QString& variable)
{
    if (!m_cursor.isKeyword(Kw::Next)) {
        if (m_cursor.peek().kind == Tok::End)
            return;
        misplacedEnd();
    }
    m_cursor.next();
    // The name after Next is optional. When given, it must be that of the loop being closed,
    // without regard to case: Next j cannot close For i.
    if (m_cursor.peek().kind == Tok::Name) {
        const Token& token = m_cursor.next();
        if (token.text.compare(variable, Qt::CaseInsensitive) != 0)
            throw CompileError{
                token.line, Err::LoopVariableMismatch,
                QStringLiteral("Next %1 closes the loop of %2.").arg(token.text, variable)};
    }
}

StmtP Parser::forStatement()
{
    const int line = m_cursor.line();
    m_cursor.next();
    if (m_cursor.acceptKeyword(Kw::Each))
        return forEach(line);
    const int nameLine = m_cursor.line();
    const QString name = m_cursor.expectName();
    // This scope holds a variable declared with As in the loop's head, so it ends with the loop.
    // The body opens another one inside it. Without As, a variable declared earlier is used.
    m_names.push();
    if (m_cursor.isKeyword(Kw::As))
        m_names.declare(name, typeAfterAs(), nameLine);
    ExprP var = loopVariable(name, nameLine);
    const T type = var->type;
    if (!isNumericType(type))
        throw CompileError{nameLine, Err::TypeMismatch,
                           QStringLiteral("The variable of a For loop must be a number.")};
    m_cursor.expectSymbol(Sym::Equal, "=");
    // Start, end and step are converted to the variable's type, so the loop counts in one type
    // throughout. Without Step the step stays null and is passed on like that.
    ExprP from = m_expressions.expression(type);
    m_cursor.expectKeyword(Kw::To);
    ExprP to = m_expressions.expression(type);
    ExprP step;
    if (m_cursor.acceptKeyword(Kw::Step))
        step = m_expressions.expression(type);
    m_cursor.expectEndOfStatement();
    // Entered before the body is read, so that jump() accepts Exit For and Continue For inside it,
    // and removed right after, so that they are refused behind the loop.
    m_blocks.push_back(Kw::For);
    Block body = scopedStatements();
    m_blocks.pop_back();
    if (m_cursor.peek().kind == Tok::End)
        notClosed(line, "For without Next");
    next(name);
    m_names.pop();
    if (type == T::Integer)
        return std::make_unique<ForInt>(std::move(var), std::move(from), std::move(to),
                                        std::move(step), std::move(body));
    return std::make_unique<ForDouble>(std::move(var), std::move(from), std::move(to),
                                       std::move(step), std::move(body));
}

StmtP Parser::forEach(int line)
{
    const int nameLine = m_cursor.line();
    const QString name = m_cursor.expectName();
    m_names.push();
    std::optional<T> declared;
    if (m_cursor.isKeyword(Kw::As))
        declared = typeAfterAs();
    m_cursor.expectKeyword(Kw::In);
    const int arrayLine = m_cursor.line();
    ExprP array = m_expressions.expression();
    if (!isArrayType(array->type))
        throw CompileError{arrayLine, Err::NotAnArray,
                           QStringLiteral("For Each needs an array after In.")};
    // Declared after the array has been read, so in For Each a As Integer In a the second a still
    // means the outer array.
    if (declared)
        m_names.declare(name, *declared, nameLine);
    ExprP var = loopVariable(name, nameLine);
    // The types must be equal; unlike in an assignment nothing is converted, so a Double variable
    // cannot walk an Integer array.
    if (var->type != elementType(array->type))
        throw CompileError{nameLine, Err::TypeMismatch,
                           QStringLiteral("%1 expected for the elements of %2.")
                               .arg(typeName(elementType(array->type)), typeName(array->type))};
    m_cursor.expectEndOfStatement();
    // Recorded as For, so Exit For and Continue For serve both kinds of For loop.
    m_blocks.push_back(Kw::For);
    Block body = scopedStatements();
    m_blocks.pop_back();
    if (m_cursor.peek().kind == Tok::End)
        notClosed(line, "For without Next");
    next(name);
    m_names.pop();
    return std::make_unique<ForEach>(std::move(var), std::move(array), std::move(body));
}

StmtP Parser::whileLoop()
{
    const int line = m_cursor.line();
    m_cursor.next();
    ExprP condition = m_expressions.expression(T::Boolean);
    m_cursor.expectEndOfStatement();
    m_blocks.push_back(Kw::While);
    Block body = scopedStatements();
    m_blocks.pop_back();
    if (m_cursor.peek().kind == Tok::End)
        notClosed(line, "While without Wend");
    if (!m_cursor.acceptKeyword(Kw::Wend))
        misplacedEnd();
    return std::make_unique<WhileStmt>(std::move(condition), std::move(body));
}

StmtP Parser::doLoop()
{
    const int line = m_cursor.line();
    m_cursor.next();
    // Reads an optional While or Until and gives null when neither is there. Until is stored as
    // the negated condition, so DoLoop gets just conditions for going on.
    auto condition = [this]() -> ExprP {
        if (m_cursor.acceptKeyword(Kw::While))
            return m_expressions.expression(T::Boolean);
        if (!m_cursor.acceptKeyword(Kw::Until))
            return nullptr;
        const int at = m_cursor.line();
        return logicalNot(m_expressions.expression(T::Boolean), at);
    };
    ExprP before = condition();
    m_cursor.expectEndOfStatement();
    m_blocks.push_back(Kw::Do);
    Block body = scopedStatements();
    m_blocks.pop_back();
    if (m_cursor.peek().kind == Tok::End)
        notClosed(line, "Do without Loop");
    if (!m_cursor.acceptKeyword(Kw::Loop))
        misplacedEnd();
    // Read after the body's scope is closed, so a variable declared inside the loop is unknown
    // here. Nothing forbids a condition at both ends: Do While a with Loop Until b passes a and
    // Not b.
    ExprP after = condition();
    return std::make_unique<DoLoop>(std::move(before), std::move(after), std::move(body));
}

StmtP Parser::jump()
{
    const bool exit = m_cursor.next().keyword == Kw::Exit;
    const int line = m_cursor.line();
    const Token& token = m_cursor.next();
    const Kw what = token.kind == Tok::Keyword ? token.keyword : Kw::None;
    const Function* function = m_names.function();
    if (exit && (what == Kw::Sub || what == Kw::Function)) {
        // Exit Sub fits in a Sub and Exit Function in a Function; in the main program function is
        // null and both are refused. Either one then acts like a Return without a value.
        const bool fits = function && function->isSub == (what == Kw::Sub);
        if (!fits)
            throw CompileError{line, Err::ExitOutsideBlock,
                               QStringLiteral("Exit %1 outside a %1.").arg(kwName(what))};
        return std::make_unique<Jump>(Flow::Return);
    }
    if (what != Kw::For && what != Kw::Do && what != Kw::While)
        throw CompileError{
            line, Err::Missing,
            QStringLiteral("For, Do or While expected after %1.").arg(exit ? "Exit" : "Continue")};
    // The whole list is searched, not just the innermost loop: inside a While that stands in a
    // For, Exit For is valid and leaves both.
    if (std::find(m_blocks.begin(), m_blocks.end(), what) == m_blocks.end())
        throw CompileError{line, Err::ExitOutsideBlock,
                           QStringLiteral("%1 %2 outside a %2 loop.")
                               .arg(exit ? "Exit" : "Continue", kwName(what))};
    // The kinds of loop have separate Flow values, because a jump may have to pass through an
    // inner loop of another kind before it reaches its own.
    if (what == Kw::For)
        return std::make_unique<Jump>(exit ? Flow::ExitFor : Flow::ContinueFor);
    if (what == Kw::Do)
        return std::make_unique<Jump>(exit ? Flow::ExitDo : Flow::ContinueDo);
    return std::make_unique<Jump>(exit ? Flow::ExitWhile : Flow::ContinueWhile);
}

StmtP Parser::returnStatement()
{
    const int line = m_cursor.line();
    m_cursor.next();
    if (m_cursor.atEndOfStatement())
        return std::make_unique<Jump>(Flow::Return);
    // m_result is set only while a Function's body is compiled, so a value is refused in a Sub and
    // in the main program.
    if (!m_result)
        throw CompileError{line, Err::ReturnValue,
                           QStringLiteral("Only a Function returns a value.")};
    ExprP value = m_expressions.expression(m_result->type);
    // The value, already converted to the result type, goes into the same variable that an
    // assignment to the Function's name fills.
    return std::make_unique<ReturnValue>(m_names.reference(*m_result), std::move(value));
}

StmtP Parser::print()
{
    const int line = m_cursor.line();
    m_cursor.next();
    // Print alone prints an empty text. Otherwise toText() accepts numbers, Booleans and text, and
    // refuses arrays.
    if (m_cursor.atEndOfStatement())
        return std::make_unique<PrintStmt>(std::make_unique<Literal>(T::String, V()));
    return std::make_unique<PrintStmt>(toText(m_expressions.expression(), line));
}

StmtP Parser::redim()
{
    m_cursor.next();
    const int line = m_cursor.line();
    ExprP array = loopVariable(m_cursor.expectName(), line);
    if (!isArrayType(array->type))
        throw CompileError{line, Err::NotAnArray, QStringLiteral("Redim needs an array.")};
    m_cursor.expectSymbol(Sym::LeftParen, "(");
    // The number in parentheses is the upper bound, converted to Integer if need be; unlike in Dim
    // it cannot be left out.
    ExprP ubound = m_expressions.expression(T::Integer);
    m_cursor.expectSymbol(Sym::RightParen, ")");
    return std::make_unique<Redim>(std::move(array), std::move(ubound));
}

StmtP Parser::nameStatement()
{
    const Token& token = m_cursor.peek();
    const QString name = token.text;
    const int line = token.line;
    const Symbol* symbol = m_names.lookup(name);
    // In the body of a Function f the name stands for its result as well as for itself. A "("
    // after it decides: f(3) is a call, while f = 3 sets the result.
    const bool recursiveCall = symbol && symbol->kind == Symbol::Result &&
                               m_cursor.peek(1).kind == Tok::Symbol &&
                               m_cursor.peek(1).symbol == Sym::LeftParen;
    if (symbol && !recursiveCall) {
        m_cursor.next();
        ExprP target = m_names.reference(*symbol);
        // Only an array has members. With another type the point is left in place and fails at the
        // check for "=" below.
        if (isArrayType(target->type) && m_cursor.isSymbol(Sym::Dot))
            return arrayStatement(std::move(target), line);
        if (m_cursor.isSymbol(Sym::LeftParen)) {
            if (!isArrayType(target->type))
                throw CompileError{line, Err::NotAnArray,
                                   QStringLiteral("\"%1\" is not an array.").arg(name)};
            m_cursor.next();
            ExprP index = m_expressions.expression(T::Integer);
            m_cursor.expectSymbol(Sym::RightParen, ")");
            // Read before target is moved into the new node, where its type could no longer be
            // reached through it.
            const T element = elementType(target->type);
            target = std::make_unique<Element>(element, std::move(target), std::move(index));
        }
        m_cursor.expectSymbol(Sym::Equal, "=");
        return assignment(std::move(target), m_expressions.expression(), line);
    }
    // Checked before the arguments are read, so an unknown name is reported itself and not some
    // error further along the line.
    if (!m_expressions.callable(name))
        throw CompileError{line, Err::UnknownName,
                           QStringLiteral("\"%1\" is not declared.").arg(name)};
    m_cursor.next();
    ExprList arguments = m_expressions.statementArguments();
    return std::make_unique<ExprStmt>(m_expressions.call(name, line, std::move(arguments)));
}

StmtP Parser::arrayStatement(ExprP array, int line)
{
    m_cursor.next();
    const QString member = m_cursor.expectName().toLower();
    const T element = elementType(array->type);
    // Read before the member is known, so the arguments are parsed alike for all members, and
    // their number is judged afterwards.
    ExprList arguments = m_expressions.statementArguments();
    // Must run before arguments[0] or arguments[1] is touched, as it guarantees that they exist.
    auto count = [&](size_t wanted) {
        if (arguments.size() != wanted)
            throw CompileError{line, Err::ArgumentCount,
                               QStringLiteral("%1 takes %2 arguments.").arg(member).arg(wanted)};
    };
    if (member == u"append") {
        count(1);
        return std::make_unique<ArrayEdit>(ArrayEdit::Append, std::move(array), nullptr,
                                           convert(std::move(arguments[0]), element, line));
    }
    if (member == u"insert") {
        count(2);
        // The index comes first and the value second: a.Insert(0, x) takes 0 as an Integer and x
        // as the element type.
        return std::make_unique<ArrayEdit>(ArrayEdit::Insert, std::move(array),
                                           convert(std::move(arguments[0]), T::Integer, line),
                                           convert(std::move(arguments[1]), element, line));
    }
    if (member == u"remove") {
        count(1);
        return std::make_unique<ArrayEdit>(ArrayEdit::Remove, std::move(array),
                                           convert(std::move(arguments[0]), T::Integer, line),
                                           nullptr);
    }
    // These two exist but belong in expressions, so they get a clearer message than an unknown
    // member.
    if (member == u"ubound" || member == u"indexof")
        throw CompileError{line, Err::Syntax,
                           QStringLiteral("%1 gives a value; it is no statement.").arg(member)};
    throw CompileError{line, Err::UnknownArrayMethod,
                       QStringLiteral("An array has no member \"%1\".").arg(member)};
}

StmtP Parser::assignment(ExprP target, ExprP value, int line)
{
    if (!target->assignable())
        throw CompileError{line, Err::NotAssignable,
                           QStringLiteral("A constant cannot be changed.")};
    value = convert(std::move(value), target->type, line);
    // s = s & t becomes an append to s instead of building a new text and storing it. This needs a
    // plain variable as target, the same variable as the left operand, and a right side that is
    // pure, so that evaluating it cannot change s in between. s = s & 5 qualifies too, with the
    // text of 5 on the right.
    if (target->type == T::String && target->variable()) {
        if (auto* concat = dynamic_cast<Concat*>(value.get())) {
            if (concat->left().variableKey() == target->variableKey() && concat->right().pure())
                return std::make_unique<AppendText>(std::move(target), concat->takeRight());
        }
    }
    return makeAssign(std::move(target), std::move(value));
}

} // namespace qls
