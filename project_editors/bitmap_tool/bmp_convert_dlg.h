// The bitmap conversion tool "ビットマップ変換ツール": a modal dialog holding a list of 256-colour
// bitmaps (added from the open dialog or dropped from the shell) and the options of the
// conversion, which the editor settings keep. "変換！！" converts every listed file into the
// output folder or over itself.
#pragma once

#include <windows.h>

#include <string>

#include "common/core/checked_vector.h"
#include "common/win/dialog.h"
#include "controls/ctrl_edit.h"
#include "controls/ctrl_edit_val.h"
#include "controls/ctrl_list.h"
#include "controls/ctrl_simple.h"

class cEditConfig;

class cBmpConvertDlg : public cDialog {
public:
    // (dialog 188, parent, kind 1, window manager)
    cBmpConvertDlg(int resourceId, cWindow* parent, int kind, cWindowManager* manager);
    ~cBmpConvertDlg() override;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

    // Converts one file with the current options; 1 written, 0 failed after its error box.
    int ConvertBitmap(const std::string& output, const std::string& input);

    // The input paths, in list order.
    const CheckedVector<std::string>& Paths() const { return m_Paths; }
    bool IsConverting() const { return m_bConverting != 0; }

private:
    void ApplyEnableRules();
    void StoreOption(int id);
    void AddFromOpenDialog();
    void BrowseOutputFolder();
    void ConvertAll();
    void AddDropped(HDROP drop);

    CheckedVector<std::string> m_Paths;
    cCtrlListEntry<std::string> m_List;
    CheckedVector<cCtrlCheckEntry<int>> m_Checks;
    CheckedVector<cCtrlEditValEntry<int>> m_Values;
    CheckedVector<cCtrlEditEntry> m_Texts;
    cCtrlBitmapEntry m_Canvas;
    int m_bConverting = 0;
};

// The main window's bitmap tool command: the dialog runs modally with the window manager's
// other windows disabled, and is deleted afterwards.
void OpenBmpConvertTool(cWindow* parent, cWindowManager* manager);
