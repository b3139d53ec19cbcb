/*
 * Edits the shot command: how the shot looks, how it is fired and how it behaves. The constructor
 * binds all the fields, OnInitDialog attaches them, and OnLoaded clears choices outside the known
 * lists before the first updates. Simple tick-box dependencies live in OnChange, while the
 * formation and the move type, which each reshape three parameter slots, are updated from
 * OnCommand when their combo reports. The item list depends on a second combo for its source,
 * handled by ItemSourceRule. WndProc redraws the graphic preview after the messages it passes on.
 */
#include "flow_editors/shot_dialog.h"

#include <algorithm>

#include "controls/logic/numbered_names.h"
#include "controls/page_routines.h"
#include "data/command_names.h"
#include "entry_editors/pickers/graphic_cell_picker.h"
#include "resources/resource.h"
#include "shell/globals.h"
#include "shell/project_graphics.h"

namespace {
constexpr int kShotCell = 16;
constexpr int kShotGraphics = 120;
constexpr int kShotColumn = 30;  // cells per column of the shot graphics

// Aim and launch-position boxes by formation: enabled, and the check forced when disabled.
struct AimRule {
    int aimOn, posOn, aimForced;  // aimForced: -1 leave, 0 untick, 1 tick
};
// Indexed by the formation's combo position, so the rows must keep the order of
// ShotFormationWords. Row 1 leaves the aim box free but disables the position box; row 3 disables
// both and ticks aim. If the count grew without a new row, the zero-filled entry would disable
// both boxes and untick aim.
const AimRule kAimRules[kShotFormationCount] = {
    {1, 1, -1}, {1, 0, -1}, {1, 1, -1}, {0, 0, 1}, {0, 0, 0}, {0, 0, 1},
};
}  // namespace

// Shot graphics run down columns of 30 cells, and columns start 32 dots apart although a cell is
// 16 wide. For g = 65 the column is 65 / 30 = 2, so x = 64, and the row is 65 % 30 = 5, so y = 80.
// A cell that would not lie fully on the sheet is refused, and then x and y are left untouched.
bool ShotCellRect(int g, int sheetWidth, int sheetHeight, int* x, int* y) {
    if (g < 0 || g >= kShotGraphics) return false;
    const int left = g / kShotColumn * 32, top = g % kShotColumn * kShotCell;
    if (left + kShotCell > sheetWidth || top + kShotCell > sheetHeight) return false;
    *x = left;
    *y = top;
    return true;
}

// Any source other than 1 or 2 leaves the list empty. It is also handed to FollowSource as a
// callback, so its signature has to stay as that call expects.
void MakeItemSourceRows(std::vector<std::string>& rows, int source) {
    rows.clear();
    if (source == 1) MakeNumberedNames(rows, CommonPalette.m_Items);
    else if (source == 2) MakeNumberedNames(rows, Stage.m_ItemPalette);
}

// Keeps the item combo in line with the chosen source. Source 0 only disables the combo, while 1
// and 2 enable it and let FollowSource deal with the rows. Any other position, such as no choice
// at all, changes nothing, so the stored item stays as it is.
void ItemSourceRule(cCmdFieldDlg& dialog, unsigned sourceId, unsigned itemId, std::vector<std::string>& rows,
                    int& shownSource) {
    if (!dialog.m_bReady) {
        // Before the first rule: a stage palette stored in a common entry's command (the stage
        // not offered) shows no source, keeps its rows and is stored unchanged.
        const bool common = StageDoc.m_DataWindowMode == kDataWindowCommonPalette;
        // The limit is the number of sources on offer: positions 0 and 1 for a common entry, 0 to
        // 2 otherwise. A stored 2 is therefore outside the list in the first case and inside it in
        // the second.
        ClearChoiceOutside(dialog.m_hWnd, sourceId, shownSource, common ? 2 : 3);
    }
    const int source = dialog.ComboPos(sourceId);
    if (source == 0) {
        dialog.EnableItem(itemId, 0);
    } else if (source == 1 || source == 2) {
        dialog.EnableItem(itemId, 1);
        dialog.FollowSource(source, kItemSourceCommon, itemId, rows, shownSource, &MakeItemSourceRows);
    }
}

