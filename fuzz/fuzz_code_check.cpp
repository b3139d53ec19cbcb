// libFuzzer harness of the code-line checker: any line, any random numbers; never a crash,
// undefined behaviour or runaway recursion, and a line is accepted exactly when it gave no
// message.
#include <cstddef>
#include <cstdint>
#include <string>

#include "flow_editors/logic/expr_checker.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    int messages = 0;
    uint8_t seed = data[0];
    cExprChecker checker;
    checker.SetReporter([&](const std::string& m) {
        Check(!m.empty());
        ++messages;
    });
    checker.SetRandom([&] { return seed = static_cast<uint8_t>(seed * 33 + 7), seed * 129; });
    const std::string line(reinterpret_cast<const char*>(data + 1), size - 1);
    const int accepted = checker.CheckCode(line, 0);
    Check(accepted == (messages == 0 ? 1 : 0));
    Check(accepted == (checker.HasError() ? 0 : 1));
    return 0;
}
