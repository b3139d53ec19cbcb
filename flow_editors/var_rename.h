// Renaming a common or a stage variable from the dialogs that show variable names (the variable
// and status conditions, the message, status-operation and code commands).
//
// The new name is asked with the text-input dialog "変数名の入力" (at most 12 characters,
// double-byte characters counted as one) placed on the pressed button. A common variable's new
// name is written to data\GValInfo.dat at once; when that write fails an error box names the file
// and the name stays in memory (it is written again at exit). A stage variable's new name lives
// in the current stage and marks the stage modified, so that it is saved with the stage.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/core/checked_vector.h"
#include "data/var_name.h"

class cCtrl;
class cWindow;
class cWindowManager;

enum : int { kVarScopeCommon = 0, kVarScopeStage = 1 };

// The values a variable is compared with or set to in the dialogs.
constexpr int32_t kValueMin = -999999;
constexpr int32_t kValueMax = 999999;

// The names of a scope: the project's common variables or the current stage's; null for another
// scope.
CheckedVector<cEdVarName>* VarNamesOfScope(int scope);
// The combo rows of a scope: "001 name" from variable 1 on (variable 0 is not offered); no rows
// for another scope.
void MakeVarNameRows(std::vector<std::string>& rows, int scope);
// Asks for a new name of variable `number` of `scope`. No variable chosen (0 or a number the
// names do not hold) beeps; another scope does nothing. 1 when the name was changed.
int RenameVariable(cWindow* parent, cWindowManager* manager, int scope, int number, cCtrl* anchor);
// Writes the common names to data\GValInfo.dat; a failed write shows "<file> の保存に失敗しました！"
// with the reason.
// A file the start left damaged in place is not written (the author is told once).
int SaveCommonVarNamesNow();
