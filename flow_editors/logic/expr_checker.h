// The checker of the code command's line: arithmetic and assignment over common and stage
// variables ("C1", "S3"), chara words ("hp", "my.hp", "tg.v1"), system words ("sys.time") and
// constants, with "rand(a, b)". The editor has no game state, so the line is evaluated against
// one scratch value; what matters is whether every word, parenthesis, argument and division is
// sound. Each problem is reported as one message ("エラー" box in the program); the line is
// accepted only when no message was given.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One operand or operator of a line during evaluation.
struct ExprItem {
    enum Kind { kConstant = 0, kVariable = 1, kCharaWord = 2, kSystemWord = 3, kOperator = 4 };
    int kind = kConstant;
    int32_t value = 0;
    int32_t* storage = nullptr;  // where "=" writes; null for constants and operators
    int width = 4;
    int op = 0;                  // index in ExprOperators (operators)
    int32_t minimum = -999999;   // clamping range of "=" into this item
    int32_t maximum = 999999;
    int word = 0;                // index in ExprCharaWords or ExprSystemWords
};

// The word tables; each ends with an empty entry.
struct ExprOperator {
    const char* text;
    int pass;  // 0 "*" "/" "%", 1 "+" "-", 2 "="
};
extern const char* const ExprFunctionNames[];
extern const ExprOperator ExprOperators[];
extern const char* const ExprObjectWords[];
extern const char* const ExprScopeWords[];
extern const char* const ExprCharaWords[];
extern const char* const ExprSystemWords[];

class cExprChecker {
public:
    using Reporter = std::function<void(const std::string& message)>;
    using RandomSource = std::function<int()>;  // 0..32767

    // Parentheses and function calls may nest this deep; deeper lines are refused.
    static constexpr int kMaxDepth = 64;

    cExprChecker();
    void SetReporter(Reporter reporter) { m_Report = std::move(reporter); }
    void SetRandom(RandomSource random) { m_Random = std::move(random); }

    // 1 when the line gave no message, 0 otherwise. `context` is handed down and not used.
    int CheckCode(const std::string& text, int context);
    // The value of the line after its parentheses and function calls are resolved; 0 right
    // after a message of its own.
    int32_t ParseExpr(const std::string& text, int context);
    // The value of a line without parentheses.
    int32_t EvalItems(const std::string& text, int context);

    bool HasError() const { return m_bError; }

private:
    int32_t Parse(const std::string& text, int context, int depth);
    bool MakeItem(const std::string& token, std::vector<ExprItem>& items, int32_t* scratch);
    void Report(const std::string& message);

    Reporter m_Report;
    RandomSource m_Random;
    bool m_bError = false;
    bool m_bTooDeep = false;
};

// The program's checker, used by the code command dialog. The shell sets its reporter to the
// "エラー" message box; tests set a recorder and a fixed random source.
cExprChecker& CodeChecker();
int CheckCode(const std::string& text, int context);
