/*
 * Checks one line of code text by evaluating it with made-up variable values. CheckCode clears the
 * flags and calls Parse, which works on a copy of the text and replaces parentheses and rand calls
 * by their numbers, recursing into the contents, until a flat line is left. EvalItems then splits
 * that line at blanks, has MakeItem classify the tokens, and folds the operators by precedence.
 * Problems go through Report, which sets the flag CheckCode answers from. A failed inner step
 * returns 0 and its caller usually carries on with that value, so one line can give several
 * messages.
 */
#include "flow_editors/logic/expr_checker.h"

#include <climits>
#include <cstdlib>

#include "common/core/str_format.h"

const char* const ExprFunctionNames[] = {"rand", ""};
// The entries must stay in the order of the kOp constants below, since EvalItems switches on the
// index found here.
const ExprOperator ExprOperators[] = {{"=", 2}, {"+", 1}, {"-", 1}, {"*", 0}, {"/", 0}, {"%", 0}, {"", 0}};
const char* const ExprObjectWords[] = {"my", "tg", "pl", "sys", ""};
const char* const ExprScopeWords[] = {"C", "S", ""};
const char* const ExprCharaWords[] = {"v1",  "v2", "v3",   "v4",    "v5",    "v6",  "v7",  "v8",   "hp",   "sp",    "mhp",
                                      "msp", "cid", "z",   "mark",  "sight", "power", "imp", "def", "impd", "stop", "getsc", ""};
const char* const ExprSystemWords[] = {"time", "scrlx", "scrly", "score", "life", ""};

namespace {

enum { kOpAssign = 0, kOpAdd, kOpSub, kOpMul, kOpDiv, kOpMod };

// Index of `token` in a word table ended by an empty entry; -1 when it is not there.
int FindWord(const char* const* table, const std::string& token) {
    for (int i = 0; table[i][0] != '\0'; ++i)
        if (token == table[i]) return i;
    return -1;
}

int FindOperator(const std::string& token) {
    for (int i = 0; ExprOperators[i].text[0] != '\0'; ++i)
        if (token == ExprOperators[i].text) return i;
    return -1;
}

// Decimal digits with an optional leading sign; values beyond 32 bits saturate.
bool ParseConstant(const std::string& token, int32_t* value) {
    size_t i = 0;
    bool negative = false;
    if (token[0] == '-' || token[0] == '+') {
        negative = token[0] == '-';
        i = 1;
    }
    if (i >= token.size()) return false;
    long long v = 0;
    for (; i < token.size(); ++i) {
        const char ch = token[i];
        if (ch < '0' || ch > '9') return false;
        // Growth stops once v passes 2147483648, so a long digit string cannot overflow the 64-bit
        // value, yet the remaining characters are still checked. "-3000000000" reaches 3000000000
        // and is clamped to -2147483648 below.
        if (v <= 2147483648LL) v = v * 10 + (ch - '0');
    }
    if (negative) v = -v;
    if (v > INT32_MAX) v = INT32_MAX;
    if (v < INT32_MIN) v = INT32_MIN;
    *value = static_cast<int32_t>(v);
    return true;
}

// Keeps the low 32 bits. The sum, difference or product of two 32-bit values fits in 64 bits, so
// nothing is lost before this point: 2147483647 + 1 becomes -2147483648.
int32_t Wrap(long long v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<unsigned long long>(v))); }

}  // namespace

cExprChecker::cExprChecker() : m_Random([] { return std::rand() & 0x7FFF; }) {}

void cExprChecker::Report(const std::string& message) {
    m_bError = true;
    if (m_Report) m_Report(message);
}

// The answer comes from the error flag and not from the value, so a line that evaluates to 0 is
// still accepted.
int cExprChecker::CheckCode(const std::string& text, int context) {
    m_bError = false;
    m_bTooDeep = false;
    Parse(text, context, 0);
    return m_bError ? 0 : 1;
}

int32_t cExprChecker::ParseExpr(const std::string& text, int context) {
    m_bTooDeep = false;
    return Parse(text, context, 0);
}

