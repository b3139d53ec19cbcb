/*
 * Edits one world event on a private copy and changes the event itself only on OK. The controls
 * are bound to m_Buffer, which holds the selected page, and to the name in m_Work. StorePageFields
 * carries the controls into the buffer and on into the list's page, while ShowPageFields brings
 * the buffer back to the controls. Whenever the selected page changes, the fields must be shown
 * again before anything is stored. Accept gathers it all in m_Work, records an undo step and then
 * overwrites the event; a renamed variable, however, is saved at once and survives Cancel.
 */
#include "project_editors/world_map/world_event_dlg.h"

#include <cstdio>

#include "common/core/cell_pixels.h"
#include "common/win/file_dialogs.h"
#include "common/win/message_box.h"
#include "common/win/save_failure.h"
#include "common/win/paths.h"
#include "controls/input_dialogs.h"
#include "controls/page_routines.h"
#include "data/condition_names.h"
#include "data/stage_file.h"
#include "project_editors/world_map/world_map_wnd.h"
#include "resources/resource.h"
#include "shell/globals.h"
#include "shell/project_graphics.h"
#include "shell/project_loading.h"

namespace {

// The row shows only the world number, so a page with number 12 reads "ワールド番号 12" and pages with
// equal numbers look the same.
void PageRowText(std::string* text, int, cEdWorldEventPage* page) {
    if (!text || !page) return;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "ワールド番号 %d", page->m_WorldNo);
    *text = buffer;
}

// The items that only a world has.
const unsigned kWorldItems[] = {IDC_WE_WORLD_NO, IDC_WE_WORLD_NO_SPIN, IDC_WE_WORLD_NAME, IDC_WE_START_STAGE,
                                IDC_WE_BROWSE,   IDC_WE_PASSABLE,      IDC_WE_REPLAYABLE, IDC_WE_GAME_CLEAR};

}  // namespace

