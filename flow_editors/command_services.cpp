/*
 * Plays a Sound table entry, given directly or read from a combo. Both combo versions end in
 * PlaySoundEntry, which does the range check.
 */
#include "flow_editors/command_services.h"

#include "common/win/mci_player.h"
#include "common/win/message_box.h"
#include "controls/page_routines.h"
#include "shell/globals.h"

int PlaySoundEntry(HWND window, long long entry) {
    // The wide type lets 16-bit and 32-bit entries share one check; with 5 entries, 1 to 4 pass.
    if (entry <= 0 || entry >= static_cast<long long>(Database.m_Sound.Size())) return 0;
    const std::string& path = Database.m_Sound.At(static_cast<int>(entry)).m_Path;
    if (path.empty()) return 1;
    if (PlaySoundFile(window, MciPlayer, 0, path.c_str(), 0)) return 1;
    ErrorMessagef("読み込み失敗！");
    return 0;
}

int PlaySelectedSound(HWND window, CheckedVector<cCtrlComboEntry<int16_t>>& combos, unsigned comboId) {
    cCtrlComboEntry<int16_t>* combo = FindCtrl(combos, comboId);
    if (!combo || combo->m_Ctrl.ShowsKept()) return 0;
    // The cast restores the sign: 65535 becomes -1, which PlaySoundEntry refuses.
    return PlaySoundEntry(window, static_cast<int16_t>(combo->m_Ctrl.GetCurData()));
}

int PlaySelectedSound(HWND window, CheckedVector<cCtrlComboEntry<int32_t>>& combos, unsigned comboId) {
    cCtrlComboEntry<int32_t>* combo = FindCtrl(combos, comboId);
    if (!combo || combo->m_Ctrl.ShowsKept()) return 0;
    return PlaySoundEntry(window, combo->m_Ctrl.GetCurData());
}
