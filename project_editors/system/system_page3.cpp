// Page 3 of the system settings sheet: stock targets, menu sound effects and music, bitmap format.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "common/win/file_dialogs.h"
#include "common/win/mci_player.h"
#include "common/win/message_box.h"
#include "common/win/paths.h"
#include "controls/logic/numbered_names.h"
#include "project_editors/system/system_pages.h"
#include "shell/globals.h"

namespace {

// Stock rows: the stock box and its "死亡後にリセット" box.
struct cStockRow {
    unsigned stock, reset;
};
// The row number is also the index into m_StockTargets and m_ResetAfterDeath. The reset ids run on
// without a gap but the stock ids do not (row 22 is 1408 with 1479), so neither can be worked out
// from the other.
const cStockRow kStockRows[cEdSystem::kStockTargets] = {
    {1327, 1457}, {1328, 1458}, {1329, 1459}, {1330, 1460}, {1331, 1461}, {1332, 1462}, {1333, 1463},
    {1334, 1464}, {1335, 1465}, {1336, 1466}, {1337, 1467}, {1338, 1468}, {1339, 1469}, {1340, 1470},
    {1341, 1471}, {1342, 1472}, {1343, 1473}, {1344, 1474}, {1345, 1475}, {1346, 1476}, {1347, 1477},
    {1348, 1478}, {1408, 1479}, {1416, 1480}, {1417, 1481},
};

// Sound rows: the path edit, "参照" and "再生".
struct cSoundRow {
    unsigned edit, browse, play;
};
// The row number is the index into m_SoundPaths. The ids go up by three from 1355 until the last
// row, which starts at 1405 because 1403 and 1404 belong to a music row.
const cSoundRow kSoundRows[cEdSystem::kSoundPaths] = {
    {1355, 1356, 1357}, {1358, 1359, 1360}, {1361, 1362, 1363}, {1364, 1365, 1366}, {1367, 1368, 1369},
    {1370, 1371, 1372}, {1373, 1374, 1375}, {1376, 1377, 1378}, {1379, 1380, 1381}, {1382, 1383, 1384},
    {1385, 1386, 1387}, {1388, 1389, 1390}, {1391, 1392, 1393}, {1394, 1395, 1396}, {1397, 1398, 1399},
    {1400, 1401, 1402}, {1405, 1406, 1407},
};

// Music rows (title, story, challenge, option): the combo, "再生" and "ループ再生".
struct cMusicRow {
    unsigned combo, play, loop;
};
// In the first row the combo's id comes before the play button's, in the others after it, so the
// ids must be read from here.
const cMusicRow kMusicRows[cEdSystem::kMusic] = {
    {1349, 1350, 1453}, {1352, 1351, 1454}, {1354, 1353, 1455}, {1404, 1403, 1456},
};

constexpr unsigned kFormatCombo = 1409;
constexpr unsigned kColourEdits[3] = {1410, 1412, 1414};
constexpr unsigned kColourSpins[3] = {1411, 1413, 1415};

}  // namespace

cSystemPage3::cSystemPage3(int dialogId, cWindow* parent, int kind, cWindowManager* manager)
    : cSystemPage(dialogId, parent, kind, manager) {
    for (unsigned i = 0; i < cEdSystem::kStockTargets; ++i) {
        AddByteCheck(kStockRows[i].stock, &System.m_StockTargets.At(i));
        AddByteCheck(kStockRows[i].reset, &System.m_ResetAfterDeath.At(i));
    }
    for (unsigned i = 0; i < cEdSystem::kSoundPaths; ++i) {
        AddText(kSoundRows[i].edit, &System.m_SoundPaths.At(i), MAX_PATH, 0);
        AddButton(kSoundRows[i].browse);
        AddButton(kSoundRows[i].play);
    }
    // The four music combos share these rows and are given their address, so the rows are filled
    // first and must last as long as the page.
    FillNumberedNames(m_MusicRows, Database.m_Bgm, "なし", 0, 3, 0);
    for (unsigned i = 0; i < cEdSystem::kMusic; ++i) {
        AddCombo(kMusicRows[i].combo, &System.m_Music.At(i), &m_MusicRows);
        // Reaches the combo that AddCombo has just appended, so no other combo may be added
        // between the two lines.
        m_Combos.At(m_Combos.Size() - 1).m_Desc.keep = KeepWhileStandsIn(kTableBgm, 3, 0, true);
        AddButton(kMusicRows[i].play);
        AddByteCheck(kMusicRows[i].loop, &System.m_MusicLoop.At(i));
    }
    AddCombo(kFormatCombo, &System.m_ColorMode, ColorModeNames);
    for (int c = 0; c < 3; ++c) AddByte(kColourEdits[c], &System.m_TransparentColor[c], 0, 255, kColourSpins[c]);
}

