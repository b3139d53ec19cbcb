// The map tools of the main editing window: the mouse on the view, the five tools, the
// right-button selection with its keys, the cell data window and the drag continued from the idle
// step. The stamping, the fill and the selection themselves are Win32-free (logic/stage_tools).
#include <windows.h>
#include <windowsx.h>

#include <cstdlib>

#include "common/core/delete_and_null.h"
#include "common/win/message_box.h"
#include "common/win/property_sheet.h"
#include "common/win/window_hold.h"
#include "common/win/window_manager.h"
#include "entry_editors/entry_data_window.h"
#include "shell/globals.h"
#include "stage_editor/logic/chara_placer.h"
#include "stage_editor/logic/stage_tools.h"
#include "stage_editor/palette_window.h"
#include "stage_editor/stage_edit_window.h"

namespace {

// The wait cursor for the span of a tool's work.
class cWaitCursor {
public:
    cWaitCursor() : m_Previous(SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_WAIT)))) {}
    ~cWaitCursor() { SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW))); }
    cWaitCursor(const cWaitCursor&) = delete;
    cWaitCursor& operator=(const cWaitCursor&) = delete;

private:
    HCURSOR m_Previous;
};

cCursorCell& Cursor() { return *CursorCells.Top(); }

}  // namespace

void cStageEditWindow::PointToCell(cCursorCell& cell, int x, int y) {
    cell = ::PointToCell(cell, x, y, m_View.width, m_View.height, m_ScrollX, m_ScrollY, Stage.m_Width, Stage.m_Height);
}

void cStageEditWindow::CursorFollowsScroll() {
    cCursorCell& cell = Cursor();
    PointToCell(cell, cell.x, cell.y);
}

void cStageEditWindow::StampBrushCell(int cell, int brushIndex) {
    cToolTarget target(Stage, StageDoc, m_bShiftHeld != 0);
    cCharaPlacer charas(Stage, &StageDoc.m_History);
    ::StampBrushCell(target, charas, cell, brushIndex);
}

void cStageEditWindow::OnMouse(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!StageDoc.m_bOpen) return;
    m_bShiftHeld = (wParam & MK_SHIFT) ? 1 : 0;
    m_bLeftHeld = (wParam & MK_LBUTTON) ? 1 : 0;
    m_bRightHeld = (wParam & MK_RBUTTON) ? 1 : 0;
    const int x = GET_X_LPARAM(lParam) - m_View.left, y = GET_Y_LPARAM(lParam) - m_View.top;
    m_bMouseInView = x >= 0 && y >= 0 && x < m_View.width && y < m_View.height;
    if (!m_bLeftHeld && message != WM_LBUTTONDOWN && message != WM_LBUTTONDBLCLK) EndPenStroke();
    PointToCell(Cursor(), x, y);
    if (message == WM_LBUTTONDOWN) StageDoc.m_bModified = 1;
    if (StageDoc.m_CursorMode != kCursorSelect && StageDoc.m_Tool >= kToolPen && StageDoc.m_Tool <= kToolEdit)
        (this->*m_ToolHandlers[StageDoc.m_Tool])(message);
    if (message == WM_RBUTTONDBLCLK)
        EditCellData();
    else
        SelectionTool(message);
    if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN) GiveKeysTo(m_hWnd);
}

// A stroke of the pen opens its own undo level before its first cell: the press in the view does,
// and so does the first move with the button held that reaches the view without a press of its
// own (a drag begun on a palette window, which does not capture the mouse). The view then holds
// the mouse until the button is released, so the stroke ends exactly there.
void cStageEditWindow::BeginPenStroke() {
    PushHistory(kMaskAll);
    m_bPenStroke = 1;
    if (m_hWnd) SetCapture(m_hWnd);
}

void cStageEditWindow::EndPenStroke() {
    if (!m_bPenStroke) return;
    m_bPenStroke = 0;
    if (m_hWnd && GetCapture() == m_hWnd) ReleaseCapture();
}

void cStageEditWindow::PenTool(UINT message) {
    if (message == WM_LBUTTONUP) {
        EndPenStroke();
        return;
    }
    if (message == WM_LBUTTONDOWN) {
        BeginPenStroke();
    } else if (message == WM_MOUSEMOVE && m_bLeftHeld) {
        // Moves outside the view (the view holds the mouse during a stroke) stamp nothing.
        if (!m_bMouseInView) return;
        if (!m_bPenStroke) {
            StageDoc.m_bModified = 1;
            BeginPenStroke();
        }
    } else {
        return;
    }
    cToolTarget target(Stage, StageDoc, m_bShiftHeld != 0);
    StampPen(target, Cursor().col, Cursor().row);
    RedrawPalettes();
}