cCmdShotDlg::cCmdShotDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                         cCtrl* ownerCtrl, int centre)
    : cCmdFieldDlg(dialogId, parent, mode, ctx, manager, ownerCtrl, centre),
      m_Formation{{IDC_SHOT_FORM_LABEL1, IDC_SHOT_FORM_LABEL2, IDC_SHOT_FORM_LABEL3},
                  {IDC_SHOT_FORM_PARAM1, IDC_SHOT_FORM_PARAM2, IDC_SHOT_FORM_PARAM3},
                  FormationParamTable,
                  kShotFormationCount,
                  -1},
      m_MoveType{{IDC_SHOT_MOVE_LABEL1, IDC_SHOT_MOVE_LABEL2, IDC_SHOT_MOVE_LABEL3},
                 {IDC_SHOT_MOVE_PARAM1, IDC_SHOT_MOVE_PARAM2, IDC_SHOT_MOVE_PARAM3},
                 ShotMoveParamTable,
                 kShotMoveTypeCount,
                 -1} {
    cEdShot& s = Shot();
    AddRunItems();
    AddAnimeSound();
    // Display.
    AddShort(IDC_SHOT_GRAPHIC, &s.m_Graphic, 1, kShotGraphics, IDC_SHOT_GRAPHIC_SPIN);
    AddCheck(IDC_SHOT_TRANSPARENT, &s.m_bTransparent);
    AddChar(IDC_SHOT_Z, &s.m_Z, 0, 7, IDC_SHOT_Z_SPIN);
    // The preview is a single entry and not a vector, which is why OnInitDialog attaches it on its
    // own.
    m_Preview.m_Desc.Init(IDC_SHOT_PREVIEW, kShotCell, kShotCell);
    m_Buttons.Resize(1);
    m_Buttons.At(0).m_Desc.Init(IDC_SHOT_PICK);
    // Firing.
    AddCharCombo(IDC_SHOT_FORMATION, &s.m_Formation, ShotFormationWords);
    // The slot groups hold only labels and edits, so the spin ids stand in arrays of their own;
    // index i must name the same slot in both.
    const unsigned formSpins[3] = {IDC_SHOT_FORM_PARAM1_SPIN, IDC_SHOT_FORM_PARAM2_SPIN, IDC_SHOT_FORM_PARAM3_SPIN};
    const unsigned moveSpins[3] = {IDC_SHOT_MOVE_PARAM1_SPIN, IDC_SHOT_MOVE_PARAM2_SPIN, IDC_SHOT_MOVE_PARAM3_SPIN};
    for (int i = 0; i < 3; ++i) {
        AddShort(m_Formation.edits[i], &s.m_FormParam[i], 0, 999, formSpins[i]);
        AddLabel(m_Formation.labels[i]);
    }
    AddChar(IDC_SHOT_COUNT, &s.m_Count, 1, 127, IDC_SHOT_COUNT_SPIN);
    AddChar(IDC_SHOT_CLONES, &s.m_Clones, 0, 20, IDC_SHOT_CLONES_SPIN);
    AddCharCombo(IDC_SHOT_DIRECTION, &s.m_Direction, MoveDirectionWords);
    AddCheck(IDC_SHOT_AIM, &s.m_bAim);
    AddShort(IDC_SHOT_ANGLE, &s.m_Angle, -7200, 7200, IDC_SHOT_ANGLE_SPIN);
    AddShort(IDC_SHOT_ANGLE_CLONE, &s.m_AngleClone, -7200, 7200, IDC_SHOT_ANGLE_CLONE_SPIN);
    AddCheck(IDC_SHOT_MIRROR, &s.m_bReverseRot);
    AddShort(IDC_SHOT_SPREAD, &s.m_Spread, 0, 180, IDC_SHOT_SPREAD_SPIN);
    AddCheck(IDC_SHOT_ANGLE_POS, &s.m_bAnglePos);
    AddShort(IDC_SHOT_OFFSET_X, &s.m_OffsetX, -640, 640, IDC_SHOT_OFFSET_X_SPIN);
    AddShort(IDC_SHOT_OFFSET_X_CLONE, &s.m_OffsetXClone, -640, 640, IDC_SHOT_OFFSET_X_CLONE_SPIN);
    AddCheck(IDC_SHOT_FLIP_X, &s.m_bFlipX);
    AddShort(IDC_SHOT_OFFSET_Y, &s.m_OffsetY, -640, 640, IDC_SHOT_OFFSET_Y_SPIN);
    AddShort(IDC_SHOT_OFFSET_Y_CLONE, &s.m_OffsetYClone, -640, 640, IDC_SHOT_OFFSET_Y_CLONE_SPIN);
    AddCheck(IDC_SHOT_FLIP_Y, &s.m_bFlipY);
    // Performance.
    AddChar(IDC_SHOT_FACTION, &s.m_Faction, 0, 7, IDC_SHOT_FACTION_SPIN);
    AddCheck(IDC_SHOT_SAME_FACTION, &s.m_bSameFaction);
    AddCharCombo(IDC_SHOT_GIANT, &s.m_Giant, GiantSizeWords, 1);
    AddCharCombo(IDC_SHOT_MOVE_TYPE, &s.m_MoveType, ShotMoveTypeWords);
    for (int i = 0; i < 3; ++i) {
        AddShort(m_MoveType.edits[i], &s.m_MoveParam[i], 0, 999, moveSpins[i]);
        AddLabel(m_MoveType.labels[i]);
    }
    AddCheck(IDC_SHOT_AUTO_SCROLL, &s.m_bAutoScrollSync);
    AddShort(IDC_SHOT_SPEED, &s.m_Speed, -200, 200, IDC_SHOT_SPEED_SPIN);
    AddShort(IDC_SHOT_SPEED_CLONE, &s.m_SpeedClone, -200, 200, IDC_SHOT_SPEED_CLONE_SPIN);
    AddCheck(IDC_SHOT_ACCEL_ON, &s.m_bAccel);
    AddShort(IDC_SHOT_ACCEL, &s.m_Accel, -200, 200, IDC_SHOT_ACCEL_SPIN);
    AddShort(IDC_SHOT_ACCEL_CLONE, &s.m_AccelClone, -200, 200, IDC_SHOT_ACCEL_CLONE_SPIN);
    AddCheck(IDC_SHOT_RANGE_ON, &s.m_bRange);
    AddShort(IDC_SHOT_RANGE, &s.m_Range, 0, 64, IDC_SHOT_RANGE_SPIN);
    AddShort(IDC_SHOT_RANGE_CLONE, &s.m_RangeClone, -40, 40, IDC_SHOT_RANGE_CLONE_SPIN);
    AddCheck(IDC_SHOT_KEEP, &s.m_bKeep);
    AddCheck(IDC_SHOT_LIFE_ON, &s.m_bLife);
    AddShort(IDC_SHOT_LIFE, &s.m_Life, 1, 999, IDC_SHOT_LIFE_SPIN);
    AddShort(IDC_SHOT_LIFE_CLONE, &s.m_LifeClone, -99, 99, IDC_SHOT_LIFE_CLONE_SPIN);
    AddCheck(IDC_SHOT_VANISH_ON, &s.m_bVanishOnShot);
    AddChar(IDC_SHOT_VANISH, &s.m_VanishValue, 1, 9, IDC_SHOT_VANISH_SPIN);
    AddCheck(IDC_SHOT_PIERCE_BLOCK, &s.m_bPierceBlock);
    AddCheck(IDC_SHOT_PIERCE_CHARA, &s.m_bPierceChara);
    // Needs a 32-bit entry, as 999999 does not fit the 16-bit ones used for most numbers here.
    AddInt(IDC_SHOT_POWER, &s.m_Power, -999999, 999999, IDC_SHOT_POWER_SPIN);
    // Bound as a signed char because the range goes below zero.
    AddSignedChar(IDC_SHOT_IMPACT, &s.m_Impact, -20, 20, IDC_SHOT_IMPACT_SPIN);
    FillNumberedNames(m_EffectRows, Database.m_Effect, "なし", 0, 2, 0);
    AddShortCombo(IDC_SHOT_EFFECT, &s.m_Effect, &m_EffectRows);
    Keep(IDC_SHOT_EFFECT, KeepWhileStandsIn(kTableEffect, 2, 0, true));
    const bool common = StageDoc.m_DataWindowMode == kDataWindowCommonPalette;
    AddCharCombo(IDC_SHOT_ITEM_SOURCE, &s.m_ItemPalette, common ? ItemSourceWordsCommon : ItemSourceWords);
    // The rows are built from the stored source before the item combo is bound, and
    // m_ItemSourceShown notes which palette they stand for. Both must agree at the start, as
    // ItemSourceRule works on from this pair.
    MakeItemSourceRows(m_ItemRows, s.m_ItemPalette);
    m_ItemSourceShown = s.m_ItemPalette;
    AddShortCombo(IDC_SHOT_ITEM, &s.m_ItemIndex, &m_ItemRows, 1);
    Keep(IDC_SHOT_ITEM, PaletteKeep(m_ItemSourceShown, kItemSourceCommon));
}

void cCmdShotDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cCmdDlg::OnInitDialog(wParam, lParam);
    AttachList(m_Preview);
    AttachCtrls(m_Buttons);
    AttachAll();
    // Drawn last, because the preview reads the graphic number from its edit, which AttachAll has
    // to attach first.
    DrawPreview();
}

// The two clearing calls come first, so that the updates after them see no selection for a stored
// value the lists do not know.
void cCmdShotDlg::OnLoaded() {
    ClearChoiceOutside(m_hWnd, IDC_SHOT_FORMATION, Shot().m_Formation, kShotFormationCount);
    ClearChoiceOutside(m_hWnd, IDC_SHOT_MOVE_TYPE, Shot().m_MoveType, kShotMoveTypeCount);
    FormationUpdate();
    MoveTypeUpdate();
}

// Formation and move type are not handled here but in OnCommand, so a change of some other item
// does not run their updates again.
void cCmdShotDlg::OnChange() {
    // Enables the items when the box state equals whenTicked. The faction number passes false:
    // ticking the same-faction box disables it, whereas the other boxes enable their items when
    // ticked.
    auto rule = [this](unsigned box, std::initializer_list<unsigned> items, bool whenTicked) {
        const int on = IsChecked(box) == whenTicked ? 1 : 0;
        for (unsigned id : items) EnableItem(id, on);
    };
    rule(IDC_SHOT_SAME_FACTION, {IDC_SHOT_FACTION}, false);
    rule(IDC_SHOT_ACCEL_ON, {IDC_SHOT_ACCEL, IDC_SHOT_ACCEL_CLONE}, true);
    rule(IDC_SHOT_RANGE_ON, {IDC_SHOT_RANGE, IDC_SHOT_RANGE_CLONE, IDC_SHOT_KEEP}, true);
    rule(IDC_SHOT_LIFE_ON, {IDC_SHOT_LIFE, IDC_SHOT_LIFE_CLONE}, true);
    rule(IDC_SHOT_VANISH_ON, {IDC_SHOT_VANISH}, true);
    ItemSourceRule(*this, IDC_SHOT_ITEM_SOURCE, IDC_SHOT_ITEM, m_ItemRows, m_ItemSourceShown);
}