int32_t cExprChecker::Parse(const std::string& text, int context, int depth) {
    // Too deep a nesting refuses the whole line once; the rest of the line is not looked at.
    if (m_bTooDeep) return 0;
    // The line itself is depth 0, so 64 nested levels pass and the 65th is refused. The flag stays
    // set until the next CheckCode or ParseExpr call.
    if (depth > kMaxDepth) {
        m_bTooDeep = true;
        Report("括弧と関数の入れ子が深すぎます！");
        return 0;
    }
    std::string w = text;
    size_t s = 0;  // start of the current token
    size_t i = 0;
    // Each replacement is written back into the text and the token is rescanned from its start. "2
    // * (3 + 4)" becomes "2 * 7". A negative result works too: "5 - (2 - 4)" becomes "5 - -2",
    // where "-2" is later read as one signed constant.
    while (i < w.size()) {
        if (w[i] == ' ') {
            s = ++i;
            continue;
        }
        if (w[i] != '(') {
            ++i;
            continue;
        }
        size_t partner = std::string::npos;
        int level = 0;
        for (size_t j = i + 1; j < w.size(); ++j) {
            if (w[j] == '(') {
                ++level;
            } else if (w[j] == ')') {
                if (level == 0) {
                    partner = j;
                    break;
                }
                --level;
            }
        }
        if (partner == std::string::npos) {
            Report("\")\"が見つかりません！");
            return 0;
        }
        if (i == s) {
            // A parenthesis opening the token: replaced by the value of its contents.
            const int32_t v = Parse(w.substr(i + 1, partner - i - 1), context, depth + 1);
            w = w.substr(0, s) + std::to_string(v) + w.substr(partner + 1);
            i = s;
            continue;
        }
        // A function call: the name runs from the token's start to its first "(".
        std::string name;
        size_t open = s;
        for (; open < w.size() && w[open] != '(' && w[open] != ')'; ++open) name += w[open];
        if (open >= w.size() || w[open] != '(' || FindWord(ExprFunctionNames, name) < 0) {
            ++i;  // not a function: the token is refused when the items are made
            continue;
        }
        std::vector<int32_t> args;
        size_t close = std::string::npos;
        if (open + 1 < w.size() && w[open + 1] == ')') {
            close = open + 1;
        } else {
            std::string arg;
            int nest = 0;
            for (size_t j = open + 1; j < w.size(); ++j) {
                const char ch = w[j];
                if (ch == '(') {
                    ++nest;
                    arg += ch;
                } else if (ch == ')' && nest > 0) {
                    --nest;
                    arg += ch;
                } else if ((ch == ',' || ch == ')') && nest == 0) {
                    // Commas split arguments only outside nested parentheses. An empty argument is
                    // not stored, so "rand(,5)" has one argument and fails the count check below.
                    if (!arg.empty()) args.push_back(Parse(arg, context, depth + 1));
                    arg.clear();
                    if (ch == ')') {
                        close = j;
                        break;
                    }
                } else {
                    arg += ch;
                }
            }
            if (close == std::string::npos) {
                std::string message;
                StrFormat(message, "関数 %s で\")\"が見つかりません！", name.c_str());
                Report(message);
                return 0;
            }
        }
        // "rand": a number between the two arguments, either way round.
        if (args.size() != 2) {
            std::string message;
            StrFormat(message, "関数 %s の引数が不正です！", name.c_str());
            Report(message);
            return 0;
        }
        // 64-bit values keep the width of the range from overflowing at the 32-bit limits, and the
        // masked r is never negative, so the result stays between both arguments. With a = 6, b =
        // 2 and r = 7 it is 7 % 5 + 2 = 4.
        const long long a = args[0], b = args[1];
        const long long r = m_Random ? (m_Random() & 0x7FFF) : 0;
        const long long v = a > b ? r % (a - b + 1) + b : r % (b - a + 1) + a;
        w = w.substr(0, s) + std::to_string(v) + w.substr(close + 1);
        i = s;
    }
    // After a refused nesting the text holds zeros in place of real values; evaluating it could
    // add a second message, such as a division by zero.
    if (m_bTooDeep) return 0;
    return EvalItems(w, context);
}

// The order of the tests matters: operators come first, so a lone "-" is an operator while "-5"
// falls through to the constants. The scope test looks at the first letter alone. A false return
// means that a message was given and no item was added.
bool cExprChecker::MakeItem(const std::string& token, std::vector<ExprItem>& items, int32_t* scratch) {
    ExprItem item;
    const int op = FindOperator(token);
    if (op >= 0) {
        item.kind = ExprItem::kOperator;
        item.op = op;
        items.push_back(item);
        return true;
    }
    int word = -1;
    if (FindWord(ExprScopeWords, token.substr(0, 1)) >= 0) {
        item.kind = ExprItem::kVariable;  // the number after the scope letter is the game's business
    } else if ((word = FindWord(ExprCharaWords, token)) >= 0) {
        item.kind = ExprItem::kCharaWord;
    } else if ((word = FindWord(ExprSystemWords, token)) >= 0) {
        item.kind = ExprItem::kSystemWord;
    } else if (ParseConstant(token, &item.value)) {
        item.kind = ExprItem::kConstant;
        items.push_back(item);
        return true;
    } else {
        std::string message;
        StrFormat(message, "定数 \"%s\" が認識できません！", token.c_str());
        Report(message);
        return false;
    }
    item.storage = scratch;
    item.value = *scratch;
    item.word = word < 0 ? 0 : word;
    // Words may be set to any non-negative value, while variables keep the item's default limits:
    // "hp = -5" stores 0 and "C1 = 1000000" stores 999999.
    if (item.kind != ExprItem::kVariable) {
        item.minimum = 0;
        item.maximum = INT32_MAX;
    }
    items.push_back(item);
    return true;
}