void cStageEditWindow::LineTool(UINT message) {
    cStageDoc& doc = StageDoc;
    if (message == WM_LBUTTONDOWN) {
        doc.m_LineX = Cursor().col;
        doc.m_LineY = Cursor().row;
        doc.m_bDrag = 1;
    } else if (message == WM_LBUTTONUP && doc.m_bDrag) {
        cWaitCursor wait;
        PushEditHistory();
        cToolTarget target(Stage, doc, m_bShiftHeld != 0);
        StampLine(target, doc.m_LineX, doc.m_LineY, Cursor().col, Cursor().row);
        RedrawPalettes();
        doc.m_bDrag = 0;
    }
}

void cStageEditWindow::RectTool(UINT message) {
    cStageDoc& doc = StageDoc;
    const cCursorCell& c = Cursor();
    if (message == WM_LBUTTONDOWN) {
        doc.m_RectX = c.col;
        doc.m_RectY = c.row;
        doc.m_bDrag = 1;
        m_bLeftHeld = 1;
        message = WM_MOUSEMOVE;
    }
    if (message == WM_MOUSEMOVE && m_bLeftHeld && doc.m_bDrag) {
        doc.m_RectW = std::abs(c.col - doc.m_RectX) + 1;
        doc.m_RectH = std::abs(c.row - doc.m_RectY) + 1;
    } else if (message == WM_LBUTTONUP && doc.m_bDrag) {
        cWaitCursor wait;
        PushEditHistory();
        const int x0 = doc.m_RectX, y0 = doc.m_RectY;
        doc.m_RectX = c.col < x0 ? c.col : x0;
        doc.m_RectY = c.row < y0 ? c.row : y0;
        doc.m_RectW = std::abs(c.col - x0) + 1;
        doc.m_RectH = std::abs(c.row - y0) + 1;
        cToolTarget target(Stage, doc, m_bShiftHeld != 0);
        StampRect(target, x0, y0, c.col, c.row);
        RedrawPalettes();
        doc.m_bDrag = 0;
    }
}

void cStageEditWindow::FillTool(UINT message) {
    if (message != WM_LBUTTONDOWN) return;
    cWaitCursor wait;
    PushLayerHistory(StageDoc.m_Layer);
    if (FillLayer(Stage, StageDoc, StageDoc.m_Layer, Cursor().col, Cursor().row) < 0) {
        // Nothing was filled; the stage stays as it is and can still be saved.
        ErrorBox("メモリが不足しています！");
    }
    RedrawPalettes();
}

void cStageEditWindow::EditTool(UINT message) {
    if (message == WM_LBUTTONDOWN) EditCellData();
}

void cStageEditWindow::EditCellData() {
    const cCursorCell& c = Cursor();
    if (c.col < 0 || c.row < 0 || c.col >= Stage.m_Width || c.row >= Stage.m_Height) return;
    const int index = (c.row << Stage.m_Shift) + c.col;
    auto hasGraphic = [&](int layer) {
        switch (layer) {
        case kLayerBlock: return Stage.m_BlockLayer.InRange(index) && !Stage.m_BlockLayer.At(index).IsEmpty();
        case kLayerChara: return Stage.m_CharaLayer.InRange(index) && !Stage.m_CharaLayer.At(index).IsEmpty();
        case kLayerItem: return Stage.m_ItemLayer.InRange(index) && !Stage.m_ItemLayer.At(index).IsEmpty();
        default: return false;
        }
    };
    cStageDoc& doc = StageDoc;
    const int before = doc.m_Layer;
    int layer = before;
    if (!hasGraphic(layer)) {
        static const int kOrder[3][2] = {{kLayerChara, kLayerItem}, {kLayerItem, kLayerBlock}, {kLayerChara, kLayerBlock}};
        layer = -1;
        for (int other : kOrder[before])
            if (hasGraphic(other)) {
                layer = other;
                break;
            }
        if (layer < 0) return;
        doc.SetLayerKeep(layer);
    }
    // The opener sets the document's mode and record, disables the other windows and opens the
    // sheet in the stage palette window's slot of the kind.
    void* record = nullptr;
    switch (layer) {
    case kLayerBlock: record = &Stage.m_BlockLayer.At(index); break;
    case kLayerChara: record = &Stage.m_CharaLayer.At(index); break;
    default: record = &Stage.m_ItemLayer.At(index); break;
    }
    cPaletteWindow* palette = m_lpPalettes[kStageBlockPalette + layer];
    cEntryDataWindow* window =
        OpenEntryDataWindow(layer, kDataWindowCell, record, -1, this, palette ? &palette->m_lpDataWindows[layer] : nullptr);
    // No data window will close to undo the switch: the layer comes back now.
    if (!window && doc.m_Layer != before) doc.SetLayer(before);
}

