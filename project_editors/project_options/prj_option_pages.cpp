// The pages of the project options sheet.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "common/core/delete_and_null.h"
#include "common/core/report_log.h"
#include "common/win/app_handles.h"
#include "common/win/file_dialogs.h"
#include "common/win/message_box.h"
#include "common/win/paths.h"
#include "controls/ctrl_edit.h"
#include "entry_editors/entry_data_window.h"
#include "project_editors/project_options/prj_option_pages.h"
#include "project_editors/project_options/prj_option_sheet.h"
#include "shell/globals.h"

// --- both pages --------------------------------------------------------------------------------

cPrjOptionPage::cPrjOptionPage(int dialogId, cWindow* parent, int kind, cWindowManager* manager)
    : cRecordPage(dialogId, parent, kind, manager) {
    m_bAnswersApply = 1;
}

// The cast is unchecked, so these pages may only be placed on a cPrjOptionSheet. The result can be
// null, which is why callers test it.
cPrjOptionSheet* cPrjOptionPage::Sheet() const { return static_cast<cPrjOptionSheet*>(m_lpSheet); }

// Hands the work to the sheet, so applying from either page covers what the sheet's Apply covers.
// Without a sheet there is nothing to do and the answer is 1.
int cPrjOptionPage::OnApply() {
    cPrjOptionSheet* sheet = Sheet();
    return sheet ? sheet->Apply() : 1;
}

// --- general page ------------------------------------------------------------------------------

namespace {

// The position in this array is the entry kind, so the order must match the kEntry constants:
// button 1431 at index 1 opens kind 1.
constexpr unsigned kDefaultEntryButtons[kEntryKinds] = {1430, 1431, 1432};
constexpr unsigned kPolicyCombo = 1436;
constexpr unsigned kAutoDetectBox = 1373;
constexpr unsigned kGamePathEdit = 1372;
constexpr unsigned kBrowseButton = 1371;
const std::string kPolicyRows[] = {"旧バージョンのステージファイルを「old_ver」フォルダへ移動(推奨)",
                                   "旧バージョンのステージファイルをそのまま残す",
                                   "旧バージョンのステージファイルを削除", ""};

}  // namespace

// The controls are bound straight to the global PrjOption, with no copy on the page between them.
cPrjGeneralPage::cPrjGeneralPage(int dialogId, cWindow* parent, int kind, cWindowManager* manager)
    : cPrjOptionPage(dialogId, parent, kind, manager) {
    for (unsigned id : kDefaultEntryButtons) AddButton(id);
    AddCombo(kPolicyCombo, &PrjOption.m_OldStagePolicy, kPolicyRows);
    AddCheck(kAutoDetectBox, &PrjOption.m_bAutoDetect);
    AddText(kGamePathEdit, &PrjOption.m_GamePath, MAX_PATH, 0);
    AddButton(kBrowseButton);
}

cPrjGeneralPage::~cPrjGeneralPage() {
    // The loop takes each pointer by reference so that the array slot itself is cleared, not a
    // copy of it.
    for (cPropertySheet*& window : m_lpDataWindows) DeleteAndNull(window);
}

// The path can be typed only while automatic detection is off; ticking the box greys the edit but
// leaves its text.
void cPrjGeneralPage::ApplyRules() { EnableItem(kGamePathEdit, !Checked(kAutoDetectBox)); }

// Returns 1 for everything except a browse whose file cannot be made relative, which gives 0.
// Notifications other than clicks are dropped first.
int cPrjGeneralPage::OnPageCommand(WPARAM wParam) {
    if (HIWORD(wParam) != BN_CLICKED) return 1;
    const unsigned id = LOWORD(wParam);
    for (int kind = 0; kind < kEntryKinds; ++kind)
        if (id == kDefaultEntryButtons[kind]) {
            OpenDefaultEntry(kind);
            return 1;
        }
    if (id == kBrowseButton) return BrowseGameProgram();
    return 1;
}

