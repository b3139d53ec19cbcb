#include "flow_editors/var_rename.h"

#include <windows.h>

#include "common/win/message_box.h"
#include "common/win/save_failure.h"
#include "controls/input_dialogs.h"
#include "controls/logic/numbered_names.h"
#include "shell/globals.h"
#include "shell/project_loading.h"

namespace {

constexpr int kVarNameChars = 12;

}  // namespace

CheckedVector<cEdVarName>* VarNamesOfScope(int scope) {
    if (scope == kVarScopeCommon) return &CommonVarNames;
    if (scope == kVarScopeStage) return &Stage.m_VarNames;
    return nullptr;
}

void MakeVarNameRows(std::vector<std::string>& rows, int scope) {
    rows.clear();
    if (CheckedVector<cEdVarName>* names = VarNamesOfScope(scope)) MakeNumberedNames(rows, *names);
}

int SaveCommonVarNamesNow() {
    const std::string& path = Names.gvalInfo[0];
    if (SaveVarNames("変数名の変更")) return 1;  // written, or a damaged file left alone (the author is told)
    ShowSaveFailure(nullptr, path);
    return 0;
}

int RenameVariable(cWindow* parent, cWindowManager* manager, int scope, int number, cCtrl* anchor) {
    CheckedVector<cEdVarName>* names = VarNamesOfScope(scope);
    if (!names) return 0;
    if (number <= 0 || !names->InRange(number)) {
        MessageBeep(0);
        return 0;
    }
    std::string name = names->At(number).m_Name;
    if (!InputString(parent, manager, &name, kVarNameChars, 1, "変数名の入力", anchor, 1)) return 0;
    // The dialog may have run long enough for the names to change size; look the entry up again.
    if (!names->InRange(number)) return 0;
    names->At(number).m_Name = name;
    if (scope == kVarScopeCommon) SaveCommonVarNamesNow();
    else StageDoc.m_bModified = 1;
    return 1;
}
