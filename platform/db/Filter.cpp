// Filter expressions: comparisons of fields with literals joined by AND, OR, NOT and parentheses;
// 'abc*' matches a beginning; IS NULL / IS NOT NULL.
#include "platform/db/Filter.h"

#include "platform/db/FilterExpr.h"

#include "platform/base/Croatian.h"
#include "platform/base/DateFormat.h"
#include "platform/base/NumberFormat.h"
#include "platform/db/DbErrors.h"
#include "platform/db/StoreMeta.h"

#include <cctype>
#include <cstdlib>
#include <vector>

namespace {

// Turns a filter text into a tree of FilterExpr nodes, then tests rows against the tree or writes
// it out as an SQL condition. ParseFilter cuts the whole text into tokens before Parser builds the
// tree; EvaluateFilter and FilterSql only read the finished tree. Those two treat blanks alike, so
// a change to null handling in one needs the same change in the other. Nodes hold field positions
// and converted literals, not names, so a tree belongs to rows and definitions laid out as they
// were when it was parsed.
enum class Tok { End, Ident, String, Number, LParen, RParen, Op, And, Or, Not, Is, Null, True, False };

struct Token {
    Tok kind;
    std::string text;
};

std::string Upper(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Reads left to right in one pass. Commas are already rewritten here into ordinary OR, name and
// "=" tokens, so the parser knows nothing of lists.
std::vector<Token> Tokenize(const std::string& text)
{
    std::vector<Token> out;
    std::string lastField;
    std::size_t i = 0;
    // The code after each call counts on DatabaseError throwing; if it returned, the literal loop
    // would read past the end of the text.
    auto bad = [&](const std::string& why) { DatabaseError("Filter expression incorrectly terminated: " + why); };
    while (i < text.size()) {
        char c = text[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (c == '\'' || c == '"') {
            char q = c;
            std::string s;
            ++i;
            for (;;) {
                if (i >= text.size()) bad("unclosed literal");
                // A doubled quote stands for one quote inside the literal: 'a''b' gives a'b. Only
                // the quote character that opened the literal closes it, so the other kind can
                // stand inside undoubled.
                if (text[i] == q) {
                    if (i + 1 < text.size() && text[i + 1] == q) {
                        s += q;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                s += text[i++];
            }
            out.push_back({Tok::String, s});
            continue;
        }
        // The added comparison joins at the level of OR, below AND: A = 1 AND B = 2, 3 reads as (A
        // = 1 AND B = 2) OR B = 3.
        if (c == ',') {
            if (lastField.empty()) bad("a list without a field");
            out.push_back({Tok::Or, "OR"});
            out.push_back({Tok::Ident, lastField});
            out.push_back({Tok::Op, "="});
            ++i;
            continue;
        }
        if (c == '(') {
            out.push_back({Tok::LParen, "("});
            ++i;
            continue;
        }
        if (c == ')') {
            out.push_back({Tok::RParen, ")"});
            ++i;
            continue;
        }
        if (c == '<' || c == '>' || c == '=') {
            std::string op(1, c);
            // Takes the second character of "<=", ">=" and "<>" by moving i onto it; the increment
            // below then steps past the operator, whether it has one character or two.
            if (i + 1 < text.size() && (text[i + 1] == '=' || (c == '<' && text[i + 1] == '>'))) op += text[++i];
            ++i;
            out.push_back({Tok::Op, op});
            continue;
        }
        // Brackets admit names with spaces and names that equal a keyword, because this branch
        // skips the keyword check: [Not] is a field. For [Unit price] at position 0 the bracket
        // closes at 11, so 10 characters are taken from position 1.
        if (c == '[') {
            std::size_t end = text.find(']', i);
            if (end == std::string::npos) bad("unclosed field name");
            lastField = text.substr(i + 1, end - i - 1);
            out.push_back({Tok::Ident, lastField});
            i = end + 1;
            continue;
        }
        // A minus or a point starts a number only when a digit follows, as in -5 or .5.
        if (std::isdigit(static_cast<unsigned char>(c)) ||
            ((c == '-' || c == '.') && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1])))) {
            std::size_t start = i++;
            while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.' ||
                                       text[i] == 'e' || text[i] == 'E'))
                ++i;
            out.push_back({Tok::Number, text.substr(start, i - start)});
            continue;
        }
        // Bytes from 0x80 up count as letters, so names with non-ASCII letters need no brackets.
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0x80) {
            std::size_t start = i;
            while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_' ||
                                       static_cast<unsigned char>(text[i]) >= 0x80))
                ++i;
            std::string word = text.substr(start, i - start);
            // Only the keyword test ignores case; a field name goes on as it was written.
            std::string up = Upper(word);
            if (up == "AND")
                out.push_back({Tok::And, up});
            else if (up == "OR")
                out.push_back({Tok::Or, up});
            else if (up == "NOT")
                out.push_back({Tok::Not, up});
            else if (up == "IS")
                out.push_back({Tok::Is, up});
            else if (up == "NULL")
                out.push_back({Tok::Null, up});
            else if (up == "TRUE")
                out.push_back({Tok::True, up});
            else if (up == "FALSE")
                out.push_back({Tok::False, up});
            else {
                lastField = word;
                out.push_back({Tok::Ident, word});
            }
            continue;
        }
        bad(std::string("unexpected character ") + c);
    }
    // The closing End token lets Peek go without a bounds check: the parser raises an error
    // whenever it takes End where something else was due.
    out.push_back({Tok::End, ""});
    return out;
}

}  // namespace


