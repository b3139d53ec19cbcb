// Pages 1 and 2 of the system settings sheet, and what every system page shares.
#include <cstdint>

#include "project_editors/system/system_pages.h"
#include "project_editors/system/system_sheet.h"
#include "shell/globals.h"

// --- every page --------------------------------------------------------------------------------

cSystemPage::cSystemPage(int dialogId, cWindow* parent, int kind, cWindowManager* manager)
    : cRecordPage(dialogId, parent, kind, manager) {}

// The cast is unchecked, so these pages may only be put into a cSystemSheet. A null m_lpSheet
// stays null, which the callers test.
cSystemSheet* cSystemPage::Sheet() const { return static_cast<cSystemSheet*>(m_lpSheet); }

int cSystemPage::OnApply() {
    cSystemSheet* sheet = Sheet();
    // Without a sheet there is nothing to store, and 1 lets the apply go through.
    return sheet ? sheet->Apply() : 1;
}

void cSystemPage::OnClosed() {
    if (cSystemSheet* sheet = Sheet()) sheet->OnPageClosed();
}

// --- page 1 ------------------------------------------------------------------------------------

namespace {

constexpr unsigned kFontCombo = 1454;
constexpr unsigned kSampleItem = 1076;
constexpr int kSampleWidth = 430;
constexpr int kSampleHeight = 19;
constexpr unsigned kExtraLifeBox = 1357;
constexpr unsigned kScorePerLifeEdit = 1327;
const char kFontSample[] = "abc ABC あいう 剣弾魔龍";

}  // namespace

cSystemPage1::cSystemPage1(int dialogId, cWindow* parent, int kind, cWindowManager* manager)
    : cSystemPage(dialogId, parent, kind, manager) {
    m_bAnswersApply = 1;
    AddText(1317, &System.m_Title, 30, 1);
    AddCheck(1318, &System.m_bHidePaused);
    AddCheck(1319, &System.m_bSymbolImages);
    // m_Font holds the row's position in FontFaceNames, so a change in that table's order changes
    // the face a stored value means.
    AddCombo(kFontCombo, &System.m_Font, FontFaceNames);
    AddCheck(1349, &System.m_bEvenSpacing);
    AddCheck(1360, &System.m_bDeathEffectByCommands);
    AddCheck(kExtraLifeBox, &System.m_b1UpOnClear);
    AddInt(kScorePerLifeEdit, &System.m_ScorePerLife, 1, 999999, 1328);
    AddCheck(1344, &System.m_bTestFlowsAlways);
    AddCheck(1356, &System.m_bReplaySave);
    AddCheck(1358, &System.m_bOldAutoscrollHoming);
    AddCheck(1359, &System.m_bOldGiantFlyerPos);
    AddCheck(1361, &System.m_bInvincibleEffect);
    AddCheck(1362, &System.m_b256ColorAnime);
    // The sample is in none of the base's entry vectors, so AttachMore has to attach it and add it
    // to the page's controls.
    m_Sample.m_Desc.Init(kSampleItem, kSampleWidth, kSampleHeight);
}

void cSystemPage1::AttachMore() {
    m_Sample.m_Ctrl.Attach(this, m_Sample.m_Desc);
    AddCtrl(&m_Sample.m_Ctrl);
}

// The score edit, with its spin, is open only while the extra life box is checked.
void cSystemPage1::ApplyRules() { EnableItem(kScorePerLifeEdit, Checked(kExtraLifeBox)); }

void cSystemPage1::Draw() {
    cCtrlBitmap& sample = m_Sample.m_Ctrl;
    // Handled messages lead to Draw even while the page initialises, before the sample has a
    // window or a back surface.
    if (!m_bReady || !m_hWnd || !sample.m_hWnd || sample.Back().IsEmpty()) return;
    cSurface& s = sample.Back();
    s.Fill(RGB(0, 0, 0));
    // The face of the combo's current row; the surface replaces (and deletes) the font it made
    // for the previous sample.
    const int row = static_cast<int>(SendDlgItemMessageA(m_hWnd, kFontCombo, CB_GETCURSEL, 0, 0));
    // Counts the names before the empty string that ends the table. With three names, rows 0 to 2
    // pass the test below; CB_ERR (-1), sent when no row is selected, does not, and the surface
    // then keeps the font it has.
    int faces = 0;
    while (!FontFaceNames[faces].empty()) ++faces;
    if (row >= 0 && row < faces) s.CreateFont(FontFaceNames[row].c_str(), 16, 0);
    s.DrawText(0, 1, kFontSample, RGB(255, 255, 255), TRANSPARENT);
    sample.Present();
}

