// Pages 4 to 6 of the system settings sheet: the status window and the menus, the terms, and the
// keys of the game's option file.
#include "project_editors/system/system_pages.h"
#include "shell/globals.h"

// --- page 4 ------------------------------------------------------------------------------------

namespace {

// One status item: "表示", "シンボルを表示", the label, and "最大桁数" (with its spin) or
// "数値を表示" (0 where the item has none).
struct cStatusItems {
    unsigned show, symbol, label, digits, digitsSpin, digitsMax, showNumber;
};
const cStatusItems kStatusItems[cEdSystem::kStatusItems] = {
    {1358, 1359, 1002, 1360, 1373, 9, 0},  // ワールドスコア
    {1361, 1362, 1003, 1363, 1323, 9, 0},  // スコア
    {1364, 1365, 1004, 0, 0, 0, 1369},     // HP
    {1367, 1368, 1005, 0, 0, 0, 1391},     // SP
    {1370, 1371, 1006, 1372, 1326, 2, 0},  // 残り人数
};
constexpr int kLabelLength = 5;

// One menu row: the box on the entry's shown flag and the edit on its text.
struct cMenuRow {
    unsigned box, edit;
};
const cMenuRow kTitleMenu[cEdSystem::kTitleMenu] = {{1374, 1007}, {1375, 1008}, {1376, 1009}, {1377, 1010},
                                                    {1378, 1011}, {1379, 1012}, {1383, 1016}};
const cMenuRow kWorldMenu[cEdSystem::kWorldMenu] = {{1380, 1013}, {1381, 1014}, {1382, 1015}, {1390, 1023}};
const cMenuRow kOptionMenu[cEdSystem::kOptionMenu] = {{1384, 1017}, {1385, 1018}, {1386, 1019},
                                                      {1387, 1020}, {1388, 1021}, {1389, 1022}};
constexpr int kMenuTextLength = 8;

struct cMenu {
    CheckedVector<cEdSysIntText>* records;
    const cMenuRow* rows;
    unsigned count;
};
cMenu Menus(int which) {
    switch (which) {
    case 0: return {&System.m_TitleMenu, kTitleMenu, cEdSystem::kTitleMenu};
    case 1: return {&System.m_WorldMenu, kWorldMenu, cEdSystem::kWorldMenu};
    default: return {&System.m_OptionMenu, kOptionMenu, cEdSystem::kOptionMenu};
    }
}

}  // namespace

cSystemPage4::cSystemPage4(int dialogId, cWindow* parent, int kind, cWindowManager* manager)
    : cSystemPage(dialogId, parent, kind, manager) {
    for (unsigned i = 0; i < cEdSystem::kStatusItems; ++i) {
        const cStatusItems& items = kStatusItems[i];
        cEdSysStatusItem& record = System.m_StatusItems.At(i);
        AddCheck(items.show, &record.m_bShown);
        AddCheck(items.symbol, &record.m_bSymbol);
        AddText(items.label, &record.m_Label, kLabelLength, 1);
        if (items.digits) AddInt(items.digits, &record.m_MaxDigits, 1, items.digitsMax, items.digitsSpin);
        if (items.showNumber) AddCheck(items.showNumber, &record.m_bShowNumber);
    }
    for (int m = 0; m < 3; ++m) {
        const cMenu menu = Menus(m);
        for (unsigned i = 0; i < menu.count && i < menu.records->Size(); ++i) {
            AddCheck(menu.rows[i].box, &menu.records->At(i).m_bShown);
            AddText(menu.rows[i].edit, &menu.records->At(i).m_Text, kMenuTextLength, 1);
        }
    }
    AddCheck(1366, &System.m_bTitlePicture);
}

void cSystemPage4::ApplyRules() {
    for (const cStatusItems& items : kStatusItems) {
        const int shown = Checked(items.show);
        EnableItem(items.symbol, shown);
        EnableItem(items.label, shown && !Checked(items.symbol));
        if (items.digits) EnableItem(items.digits, shown);
    }
    for (int m = 0; m < 3; ++m) {
        const cMenu menu = Menus(m);
        for (unsigned i = 0; i < menu.count; ++i) EnableItem(menu.rows[i].edit, Checked(menu.rows[i].box));
    }
}

// --- page 5 ------------------------------------------------------------------------------------

namespace {

// Term i: its edit is 1375 + i; the longest texts they take.
constexpr unsigned kFirstTermEdit = 1375;
const int kTermLengths[cEdSystem::kTerms] = {8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  12, 12, 12, 12,
                                             12, 12, 24, 12, 12, 12, 12, 12, 12, 12, 16, 16, 16, 16};

}  // namespace

cSystemPage5::cSystemPage5(int dialogId, cWindow* parent, int kind, cWindowManager* manager)
    : cSystemPage(dialogId, parent, kind, manager) {
    for (unsigned i = 0; i < cEdSystem::kTerms; ++i)
        AddText(kFirstTermEdit + i, &System.m_Terms.At(i), kTermLengths[i], 1);
}

// --- page 6 ------------------------------------------------------------------------------------

namespace {

// One key of the option file: the key-name edit, the default-value item and its spin (0: none).
struct cIniKeyItems {
    unsigned key, value, spin;
};
const cIniKeyItems kIniKeys[cEdSystem::kIniKeys] = {
    {1418, 1423, 1424}, {1419, 1426, 1427}, {1420, 1428, 1429}, {1421, 1430, 1431}, {1422, 1425, 1434}, {1432, 1433, 0},
};
constexpr int kKeyLength = 64;
constexpr int kDefaultTextLength = 260;

}  // namespace

cSystemPage6::cSystemPage6(int dialogId, cWindow* parent, int kind, cWindowManager* manager)
    : cSystemPage(dialogId, parent, kind, manager) {
    for (unsigned i = 0; i < cEdSystem::kIniKeys; ++i) {
        const cIniKeyItems& items = kIniKeys[i];
        cEdSysIniKey& key = System.m_IniKeys.At(i);
        AddText(items.key, &key.m_Key, kKeyLength, 0);
        // The default item shows the value of the key's kind: its text for kind 1, its number for
        // any other (the kind itself is never changed here).
        if (key.m_Kind == 1)
            AddText(items.value, &key.m_DefText, kDefaultTextLength, 0);
        else
            AddInt(items.value, &key.m_DefNumber, 0, 99, items.spin);
    }
}

void cSystemPage6::AttachMore() {
    // A text key has no use for the up-down of its row.
    for (unsigned i = 0; i < cEdSystem::kIniKeys; ++i)
        if (kIniKeys[i].spin && System.m_IniKeys.At(i).m_Kind == 1)
            if (HWND spin = GetDlgItem(m_hWnd, kIniKeys[i].spin)) ShowWindow(spin, SW_HIDE);
}
