/*
 * Ties the items of a warp command to the fields of its cEdMove and enables the group that the
 * chosen mode uses: direction and distance, or target coordinates. Within the coordinate group the
 * coordinate type further decides about the mirror boxes. OnChange leaves the values of disabled
 * items alone, except for the mirror boxes, which it unticks for absolute and screen coordinates.
 */
#include "flow_editors/warp_dialog.h"

#include "controls/page_routines.h"
#include "data/command_names.h"
#include "resources/resource.h"

namespace {
// Both constants are combo positions, so they depend on the row order of WarpModeWords and
// CoordinateTypeWords.
constexpr int kWarpToCoordinates = 2;
constexpr int kRelativeCoordinates = 0;
}  // namespace

cCmdWarpDlg::cCmdWarpDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                         cCtrl* ownerCtrl, int centre)
    : cCmdFieldDlg(dialogId, parent, mode, ctx, manager, ownerCtrl, centre) {
    cEdMove& m = Move();
    AddCharCombo(IDC_WARP_MODE, &m.m_DirMode, WarpModeWords);
    AddCharCombo(IDC_WARP_DIRECTION, &m.m_Direction, MoveDirectionWords);
    AddShort(IDC_WARP_DISTANCE, &m.m_Distance, 0, 64, IDC_WARP_DISTANCE_SPIN);
    AddShort(IDC_WARP_DISTANCE_CLONE, &m.m_DistanceClone, -40, 40, IDC_WARP_DISTANCE_CLONE_SPIN);
    AddCharCombo(IDC_WARP_COORDS, &m.m_TargetType, CoordinateTypeWords);
    AddShort(IDC_WARP_X, &m.m_TargetX, -640, 640, IDC_WARP_X_SPIN);
    AddShort(IDC_WARP_DOT_X, &m.m_TargetDotX, -640, 640, IDC_WARP_DOT_X_SPIN);
    AddCheck(IDC_WARP_MIRROR_X, &m.m_bMirrorX);
    AddShort(IDC_WARP_Y, &m.m_TargetY, -640, 640, IDC_WARP_Y_SPIN);
    AddShort(IDC_WARP_DOT_Y, &m.m_TargetDotY, -640, 640, IDC_WARP_DOT_Y_SPIN);
    AddCheck(IDC_WARP_MIRROR_Y, &m.m_bMirrorY);
}

void cCmdWarpDlg::OnChange() {
    static const unsigned kByDirection[] = {IDC_WARP_DIRECTION, IDC_WARP_DISTANCE, IDC_WARP_DISTANCE_CLONE};
    static const unsigned kByCoordinates[] = {IDC_WARP_X, IDC_WARP_DOT_X, IDC_WARP_MIRROR_X, IDC_WARP_Y,
                                              IDC_WARP_DOT_Y, IDC_WARP_MIRROR_Y, IDC_WARP_COORDS};
    const int mode = ComboPos(IDC_WARP_MODE);
    // With no mode chosen the position is negative, and the items keep their present state.
    if (mode < 0 || mode > kWarpToCoordinates) return;
    const int coords = mode == kWarpToCoordinates ? 1 : 0;
    // The two groups are exact opposites. Mode 1 gives coords 0, which enables the direction items
    // and disables the coordinate items; mode 2 does the reverse.
    for (unsigned id : kByDirection) EnableItem(id, !coords);
    // Enables the mirror boxes too, which gives them back when the type returns to relative; the
    // other types switch them off again below.
    for (unsigned id : kByCoordinates) EnableItem(id, coords);
    if (!coords) return;
    const int type = ComboPos(IDC_WARP_COORDS);
    if (type == kRelativeCoordinates) return;
    if (type == 1 || type == 2) {
        // Absolute and screen coordinates are never mirrored.
        for (unsigned id : {IDC_WARP_MIRROR_X, IDC_WARP_MIRROR_Y}) {
            EnableItem(id, 0);
            // Disabling alone would leave a tick made under relative coordinates in place, so the
            // box is cleared as well.
            if (cCtrlCheckEntry<uint8_t>* box = FindCtrl(m_Checks, id)) box->m_Ctrl.SetCheck(0);
        }
    }
}