namespace {

// Recursive descent, one method for each level of binding: Or calls And, And calls Not, and Not
// calls Compare or, for a parenthesis, Or again. So A = 1 OR B = 2 AND NOT C = 3 becomes Or(A,
// And(B, Not(C))).
class Parser {
public:
    Parser(std::vector<Token> t, const TFieldDefs& f, bool ci, bool partial)
        : toks_(std::move(t)),
          fields_(f),
          ci_(ci),
          partial_(partial)
    {}

    std::unique_ptr<FilterExpr> Parse()
    {
        auto e = Or();
        // Or stops at the first token it cannot use, so leftovers such as a second field name or
        // an unmatched ')' show up here.
        if (Peek().kind != Tok::End)
            DatabaseError("Filter expression incorrectly terminated near '" + Peek().text + "'");
        return e;
    }

private:
    const Token& Peek() const { return toks_[pos_]; }
    Token Take() { return toks_[pos_++]; }

    std::unique_ptr<FilterExpr> Or()
    {
        auto left = And();
        // Folds to the left: a OR b OR c becomes Or(Or(a, b), c), so evaluation tests the parts in
        // the order they were written.
        while (Peek().kind == Tok::Or) {
            Take();
            auto n = std::make_unique<FilterExpr>();
            n->kind = FilterExpr::Kind::Or;
            n->a = std::move(left);
            n->b = And();
            left = std::move(n);
        }
        return left;
    }
    std::unique_ptr<FilterExpr> And()
    {
        auto left = Not();
        while (Peek().kind == Tok::And) {
            Take();
            auto n = std::make_unique<FilterExpr>();
            n->kind = FilterExpr::Kind::And;
            n->a = std::move(left);
            n->b = Not();
            left = std::move(n);
        }
        return left;
    }
    std::unique_ptr<FilterExpr> Not()
    {
        if (Peek().kind == Tok::Not) {
            Take();
            auto n = std::make_unique<FilterExpr>();
            n->kind = FilterExpr::Kind::Not;
            // Calls itself rather than Compare, so NOT NOT and NOT before a parenthesis both work.
            // NOT covers just the next comparison or group: NOT A = 1 AND B = 2 negates only A =
            // 1.
            n->a = Not();
            return n;
        }
        if (Peek().kind == Tok::LParen) {
            Take();
            auto e = Or();
            if (Take().kind != Tok::RParen) DatabaseError("Filter expression: ')' expected");
            return e;
        }
        return Compare();
    }
    std::unique_ptr<FilterExpr> Compare()
    {
        Token f = Take();
        if (f.kind != Tok::Ident) DatabaseError("Filter expression: field name expected near '" + f.text + "'");
        int field = fields_.IndexOf(f.text);
        if (field < 0) DatabaseError("Field '" + f.text + "' not found");
        auto n = std::make_unique<FilterExpr>();
        n->field = field;
        n->type = fields_[field].DataType;
        n->caseInsensitive = ci_;
        if (Peek().kind == Tok::Is) {
            Take();
            n->kind = FilterExpr::Kind::IsNull;
            if (Peek().kind == Tok::Not) {
                Take();
                n->negate = true;
            }
            if (Take().kind != Tok::Null) DatabaseError("Filter expression: NULL expected");
            return n;
        }
        Token op = Take();
        if (op.kind != Tok::Op) DatabaseError("Filter expression: comparison expected after " + f.text);
        n->kind = FilterExpr::Kind::Compare;
        n->op = op.text;
        Token v = Take();
        switch (v.kind) {
            // The value stays null, which marks a comparison with a blank for EvaluateFilter and
            // FilterSqlPart.
            case Tok::Null: break;
            case Tok::True: n->value.SetInt(1); break;
            case Tok::False: n->value.SetInt(0); break;
            case Tok::String:
            case Tok::Number: {
                std::string text = v.text;
                // The star counts only at the end of a quoted literal, on a text field and with
                // partial comparison on; otherwise it is an ordinary character. It is cut off
                // here, so the node holds just "abc" for 'abc*'.
                if (v.kind == Tok::String && partial_ && IsTextType(n->type) && !text.empty() && text.back() == '*') {
                    n->prefix = true;
                    text.pop_back();
                }
                // The field's type picks the conversion, not the form of the literal: 5 against a
                // text field is compared as the text "5".
                if (IsTextType(n->type))
                    n->value.SetText(text);
                else if (n->type == ftBoolean)
                    n->value.SetInt(Variant(text).AsBoolean() ? 1 : 0);
                else if (n->type == ftDate || n->type == ftDateTime)
                    n->value.SetFloat(v.kind == Tok::String ? StrToDateTime(text) : std::strtod(text.c_str(), nullptr));
                else if (n->type == ftTime)
                    n->value.SetFloat(v.kind == Tok::String ? StrToTime(text) : std::strtod(text.c_str(), nullptr));
                else if (n->type == ftCurrency || n->type == ftBCD)
                    n->value.SetInt(Currency::FromDouble(std::strtod(text.c_str(), nullptr)).Raw());
                else if (IsFloatStored(n->type))
                    n->value.SetFloat(std::strtod(text.c_str(), nullptr));
                else if (v.kind == Tok::Number && text.find_first_of(".eE") != std::string::npos)
                    n->value.SetFloat(std::strtod(text.c_str(), nullptr));
                else
                    n->value.SetInt(std::strtoll(text.c_str(), nullptr, 10));
                break;
            }
            default: DatabaseError("Filter expression: value expected after " + f.text + " " + op.text);
        }
        return n;
    }

