/*
 * Runs the basic page of the stage settings. Most controls bind straight to Stage or EditConfig,
 * but width and height bind to the page's own copies, so that Apply can resize the stage itself
 * after a memory check. While the page is open, commands recompute the memory labels, the
 * hidden-cell labels and the enable states from the controls' current contents. The page also
 * answers the sheet's apply notification for the whole sheet, and when its window goes it stops
 * the music and informs the current editor.
 */
#include "stage_editor/stage_basic_page.h"

#include <new>

#include "common/core/delete_and_null.h"
#include "common/win/app_handles.h"
#include "common/win/message_box.h"
#include "common/win/window_manager.h"
#include "controls/input_dialogs.h"
#include "controls/logic/numbered_names.h"
#include "controls/page_routines.h"
#include "resources/resource.h"
#include "shell/globals.h"
#include "stage_editor/stage_back_dialog.h"
#include "stage_editor/stage_edit_window.h"
#include "stage_editor/stage_settings_sheet.h"

namespace {

// Controls of the page handled by id.
enum : unsigned {
    kBgmPlay = 1217,
    kBackInsert = 1219,
    kBackEdit = 1220,
    kBackDelete = 1221,
    kBackList = 1222,
    kWidthEdit = 11210,
    kHeightEdit = 11211,
    kLimitEdit = 11214,   // left, right, top, bottom: 11214, 11216, 11218, 11220
    kLimitCheck = 1265,   // 1265..1268
    kHiddenLabel = 1429,  // 1429..1432
    kMemoryLabel = 1427,
    kLevelNoteLabel = 1428,
    kTimeLimitCheck = 1269,
    kTimeLimitEdit = 1258,
    kWarningEdit = 1262,
    kNoWaitCheck = 1285,
    kRankingCheck = 1316,  // 1316..1320
    kBgmCombo = 11222,
};

// The row number is the stored value, which Apply passes to Stage.SetSize as the direction, so the
// order of the rows must not change.
const std::vector<std::string> kWidthDirRows = {"右方向へ拡張（または右を削除）", "左方向へ拡張（または左を削除）"};
const std::vector<std::string> kHeightDirRows = {"下方向へ拡張（または下を削除）", "上方向へ拡張（または上を削除）"};
const std::vector<std::string> kScrollRows = {"主人公の位置に合わせてスクロール", "オートスクロール"};

struct IntEditRow {
    unsigned id, spin;
    int32_t* value;
    int min, max;
};

struct CheckRow {
    unsigned id;
    int32_t* flag;
};

// The check descriptors keep the returned address. The first call therefore grows the table to its
// full count at once, and later calls do not move it; resizing it while the page lives would leave
// those addresses dangling.
int32_t* RankingFlag(int i) {
    if (Stage.m_Ranking.Size() < static_cast<size_t>(kStageRankingCount)) Stage.m_Ranking.Resize(kStageRankingCount, 1);
    return &Stage.m_Ranking.At(i);
}

}  // namespace

