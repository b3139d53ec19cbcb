/*
 * Maps the seven list commands to menu and accelerator ids, and keys and points back to commands
 * and rows. The id sets share one column order, that of kListCut to kListDelete, so a column index
 * is also the command cListModel::Run takes. A zero id marks a command not offered.
 */
#include "controls/logic/list_model.h"

#include "common/core/report_log.h"

namespace {

// Accelerator ids per family (rows 1..4) and mode (columns 0, 1).
const unsigned short kAccel[4][2][7] = {
    {{40009, 40001, 40007, 40002, 0, 40008, 0}, {40009, 40001, 40007, 0, 40033, 0, 40032}},
    {{40019, 40012, 40017, 40013, 0, 40018, 0}, {40019, 40012, 40017, 0, 40034, 0, 40035}},
    {{40029, 40022, 40027, 40023, 0, 40028, 0}, {40029, 40022, 40027, 0, 40036, 0, 40037}},
    {{40098, 40091, 40096, 40092, 0, 40097, 0}, {40098, 40091, 40096, 0, 40101, 0, 40102}},
};
// Popup-menu ids (the menus have no append item).
const unsigned short kPopup[4][2][7] = {
    {{40038, 40039, 40040, 0, 0, 40041, 0}, {40038, 40039, 40040, 0, 40042, 0, 40043}},
    {{40103, 40104, 40105, 0, 0, 40113, 0}, {40103, 40104, 40105, 0, 40106, 0, 40107}},
    {{40108, 40109, 40110, 0, 0, 40114, 0}, {40108, 40109, 40110, 0, 40111, 0, 40112}},
    {{40115, 40116, 40117, 0, 0, 40118, 0}, {40115, 40116, 40117, 0, 40119, 0, 40120}},
};

// Families count from 1, so family 2 reads table[1]; a bad family or mode leaves out untouched.
bool Lookup(const unsigned short (&table)[4][2][7], int mode, int family, cListCommandIds* out) {
    if (family < 1 || family > 4 || (mode != 0 && mode != 1)) return false;
    for (int i = 0; i < 7; ++i) out->id[i] = table[family - 1][mode][i];
    return true;
}

}  // namespace

bool ListAccelIds(int mode, int family, cListCommandIds* out) { return Lookup(kAccel, mode, family, out); }
bool ListPopupIds(int mode, int family, cListCommandIds* out) { return Lookup(kPopup, mode, family, out); }

cListCommandIds ListDefaultAccelIds() {
    cListCommandIds ids;
    // Family 1 with both modes merged: append and clear from mode 0, insert and delete from mode
    // 1.
    const unsigned short v[7] = {40009, 40001, 40007, 40002, 40033, 40008, 40032};
    for (int i = 0; i < 7; ++i) ids.id[i] = v[i];
    return ids;
}

cListCommandIds ListDefaultPopupIds() {
    cListCommandIds ids;
    const unsigned short v[7] = {40038, 40039, 40040, 0, 40042, 40041, 40043};
    for (int i = 0; i < 7; ++i) ids.id[i] = v[i];
    return ids;
}

int ListCommandOf(const cListCommandIds& ids, unsigned id) {
    // Without this test, id 0 would match the first command not offered.
    if (id == 0) return -1;
    for (int i = 0; i < 7; ++i)
        if (ids.id[i] == id) return i;
    return -1;
}

std::vector<unsigned short> ListKeyCommands(const cListCommandIds& ids, unsigned key, bool ctrlHeld) {
    const unsigned kDelete = 0x2E;
    const struct {
        unsigned key;
        bool needsCtrl;
    } kKeys[7] = {{'X', true}, {'C', true}, {'V', true}, {'I', true}, {'I', true}, {kDelete, false}, {kDelete, false}};
    std::vector<unsigned short> out;
    for (int i = 0; i < 7; ++i) {
        if (ids.id[i] == 0 || kKeys[i].key != key) continue;
        if (kKeys[i].needsCtrl && !ctrlHeld) continue;
        out.push_back(ids.id[i]);
    }
    return out;
}

int ListRowAtY(int clientY, int itemHeight, int topIndex) {
    if (itemHeight <= 0) itemHeight = 12;
    // Division truncates toward zero, so y = -5 would otherwise hit the top row.
    if (clientY < 0) return -1;
    // With height 16 and top row 10, y = 35 gives 2 + 10 = 12. The row may lie past the last one,
    // so callers check it against the count.
    return clientY / itemHeight + topIndex;
}

// Runs no fail action, unlike ReportListIndexError.
void ReportListRowError(int index, int count, int elementSize) {
    std::string line;
    StrFormat(line, "err V[%d] ( %d , %d )", index, count, elementSize);
    TraceWrite(line.c_str());
    ReportPrintf("%s", line.c_str());
}