cWorldEventDlg::cWorldEventDlg(int dialogId, cWindow* parent, int mode, const EditCtx& ctx, cWindowManager* manager,
                               cCtrl* ownerCtrl, int centre)
    : cDialog(dialogId, parent, mode, manager, ownerCtrl, centre), m_Ctx(ctx) {
    SetLayout(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    // The cast is unchecked, so the opener must pass a cEdWorldEvent or null. With null the dialog
    // works on a blank event, and OK writes it nowhere.
    m_lpEvent = static_cast<cEdWorldEvent*>(m_Ctx.record);
    if (m_lpEvent) m_Work = *m_lpEvent;
    // An event without pages gets one, so that there is a page 0 to fill the buffer and to select
    // in OnInitDialog.
    if (m_Work.m_Pages.Empty()) m_Work.m_Pages.PushBack(cEdWorldEventPage());
    if (!m_Work.m_Pages.Empty()) m_Buffer = m_Work.m_Pages.Std().front();

    // One graphic row per icon row of the sheet; a sheet without rows still offers row 1, so a
    // page never stores "no graphic". A sheet that could not be read knows nothing of the
    // author's icons: each page's graphic is kept, shown by its number, until another is picked.
    int rows = CommonGraphics[kGraphicWorldEvent].Height() / kCell;
    cKeepRule keepGraphic;
    keepGraphic.standsIn = CommonGraphics[kGraphicWorldEvent].IsEmpty();
    keepGraphic.digits = 1;
    // Stored graphics count from 0 and the rows from "1", so a kept graphic 4 is shown as 5.
    keepGraphic.numberOffset = 1;
    if (rows < 1) rows = 1;
    for (int i = 1; i <= rows; ++i) m_GraphicRows.push_back(std::to_string(i));
    BuildVariableRows();

    // Page edits collect in m_WorkPages and reach m_Work.m_Pages only when Accept calls
    // StoreCtrls.
    m_PageList.m_Desc.Init(IDC_WE_PAGES, &m_Work.m_Pages, &m_WorkPages, &m_Buffer, 1, &PageRowText, 1, 1, 99, 0, 1, 0);

    // Binding to the buffer instead of a page means a page change needs no new binding, only a
    // refilled buffer and ShowPageFields.
    cEdWorldEventPage& p = m_Buffer;
    cCtrlComboEntry<int32_t> combo;
    combo.m_Desc.Init(IDC_WE_TYPE, &p.m_Type, WorldEventTypeNames, 0);
    m_Combos.PushBack(combo);
    combo.m_Desc.Init(IDC_WE_GRAPHIC, &p.m_Graphic, &m_GraphicRows, 0);
    combo.m_Desc.keep = keepGraphic;
    m_Combos.PushBack(combo);
    combo.m_Desc.Init(IDC_WE_GAME_CLEAR, &p.m_GameClear, GameClearActionNames, 0);
    m_Combos.PushBack(combo);
    combo.m_Desc.Init(IDC_WE_VARIABLE, &p.m_Variable, &m_VariableRows, 0);
    m_Combos.PushBack(combo);
    combo.m_Desc.Init(IDC_WE_COMPARISON, &p.m_Comparison, ComparisonWords, 0);
    m_Combos.PushBack(combo);

    cCtrlEditValEntry<int32_t> value;
    value.m_Desc.Init(IDC_WE_WORLD_NO, &p.m_WorldNo, 0, 999, IDC_WE_WORLD_NO_SPIN, 1);
    m_Values.PushBack(value);
    value.m_Desc.Init(IDC_WE_REQUIRED, &p.m_RequiredWorld, 0, 999, IDC_WE_REQUIRED_SPIN, 1);
    m_Values.PushBack(value);
    value.m_Desc.Init(IDC_WE_VALUE, &p.m_VariableValue, -999999, 999999, IDC_WE_VALUE_SPIN, 1);
    m_Values.PushBack(value);
    value.m_Desc.Init(IDC_WE_SCORE, &p.m_TotalScore, -999999, 999999, IDC_WE_SCORE_SPIN, 1);
    m_Values.PushBack(value);

    cCtrlCheckEntry<int32_t> check;
    check.m_Desc.Init(IDC_WE_PASSABLE, &p.m_bPassable);
    m_Checks.PushBack(check);
    check.m_Desc.Init(IDC_WE_REPLAYABLE, &p.m_bReplayable);
    m_Checks.PushBack(check);

    cCtrlEditEntry text;
    // The name belongs to the event, not to a page, so it is bound to m_Work and stays the same
    // when the page changes.
    text.m_Desc.Init(IDC_WE_NAME, &m_Work.m_Name, 20, 1);
    m_Texts.PushBack(text);
    text.m_Desc.Init(IDC_WE_WORLD_NAME, &p.m_WorldName, 20, 1);
    m_Texts.PushBack(text);
    text.m_Desc.Init(IDC_WE_START_STAGE, &p.m_StartStage, 260, 0);
    m_Texts.PushBack(text);

    m_Icon.m_Desc.Init(IDC_WE_ICON, kCell, kCell);
    m_Canvas.m_Desc.Init(IDC_STAGE_VIEW, 1, 1);
}

cWorldEventDlg::~cWorldEventDlg() = default;

// Row 0 stands for no condition and takes the place of entry 0 of the names, so a row's index is
// also its variable number: variable 7 is row 7 and begins with "007".
void cWorldEventDlg::BuildVariableRows() {
    m_VariableRows.clear();
    m_VariableRows.push_back("変数条件なし");
    const int count = static_cast<int>(CommonVarNames.Size());
    for (int i = 1; i < count; ++i) {
        char row[64];
        std::snprintf(row, sizeof row, "%03d %s", i, CommonVarNames.Std()[static_cast<size_t>(i)].m_Name.c_str());
        m_VariableRows.push_back(row);
    }
}

void cWorldEventDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cDialog::OnInitDialog(wParam, lParam);
    m_Canvas.m_Ctrl.Attach(this, m_Canvas.m_Desc);
    m_Canvas.m_Ctrl.Show(0);
    AttachList(m_PageList);
    AttachCtrls(m_Combos);
    AttachCtrls(m_Values);
    AttachCtrls(m_Checks);
    AttachCtrls(m_Texts);
    m_Icon.m_Ctrl.Attach(this, m_Icon.m_Desc);
    Pages().InitEditCommands(IDA_LIST1_VARIABLE, IDM_LIST1_VARIABLE, 1, 1);
    // The page is selected before UpdateCtrls, so that the controls are filled from a loaded
    // buffer.
    Pages().Select(0, 1);
    UpdateCtrls();
    RunEnableRules();
    DrawIcon();
    // Set last: filling the controls raises change notifications, and until this flag is set
    // OnCommand does not store half-filled fields into the page.
    m_bReady = 1;
}

