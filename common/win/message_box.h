// Every message box of the program goes through MessageBoxRouted, so that a test can answer it
// without a person; the program itself always shows the real box.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "common/core/str_format.h"

struct MessageBoxCall {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
};
// A handler returns the button the "user" pressed (IDOK, IDYES, ...). Empty: real boxes.
using MessageBoxHandler = std::function<int(const MessageBoxCall&)>;
void SetMessageBoxHandler(MessageBoxHandler handler);

int MessageBoxRouted(HWND owner, const char* text, const char* caption, UINT type);
// A box with the given owner.
int MessageBoxOwned(HWND owner, const char* text, const char* caption, UINT type);
// A box owned by the active window of this thread (or by no window).
int MessageBoxActive(const char* text, const char* caption, UINT type);
// The error box: the text under "エラー" with OK, owned by the active window.
int ErrorBox(const char* text);

// The error box, caption "エラー", OK.
int ErrorMessagef(const char* format, ...) VX_PRINTF(1, 2);
// The same with the given owner.
int ErrorMessagefOwned(HWND owner, const char* format, ...) VX_PRINTF(2, 3);
// Shown only while tracing is on; 0 and nothing shown otherwise.
int DebugMessagef(const char* format, ...) VX_PRINTF(1, 2);
// "メモリが不足しています！", then the frame window is closed.
void OutOfMemory();
// "終了しますか？\n" under "終了確認" with Yes and No; true on Yes.
bool ConfirmExit(HWND owner);
