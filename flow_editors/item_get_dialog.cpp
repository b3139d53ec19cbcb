#include "flow_editors/item_get_dialog.h"

#include "controls/logic/numbered_names.h"
#include "controls/page_routines.h"
#include "data/command_names.h"
#include "flow_editors/summon_dialog.h"
#include "resources/resource.h"
#include "shell/globals.h"

cCmdItemGetDlg::cCmdItemGetDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                               cCtrl* ownerCtrl, int centre)
    : cCmdFieldDlg(dialogId, parent, mode, ctx, manager, ownerCtrl, centre) {
    const bool common = StageDoc.m_DataWindowMode == kDataWindowCommonPalette;
    // The palette words are those of the summons: 0 common, 1 stage.
    AddIntCombo(IDC_ITEMGET_PALETTE, Param(0), common ? PaletteSourceWordsCommon : PaletteSourceWords);
    m_PaletteShown = *Param(0);
    MakeSummonItemRows(m_ItemRows, m_PaletteShown);
    AddIntCombo(IDC_ITEMGET_ITEM, Param(1), &m_ItemRows, 1);
    Keep(IDC_ITEMGET_ITEM, PaletteKeep(m_PaletteShown, kPaletteSourceCommon));
}

void cCmdItemGetDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cCmdFieldDlg::OnInitDialog(wParam, lParam);
    // The note about flow changes applies inside a chara's window and in the stand-alone flow
    // editor of an item's command.
    const bool note = StageDoc.m_lpCharaWindow || (StageDoc.m_lpItemWindow && StageDoc.m_lpFlowEditTarget);
    if (HWND item = GetDlgItem(m_hWnd, IDC_ITEMGET_NOTE)) ShowWindow(item, note ? SW_SHOW : SW_HIDE);
}

void cCmdItemGetDlg::OnChange() {
    if (!m_bReady) {
        // Before the first rule: a stage palette stored in a common entry's command (only
        // "コモンパレット" offered) shows no palette, keeps its rows and is stored unchanged.
        const bool common = StageDoc.m_DataWindowMode == kDataWindowCommonPalette;
        ClearChoiceOutside(m_hWnd, IDC_ITEMGET_PALETTE, m_PaletteShown, common ? 1 : 2);
    }
    const int palette = ComboPos(IDC_ITEMGET_PALETTE);
    if (palette >= 0)
        FollowSource(palette, kPaletteSourceCommon, IDC_ITEMGET_ITEM, m_ItemRows, m_PaletteShown, &MakeSummonItemRows);
}