void cSystemPage3::ApplyRules() {
    // Row 1 is the format that uses the transparent colour. With no row selected CB_GETCURSEL
    // gives -1, and the three edits are closed too.
    const int trueColour = SendDlgItemMessageA(m_hWnd, kFormatCombo, CB_GETCURSEL, 0, 0) == 1;
    for (unsigned edit : kColourEdits) EnableItem(edit, trueColour);
    for (const cStockRow& row : kStockRows) EnableItem(row.reset, Checked(row.stock));
}

int cSystemPage3::OnPageCommand(WPARAM wParam) {
    // Edit and combo notifications need no work here; 1 lets the base run the rules and tell the
    // sheet.
    if (HIWORD(wParam) != BN_CLICKED) return 1;
    const unsigned id = LOWORD(wParam);
    for (int i = 0; i < static_cast<int>(cEdSystem::kMusic); ++i)
        if (kMusicRows[i].play == id) {
            // A preview returns 1 as well, so the sheet counts it as a change.
            PreviewMusic(i);
            return 1;
        }
    for (int i = 0; i < static_cast<int>(cEdSystem::kSoundPaths); ++i)
        if (kSoundRows[i].browse == id) {
            BrowseSound(i);
            return 1;
        }
    for (int i = 0; i < static_cast<int>(cEdSystem::kSoundPaths); ++i)
        if (kSoundRows[i].play == id) {
            PreviewSound(i);
            return 1;
        }
    return 1;
}

void cSystemPage3::PreviewMusic(int row) {
    cCtrlComboEntry<int32_t>* combo = FindCtrl(m_Combos, kMusicRows[row].combo);
    if (!combo || combo->m_Ctrl.ShowsKept()) return;  // a kept entry is not in the table read
    const long long entry = combo->m_Ctrl.GetCurData();
    // Entry 0 has no music to play. With a table of five entries, 1 to 4 pass.
    if (entry <= 0 || entry >= static_cast<long long>(Database.m_Bgm.Size())) return;
    // All four rows play through slot 0, so a new preview replaces the music set for the last one.
    // The row's loop box is not consulted.
    BgmManager.SetSlot(0, Database.m_Bgm.At(static_cast<int>(entry)).m_Path.c_str());
    if (!BgmManager.Play(0, 0, 1, 1)) ErrorMessagef("読み込み失敗！");
}

void cSystemPage3::BrowseSound(int row) {
    char buffer[MAX_PATH] = {};
    // Label and pattern are each ended by a null; the literal's own terminator adds the second
    // null that closes the list.
    static const char kFilter[] = "WaveFile ( *.wav )\0*.wav\0";
    if (!OpenFileDialog(m_hWnd, buffer, sizeof buffer, "wave\\", "効果音の選択", kFilter, "wav", 0, nullptr)) return;
    std::string chosen = buffer;
    // A path that cannot be made relative leaves the edit as it was.
    if (!MakeRelativePath(chosen)) return;
    // Changes the screen only; the record gets the path at Store. The cast holds because AddText
    // bound these ids, which makes the controls cCtrlEdit.
    if (cCtrl* edit = FindItem(kSoundRows[row].edit)) static_cast<cCtrlEdit*>(edit)->SetText(chosen);
}

void cSystemPage3::PreviewSound(int row) {
    std::string path;
    // Plays the path shown in the edit, so a choice can be heard before it is applied. An empty
    // edit is passed over without an error box.
    if (cCtrl* edit = FindItem(kSoundRows[row].edit)) static_cast<cCtrlEdit*>(edit)->GetText(path);
    if (path.empty()) return;
    if (!PlaySoundFile(m_hWnd, MciPlayer, 0, path.c_str(), 0)) ErrorMessagef("読み込み失敗！");
}
