/*
 * Binds the controls of two settings pages straight to fields of the global Stage. The
 * constructors only build tables of descriptors (control id, spin, field address, range);
 * OnInitDialog attaches them to the real controls, fills these, applies the enable rules and sets
 * m_bReady last. After that a command runs through OnCommand, which renews the enable rules and
 * lights the sheet's Apply button. The edited values stay in the controls until Apply calls
 * StoreCtrls. The descriptors hold raw addresses into Stage, so those fields must stay where they
 * are while a page lives.
 */
#include "stage_editor/stage_advanced_pages.h"

#include <prsht.h>

#include <string>
#include <vector>

#include "controls/page_routines.h"
#include "shell/globals.h"
#include "stage_editor/logic/stage_settings_calc.h"

namespace {

// Both pages: PSN_SETACTIVE re-applies the enable rules; handled messages draw and return 1.
template <class Page>
LRESULT PageWndProc(Page* page, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // OnMessage sees each message first, so on PSN_SETACTIVE the enable rules run after the
    // dialog's general handling.
    int handled = page->OnMessage(hwnd, message, wParam, lParam);
    if (message == WM_NOTIFY) {
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header && header->code == static_cast<UINT>(PSN_SETACTIVE)) {
            page->OnSetActive();
            // A dialog procedure hands back a notification's result through DWLP_MSGRESULT: 0
            // accepts the activation, and the returned 1 only says that the message was handled.
            SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, 0);
            return 1;
        }
    }
    if (!handled) return 0;
    page->Draw();
    return 1;
}

// Both pages: the enable rules after a change of one of their controls, then the sheet's Apply
// button.
template <class Page>
void FinishPageCommand(Page* page, WPARAM wParam) {
    // Filling the controls in OnInitDialog can itself send change commands; until m_bReady is set
    // they must not light Apply on an untouched page.
    if (!page->m_bReady) return;
    if (page->CommandCtrlId(wParam)) page->UpdateEnables();
    // PSM_CHANGED names the changed page by its window, so both handles have to exist.
    if (page->m_hWnd && page->m_hSheet)
        SendMessageA(page->m_hSheet, PSM_CHANGED, reinterpret_cast<WPARAM>(page->m_hWnd), 0);
}

// The entry is copied into the table before any window exists. Only the address of the value goes
// in, so the value must outlive the page.
void AddIntEdit(CheckedVector<cCtrlEditValEntry<int>>& edits, unsigned id, unsigned spin, int32_t* value, int min,
                int max) {
    cCtrlEditValEntry<int> e;
    e.m_Desc.Init(id, value, min, max, spin, 1);
    edits.PushBack(e);
}

// The rows are passed by address as well, so callers give vectors that live at least as long as
// the page, not temporaries.
void AddCombo(CheckedVector<cCtrlComboEntry<int>>& combos, unsigned id, int32_t* value,
              const std::vector<std::string>* rows, int offset) {
    cCtrlComboEntry<int> e;
    e.m_Desc.Init(id, value, rows, offset);
    combos.PushBack(e);
}

// --- advanced page (241) ---
constexpr unsigned kVanishCheck = 1434;   // 20 checks: per area left, right, top, bottom
// Check, margin and spin share the index area * 4 + side. Area 2, top (side 2) gives 10: check
// 1444, margin 11233, spin 11178.
constexpr unsigned kVanishMargin = 11223; // 20 margins (spins from 11168)

// --- advanced page 2 (242) ---
const std::vector<std::string> kPositionRows = {"中央", "下"};
// Row 0 has to stay the "not shown" row: cStageAdvancedPage2::UpdateEnables disables the colour
// combo on value 0.
const std::vector<std::string> kDisplayRows = {"表示しない", "表示する", "枠のみ表示"};
const std::vector<std::string> kColourRows = {"赤", "緑", "青", "黄", "赤紫", "青紫", "黒", "虹"};

// One collision box row: its label, the width and height edits with their spins, the position
// combo (0: none, the box is centred) and the field each binds, with the defaults the label shows.
struct BoxRow {
    // A row without a position needs three things together: position 0, so that no combo is built,
    // pos null, and defPos -1, so that the label shows two numbers only.
    unsigned label;
    unsigned width, widthSpin, height, heightSpin;
    unsigned position;
    // Points at a pair: box[0] is the width, box[1] the height.
    int32_t* box;
    int32_t* pos;
    // Upper limit of both the width and the height edit; the lower limit is 1 for every row.
    int max;
    // Used for the label text alone; these numbers are never written to the stage.
    int defWidth, defHeight, defPos;  // defPos -1: no position
};