int32_t cExprChecker::EvalItems(const std::string& text, int) {
    // Variables and words all stand on one scratch value. It starts at 1, so that dividing by a
    // value the editor cannot know is not taken for a division by zero.
    int32_t scratch = 1;
    int32_t result = 0;
    std::vector<ExprItem> items;
    std::string token;
    // The extra round past the end supplies a blank that closes the last token.
    for (size_t i = 0; i <= text.size(); ++i) {
        const char ch = i < text.size() ? text[i] : ' ';
        if (ch == ' ') {
            if (token.empty()) continue;
            if (!MakeItem(token, items, &scratch)) return 0;
            if (items.back().kind != ExprItem::kOperator) result = items.back().value;
            token.clear();
        } else if (ch == '.') {
            // An object prefix ("my.", "tg.", "pl.", "sys.") is dropped.
            if (FindWord(ExprObjectWords, token) < 0) {
                std::string message;
                StrFormat(message, "オブジェクト \"%s.\" が認識できません！", token.c_str());
                Report(message);
                return 0;
            }
            token.clear();
        } else {
            token += ch;
        }
    }
    // Each pass folds its leftmost operator until none is left, so operators of one pass group
    // from the left: "10 - 3 - 2" is 5. A fold puts one item in place of three, so the inner loop
    // ends.
    for (int pass = 0; pass <= 2; ++pass) {
        for (;;) {
            size_t at = 0;
            while (at < items.size() && !(items[at].kind == ExprItem::kOperator && ExprOperators[items[at].op].pass == pass))
                ++at;
            if (at == items.size()) break;
            const ExprItem* op = &items[at];
            if (at == 0 || at + 1 >= items.size() || items[at - 1].kind == ExprItem::kOperator ||
                items[at + 1].kind == ExprItem::kOperator) {
                std::string message;
                StrFormat(message, "演算子 \"%s\" の両側に値が必要です！", ExprOperators[op->op].text);
                Report(message);
                return 0;
            }
            ExprItem& left = items[at - 1];
            const long long x = left.value, y = items[at + 1].value;
            switch (op->op) {
                case kOpAdd: result = Wrap(x + y); break;
                case kOpSub: result = Wrap(x - y); break;
                case kOpMul: result = Wrap(x * y); break;
                case kOpDiv:
                case kOpMod:
                    if (y == 0) {
                        std::string message;
                        StrFormat(message, "0除算が行われました！(%s)", text.c_str());
                        Report(message);
                        return 0;
                    }
                    // -2147483648 / -1 stays -2147483648; its remainder is 0.
                    result = op->op == kOpDiv ? Wrap(x / y) : static_cast<int32_t>(x % y);
                    break;
                case kOpAssign:
                    // A folded result has no storage, so "C1 + 1 = 2" is refused, and so is the
                    // second "=" of "C1 = C2 = 3".
                    if (!left.storage) {
                        Report("\"=\" の左側が変数ではありません！");
                        return 0;
                    }
                    result = static_cast<int32_t>(y < left.minimum ? left.minimum : y > left.maximum ? left.maximum : y);
                    *left.storage = result;
                    break;
                default: break;
            }
            ExprItem folded;
            folded.value = result;
            // The erase invalidates op, so it is used only above this line. The operator and the
            // right operand go, and the result takes the left operand's place.
            items.erase(items.begin() + static_cast<long>(at), items.begin() + static_cast<long>(at) + 2);
            items[at - 1] = folded;
        }
    }
    return result;
}

// Created on the first call and shared, so a reporter or random source set on it stays in force
// for later checks.
cExprChecker& CodeChecker() {
    static cExprChecker checker;
    return checker;
}

int CheckCode(const std::string& text, int context) { return CodeChecker().CheckCode(text, context); }