void cWorldEventDlg::ShowPageFields() {
    for (int i = 0; i < CtrlCount(); ++i) {
        cCtrl* ctrl = CtrlAt(i);
        // The list is left out because its data is the whole page vector, not a field of the
        // buffer.
        if (ctrl && ctrl->m_Type != kCtrlList) ctrl->DataToCtrl();
    }
    RunEnableRules();
    DrawIcon();
}

void cWorldEventDlg::StorePageFields() {
    for (int i = 0; i < CtrlCount(); ++i) {
        cCtrl* ctrl = CtrlAt(i);
        if (ctrl && ctrl->m_Type != kCtrlList) ctrl->CtrlToData();
    }
    // The buffer must have taken the controls' values first, or the selected page would receive
    // the old ones.
    Pages().StoreSelected();
}

void cWorldEventDlg::RunEnableRules() {
    if (!m_hWnd) return;
    cCtrlComboEntry<int32_t>* variable = FindCtrl(m_Combos, IDC_WE_VARIABLE);
    // Row 0 is the row for no condition, so value and comparison open from row 1 on.
    const bool condition = variable && variable->m_Ctrl.CurSel() > 0;
    for (unsigned id : {IDC_WE_VALUE, IDC_WE_VALUE_SPIN, IDC_WE_COMPARISON})
        if (HWND item = GetDlgItem(m_hWnd, static_cast<int>(id))) EnableWindow(item, condition);
    cCtrlComboEntry<int32_t>* type = FindCtrl(m_Combos, IDC_WE_TYPE);
    // Type 0 is a world. If the type combo is not found, the page counts as a world and its items
    // stay enabled.
    const bool world = !type || type->m_Ctrl.GetCurData() == 0;
    for (unsigned id : kWorldItems)
        if (HWND item = GetDlgItem(m_hWnd, static_cast<int>(id))) EnableWindow(item, world);
    if (!world) {
        cCtrlEditValEntry<int32_t>* number = FindCtrl(m_Values, IDC_WE_WORLD_NO);
        // Other types carry world number 0, which also selects the second icon column in DrawIcon.
        // It is written only when it differs, because changing the edit raises EN_CHANGE, which
        // comes back to OnCommand. The former number does not return when the type is set back to
        // world.
        if (number && number->m_Ctrl.GetValue() != 0) number->m_Ctrl.SetValue(0);
    }
}

void cWorldEventDlg::DrawIcon() {
    cSurface& surface = m_Icon.m_Ctrl.Back();
    if (surface.IsEmpty()) return;
    surface.Fill(RGB(0, 0, 0));
    cCtrlEditValEntry<int32_t>* number = FindCtrl(m_Values, IDC_WE_WORLD_NO);
    cCtrlComboEntry<int32_t>* graphic = FindCtrl(m_Combos, IDC_WE_GRAPHIC);
    // The graphic chooses the sheet's row and the world number its column: graphic 2 with number 0
    // takes column 1 of row 2, with any other number column 0.
    const int col = (number && number->m_Ctrl.GetValue() == 0) ? 1 : 0;
    const long long row = graphic ? graphic->m_Ctrl.GetCurData() : 0;
    const cSurface& sheet = CommonGraphics[kGraphicWorldEvent];
    // The whole cell must lie on the sheet, otherwise the icon stays black. The row is a long long
    // so that a large kept graphic number cannot overflow the product.
    if (!sheet.IsEmpty() && row >= 0 && (row + 1) * kCell <= sheet.Height() && (col + 1) * kCell <= sheet.Width())
        surface.Blt(0, 0, kCell, kCell, sheet, col * kCell, static_cast<int>(row) * kCell, 0);
    m_Icon.m_Ctrl.Present();
}

void cWorldEventDlg::BrowseStage() {
    char buffer[260] = "";
    if (!OpenFileDialog(m_hWnd, buffer, sizeof buffer, "data\\stg4", "ステージファイルの選択",
                        StageFileFilter, "stg4_*", 0, nullptr))
        return;
    std::string path = buffer;
    // A path that cannot be made relative is dropped, and the edit keeps its text.
    if (!MakeRelativePath(path)) return;
    if (cCtrlEditEntry* e = FindCtrl(m_Texts, IDC_WE_START_STAGE)) e->m_Ctrl.SetText(path);
}

