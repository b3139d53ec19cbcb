#include "common/win/message_box.h"

#include <cstdarg>

#include "common/core/report_log.h"
#include "common/win/app_handles.h"

namespace {
MessageBoxHandler& Handler() {
    static MessageBoxHandler handler;
    return handler;
}
}  // namespace

void SetMessageBoxHandler(MessageBoxHandler handler) { Handler() = std::move(handler); }

int MessageBoxRouted(HWND owner, const char* text, const char* caption, UINT type) {
    if (Handler()) return Handler()(MessageBoxCall{owner, text ? text : "", caption ? caption : "", type});
    return MessageBoxA(owner, text, caption, type);
}

int MessageBoxOwned(HWND owner, const char* text, const char* caption, UINT type) {
    return MessageBoxRouted(owner, text, caption, type);
}

int MessageBoxActive(const char* text, const char* caption, UINT type) {
    return MessageBoxRouted(GetActiveWindow(), text, caption, type);
}

int ErrorBox(const char* text) { return MessageBoxActive(text, "エラー", MB_OK); }

int ErrorMessagef(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = StrFormatV(format, args);
    va_end(args);
    return ErrorBox(text.c_str());
}

int ErrorMessagefOwned(HWND owner, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = StrFormatV(format, args);
    va_end(args);
    return MessageBoxOwned(owner, text.c_str(), "エラー", MB_OK);
}

int DebugMessagef(const char* format, ...) {
    if (!TraceEnabled()) return 0;
    va_list args;
    va_start(args, format);
    std::string text = StrFormatV(format, args);
    va_end(args);
    return MessageBoxActive(text.c_str(), "エラー", MB_OK);
}

void OutOfMemory() {
    ErrorBox("メモリが不足しています！");
    if (g_MainWnd) PostMessageA(g_MainWnd, WM_CLOSE, 0, 0);
}

bool ConfirmExit(HWND owner) {
    return MessageBoxRouted(owner, "終了しますか？\n", "終了確認", MB_YESNO) == IDYES;
}