    std::vector<Token> toks_;
    std::size_t pos_ = 0;
    // A reference, so the definitions must outlive the parser; the finished tree no longer needs
    // them.
    const TFieldDefs& fields_;
    bool ci_, partial_;
};

// Gives -1, 0 or 1. Both cells must be non-null, which EvaluateFilter settles first. Numbers meet
// as doubles, so an integer cell can be compared with a decimal literal.
int CompareCells(const DbValue& a, const DbValue& b, bool ci)
{
    if (a.kind == DbValue::Kind::Text || b.kind == DbValue::Kind::Text) {
        int r = ci ? CroatianCompareText(a.s, b.s) : a.s.compare(b.s);
        return r < 0 ? -1 : (r > 0 ? 1 : 0);
    }
    double x = a.kind == DbValue::Kind::Int ? static_cast<double>(a.i) : a.d;
    double y = b.kind == DbValue::Kind::Int ? static_cast<double>(b.i) : b.d;
    return x < y ? -1 : (x > y ? 1 : 0);
}

}  // namespace

std::shared_ptr<const FilterExpr> ParseFilter(const std::string& text, const TFieldDefs& fields, bool caseInsensitive,
                                              bool partialCompare)
{
    // Text of nothing but white space also gives null, so callers must check the pointer before
    // they pass the tree to EvaluateFilter.
    bool blank = true;
    for (char c : text) blank = blank && std::isspace(static_cast<unsigned char>(c));
    if (blank) return nullptr;
    Parser p(Tokenize(text), fields, caseInsensitive, partialCompare);
    return std::shared_ptr<const FilterExpr>(p.Parse().release());
}