// Any kind other than block or chara is taken as item, so the caller must pass a valid kind; it
// also indexes m_lpDataWindows. Each kind has its own window slot, and the entry window receives
// the record inside PrjOption itself. The void pointer carries no type, so kind and record must
// agree.
void cPrjGeneralPage::OpenDefaultEntry(int kind) {
    void* record = kind == kEntryBlock   ? static_cast<void*>(&PrjOption.m_DefBlock)
                   : kind == kEntryChara ? static_cast<void*>(&PrjOption.m_DefChara)
                                         : static_cast<void*>(&PrjOption.m_DefItem);
    OpenEntryDataWindow(kind, kDataWindowDefault, record, 0, this, &m_lpDataWindows[kind]);
}

int cPrjGeneralPage::BrowseGameProgram() {
    char buffer[MAX_PATH] = {};
    // The literal holds a NUL after each part and the compiler adds one more, which gives the
    // double NUL that ends a filter list. It must stay an array or pointer: a std::string made
    // from it would stop at the first NUL.
    static const char kFilter[] = "ExeFile ( *.exe )\0*.exe\0";
    // A cancelled dialog returns 1 like a success, and the path stays as it was.
    if (!OpenFileDialog(m_hWnd, buffer, sizeof buffer, ".\\", "ゲームプログラムの選択", kFilter, "exe", 0, nullptr))
        return 1;
    std::string chosen = buffer;
    // A program on another drive has no path relative to the program folder: nothing changes.
    if (!MakeRelativePath(chosen)) return 0;
    // The choice goes only into the edit here; PrjOption.m_GamePath is not written by this method.
    if (cCtrl* edit = FindItem(kGamePathEdit)) static_cast<cCtrlEdit*>(edit)->SetText(chosen);
    return 1;
}

void cPrjGeneralPage::OnClosed() {
    if (cPrjOptionSheet* sheet = Sheet()) sheet->OnClosed();
}

// --- inheritance page --------------------------------------------------------------------------

const int InheritBoxIds[kInheritBoxCount + 1] = {
    // block 「ステージ」
    1257, 1258, 1259, 1260, 1261, 1262, 1263, 1264, 1265, 11301,
    1366,
    // block 「コモン→配置」
    1307, 1308, 1309, 1310, 1311, 1312, 1313, 1314, 1315, 1328,
    1367,
    // block 「ステージ→配置」
    1188, 1189, 1190, 1191, 1192, 1193, 1194, 1195, 1196, 11300,
    1365,
    // chara 「ステージ」
    1268, 1269, 1270, 1271, 1272, 1273, 1274, 1275, 1276, 1277,
    1278, 1279, 1280, 1281, 1282, 1283, 1284, 1285, 1286, 1287,
    1288, 1289, 1290, 1291, 1292, 1293, 1294, 1295, 1296, 1297,
    1298, 1299, 1301, 1303, 1369, 1371, 1375,
    // chara 「コモン→配置」
    1330, 1331, 1332, 1333, 1334, 1335, 1336, 1337, 1338, 1339,
    1340, 1341, 1342, 1343, 1344, 1345, 1346, 1347, 1348, 1349,
    1316, 1317, 1318, 1319, 1320, 1321, 1322, 1323, 1324, 1325,
    1326, 1327, 1329, 1370, 1373, 1374, 1376,
    // chara 「ステージ→配置」
    1197, 1198, 1199, 1200, 1201, 1202, 1203, 1204, 1205, 1206,
    1207, 1208, 1209, 1210, 1211, 1212, 1213, 1214, 1215, 1216,
    1217, 1218, 1219, 1220, 1221, 1222, 1223, 1224, 1225, 1226,
    1227, 1228, 1300, 1302, 1368, 1372, 1377,
    // item 「ステージ」
    1229, 1243, 1244, 1245, 1246, 1247, 1248, 1249, 1250, 1251,
    1252, 1253, 1363,
    // item 「コモン→配置」
    1350, 1351, 1352, 1353, 1354, 1355, 1356, 1357, 1358, 1359,
    1360, 1361, 1364,
    // item 「ステージ→配置」
    1242, 1231, 1232, 1233, 1234, 1235, 1236, 1237, 1238, 1239,
    1240, 1241, 1362,
    -1,
};

