// Compiles the lines of a script into the flat statement list of Program.
// Each statement that does not compile becomes an Invalid statement with its
// error, so the rest of the script still runs; HSP itself would refuse to
// start the whole script, which is why compileScript also lists them.
#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>

#include "core/grammar/script_vocabulary.h"
#include "player/command_table.h"
#include "core/text/script_lexer.h"
#include "player/script_compiler.h"
#include "player/script_program.h"

namespace velmora::player {

namespace {

// Thrown by error() and caught in parse(), so a failure ends one statement and not the whole line.
// A subject that begins with "*" is shown to the user; with another subject, the source text of
// the statement is shown instead.
struct SyntaxError {
    int code;
    std::u16string message;
    std::string subject;
};

struct SysVarName {
    std::string_view name;
    SysVar var;
};
constexpr SysVarName kSysVars[] = {
    {"cnt", SysVar::Cnt}, {"stat", SysVar::Stat}, {"strsize", SysVar::StrSize}, {"csrx", SysVar::CsrX},
    {"csry", SysVar::CsrY}, {"dispx", SysVar::DispX}, {"dispy", SysVar::DispY},
};

struct OpName {
    std::string_view text;
    BinOp op;
};
// The whole token text is compared, so the order of the entries does not matter: "<=" is not taken
// for "<". "=" stands here as a comparison and in kAssignOps as an assignment; the position in the
// statement decides which table is asked.
constexpr OpName kBinOps[] = {
    {"+", BinOp::Add}, {"-", BinOp::Sub}, {"*", BinOp::Mul}, {"/", BinOp::Div}, {"\\", BinOp::Mod},
    {"&", BinOp::And}, {"|", BinOp::Or}, {"^", BinOp::Xor}, {"=", BinOp::Eq}, {"!", BinOp::Ne},
    {"<", BinOp::Lt}, {">", BinOp::Gt}, {"<=", BinOp::Le}, {">=", BinOp::Ge}, {"<<", BinOp::Shl},
    {">>", BinOp::Shr},
    // The words are the same operators as & | ^ (the prelude writes "and").
    {"and", BinOp::And}, {"or", BinOp::Or}, {"xor", BinOp::Xor},
};

struct AssignName {
    std::string_view text;
    AssignOp op;
};
constexpr AssignName kAssignOps[] = {
    {"=", AssignOp::Set}, {"+=", AssignOp::Add}, {"-=", AssignOp::Sub}, {"*=", AssignOp::Mul},
    {"/=", AssignOp::Div}, {"\\=", AssignOp::Mod}, {"++", AssignOp::Inc}, {"--", AssignOp::Dec},
};

// Expects the folded name. Callers ask here before they call variableSlot(), so the name of a
// system variable does not get a variable slot.
std::optional<SysVar> findSysVar(std::string_view name)
{
    for (const auto& s : kSysVars)
        if (s.name == name)
            return s.var;
    return std::nullopt;
}

// Recursive descent over the tokens of one line, with i_ as the cursor. A parser lives for a
// single line and appends to the Program; the buffers and the sets used for sharing belong to the
// scratch, so they carry over from line to line.
class LineParser {
public:
    LineParser(Program& p, std::string_view text, int line, CompileScratch& scratch)
        : p_(p), text_(text), t_(scratch.tokens), params_(scratch.params), steps_(scratch.steps),
          loneOperands_(scratch.loneOperands), paramLists_(scratch.paramLists), line_(line)
    {
        tokenizeLine(text, t_, scratch.tokenBytes);
    }

    void parse();

private:
    const Token* peek() const { return i_ < t_.size() ? &t_[i_] : nullptr; }
    // A colon ends a statement just as the end of the line does. The statement methods leave it
    // unread, and the loop in parse() steps over it.
    bool atEnd() const { return i_ >= t_.size() || t_[i_].kind == Tok::Colon; }
    bool isOp(std::string_view op) const { return peek() && peek()->kind == Tok::Op && peek()->text == op; }
    // Leaves by exception, so whatever was already entered in the Program stays there: variable
    // slots, label entries, pooled expressions.
    [[noreturn]] void error(std::u16string message, std::string subject = {}) const
    {
        throw SyntaxError{2, std::move(message), std::move(subject)};
    }
    std::string restOfStatement() const;

