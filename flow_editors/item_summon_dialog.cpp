/*
 * Adds an on/off box and a time field of 1 to 9999 to the summon dialog, whose entry rows are
 * built from items.
 */
#include "flow_editors/item_summon_dialog.h"

#include "resources/resource.h"

cCmdItemSummonDlg::cCmdItemSummonDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx,
                                     cWindowManager* manager, cCtrl* ownerCtrl, int centre)
    : cCmdSummonDlg(dialogId, parent, mode, ctx, manager, ownerCtrl, centre, &MakeSummonItemRows) {
    cEdShot& s = Shot();
    AddCheck(IDC_SUMMON_TIME_ON, &s.m_bRange);
    AddShort(IDC_SUMMON_TIME, &s.m_Range, 1, 9999, IDC_SUMMON_TIME_SPIN);
}

void cCmdItemSummonDlg::OnChange() {
    PaletteRule();
    // The time can be edited only while its box is ticked.
    EnableItem(IDC_SUMMON_TIME, IsChecked(IDC_SUMMON_TIME_ON) ? 1 : 0);
}