namespace {

// The source combos by context ("ステージ", "コモン→配置", "ステージ→配置") and kind.
constexpr unsigned kSourceCombos[kInheritContexts][kEntryKinds] = {
    {1255, 1266, 1230},
    {1304, 1305, 1306},
    {1256, 1267, 1254},
};
// Rows for the two contexts "ステージ" and "コモン→配置", whose combos get no value table.
const std::string kCommonSourceRows[] = {"継承しない", "コモンパレット", ""};
const std::string kStageSourceRows[] = {"継承しない", "ステージパレット", ""};
// "ステージ→配置": row 0 stands for 0 (none), row 1 for 2 (the stage palette).
const CheckedVector<int32_t> kStageSourceValues = [] {
    // Entries are in row order and must stay as many as the selectable rows of kStageSourceRows.
    // Built once by the lambda at start-up, the vector outlives the pages whose combos are given
    // its address.
    CheckedVector<int32_t> v;
    v.PushBack(0);
    v.PushBack(2);
    return v;
}();

}  // namespace

// Binds the nine source combos first, then the check boxes, all directly to the lists in
// PrjOption. Both use ListIndex(context, kind) to find their list, so a combo and its boxes belong
// to the same pair.
cPrjInheritPage::cPrjInheritPage(int dialogId, cWindow* parent, int kind, cWindowManager* manager)
    : cPrjOptionPage(dialogId, parent, kind, manager) {
    for (int context = 0; context < kInheritContexts; ++context)
        for (int k = 0; k < kEntryKinds; ++k) {
            // The combo is given the address of the stored source, so the value lives in
            // PrjOption.
            int32_t* source = &PrjOption.m_InheritSource[cEdPrjOption::ListIndex(context, k)];
            if (context == kInheritStagePlaced)
                AddCombo(kSourceCombos[context][k], source, kStageSourceRows, &kStageSourceValues);
            else
                AddCombo(kSourceCombos[context][k], source, kCommonSourceRows);
        }
    // The boxes in table order: per kind, its three contexts' lists, each list's flags in order.
    // A list shorter than its kind's length leaves its last boxes unbound.
    int next = 0;
    // Here kind is the outer loop, the reverse of the combos above, because next runs straight
    // through InheritBoxIds. That table has 11 boxes for each block list, 37 for each chara list
    // and 13 for each item list. Chara therefore starts at index 33, box 1268, and its second
    // context at 33 + 37 = 70, box 1330. Swapping the loops would tie boxes to the wrong flags.
    for (int k = 0; k < kEntryKinds; ++k)
        for (int context = 0; context < kInheritContexts; ++context) {
            CheckedVector<uint8_t>& flags = PrjOption.m_DefInheritCheck[cEdPrjOption::ListIndex(context, k)];
            const unsigned count = cEdPrjOption::FlagCount(k);
            // next advances even when a flag is absent, so a short list does not shift the boxes
            // of the lists after it. With 9 flags in a block list, boxes 9 and 10 stay unbound and
            // the next list still begins at its own first box. Each bound box holds the address of
            // a flag, so the lists must not be resized while the page is in use.
            for (unsigned i = 0; i < count && next < kInheritBoxCount; ++i, ++next)
                if (i < flags.Size()) AddByteCheck(static_cast<unsigned>(InheritBoxIds[next]), &flags.At(i));
        }
    // Reached when the flag counts add up to fewer boxes than the table holds, or when the -1 is
    // not right behind the last box. Short lists in a data file don't trigger it, since their
    // boxes are counted all the same. The close message is posted, not sent, so this constructor
    // finishes before the main window handles it.
    if (next != kInheritBoxCount || InheritBoxIds[next] != -1) {
        ErrorMessagef("継承データの数が一致しません！(バグかデータファイルが破損しているかどちらか)");
        ReportPrintf("継承データの数が一致しません！");
        // Ends the program the way the frame's close does, asking about unsaved work first.
        if (g_MainWnd) PostMessageA(g_MainWnd, WM_CLOSE, 0, 0);
    }
}
