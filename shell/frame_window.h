// The frame window: an off-screen top-level window of class "Verdanix4" that stands for the
// program in the task bar, owns the stage editing window, follows the activation of the
// application, answers the game program's message at the end of test play, asks before the
// program ends and ends the message loop.
#pragma once

#include <windows.h>

#include "common/win/top_window.h"

class cStageEditWindow;
class cWindowManager;

class cFrameWindow : public cTopWindow {
public:
    cFrameWindow() = default;
    // Deletes the editor (and with it its windows).
    ~cFrameWindow() override;

    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    void Draw() override;
    void OnCreate(WPARAM wParam, LPARAM lParam) override;

    // cWindow::Init, and FrameWndProc as the object's window procedure.
    void Init(int resourceId, HWND owner, cWindowManager* manager);
    // Shows the application again after it was minimised.
    void Restore();
    // The game program's message: dwData 0 ends test play; anything else changes nothing.
    void OnCopyData(WPARAM wParam, const COPYDATASTRUCT* data);
    // Creates the stage editing window (dialog 104) modeless into the editor slot; false when it
    // could not be made.
    bool CreateEditor();
    // Destroys the stage editing window and, for wParam 1, creates it anew for the same stage.
    void RebuildEditor(WPARAM wParam);
    // Hides the editor in front and minimises the frame, while that editor is minimised.
    void Deactivate();

    cStageEditWindow* m_lpEditor = nullptr;
};

LRESULT CALLBACK FrameWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