LRESULT cSystemPage1::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Only the sample item is drawn here; other owner-drawn items go on to the base.
    if (message == WM_DRAWITEM) {
        const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item && item->CtlID == kSampleItem) {
            Draw();
            SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, TRUE);
            return 1;
        }
    }
    return cSystemPage::WndProc(hwnd, message, wParam, lParam);
}

// --- page 2 ------------------------------------------------------------------------------------

namespace {

// One play mode's items, in the order story, challenge, free.
struct cModeItems {
    // Control ids; livesSpin is the spin beside the lives edit.
    unsigned lives, livesSpin, infinite, ranking;
    // Paired by index with the mode's m_Columns, so both must keep the same order.
    unsigned columns[cEdSysModeFlags::kColumns];  // score, time left, clear time, HP left, SP left
    unsigned restoreVars;
};
// The ids are unique within one page only: 1327 is the story mode's infinite lives box here and
// the score edit on page 1. As an example of the order, kModes[1].columns[2] is 1334, the
// challenge mode's clear time.
const cModeItems kModes[3] = {
    {1321, 1322, 1327, 1325, {1326, 1323, 1324, 1350, 1351}, 1349},
    {1330, 1331, 1328, 1335, {1332, 1333, 1334, 1352, 1353}, 1357},
    {1337, 1338, 1344, 1342, {1339, 1340, 1341, 1354, 1355}, 1359},
};
constexpr unsigned kShareLives = 1320;
constexpr unsigned kBackToMap = 1356;
constexpr unsigned kLivesOnMap = 1358;

}  // namespace

cSystemPage2::cSystemPage2(int dialogId, cWindow* parent, int kind, cWindowManager* manager)
    : cSystemPage(dialogId, parent, kind, manager) {
    m_bAnswersApply = 1;
    // Three separate fields, gathered in the order of kModes so that one index serves ids and
    // record alike.
    int32_t* const restore[3] = {&System.m_bStoryVarReset, &System.m_bChallengeVarReset, &System.m_bFreeVarReset};
    for (int m = 0; m < 3; ++m) {
        const cModeItems& items = kModes[m];
        AddInt(items.lives, &System.m_InitialLives.At(m), 1, 99, items.livesSpin);
        AddCheck(items.infinite, &System.m_InfiniteLives.At(m));
        cEdSysModeFlags& mode = System.m_ModeRankings.At(m);
        AddCheck(items.ranking, &mode.m_bRanking);
        // Stops at the shorter of the id list and the record's columns. A box left over is not
        // bound, and EnableItem does nothing for it.
        for (unsigned c = 0; c < cEdSysModeFlags::kColumns && c < mode.m_Columns.Size(); ++c)
            AddByteCheck(items.columns[c], &mode.m_Columns.At(c));
        AddCheck(items.restoreVars, restore[m]);
    }
    AddCheck(kShareLives, &System.m_bStoryLivesShared);
    AddCheck(kBackToMap, &System.m_bBackToMapOnDeath);
    AddCheck(kLivesOnMap, &System.m_bLivesOnMap);
    AddCheck(1345, &System.m_bStoryHighScore);
    AddCheck(1346, &System.m_bStoryTotalScore);
    AddCheck(1361, &System.m_bStoryRetry);
    AddInt(1336, &System.m_ChallengeWorlds, 1, 99, 1343);
    AddCheck(1329, &System.m_bAllWorldsSelectable);
    AddCheck(1347, &System.m_bChallengeHighScore);
    AddCheck(1348, &System.m_bChallengeTotalScore);
    AddCheck(1362, &System.m_bChallengeRetry);
    AddCheck(1360, &System.m_bTestVarReset);
}

void cSystemPage2::ApplyRules() {
    for (const cModeItems& items : kModes) {
        // The number of lives means nothing while the lives are infinite, so its edit is closed.
        EnableItem(items.lives, !Checked(items.infinite));
        const int ranking = Checked(items.ranking);
        // The column boxes follow the mode's ranking box; they are greyed but keep their checks.
        for (unsigned column : items.columns) EnableItem(column, ranking);
    }
    const int shared = Checked(kShareLives);
    EnableItem(kBackToMap, shared);
    EnableItem(kLivesOnMap, shared);
    // Both boxes depend on shared lives, so they are cleared as well as greyed, and Store then
    // writes them as off. Checking the shared lives box again does not bring the old checks back.
    // CheckDlgButton sends no click, so this does not start the rules anew.
    if (!shared) {
        CheckDlgButton(m_hWnd, kBackToMap, BST_UNCHECKED);
        CheckDlgButton(m_hWnd, kLivesOnMap, BST_UNCHECKED);
    }
}