void cWorldEventDlg::RenameVariable() {
    cCtrlComboEntry<int32_t>* variable = FindCtrl(m_Combos, IDC_WE_VARIABLE);
    const int row = variable ? variable->m_Ctrl.CurSel() : 0;
    // Row 0 names no variable, so there is nothing to rename.
    if (row <= 0 || !CommonVarNames.InRange(row)) {
        MessageBeep(0);
        return;
    }
    std::string name = CommonVarNames.Std()[static_cast<size_t>(row)].m_Name;
    if (!InputString(this, m_lpManager, &name, 12, 1, "変数名の入力", &variable->m_Ctrl, 1)) return;
    CommonVarNames.At(row).m_Name = name;
    BuildVariableRows();
    // The combo is given the rebuilt rows and then the same row again, so the page's condition
    // stays on the renamed variable.
    variable->m_Ctrl.SetItemVector(&m_VariableRows);
    variable->m_Ctrl.SetCurData(row);
    // If saving fails, the new name still holds in memory and the user is only told.
    if (!SaveVarNames("変数名の変更")) ShowSaveFailure(m_hWnd, Names.gvalInfo[0]);
}

void cWorldEventDlg::Accept() {
    // The fields on screen go into the list's page before StoreCtrls copies the pages into m_Work,
    // or the last edits would be missing.
    StorePageFields();
    StoreCtrls();  // the name, and the page list's working copy into the event
    // Recorded while the event still has its old content, so Undo can bring that back.
    if (cWorldMapWnd* map = cWorldMapWnd::Current()) map->PushUndo();
    if (m_lpEvent) *m_lpEvent = m_Work;
    StageDoc.m_bWorldMapModified = 1;
    Close(1);
}

void cWorldEventDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (!AcceptCommand(wParam)) return;
    cDialog::OnCommand(wParam, lParam);
    const unsigned id = LOWORD(wParam), code = HIWORD(wParam);
    const bool click = code == BN_CLICKED;
    switch (id) {
    case IDC_WM_OK:
        Accept();
        return;
    case IDC_WM_CANCEL:
    case IDCANCEL:
        Close(0);
        return;
    case IDC_WE_GRAPHIC:
        if (code == CBN_SELCHANGE) DrawIcon();
        break;
    case IDC_WE_WORLD_NO:
        if (code == EN_CHANGE) DrawIcon();
        break;
    case IDC_WM_INSERT:
        // The buffer now holds another page while the controls show the former one. They are
        // refreshed before the StorePageFields below can write the old values into the new page.
        if (click && Pages().InsertNew()) ShowPageFields();
        break;
    case IDC_WM_DELETE:
        if (click && Pages().Delete(-1, 0)) ShowPageFields();
        break;
    case IDC_WE_PAGES:
        if (code == LBN_SELCHANGE) {
            Pages().OnSelChange();
            ShowPageFields();
        }
        break;
    case IDC_WE_BROWSE:
        if (click) BrowseStage();
        break;
    case IDC_WE_RENAME:
        if (click) RenameVariable();
        break;
    default:
        break;
    }
    if (!m_bReady) return;
    // The world number is left out because RunEnableRules may set that very edit.
    if (id != IDC_WE_WORLD_NO) RunEnableRules();
    if (Pages().OnAccelCommand(wParam) || Pages().OnMenuCommand(wParam)) ShowPageFields();
    // Any other control's change goes into the page at once. The name is no page field and is
    // taken by Accept, and a list selection has already been handled above.
    if (CommandCtrlId(wParam) && id != IDC_WE_PAGES && id != IDC_WE_NAME) {
        StorePageFields();
    }
    Pages().RestoreSelection();
}

LRESULT cWorldEventDlg::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const int handled = OnMessage(hwnd, message, wParam, lParam);
    if (message == WM_CLOSE) {
        Close(0);
        return 1;
    }
    if (message == WM_DRAWITEM) {
        const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item && item->CtlID == IDC_WE_ICON) {
            // A repaint only shows the finished back picture again; DrawIcon runs when the graphic
            // or the number changes.
            m_Icon.m_Ctrl.Present();
            return TRUE;
        }
    }
    // Tested after OnMessage, which may have closed the dialog, and not before the page list is
    // ready for its popup menu.
    if (m_hWnd && m_bReady && RightClickReleased()) Pages().PopupAtCursor(this);
    return handled;
}