void cStageEditWindow::SelectionTool(UINT message) {
    cStageDoc& doc = StageDoc;
    const cCursorCell& c = Cursor();
    if (message == WM_RBUTTONDOWN) {
        doc.m_AnchorX = c.col;
        doc.m_AnchorY = c.row;
        doc.m_CursorMode = kCursorSelect;
        doc.m_Picked = -1;
        doc.m_bDrag = 1;
        message = WM_MOUSEMOVE;
    }
    if (doc.m_CursorMode != kCursorSelect || !doc.m_bDrag) return;
    if (message == WM_MOUSEMOVE) {
        doc.m_BrushW = std::abs(c.col - doc.m_AnchorX) + 1;
        doc.m_BrushH = std::abs(c.row - doc.m_AnchorY) + 1;
    } else if (message == WM_RBUTTONUP) {
        CopySelectionToBrush();
        doc.SetTool(doc.m_Tool);
        RedrawPalettes();
        doc.m_bDrag = 0;
    }
}

void cStageEditWindow::CopySelectionToBrush() {
    if (StageDoc.m_CursorMode != kCursorSelect) return;
    cWaitCursor wait;
    cToolTarget target(Stage, StageDoc, m_bShiftHeld != 0);
    ::CopySelectionToBrush(target, Cursor().col, Cursor().row);
}

void cStageEditWindow::ClearSelection() {
    if (StageDoc.m_CursorMode != kCursorSelect) return;
    cWaitCursor wait;
    cToolTarget target(Stage, StageDoc, m_bShiftHeld != 0);
    ::ClearSelection(target, Cursor().col, Cursor().row);
}

void cStageEditWindow::FlipSelectionFacing() {
    if (StageDoc.m_CursorMode != kCursorSelect) return;
    cWaitCursor wait;
    cToolTarget target(Stage, StageDoc, m_bShiftHeld != 0);
    ::FlipSelectionFacing(target, Cursor().col, Cursor().row);
}

int cStageEditWindow::OnSelectionKey(WPARAM key) {
    if (key != 'D' && key != 'Q' && key != 'R') return 0;
    if (!StageDoc.m_bOpen || StageDoc.m_CursorMode != kCursorSelect) return 1;
    m_bShiftHeld = GetKeyState(VK_SHIFT) < 0 ? 1 : 0;
    PushEditHistory();
    if (key == 'D') {
        CopySelectionToBrush();
        ClearSelection();
        StageDoc.SetTool(StageDoc.m_Tool);
    } else if (key == 'Q') {
        ClearSelection();
    } else {
        FlipSelectionFacing();
    }
    StageDoc.m_bModified = 1;
    RedrawPalettes();
    return 1;
}

void cStageEditWindow::OnTick() {
    if (!m_hWnd || !m_bReady || !StageDoc.m_bOpen) return;
    if (!UpdateMouse(1, 7)) return;
    const bool inside = m_Mouse.x >= 0 && m_Mouse.y >= 0 && m_Mouse.x < m_View.width && m_Mouse.y < m_View.height;
    if (inside || !StageDoc.m_bDrag) return;
    m_bShiftHeld = GetAsyncKeyState(VK_SHIFT) < 0 ? 1 : 0;
    // The edges against the buttons as the last mouse message of the view or the last pass saw
    // them: a press since then happened outside the view.
    const int lHeld = m_Mouse.lHeld, rHeld = m_Mouse.rHeld;
    const int lPressed = lHeld && !m_bLeftHeld, lReleased = !lHeld && m_bLeftHeld;
    const int rPressed = rHeld && !m_bRightHeld, rReleased = !rHeld && m_bRightHeld;
    m_bLeftHeld = lHeld;
    m_bRightHeld = rHeld;
    PointToCell(Cursor(), m_Mouse.x, m_Mouse.y);
    cStageDoc& doc = StageDoc;
    if (doc.m_CursorMode == kCursorSelect) {
        if (rPressed) {
            doc.m_bDrag = 0;
            return;
        }
        if (rHeld) SelectionTool(WM_MOUSEMOVE);
        if (rReleased) SelectionTool(WM_RBUTTONUP);
    } else if (doc.m_Tool == kToolLine || doc.m_Tool == kToolRect) {
        if (lPressed) {
            doc.m_bDrag = 0;
            return;
        }
        if (lHeld) (this->*m_ToolHandlers[doc.m_Tool])(WM_MOUSEMOVE);
        if (lReleased) (this->*m_ToolHandlers[doc.m_Tool])(WM_LBUTTONUP);
    }
    if (m_Mouse.lHeld || m_Mouse.rHeld) {
        AutoScrollAtEdge(&m_ScrollX, &m_ScrollY);
        PointToCell(Cursor(), m_Mouse.x, m_Mouse.y);
    }
    Draw();
}