// Width and height start as copies, so Stage keeps its real size until SetSize has rebuilt the
// layers.
cStageBasicPage::cStageBasicPage(int dialogId, cWindow* parent, int mode, cWindowManager* manager)
    : cDialog(dialogId, parent, mode, manager), m_Width(Stage.m_Width), m_Height(Stage.m_Height) {
    SetLayout(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, 0, 0);

    m_BackList.m_Desc.Init(kBackList, &Stage.m_Backs, &m_Backs, nullptr, 1, &cStageBasicPage::BackRowText, 1, 0, 8,
                           0, 1, 0);

    // The scroll limit ranges mirror each other: left ends at 492 = 511 - 19 and right starts at
    // 19; top ends at 497 = 511 - 14 and bottom starts at 14. Width and height accept values from
    // 1 here; Apply raises them to the stage's minimum.
    const IntEditRow ints[] = {
        {kWidthEdit, 11212, &m_Width, 1, kStageMaxSide},
        {kHeightEdit, 11166, &m_Height, 1, kStageMaxSide},
        {11214, 11215, &Stage.m_ScrollLimit[0], 0, 492},
        {11216, 11217, &Stage.m_ScrollLimit[1], 19, 511},
        {11218, 11219, &Stage.m_ScrollLimit[2], 0, 497},
        {11220, 11221, &Stage.m_ScrollLimit[3], 14, 511},
        {1256, 1257, &Stage.m_AutoScrollSpeed[0], -480, 480},
        {1259, 1260, &Stage.m_AutoScrollSpeed[1], -480, 480},
        {kTimeLimitEdit, 1261, &Stage.m_TimeLimit, 1, 999},
        {kWarningEdit, 1270, &Stage.m_WarningTime, 0, 999},
        {1273, 1274, &Stage.m_HeroGuard, 0, 9999},
        {1275, 1276, &Stage.m_HeroSameCharaGuard, 1, 9999},
        {1277, 1278, &Stage.m_EnemyGuard, 0, 9999},
        {1279, 1280, &Stage.m_EnemySameCharaGuard, 1, 9999},
    };
    for (const IntEditRow& r : ints) {
        cCtrlEditValEntry<int> e;
        e.m_Desc.Init(r.id, r.value, r.min, r.max, r.spin, 1);
        m_IntEdits.PushBack(e);
    }
    cCtrlEditValEntry<double> gravity;
    gravity.m_Desc.Init(11223, &Stage.m_Gravity, 0.1, 1.0, 11168, 0.1);
    m_DoubleEdits.PushBack(gravity);
    cCtrlEditEntry name;
    name.m_Desc.Init(1002, &Stage.m_Name, 30, 1);
    m_TextEdits.PushBack(name);

    // Fills the names before the combo descriptor takes their address, so the rows are there when
    // the control is attached.
    FillBgmNames();
    struct ComboRow {
        unsigned id;
        int32_t* value;
        const std::vector<std::string>* rows;
    } combos[] = {
        {1286, &EditConfig.m_WidthResizeDir, &kWidthDirRows},
        {1287, &EditConfig.m_HeightResizeDir, &kHeightDirRows},
        {1263, &Stage.m_ScrollMode[0], &kScrollRows},
        {1264, &Stage.m_ScrollMode[1], &kScrollRows},
        {kBgmCombo, &Stage.m_Bgm, &m_BgmNames},
    };
    for (const ComboRow& r : combos) {
        cCtrlComboEntry<int> e;
        e.m_Desc.Init(r.id, r.value, r.rows, 0);
        // Only the BGM combo has a keep rule, which is why OnPlayBgm has to ask ShowsKept before
        // it uses the current value as a table index.
        if (r.id == kBgmCombo) e.m_Desc.keep = KeepWhileStandsIn(kTableBgm, 3, 0, true);
        m_Combos.PushBack(e);
    }

    const CheckRow checks[] = {
        {1265, &Stage.m_bScrollLimit[0]},   {1266, &Stage.m_bScrollLimit[1]},
        {1267, &Stage.m_bScrollLimit[2]},   {1268, &Stage.m_bScrollLimit[3]},
        {kTimeLimitCheck, &Stage.m_bTimeLimit}, {1284, &Stage.m_bStatusWindow},
        {1448, &Stage.m_bBgmLoop},          {1449, &Stage.m_bBgmKeep},
        {kNoWaitCheck, &Stage.m_bNoWaitSceneChange}, {1271, &Stage.m_bStatusFromStock},
        {1272, &Stage.m_bStatusToStock},    {1281, &Stage.m_bShowStage},
        {1288, &Stage.m_bShowReady},        {1282, &Stage.m_bShowClear},
        {1283, &Stage.m_bShowGameOver},     {1316, RankingFlag(0)},
        {1317, RankingFlag(1)},             {1318, RankingFlag(2)},
        {1319, RankingFlag(3)},             {1320, RankingFlag(4)},
    };
    for (const CheckRow& r : checks) {
        cCtrlCheckEntry<int> e;
        e.m_Desc.Init(r.id, r.flag);
        m_Checks.PushBack(e);
    }
    const unsigned labels[] = {kMemoryLabel, kLevelNoteLabel, 1429, 1430, 1431, 1432};
    for (unsigned id : labels) {
        cCtrlLabelEntry e;
        e.m_Desc.Init(id);
        m_Labels.PushBack(e);
    }
}

