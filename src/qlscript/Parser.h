#pragma once

#include "qlscript/Code.h"
#include "qlscript/Cursor.h"
#include "qlscript/ExpressionParser.h"
#include "qlscript/Names.h"

class QLScriptContext;

namespace qls {

// Compiles a whole script into a Program, or throws the first CompileError.
// Sub and Function headers are read first, so that calls may come before
// the definitions; then the main program, then each body.
class Parser
{
public:
    Parser(std::vector<Token> tokens, const QLScriptContext* context);
    std::unique_ptr<Program> compile();

private:
    struct Definition
    {
        Function* function = nullptr;
        size_t header = 0;
        size_t bodyStart = 0;
        size_t end = 0; // after "End Sub"
        QStringList parameterNames;
    };

    void scanDefinitions();
    void header(Definition& definition);
    T typeAfterAs();
    void body(const Definition& definition);

    Block statements();
    Block scopedStatements();
    void skipSeparators();
    bool atBlockEnd() const;
    [[noreturn]] void misplacedEnd() const;
    [[noreturn]] void notClosed(int line, const char* what) const;
    const Definition* definitionAt(size_t position) const;

    StmtP statement();
    StmtP dim();
    StmtP constant();
    StmtP ifStatement();
    Block inlineStatements();
    StmtP selectCase();
    ExprP caseClause(const Symbol& selector);
    StmtP forStatement();
    StmtP forEach(int line);
    StmtP whileLoop();
    StmtP doLoop();
    StmtP jump();
    StmtP returnStatement();
    StmtP print();
    StmtP redim();
    StmtP nameStatement();
    StmtP arrayStatement(ExprP array, int line);
    StmtP assignment(ExprP target, ExprP value, int line);
    ExprP loopVariable(const QString& name, int line);
    void next(const QString& variable);

    Cursor m_cursor;
    Names m_names;
    ExpressionParser m_expressions;
    std::unique_ptr<Program> m_program;
    std::vector<Definition> m_definitions;
    std::vector<Kw> m_blocks; // open For, Do and While loops
    std::optional<Symbol> m_result;
    int m_depth = 0;
};

// Lexes and compiles; throws CompileError.
std::unique_ptr<Program> compile(const QString& source, const QLScriptContext* context);

} // namespace qls
