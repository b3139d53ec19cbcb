// cWorldEventDlg: the modal dialog "イベント" (161) that edits one world-map event: its name and its
// pages, each page with the event's type, icon, world number, world name, start stage, clear
// behaviour and appearance conditions. The pages live in a working copy until OK, which records
// an undo step of the map, writes the event back and marks the map modified.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "common/core/checked_vector.h"
#include "common/win/dialog.h"
#include "controls/ctrl_combo.h"
#include "controls/ctrl_edit.h"
#include "controls/ctrl_edit_val.h"
#include "controls/ctrl_list.h"
#include "controls/ctrl_simple.h"
#include "controls/logic/edit_ctx.h"
#include "data/world_map.h"

class cWorldEventDlg : public cDialog {
public:
    // ctx.record is the cEdWorldEvent edited; ctx.isNew marks a new event. ownerCtrl and centre
    // place the dialog on a list.
    cWorldEventDlg(int dialogId, cWindow* parent, int mode, const EditCtx& ctx, cWindowManager* manager,
                   cCtrl* ownerCtrl, int centre);
    ~cWorldEventDlg() override;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

    // The condition fields follow the variable; the world fields follow the type (a road or a
    // wall has no world number).
    void RunEnableRules();
    // The page's icon, 32 x 32, as the graphic and world number on screen choose it.
    void DrawIcon();

    cCtrlList<cEdWorldEventPage>& Pages() { return m_PageList.m_Ctrl; }
    const cEdWorldEvent& Work() const { return m_Work; }

    EditCtx m_Ctx;
    cEdWorldEvent* m_lpEvent = nullptr;
    cEdWorldEvent m_Work;                          // the event as the dialog edits it
    CheckedVector<cEdWorldEventPage> m_WorkPages;  // the page list's working copy
    cEdWorldEventPage m_Buffer;                    // the page shown in the page fields
    std::vector<std::string> m_GraphicRows;
    std::vector<std::string> m_VariableRows;
    cCtrlListEntry<cEdWorldEventPage> m_PageList;
    CheckedVector<cCtrlComboEntry<int32_t>> m_Combos;
    CheckedVector<cCtrlEditValEntry<int32_t>> m_Values;
    CheckedVector<cCtrlCheckEntry<int32_t>> m_Checks;
    CheckedVector<cCtrlEditEntry> m_Texts;
    cCtrlBitmapEntry m_Icon;
    cCtrlBitmapEntry m_Canvas;

private:
    void BuildVariableRows();
    void StorePageFields();
    void ShowPageFields();
    void BrowseStage();
    void RenameVariable();
    void Accept();
};