// Applies the row of kAimRules for the chosen formation and then updates the three parameter
// slots. Position 3, for example, disables both boxes and sets the aim tick. With no valid choice
// the boxes stay as they are, but SlotsUpdate still receives the position.
void cCmdShotDlg::FormationUpdate() {
    const int f = ComboPos(IDC_SHOT_FORMATION);
    if (f >= 0 && f < kShotFormationCount) {
        const AimRule& r = kAimRules[f];
        EnableItem(IDC_SHOT_AIM, r.aimOn);
        EnableItem(IDC_SHOT_ANGLE_POS, r.posOn);
        if (r.aimForced >= 0)
            if (cCtrlCheckEntry<uint8_t>* box = FindCtrl(m_Checks, IDC_SHOT_AIM)) box->m_Ctrl.SetCheck(r.aimForced);
    }
    SlotsUpdate(m_Formation, f);
}

void cCmdShotDlg::MoveTypeUpdate() { SlotsUpdate(m_MoveType, ComboPos(IDC_SHOT_MOVE_TYPE)); }

// A click on the pick button is dealt with here and not passed on; everything else goes to the
// base class first, so the updates see the new combo position.
void cCmdShotDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const unsigned id = LOWORD(wParam);
    const bool ready = m_bReady != 0;
    if (ready && id == IDC_SHOT_PICK && HIWORD(wParam) == BN_CLICKED) {
        int16_t picked = 0;
        cCtrlButtonEntry* button = FindCtrl(m_Buttons, IDC_SHOT_PICK);
        // The number goes into the edit and not straight into the command, so a picked graphic
        // takes the same way as a typed one. When the picker returns false the edit is left alone.
        if (OpenGraphicCellPicker(&picked, kPickerSheetShots, this, button ? &button->m_Ctrl : nullptr)) {
            if (cCtrlEditVal<int16_t>* edit = ShortEdit(IDC_SHOT_GRAPHIC))
                edit->SetValue(picked);
        }
        return;
    }
    cCmdFieldDlg::OnCommand(wParam, lParam);
    // The state is tested both before and after the base call: a command that arrived during setup
    // is skipped, and so is one whose handling closed the window.
    if (!ready || !m_hWnd || !m_bReady) return;
    if (id == IDC_SHOT_FORMATION) FormationUpdate();
    else if (id == IDC_SHOT_MOVE_TYPE) MoveTypeUpdate();
}