cStageBasicPage::~cStageBasicPage() {
    // The background dialog can point into a record of this page's list, so it goes before the
    // page's window and members.
    DeleteAndNull(m_lpBackDialog);
    Destroy();
}

void cStageBasicPage::FillBgmNames() {
    FillNumberedNames(m_BgmNames, Database.m_Bgm, "なし", 0, 3, 0);
    if (m_BgmNames.empty()) m_BgmNames.push_back("なし");  // an empty table still offers "なし"
}

// The list calls this to build a row's text; the row number is not used, and a null record leaves
// the text as it is.
void cStageBasicPage::BackRowText(std::string* text, int, cEdStageBack* back) {
    if (back) AppendBackRowText(text, *back);
}

// This and the three look-ups below return null for an id that is not in their table, so callers
// test the result before use.
cCtrlEditVal<int>* cStageBasicPage::IntEdit(unsigned id) {
    auto* e = FindCtrl(m_IntEdits, id);
    return e ? &e->m_Ctrl : nullptr;
}
cCtrlCheck<int>* cStageBasicPage::Check(unsigned id) {
    auto* e = FindCtrl(m_Checks, id);
    return e ? &e->m_Ctrl : nullptr;
}
cCtrlCombo<int>* cStageBasicPage::Combo(unsigned id) {
    auto* e = FindCtrl(m_Combos, id);
    return e ? &e->m_Ctrl : nullptr;
}
cCtrlLabel* cStageBasicPage::Label(unsigned id) {
    auto* e = FindCtrl(m_Labels, id);
    return e ? &e->m_Ctrl : nullptr;
}

void cStageBasicPage::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cDialog::OnInitDialog(wParam, lParam);
    AttachList(m_BackList);
    AttachCtrls(m_IntEdits);
    AttachCtrls(m_DoubleEdits);
    AttachCtrls(m_TextEdits);
    AttachCtrls(m_Combos);
    AttachCtrls(m_Checks);
    AttachCtrls(m_Labels);
    // The list needs its window before edit commands are set up and a row is selected, hence after
    // AttachList.
    BackList().InitEditCommands(IDA_LIST1_VARIABLE, IDM_LIST1_VARIABLE, 1, 1);
    OnSetActive();
    BackList().Select(0, 1);
    UpdateCtrls();
    // The labels and enable states are computed from what the controls show, so these three calls
    // must follow UpdateCtrls.
    UpdateMemoryLabels();
    UpdateHiddenWidths();
    UpdateEnables();
    // Set last: the commands sent while the controls were being filled must neither recompute
    // labels nor mark the page changed.
    m_bReady = 1;
}

void cStageBasicPage::OnSetActive() { UpdateEnables(); }

cStageMemoryEstimate cStageBasicPage::EstimateMemory(int w, int h) {
    // The history is cleared first so that the memory it held counts as free. The estimate thus
    // has a lasting effect: opening the page or editing the size empties the document's history.
    StageDoc.ClearHistory();
    return EstimateStageMemory(w, h, Stage.m_Width, Stage.m_Height, cStageDoc::FreeMemory());
}

void cStageBasicPage::UpdateMemoryLabels() {
    cCtrlEditVal<int>* w = IntEdit(kWidthEdit);
    cCtrlEditVal<int>* h = IntEdit(kHeightEdit);
    if (!w || !h) return;
    // Uses the typed size, not the stage's, so the labels show what a resize would mean before it
    // is applied.
    const cStageMemoryEstimate e = EstimateMemory(w->GetValue(), h->GetValue());
    if (cCtrlLabel* l = Label(kMemoryLabel)) l->SetText(MemoryLabelText(e).c_str());
    if (cCtrlLabel* l = Label(kLevelNoteLabel)) l->SetText(UndoLevelNoteText(Stage.m_UndoLevels, e.count).c_str());
}