// Logic here has two values, with no SQL "unknown": for a blank A, A = 5 is false and NOT A = 5 is
// therefore true.
bool EvaluateFilter(const FilterExpr& e, const DbRow& row)
{
    switch (e.kind) {
        case FilterExpr::Kind::And: return EvaluateFilter(*e.a, row) && EvaluateFilter(*e.b, row);
        case FilterExpr::Kind::Or: return EvaluateFilter(*e.a, row) || EvaluateFilter(*e.b, row);
        case FilterExpr::Kind::Not: return !EvaluateFilter(*e.a, row);
        // The inequality works as an exclusive or: negate turns the answer round for IS NOT NULL.
        case FilterExpr::Kind::IsNull: return row[static_cast<std::size_t>(e.field)].IsNull() != e.negate;
        case FilterExpr::Kind::Compare: break;
    }
    const DbValue& v = row[static_cast<std::size_t>(e.field)];
    if (e.value.IsNull() || v.IsNull()) {
        // Comparing with null: only equality and inequality of blanks mean something.
        bool bothNull = e.value.IsNull() && v.IsNull();
        if (e.op == "=") return bothNull || (e.value.IsNull() && v.kind == DbValue::Kind::Text && v.s.empty());
        // True when just one side is blank, so A <> 5 passes rows where A is null.
        if (e.op == "<>") return !bothNull;
        return false;
    }
    int r;
    // Cuts the cell to the length of the literal before comparing: "abcdef" against "abc" becomes
    // "abc" and gives 0. The operators below then work on that beginning, so <> 'abc*' passes
    // texts that start otherwise. Without regard to case, both sides are uppercased first and the
    // length is taken from the uppercased literal.
    if (e.prefix) {
        std::string head = v.s.substr(0, e.value.s.size());
        r = e.caseInsensitive ? CroatianCompareText(CroatianUpper(v.s).substr(0, CroatianUpper(e.value.s).size()),
                                                    CroatianUpper(e.value.s))
                              : head.compare(e.value.s);
        r = r < 0 ? -1 : (r > 0 ? 1 : 0);
    } else {
        // The cell goes first, so the sign of r reads as "cell, operator, literal" in the tests
        // below.
        r = CompareCells(v, e.value, e.caseInsensitive);
    }
    if (e.op == "=") return r == 0;
    if (e.op == "<>") return r != 0;
    if (e.op == "<") return r < 0;
    if (e.op == ">") return r > 0;
    if (e.op == "<=") return r <= 0;
    if (e.op == ">=") return r >= 0;
    return false;
}

namespace {
// `negated`: the part lies under a NOT, where a comparison with a blank
// column (unknown in SQL) must count as false before it is negated.
// Elsewhere unknown and false select alike, and the bare comparison lets
// the store stop at the first row that holds it.
bool FilterSqlPart(const FilterExpr& e, const TFieldDefs& fields, const FilterOperand& operand, bool negated,
                   std::string& sql)
{
    using K = FilterExpr::Kind;
    if (e.kind == K::And || e.kind == K::Or) {
        sql += "(";
        // A false return leaves half a condition in sql, so the caller must discard the text. The
        // parentheses keep the tree's grouping whatever SQL's own precedence.
        if (!FilterSqlPart(*e.a, fields, operand, negated, sql)) return false;
        sql += e.kind == K::And ? " AND " : " OR ";
        if (!FilterSqlPart(*e.b, fields, operand, negated, sql)) return false;
        sql += ")";
        return true;
    }
    if (e.kind == K::Not) {
        sql += "NOT ";
        // The flag stays true for everything below, even under a second NOT.
        return FilterSqlPart(*e.a, fields, operand, true, sql);
    }
    const bool text = IsTextType(e.type);
    if (!text && (e.type == ftBlob || e.type == ftGraphic || e.type == ftUnknown)) return false;
    const std::string col = QuoteName(fields[e.field].Name);
    if (e.kind == K::IsNull) {
        sql += col + (e.negate ? " IS NOT NULL" : " IS NULL");
        return true;
    }
    if (e.prefix) return false;
    // The operator is copied into the SQL as it stands, so only these six may pass.
    if (e.op != "=" && e.op != "<>" && e.op != "<" && e.op != ">" && e.op != "<=" && e.op != ">=") return false;
    if (e.value.IsNull()) {
        // Only equality and inequality with a blank mean something; the empty text counts as blank.
        if (e.op == "=")
            sql += text ? "(" + col + " IS NULL OR " + col + " = '')" : col + " IS NULL";
        else if (e.op == "<>")
            sql += col + " IS NOT NULL";
        else
            sql += "false";
        return true;
    }
    std::string lhs, p;
    // Called left to right, in the order the comparisons appear in the SQL, so values bound in
    // call order match the order of their markers.
    if (!operand(e, col, lhs, p)) return false;
    // SQL finds null <> p unknown, whereas EvaluateFilter passes such a row, hence the added IS
    // NULL. As that test already settles a blank column, this form needs no coalesce under NOT.
    if (e.op == "<>")
        sql += "(" + col + " IS NULL OR " + lhs + " <> " + p + ")";
    else if (negated)
        sql += "coalesce(" + lhs + " " + e.op + " " + p + ", false)";
    else
        sql += "(" + lhs + " " + e.op + " " + p + ")";
    return true;
}
}  // namespace

bool FilterSql(const FilterExpr& e, const TFieldDefs& fields, const FilterOperand& operand, std::string& sql)
{
    // Appends to sql without clearing it, so a caller may have put the start of a statement there.
    return FilterSqlPart(e, fields, operand, false, sql);
}