// Redraws after every message while the dialog is ready, so the preview follows typing, the spin
// and the picker without a notification of its own. This runs very often, so DrawPreview should
// stay cheap.
LRESULT cCmdShotDlg::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = cCmdFieldDlg::WndProc(hwnd, message, wParam, lParam);
    if (m_bReady && m_hWnd && message != WM_DESTROY && message != WM_NCDESTROY) DrawPreview();
    return result;
}

// The black fill is what remains when the edit is missing, the sheet is empty or the number names
// no cell on it. Otherwise the 16 by 16 cell is copied over it before the surface is presented.
void cCmdShotDlg::DrawPreview() {
    cCtrlBitmap& preview = m_Preview.m_Ctrl;
    if (!preview.m_hWnd || preview.Back().IsEmpty()) return;
    cSurface& back = preview.Back();
    back.Fill(RGB(0, 0, 0));
    const cSurface& sheet = CommonGraphics[kGraphicShot];
    cCtrlEditVal<int16_t>* edit = ShortEdit(IDC_SHOT_GRAPHIC);
    int x = 0, y = 0;
    if (edit && !sheet.IsEmpty() && ShotCellRect(edit->GetValue(), sheet.Width(), sheet.Height(), &x, &y))
        back.Blt(0, 0, kShotCell, kShotCell, sheet, x, y, 1);
    preview.Present();
}