void cStageBasicPage::UpdateHiddenWidths() {
    int v[6] = {};
    // The order has to match the parameters of ComputeHiddenWidths: width, height, then the left,
    // right, top and bottom limits.
    const unsigned ids[6] = {kWidthEdit, kHeightEdit, 11214, 11216, 11218, 11220};
    for (int i = 0; i < 6; ++i) {
        cCtrlEditVal<int>* e = IntEdit(ids[i]);
        // Without all six values no width can be computed, so the labels keep their text.
        if (!e) return;
        v[i] = e->GetValue();
    }
    const cHiddenWidths hidden = ComputeHiddenWidths(v[0], v[1], v[2], v[3], v[4], v[5]);
    // Same order as the label ids from kHiddenLabel on.
    const int cells[4] = {hidden.left, hidden.right, hidden.top, hidden.bottom};
    for (int i = 0; i < 4; ++i)
        if (cCtrlLabel* l = Label(kHiddenLabel + i)) l->SetText(HiddenWidthText(cells[i]).c_str());
}

void cStageBasicPage::UpdateEnables() {
    // The limit edits lie two ids apart because their spins sit between them: i = 2 (top) pairs
    // check 1267, edit 11218 and label 1431.
    for (int i = 0; i < 4; ++i) {
        cCtrlCheck<int>* check = Check(kLimitCheck + i);
        const int on = check && check->GetCheck() ? 1 : 0;
        EnableCtrl(m_IntEdits, kLimitEdit + 2 * i, on);
        ShowCtrl(m_Labels, kHiddenLabel + i, on);
    }
    cCtrlCheck<int>* timeLimit = Check(kTimeLimitCheck);
    const int timed = timeLimit && timeLimit->GetCheck() ? 1 : 0;
    EnableCtrl(m_IntEdits, kTimeLimitEdit, timed);
    EnableCtrl(m_IntEdits, kWarningEdit, timed);
    cCtrlCheck<int>* noWait = Check(kNoWaitCheck);
    // Inverted on purpose of the rule: the ranking checks are usable only while the no-wait check
    // is clear.
    const int ranking = noWait && noWait->GetCheck() ? 0 : 1;
    for (unsigned i = 0; i < static_cast<unsigned>(kStageRankingCount); ++i)
        EnableCtrl(m_Checks, kRankingCheck + i, ranking);
}

void cStageBasicPage::OnPlayBgm() {
    cCtrlCombo<int>* combo = Combo(kBgmCombo);
    if (!combo) return;
    const long long b = combo->GetCurData();
    // Value 0 is the "なし" row and has nothing to play; with a table of 5 entries only 1 to 4 pass.
    // A kept value is not a choice from the rows and is refused too.
    if (combo->ShowsKept() || b <= 0 || b >= static_cast<long long>(Database.m_Bgm.Size())) return;
    // Plays the combo's current choice, so a tune can be heard before it is applied. WM_DESTROY
    // stops it.
    BgmManager.SetSlot(0, Database.m_Bgm.At(static_cast<int>(b)).m_Path.c_str());
    if (!BgmManager.Play(0, 0, 1, 1)) ErrorMessagef("読み込み失敗！");
}

void cStageBasicPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (!AcceptCommand(wParam)) return;
    cDialog::OnCommand(wParam, lParam);
    const unsigned id = LOWORD(wParam), code = HIWORD(wParam);
    cCtrlList<cEdStageBack>& list = BackList();
    switch (id) {
    case kBgmPlay:
        if (code == BN_CLICKED) OnPlayBgm();
        break;
    case kBackInsert:
        if (code == BN_CLICKED) list.InsertAndEdit(1, &m_lpBackDialog, IDD_STAGE_BACK, m_lpManager, 0, 1);
        break;
    case kBackEdit:
        if (code == BN_CLICKED) list.EditRow(&m_lpBackDialog, IDD_STAGE_BACK, m_lpManager, 0, 1);
        break;
    case kBackDelete:
        if (code == BN_CLICKED) list.Delete(-1, 0);
        break;
    case kBackList:
        if (code == LBN_SELCHANGE) list.OnSelChange();
        else if (code == LBN_DBLCLK) list.EditRow(&m_lpBackDialog, IDD_STAGE_BACK, m_lpManager, 0, 1);
        break;
    case 1265: case 1266: case 1267: case 1268:
    case 11214: case 11216: case 11218: case 11220:
        // While the controls are being filled, some edits do not hold their values yet;
        // OnInitDialog computes the labels itself afterwards.
        if (m_bReady) UpdateHiddenWidths();
        break;
    case kWidthEdit:
    case kHeightEdit:
        if (m_bReady) UpdateMemoryLabels();
        break;
    default:
        break;
    }
    if (m_bReady && CommandCtrlId(wParam)) UpdateEnables();
    // The list's shortcuts come first; the menu commands are tried only when no shortcut took the
    // command.
    if (!list.OnAccelCommand(wParam)) list.OnMenuCommand(wParam);
    RedrawList();
    // Every accepted command after setup marks the page changed, the list's buttons included,
    // since these alter the backgrounds without touching an edit.
    if (m_bReady && m_hWnd && m_hSheet) SendMessageA(m_hSheet, PSM_CHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

LRESULT cStageBasicPage::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    int handled = OnMessage(hwnd, message, wParam, lParam);
    if (m_hWnd && RightClickReleased()) BackList().PopupAtCursor(this);
    switch (message) {
    // Runs however the sheet was closed, so the music stops and the editor is told of the stage's
    // size after a cancel too.
    case WM_DESTROY:
        BgmManager.Stop();
        if (g_CurrentEditor) g_CurrentEditor->OnStageResized();
        return 1;
    case WM_CLOSE:
        Close(0);
        return 1;
    case WM_NOTIFY: {
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        if (!header) break;
        // The advanced pages do not handle PSN_APPLY, so the sheet's Apply is started from here
        // alone and the document is marked modified in one place.
        if (header->code == static_cast<UINT>(PSN_APPLY)) {
            if (auto* sheet = static_cast<cStageSettingsSheet*>(m_lpSheet)) sheet->Apply();
            StageDoc.m_bModified = 1;
            // Tells the sheet that the page accepts the values and that it may go on.
            SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, PSNRET_NOERROR);
            return 1;
        }
        if (header->code == static_cast<UINT>(PSN_SETACTIVE)) {
            OnSetActive();
            SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, 0);
            return 1;
        }
        break;
    }
    default:
        break;
    }
    if (!handled) return 0;
    Draw();
    return 1;
}

void cStageBasicPage::Apply() {
    EditConfig.Save(Names.editConfig.c_str());
    StoreCtrls();
    // The edits allow sizes down to 1, so a smaller entry is raised before it is compared with the
    // stage's size.
    if (m_Width < kStageMinWidth) m_Width = kStageMinWidth;
    if (m_Height < kStageMinHeight) m_Height = kStageMinHeight;
    if (m_Width == Stage.m_Width && m_Height == Stage.m_Height) return;
    // After one refusal for lack of memory this page does not try the resize again; its other
    // values have already been stored above.
    if (m_bResizeRefused) return;
    // Frees the history before the memory is measured, as in EstimateMemory.
    StageDoc.ClearHistory();
    // Room for two snapshots at the new size is required, but only when a side grows. 100 x 50 to
    // 120 x 40 counts as growing although the cells fall from 5000 to 4800.
    const uint64_t need = 2 * cStageDoc::SnapshotBytes(m_Width, m_Height);
    const bool grows = m_Width > Stage.m_Width || m_Height > Stage.m_Height;
    if (grows && cStageDoc::FreeMemory() < need) {
        ErrorMessagef("メモリ不足により、サイズの変更に失敗しました！");
        m_bResizeRefused = 1;
        return;
    }
    ShowMessageWindow(this, m_lpManager, "サイズを変更しています...", "ステージサイズの変更", static_cast<cWindow*>(this), 1,
                      1);
    int resized = 0;
    // An allocation failure is caught here so that the message window is closed on that path too.
    try {
        resized = Stage.SetSize(m_Width, m_Height, EditConfig.m_WidthResizeDir, EditConfig.m_HeightResizeDir);
    } catch (const std::bad_alloc&) {
        resized = 0;  // the layers may be half rebuilt: the editor cannot go on with them
    }
    CloseMessageWindow();
    if (!resized) {
        ErrorMessagef("サイズの変更に失敗しました！");
        // The editor is ended whether SetSize returned 0 or ran out of memory, as the layers
        // cannot be relied on afterwards.
        if (g_MainWnd) DestroyWindow(g_MainWnd);
    }
}
