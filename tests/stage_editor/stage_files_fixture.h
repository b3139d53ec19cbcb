// The fixture of the stage file tests: the main editing window over the sample stage, saved to
// its file in data\stg4\, with the names a save writes cleared before each case.
#pragma once

#include <windows.h>

#include <vector>

#include "tests/stage_editor/editor_fixture.h"
#include "tests/stage_editor/stage_file_support.h"

namespace vxtest {

const char kSample[] = "data\\stg4\\Sample.stg4_511";
const char kSampleBackup[] = "data\\work\\Sample.stg4_511";
const char kCommon[] = "data\\CommonPalette.cplt4";
const char kSampleTemp[] = "data\\stg4\\Sample.stg4_511.tmp";
const char kBackupTemp[] = "data\\work\\Sample.stg4_511.tmp";

class StageFiles : public EditorWindowTest {
protected:
    void SetUp() override {
        for (const char* d : {"data", "data\\stg4", "data\\stg4\\old_ver", "data\\work", "data\\plt4", "e_data"})
            CreateDirectoryA(d, nullptr);
        for (const char* f : {kSample, kSampleBackup, kCommon, "data\\stg4\\x.stg4_300", "data\\stg4\\x.stg4_511",
                              "data\\stg4\\y.stg4_511", "data\\stg4\\old_ver\\x.stg4_300", kSampleTemp, kBackupTemp}) {
            SetFileAttributesA(f, FILE_ATTRIBUTE_NORMAL);
            DeleteFileA(f);
        }
        RemoveDirectoryA(kSampleBackup);
        vx::SetWriteFailAfter(-1);
        PrjOption.m_OldStagePolicy = 0;
    }
    void TearDown() override {
        vx::SetWriteFailAfter(-1);
        StageDoc.m_bModified = 0;
        StageDoc.m_bCommonModified = 0;
        EditorWindowTest::TearDown();
    }
    // The sample stage open from its file, which holds what the writer gives for it.
    void OpenSampleFile() {
        OpenSample();
        ASSERT_EQ(Stage.Save(kSample), 1);
        original = FileBytes(kSample);
    }
    void Command(int id) {
        SendMessageA(hwnd(), WM_COMMAND, static_cast<WPARAM>(id), 0);
        Pump(WindowManager);
    }
    std::vector<unsigned char> original;
};

}  // namespace vxtest