    // The reference stays valid while more statements are added, because StatementList does not
    // move its blocks.
    Stmt& add(StmtKind kind)
    {
        Stmt s;
        s.kind = kind;
        p_.stmts.push_back(s);
        return p_.stmts.back();
    }
    void statement();
    void labelDefinition();
    void ifStatement();
    void elseStatement();
    void command(int index, const Token& name);
    void assignment(const Token& name);
    Param parameter(bool isLabel);
    int labelReference();
    Expr expression();
    Operand operand();
    const Expr* index();
    const Expr* keep(Expr e);
    const Param* keep(std::vector<Param>& params);
    int variableSlot(const Token& name);
    std::optional<BinOp> binaryOperator() const;
    void skipStatement();

    Program& p_;
    std::string_view text_;
    // Not changed once the constructor has filled it, so pointers and references to tokens may be
    // held while i_ moves on.
    std::vector<Token>& t_;
    std::vector<Param>& params_;   // of the command being read
    std::vector<OperandStep>& steps_;   // of the expressions being read
    // Views of the bytes of operands that already stand in Program::exprs. They must point into
    // the pool, whose blocks do not move, and not at a local Expr.
    std::unordered_set<std::string_view>& loneOperands_;
    std::unordered_set<std::string_view>& paramLists_;
    std::size_t i_ = 0;
    int line_;
    // Indexes into Program::stmts, used as a stack: the innermost If is at the back.
    std::vector<int> openIfs_;   // If statements of this line still without an Else
    // The Else statements of the line, whose jump target is known only when the whole line has
    // been read.
    std::vector<int> elses_;
};

std::string LineParser::restOfStatement() const
{
    std::string out;
    for (std::size_t k = i_; k < t_.size() && t_[k].kind != Tok::Colon; ++k)
        out += t_[k].raw;
    return out;
}

// Each round takes one statement. The token at the start is not a colon, and both success and
// failure leave the cursor on a colon or at the end, so the loop always moves forward.
void LineParser::parse()
{
    while (i_ < t_.size()) {
        if (t_[i_].kind == Tok::Colon) {
            ++i_;
            continue;
        }
        std::size_t start = i_;
        // An expression that failed leaves its steps behind; without this they would pile up until
        // the line ends.
        steps_.clear();
        try {
            statement();
            // Catches what a statement method did not read. The statement is already in the list
            // by then, so "x++ 5" gives an Assign followed by an Invalid.
            if (!atEnd())
                error(u"文の終わりに余計なものがあります", restOfStatement());
        } catch (const SyntaxError& e) {
            // The message shows the statement as written; a bad label shows the label.
            std::size_t last = start;
            while (last + 1 < t_.size() && t_[last + 1].kind != Tok::Colon)
                ++last;
            // Cut from the source line and not joined from tokens, so the spacing appears as it
            // was typed.
            std::string text(text_.substr(t_[start].begin, t_[last].end - t_[start].begin));
            bool labelSubject = !e.subject.empty() && e.subject[0] == '*';
            Stmt& s = add(StmtKind::Invalid);
            s.errorIndex = static_cast<int>(p_.problems.size());
            p_.problems.push_back(PlayError{e.code, e.message, labelSubject ? e.subject : text, line_});
            skipStatement();
        }
    }
    // A false If and a true branch reaching Else both continue with the next line.
    int lineEnd = static_cast<int>(p_.stmts.size());
    for (int s : openIfs_)
        p_.stmts[s].target = lineEnd;
    for (int s : elses_)
        p_.stmts[s].target = lineEnd;
}

void LineParser::skipStatement()
{
    while (i_ < t_.size() && t_[i_].kind != Tok::Colon)
        ++i_;
}

// The order of the tests decides what a name means: if and else first, then commands, then system
// variables, and only what is left can be a variable. operand() refuses command names too, so a
// command's name cannot serve as a variable in an expression.
void LineParser::statement()
{
    const Token& first = t_[i_];
    if (first.kind == Tok::Op && first.text == "*")
        return labelDefinition();
    if (first.kind != Tok::Ident)
        error(u"文として読めません", restOfStatement());
    ++i_;
    if (first.text == "if")
        return ifStatement();
    if (first.text == "else")
        return elseStatement();
    int cmd = findCommand(first.text);
    if (cmd >= 0)
        return command(cmd, first);
    if (findSysVar(first.text))
        error(u"システム変数には代入できません", std::string(first.raw));
    // An unknown name counts as a variable when "." or an operator follows, and as an unsupported
    // command otherwise: "foo=1" is an assignment, "foo 1" is not.
    if (peek() && (peek()->kind == Tok::Dot || peek()->kind == Tok::Op))
        return assignment(first);
    error(u"この命令はサポートしていません", std::string(first.raw));
}

// A label may be used before it is defined. The use creates its entry with labelStmt -1, and the
// definition fills in the statement here.
void LineParser::labelDefinition()
{
    int label = labelReference();
    Stmt& s = add(StmtKind::Label);
    s.label = label;
    // The first definition keeps its place in labelStmt, so jumps go there.
    if (p_.labelStmt[label] >= 0)
        error(u"同じラベルが二度定義されています", p_.labelShown[label]);
    p_.labelStmt[label] = static_cast<int>(p_.stmts.size()) - 1;
}

// Expects the cursor on "*". Returns the index of the label and enters a new one as undefined, so
// definitions and uses share this method whichever comes first.
int LineParser::labelReference()
{
    // A label is "*" immediately followed by a name; HSP ends the name at any
    // other character, so "*Page?" is a label "*Page" and a stray "?".
    const Token& star = t_[i_++];
    const Token* name = peek();
    // Comparing begin with the end of the star refuses "* name", with a space between. The star is
    // already read, so the messages put it back in front, which also makes parse() show the label
    // and not the statement.
    if (!name || (name->kind != Tok::Ident && name->kind != Tok::Int) || name->begin != star.end)
        error(u"ラベル名がありません", "*" + restOfStatement());
    ++i_;
    // A comma may follow because a label can be one parameter of several.
    if (!atEnd() && peek()->kind != Tok::Comma) {
        // "*Page?" is what a choice branch whose page was never filled in writes.
        if (peek()->kind == Tok::Bad && peek()->text == "?")
            error(u"行き先のページが「?」のままです。ページ番号を書いてください", "*" + std::string(name->raw) + restOfStatement());
        error(u"ラベル名が正しくありません", "*" + std::string(name->raw) + restOfStatement());
    }
    // A name token is folded already; a number ("*12", "*$1F") is folded here.
    std::string foldedNumber;
    // May come to view foldedNumber, which therefore has to be declared outside the if.
    std::string_view lower = name->text;
    if (name->kind == Tok::Int) {
        foldedNumber = foldName(name->raw);
        lower = foldedNumber;
    }
    if (auto known = p_.labelIndex.find(lower); known != p_.labelIndex.end())
        return known->second;
    // labelNames, labelShown, labelStmt and labelPage are parallel: each new label must add one
    // entry to every one of them, and the number is taken before they grow.
    p_.labelIndex.emplace(std::string(lower), static_cast<int>(p_.labelNames.size()));
    p_.labelNames.emplace_back(lower);
    p_.labelShown.push_back("*" + std::string(name->raw));
    p_.labelStmt.push_back(-1);
    int page = 0;
    static const std::string pagePrefix = vocabulary::folded(vocabulary::PageLabel);
    const auto digits = pagePrefix.size();
    // With the prefix "page", "page12" gives 12, while "page", "page0", "page012" and "page123456"
    // give 0. The length is tested first, so lower[digits] exists, and the limit of five digits
    // keeps std::stoi within range.
    if (lower.size() > digits && lower.compare(0, digits, pagePrefix) == 0 &&
        std::all_of(lower.begin() + digits, lower.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
        lower[digits] != '0' && lower.size() <= digits + 5)
        page = std::stoi(std::string(lower.substr(digits)));
    p_.labelPage.push_back(page);
    return static_cast<int>(p_.labelNames.size()) - 1;
}

void LineParser::ifStatement()
{
    if (atEnd())
        error(u"If の条件がありません", "If");
    // Compiled before the If is added, so a bad condition leaves no If behind for an Else to find.
    Expr cond = expression();
    // The colon is required but not read here. A condition at the end of the line is an error,
    // even though there would be nothing to skip.
    if (!peek() || peek()->kind != Tok::Colon)
        error(u"If の条件の後に「:」がありません", restOfStatement());
    Stmt& s = add(StmtKind::If);
    s.setExpr(keep(std::move(cond)));
    openIfs_.push_back(static_cast<int>(p_.stmts.size()) - 1);
}

void LineParser::elseStatement()
{
    // Else belongs to the innermost If of the line that has none yet.
    if (openIfs_.empty())
        error(u"Else に対応する If がありません", "Else");
    // The cursor stays right behind the word, so a colon or the end of the line must follow;
    // anything else is reported by parse() as left over.
    add(StmtKind::Else);
    int elseIndex = static_cast<int>(p_.stmts.size()) - 1;
    // A false If enters just behind the Else. In "if a : if b : x : else : y" the statements are 0
    // to 4: the inner If (1) gets target 4, while the outer If (0) and the Else (3) get 5 at the
    // end of the line.
    p_.stmts[openIfs_.back()].target = elseIndex + 1;
    openIfs_.pop_back();
    elses_.push_back(elseIndex);
}

void LineParser::command(int index, const Token& name)
{
    const CommandSpec& entry = commandTable()[index];
    std::vector<Param>& params = params_;
    params.clear();
    if (!atEnd()) {
        for (;;) {
            bool isLabel = (entry.labelParams >> params.size()) & 1u;
            params.push_back(parameter(isLabel));
            if (atEnd())
                break;
            if (peek()->kind != Tok::Comma)
                error(u"パラメータの区切りが正しくありません", restOfStatement());
            ++i_;
            // A trailing comma stands for one more, omitted parameter: "1," gives two parameters
            // and "1,,3" gives three, the middle one omitted.
            if (atEnd())
                params.emplace_back();
            if (atEnd())
                break;
        }
    }
    // Tested before the checks on variables and labels, so parameters that are dropped are
    // compiled but not checked.
    if (static_cast<int>(params.size()) > entry.maxParams) {
        // picload "f",0,640,480 as every generated background writes it: the
        // two extra parameters are ignored (HSP3 refuses them; what 2.x did is
        // not known, and refusing would mean no background could ever show).
        if (!entry.ignoreExtra)
            error(u"パラメータの数が多すぎます", std::string(name.raw));
        params.resize(entry.maxParams);
    }
    for (std::size_t n = 0; n < params.size(); ++n) {
        // Bit n stands for parameter n, counted from 0. The loop covers the parameters written, so
        // one omitted between commas fails here, while one missing at the end does not.
        bool needVar = (entry.varParams >> n) & 1u;
        if (needVar && !params[n].isPlainVariable())
            error(u"パラメータに変数を指定してください", std::string(name.raw));
        bool needLabel = (entry.labelParams >> n) & 1u;
        if (needLabel && params[n].label() < 0)
            error(u"パラメータにラベルを指定してください", std::string(name.raw));
    }
    // Added after all the checks, so a refused command leaves nothing but its Invalid statement.
    Stmt& s = add(StmtKind::Command);
    // The index is kept in one byte, so the command table must not grow beyond 256 entries.
    s.command = static_cast<std::uint8_t>(index);
    // With one parameter keep() returns a pointer into the scratch vector. That works because
    // setParams() copies a single parameter into the statement at once.
    s.setParams(keep(params), params.size());
}

// The caller makes sure that a token is there. A comma at once means an omitted parameter and is
// left for command() to read.
Param LineParser::parameter(bool isLabel)
{
    Param p;
    if (peek()->kind == Tok::Comma)
        return p;
    // Where the command takes no label, "*" goes on to operand(), which refuses it as the start of
    // a value.
    if (isLabel && isOp("*")) {
        p.value.kind = Operand::Kind::Label;
        p.value.intValue = labelReference();
        return p;
    }
    Expr e = expression();
    // A lone operand goes straight into the parameter, which lets isPlainVariable() recognise "a"
    // or "a.1"; "(a)" and "a+0" become a Paren and do not count as variables.
    if (e.rest.empty()) {
        p.value = e.first;
    } else {
        p.value.kind = Operand::Kind::Paren;
        p.value.inner = keep(std::move(e));
    }
    return p;
}

void LineParser::assignment(const Token& name)
{
    int var = variableSlot(name);
    const Expr* idx = nullptr;
    if (peek()->kind == Tok::Dot)
        idx = index();
    const Token* op = peek();
    if (!op || op->kind != Tok::Op)
        error(u"代入の「=」がありません", std::string(name.raw));
    auto found = std::find_if(std::begin(kAssignOps), std::end(kAssignOps), [&](const AssignName& a) { return a.text == op->text; });
    if (found == std::end(kAssignOps))
        error(u"代入の「=」がありません", std::string(name.raw) + restOfStatement());
    ++i_;
    // Built aside and added at the end, so a value that does not compile leaves no half-made
    // Assign.
    Stmt s;
    s.kind = StmtKind::Assign;
    s.var = var;
    s.setIndex(idx);
    s.op = found->op;
    // "x++" and "x--" take no value; the other operators need one.
    if (s.op != AssignOp::Inc && s.op != AssignOp::Dec) {
        if (atEnd())
            error(u"代入する値がありません", std::string(name.raw) + "=");
        s.setExpr(keep(expression()));
    }
    p_.stmts.push_back(s);
}

// Only looks, without moving the cursor. Names are tested too because "and", "or" and "xor" arrive
// as Ident tokens.
std::optional<BinOp> LineParser::binaryOperator() const
{
    const Token* t = peek();
    if (!t || (t->kind != Tok::Op && t->kind != Tok::Ident))
        return std::nullopt;
    for (const auto& o : kBinOps)
        if (o.text == t->text)
            return o.op;
    return std::nullopt;
}

// There is no precedence: "1+2*3" becomes first 1 with the steps "+2" and "*3", which from the
// left is 9.
Expr LineParser::expression()
{
    Expr e;
    e.first = operand();
    // steps_ serves as a stack for nested expressions. In "1+2*(3+4)" the inner one starts at base
    // 1, above the pending "+2", and cuts the stack back to 1 before the outer one adds its "*"
    // step.
    const std::size_t base = steps_.size();
    while (auto op = binaryOperator()) {
        ++i_;
        OperandStep step;
        step.op = *op;
        // Must be read before the push: a nested expression uses the same stack, and its steps
        // would otherwise mix with this one.
        step.operand = operand();
        steps_.push_back(step);
    }
    const Token* t = peek();
    // The accepted ends are left unread for the caller, which decides whether a comma or ")" fits
    // there.
    if (t && t->kind != Tok::Colon && t->kind != Tok::Comma && t->kind != Tok::RParen)
        error(u"式が正しくありません", restOfStatement());
    const std::size_t count = steps_.size() - base;
    if (count > 0) {
        OperandStep* at = p_.steps.take(count);
        std::copy(steps_.begin() + static_cast<std::ptrdiff_t>(base), steps_.end(), at);
        // OperandList stores no count and finds its end by this mark; without it, end() would run
        // past the steps.
        at[count - 1].last = true;
        steps_.resize(base);
        e.rest = OperandList(at);
    }
    return e;
}

Operand LineParser::operand()
{
    Operand o;
    // The sign is kept as a flag, not worked into the value: "-5" is Int 5 with negate set. One
    // minus is taken; a second is refused below as no value.
    if (isOp("-")) {
        ++i_;
        o.negate = true;
    }
    const Token* t = peek();
    if (!t || t->kind == Tok::Colon || t->kind == Tok::Comma || t->kind == Tok::RParen)
        error(u"式に値がありません", restOfStatement());
    ++i_;
    switch (t->kind) {
    case Tok::Int:
        o.kind = Operand::Kind::Int;
        o.intValue = t->value;
        return o;
    case Tok::Str:
        o.kind = Operand::Kind::Str;
        o.setStr(p_.strings.keep(t->bytes()));
        return o;
    case Tok::LParen: {
        o.kind = Operand::Kind::Paren;
        // expression() stops in front of ")", which is checked and read here.
        o.inner = keep(expression());
        if (!peek() || peek()->kind != Tok::RParen)
            error(u"括弧が閉じていません", restOfStatement());
        ++i_;
        return o;
    }
    case Tok::Ident: {
        if (auto sys = findSysVar(t->text)) {
            o.kind = Operand::Kind::Sys;
            o.sys = *sys;
            return o;
        }
        if (findCommand(t->text) >= 0 || t->text == "if" || t->text == "else")
            error(u"命令の名前は式に使えません", std::string(t->raw));
        o.kind = Operand::Kind::Var;
        o.var = variableSlot(*t);
        if (peek() && peek()->kind == Tok::Dot)
            o.index = index();
        else if (peek() && peek()->kind == Tok::LParen)
            error(u"配列の要素は「変数名.番号」のように書きます", std::string(t->raw) + "(");
        return o;
    }
    default:
        error(u"式が正しくありません", std::string(t->raw) + restOfStatement());
    }
}

// Views an object as raw bytes for comparing. This needs types without padding, which the
// static_assert in the header holds for Operand and Param.
std::string_view bytesOf(const void* at, std::size_t size) { return {static_cast<const char*>(at), size}; }

const Expr* LineParser::keep(Expr e)
{
    // An expression of one constant or plain variable is kept once however
    // often it is written (D.1=1, LastTextColorR=255 ...): expressions never
    // change once compiled.
    const Operand& o = e.first;
    // Operands that carry a pointer to another expression are left out. The negate flag is among
    // the compared bytes, so 1 and -1 stay apart.
    const bool shared = e.rest.empty() && o.kind != Operand::Kind::Paren && !(o.kind == Operand::Kind::Var && o.index);
    if (shared) {
        // The view found starts at the first member of a pooled Expr, so going back by its offset
        // gives the Expr itself.
        if (auto found = loneOperands_.find(bytesOf(&o, sizeof o)); found != loneOperands_.end())
            return reinterpret_cast<const Expr*>(found->data() - offsetof(Expr, first));
    }
    Expr* at = p_.exprs.take(1);
    *at = std::move(e);
    if (shared)
        loneOperands_.insert(bytesOf(&at->first, sizeof at->first));
    return at;
}

const Param* LineParser::keep(std::vector<Param>& params)
{
    // A single parameter is kept in its statement; the same parameters of
    // another command are kept once (Color 255,0,0 on every page).
    if (params.size() < 2)
        return params.data();
    // A Paren is compared by its pointer, and a longer expression gets a new one each time, so
    // lists such as "a+1,5" are not shared.
    const std::string_view bytes = bytesOf(params.data(), params.size() * sizeof(Param));
    if (auto found = paramLists_.find(bytes); found != paramLists_.end())
        return reinterpret_cast<const Param*>(found->data());
    Param* at = p_.params.take(params.size());
    std::copy(params.begin(), params.end(), at);
    // Must view the pooled copy, since the scratch vector is overwritten by the next command.
    paramLists_.insert(bytesOf(at, bytes.size()));
    return at;
}

// A sign needs parentheses: "D.-1" is refused, "D.(-1)" is read. A name is handled here and not by
// operand(), which would take a second "." as an index of the index.
const Expr* LineParser::index()
{
    // The index after "." is one item: a number, a variable or a parenthesised expression.
    ++i_;
    const Token* t = peek();
    if (!t || (t->kind != Tok::Int && t->kind != Tok::Ident && t->kind != Tok::LParen))
        error(u"配列の要素の番号がありません", restOfStatement());
    Expr e;
    if (t->kind == Tok::LParen) {
        e.first = operand();
    } else {
        ++i_;
        if (t->kind == Tok::Int) {
            e.first.intValue = t->value;
        } else if (auto sys = findSysVar(t->text)) {
            e.first.kind = Operand::Kind::Sys;
            e.first.sys = *sys;
        } else {
            e.first.kind = Operand::Kind::Var;
            e.first.var = variableSlot(*t);
        }
    }
    if (peek() && peek()->kind == Tok::Dot)
        error(u"二次元以上の配列はサポートしていません", restOfStatement());
    return keep(std::move(e));
}

// Slots are numbered in the order in which the names first appear, and reading a variable creates
// one just as assigning does. varNames and varLastLine grow together with the index.
int LineParser::variableSlot(const Token& name)
{
    auto it = p_.varIndex.find(name.text);
    if (it == p_.varIndex.end()) {
        it = p_.varIndex.emplace(std::string(name.text), static_cast<int>(p_.varNames.size())).first;
        p_.varNames.emplace_back(name.raw);
        p_.varLastLine.push_back(0);
    }
    p_.varLastLine[it->second] = line_;
    return it->second;
}

// Repeat and Loop pair up in the order of the text, as HSP's compiler pairs them.
void pairLoops(Program& p)
{
    int repeatCmd = findCommand("repeat");
    int loopCmd = findCommand("loop");
    // Indexes of the Repeats still waiting for a Loop. Those left over, and a Loop without a
    // Repeat, keep target -1.
    std::vector<int> open;
    for (int k = 0; k < static_cast<int>(p.stmts.size()); ++k) {
        Stmt& s = p.stmts[k];
        if (s.kind != StmtKind::Command)
            continue;
        if (s.command == repeatCmd) {
            open.push_back(k);
        } else if (s.command == loopCmd && !open.empty()) {
            // With Repeat at 0 and Loop at 2, the Repeat gets target 3, behind the loop, and the
            // Loop gets 1, the first statement of the body.
            p.stmts[open.back()].target = k + 1;
            s.target = open.back() + 1;
            open.pop_back();
        }
    }
}

// Has to wait until the last line is read, since a label may be defined after its use. Each use is
// listed, so two jumps to one missing label give two problems.
void listUndefinedLabels(Program& p)
{
    for (std::size_t k = 0; k < p.stmts.size(); ++k) {
        const Stmt& s = p.stmts[k];
        if (s.kind != StmtKind::Command)
            continue;
        for (const Param& prm : s.params())
            if (prm.label() >= 0 && p.labelStmt[prm.label()] < 0)
                p.problems.push_back(PlayError{8, u"ラベルがありません", p.labelShown[prm.label()], p.lineOf(static_cast<int>(k))});
    }
    std::stable_sort(p.problems.begin(), p.problems.end(),
                     [](const PlayError& a, const PlayError& b) { return a.scriptLine < b.scriptLine; });
}

} // namespace

namespace {

// Counts capacity, not size, because that is what the heap holds. Memory owned by the elements is
// not included.
template <class V>
std::size_t vectorBytes(const V& v)
{
    return v.capacity() * sizeof(typename V::value_type);
}

std::size_t stringBytes(const std::vector<std::string>& strings)
{
    std::size_t bytes = vectorBytes(strings);
    for (const std::string& s : strings)
        if (s.capacity() >= sizeof(std::string))   // past what the string holds in itself
            bytes += s.capacity() + 1;
    return bytes;
}

// A node per entry (the entry and the next pointer and the hash) and a
// pointer per bucket, as the standard library's hash tables keep them.
template <class M>
std::size_t hashBytes(const M& m)
{
    return m.size() * (sizeof(typename M::value_type) + 2 * sizeof(void*)) + m.bucket_count() * sizeof(void*);
}

} // namespace

// An estimate: the texts inside problems and the buffers of long keys in the two indexes are not
// added.
std::size_t Program::bytesHeld() const
{
    std::size_t bytes = strings.bytesHeld() + exprs.bytesHeld() + params.bytesHeld() + steps.bytesHeld();
    bytes += stmts.bytesHeld() + vectorBytes(lineStart) + vectorBytes(varLastLine) + vectorBytes(labelStmt) +
             vectorBytes(labelPage) + vectorBytes(problems);
    bytes += stringBytes(varNames) + stringBytes(labelNames) + stringBytes(labelShown);
    bytes += hashBytes(varIndex) + hashBytes(labelIndex);
    return bytes;
}

int Program::lineOf(int stmt) const
{
    if (stmt < 0 || static_cast<std::size_t>(stmt) >= stmts.size() || lineStart.size() < 2)
        return 0;
    auto after = std::upper_bound(lineStart.begin() + 1, lineStart.end(), stmt);
    return static_cast<int>(after - lineStart.begin()) - 1;
}

// Gives the form that labelReference() stores, folded and without "*", so the result can be handed
// to findLabel().
std::string pageLabel(int page)
{
    return vocabulary::folded(vocabulary::PageLabel) + std::to_string(page);
}

// Returns an index into the label vectors, not a statement. A label that is used but not defined
// is found as well; its labelStmt is then -1.
int Program::findLabel(std::string_view lowerName) const
{
    auto it = labelIndex.find(lowerName);
    return it == labelIndex.end() ? -1 : it->second;
}

int Program::findVar(std::string_view lowerName) const
{
    auto it = varIndex.find(lowerName);
    return it == varIndex.end() ? -1 : it->second;
}

ScriptCompiler::ScriptCompiler() : program_(std::make_shared<Program>())
{
    program_->lineStart.push_back(0);   // line 0 does not exist
}

ScriptCompiler::~ScriptCompiler() = default;

void ScriptCompiler::reserveLines(std::size_t lines)
{
    program_->lineStart.reserve(lines + 2);
}

void ScriptCompiler::addLine(std::string_view text)
{
    if (!text.empty() && text.back() == '\r')
        text.remove_suffix(1);
    ++line_;
    // Recorded before parsing, so it is the index the line's first statement will get. An empty
    // line gets an entry too, which keeps the line numbers in step.
    program_->lineStart.push_back(static_cast<int>(program_->stmts.size()));
    LineParser(*program_, text, line_, scratch_).parse();
}

// To be called once, after the last addLine(): the program is handed over and program_ is left
// null.
std::shared_ptr<const Program> ScriptCompiler::finish()
{
    Program& p = *program_;
    p.lineCount = line_;
    p.lineStart.push_back(static_cast<int>(p.stmts.size()));
    // Both passes need the complete statement list, so they cannot run line by line.
    pairLoops(p);
    listUndefinedLabels(p);
    // What only compiling needed goes before the program runs.
    p.strings.releaseIndex();
    // Its sets hold views into the program's pools, so they are dropped before the program goes to
    // its new owner.
    scratch_ = CompileScratch{};
    return std::move(program_);
}

} // namespace velmora::player