// Built anew on each call. The constructor and OnInitDialog both walk it and get the same
// addresses, as Stage is a global.
std::vector<BoxRow> BoxRows() {
    cEdStage& s = Stage;
    return {
        {12862, 1312, 1313, 11232, 11177, 1314, s.m_HeroBlockWalk, &s.m_HeroBlockPos[0], 32, 16, 24, 1},
        {12863, 1315, 1316, 11237, 11182, 1317, s.m_HeroBlockFly, &s.m_HeroBlockPos[1], 32, 16, 16, 0},
        {12860, 1270, 1271, 11224, 11169, 1286, s.m_HeroCharaWalk, &s.m_HeroCharaPos[0], 32, 16, 24, 1},
        {12861, 1304, 1305, 11230, 11175, 1306, s.m_HeroCharaFly, &s.m_HeroCharaPos[1], 32, 16, 16, 0},
        {1287, 1272, 1273, 11225, 11170, 0, s.m_HeroItemBox, nullptr, 32, 16, 16, -1},
        {1290, 1276, 1277, 11226, 11171, 0, s.m_HeroShotBox, nullptr, 32, 12, 8, -1},
        {1326, 1320, 1321, 11238, 11183, 1322, s.m_EnemyBlockWalk, &s.m_EnemyBlockPos[0], 32, 16, 24, 1},
        {1327, 1323, 1324, 11239, 11184, 1325, s.m_EnemyBlockFly, &s.m_EnemyBlockPos[1], 32, 16, 16, 0},
        {1291, 1280, 1281, 11227, 11172, 1310, s.m_EnemyCharaWalk, &s.m_EnemyCharaPos[0], 32, 12, 24, 1},
        {1308, 1307, 1309, 11231, 11176, 1311, s.m_EnemyCharaFly, &s.m_EnemyCharaPos[1], 32, 12, 16, 0},
        {1292, 1288, 1289, 11229, 11174, 0, s.m_EnemyShotBox, nullptr, 32, 30, 30, -1},
        {1293, 1282, 1283, 11228, 11173, 0, s.m_ItemCharaBox, nullptr, 32, 28, 28, -1},
        {1300, 1284, 1285, 11233, 11178, 0, s.m_HeroShotChara, nullptr, 16, 16, 16, -1},
        {1301, 1294, 1295, 11234, 11179, 0, s.m_HeroShotShot, nullptr, 16, 16, 16, -1},
        {1302, 1296, 1297, 11235, 11180, 0, s.m_EnemyShotChara, nullptr, 16, 16, 16, -1},
        {1303, 1298, 1299, 11236, 11181, 0, s.m_EnemyShotShot, nullptr, 16, 16, 16, -1},
    };
}

// The hero's four box kinds (blocks, charas, shots, items): display combo, colour combo.
struct DisplayRow {
    unsigned display, colour;
};
// The position in this table is also the index into m_HeroBoxShow and m_HeroBoxColor, so
// reordering the pairs would bind them to other fields.
const DisplayRow kDisplayCombos[4] = {{1318, 1319}, {1268, 1269}, {1278, 1279}, {1274, 1275}};

}  // namespace

// --- cStageAdvancedPage ---

cStageAdvancedPage::cStageAdvancedPage(int dialogId, cWindow* parent, int mode, cWindowManager* manager)
    : cDialog(dialogId, parent, mode, manager) {
    SetLayout(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, 0, 0);
    AddIntEdit(m_IntEdits, 11222, 11167, &Stage.m_FrameRate, 30, 120);
    for (int area = 0; area < kVanishAreaCount; ++area) {
        cEdVanishArea& v = Stage.m_Vanish[area];
        // Left, right, top, bottom: the same order as the flags below, because UpdateEnables pairs
        // a check with its margin by number alone.
        int32_t* margins[4] = {&v.m_MarginLeft, &v.m_MarginRight, &v.m_MarginTop, &v.m_MarginBottom};
        for (int side = 0; side < 4; ++side) {
            const unsigned i = static_cast<unsigned>(area * 4 + side);
            AddIntEdit(m_IntEdits, kVanishMargin + i, 11168 + i, margins[side], 0, 99);
        }
    }
    AddCombo(m_Combos, 1271, &Stage.m_CollisionLevel, &CollisionLevelRows(), 1);
    AddCombo(m_Combos, 1279, &Stage.m_ShotPrecision, &ShotPrecisionRows(), 0);
    // One local serves all the checks; PushBack stores a copy, so the next Init does not touch the
    // entries already added.
    cCtrlCheckEntry<int> check;
    check.m_Desc.Init(1272, &Stage.m_bZ);
    m_Checks.PushBack(check);
    check.m_Desc.Init(1273, &Stage.m_bNoDamageOffScreen);
    m_Checks.PushBack(check);
    for (int area = 0; area < kVanishAreaCount; ++area) {
        cEdVanishArea& v = Stage.m_Vanish[area];
        int32_t* flags[4] = {&v.m_bLeft, &v.m_bRight, &v.m_bTop, &v.m_bBottom};
        for (int side = 0; side < 4; ++side) {
            check.m_Desc.Init(kVanishCheck + static_cast<unsigned>(area * 4 + side), flags[side]);
            m_Checks.PushBack(check);
        }
    }
}

