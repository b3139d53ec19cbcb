// CloseEditor, which closes the real editor at the end of the tests that run it, over a stand-in
// that asks a given number of questions about saving once its close is confirmed: every question
// is answered and counted, and a program that goes on asking fails the close within its wait
// (each answer once gave the wait its whole length again, so such a program ran until the test
// program's own limit ended it).
#include <windows.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/time_factor.h"
#include "tests/shell/editor_process.h"

using namespace vxtest;

namespace {

// A program folder holding the stand-in as "asks_<questions>.exe".
std::string AskingProgram(int questions, std::string* exe) {
    const std::string dir = MakeTestFolder("close_editor_" + std::to_string(questions));
    *exe = "asks_" + std::to_string(questions) + ".exe";
    CopyFileTo(BuildPath("bin/close_fakes/asking_editor.exe"), dir + "\\" + *exe);
    return dir;
}

TEST(CloseEditor, AnswersEveryQuestionAboutSavingUntilTheProgramHasEnded) {
    std::string exe;
    const std::string dir = AskingProgram(3, &exe);
    EditorProcess program(dir, exe);
    ASSERT_TRUE(program.Start());
    std::vector<std::string> asked;
    CloseEditor(program, 10000, IDNO, &asked);
    EXPECT_EQ(asked, std::vector<std::string>(3, "ステージを保存しますか？"));
    EXPECT_FALSE(program.Running());
}

// 400 questions take far longer than the wait to answer: the close fails once the wait has
// passed, naming the questions answered, and the program is still asking then.
TEST(CloseEditor, AProgramThatGoesOnAskingFailsTheCloseWithinTheWait) {
    std::string exe;
    const std::string dir = AskingProgram(400, &exe);
    static EditorProcess* s_program;
    static std::vector<std::string> s_asked;
    EditorProcess program(dir, exe);
    s_program = &program;
    s_asked.clear();
    ASSERT_TRUE(program.Start());
    const DWORD start = GetTickCount();
    EXPECT_FATAL_FAILURE(CloseEditor(*s_program, 2000, IDNO, &s_asked), "had not ended 2000 ms after");
    const DWORD took = GetTickCount() - start;
    EXPECT_LT(took, Scaled(2000) + Scaled(3000)) << "the close gave up within its wait";
    EXPECT_GE(s_asked.size(), 2u) << "questions were answered meanwhile";
    EXPECT_LT(s_asked.size(), 400u);
    EXPECT_TRUE(program.Running()) << "still asking";
}

}  // namespace