// Destroy runs while the control tables are still alive and virtual calls still reach this class,
// which would no longer hold in the base destructor.
cStageAdvancedPage::~cStageAdvancedPage() { Destroy(); }

void cStageAdvancedPage::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cDialog::OnInitDialog(wParam, lParam);
    AttachCtrls(m_IntEdits);
    AttachCtrls(m_Checks);
    AttachCtrls(m_Combos);
    // This pass reads checks that are not filled yet; the call after UpdateCtrls gives the valid
    // enable states.
    OnSetActive();
    UpdateCtrls();
    UpdateEnables();
    m_bReady = 1;
}

void cStageAdvancedPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (!AcceptCommand(wParam)) return;
    cDialog::OnCommand(wParam, lParam);
    FinishPageCommand(this, wParam);
}

LRESULT cStageAdvancedPage::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return PageWndProc(this, hwnd, message, wParam, lParam);
}

// Reads the checks on screen, not Stage, so a margin follows a tick that has not been applied yet.
// A check that is not found counts as off.
void cStageAdvancedPage::UpdateEnables() {
    for (unsigned i = 0; i < 20; ++i) {
        cCtrlCheckEntry<int>* check = FindCtrl(m_Checks, kVanishCheck + i);
        EnableCtrl(m_IntEdits, kVanishMargin + i, check && check->m_Ctrl.GetCheck() ? 1 : 0);
    }
}

// --- cStageAdvancedPage2 ---

cStageAdvancedPage2::cStageAdvancedPage2(int dialogId, cWindow* parent, int mode, cWindowManager* manager)
    : cDialog(dialogId, parent, mode, manager) {
    SetLayout(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, 0, 0);
    for (const BoxRow& r : BoxRows()) {
        AddIntEdit(m_IntEdits, r.width, r.widthSpin, &r.box[0], 1, r.max);
        AddIntEdit(m_IntEdits, r.height, r.heightSpin, &r.box[1], 1, r.max);
        // Only rows with a position id get a combo; for the others pos is null and must not be
        // bound.
        if (r.position) AddCombo(m_Combos, r.position, r.pos, &kPositionRows, 0);
        cCtrlLabelEntry label;
        label.m_Desc.Init(r.label);
        m_Labels.PushBack(label);
    }
    for (int kind = 0; kind < 4; ++kind) {
        AddCombo(m_Combos, kDisplayCombos[kind].display, &Stage.m_HeroBoxShow[kind], &kDisplayRows, 0);
        AddCombo(m_Combos, kDisplayCombos[kind].colour, &Stage.m_HeroBoxColor[kind], &kColourRows, 0);
    }
}

cStageAdvancedPage2::~cStageAdvancedPage2() { Destroy(); }

void cStageAdvancedPage2::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cDialog::OnInitDialog(wParam, lParam);
    AttachCtrls(m_IntEdits);
    AttachCtrls(m_Combos);
    AttachCtrls(m_Labels);
    OnSetActive();
    UpdateCtrls();
    UpdateEnables();
    // Each row label carries its defaults after its own text.
    for (const BoxRow& r : BoxRows()) {
        cCtrlLabelEntry* label = FindCtrl(m_Labels, r.label);
        if (!label) continue;
        // The walking hero's block box gets " (16,24,下)", the item box, without a position, "
        // (16,16)". The labels must be attached by then.
        if (r.defPos >= 0)
            label->m_Ctrl.SetTextf(" (%d,%d,%s)", r.defWidth, r.defHeight, r.defPos ? "下" : "中");
        else
            label->m_Ctrl.SetTextf(" (%d,%d)", r.defWidth, r.defHeight);
    }
    m_bReady = 1;
}

void cStageAdvancedPage2::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (!AcceptCommand(wParam)) return;
    cDialog::OnCommand(wParam, lParam);
    FinishPageCommand(this, wParam);
}

LRESULT cStageAdvancedPage2::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return PageWndProc(this, hwnd, message, wParam, lParam);
}

void cStageAdvancedPage2::UpdateEnables() {
    // Display value 0 greys the colour combo; 1 (shown) and 2 (frame only) both leave it usable. A
    // display combo that is not found counts as 0.
    for (const DisplayRow& r : kDisplayCombos) {
        cCtrlComboEntry<int>* display = FindCtrl(m_Combos, r.display);
        EnableCtrl(m_Combos, r.colour, display && display->m_Ctrl.GetCurData() != 0 ? 1 : 0);
    }
}
