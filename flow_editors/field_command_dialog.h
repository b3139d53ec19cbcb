// cCmdFieldDlg: a command dialog built from plain bound items: numeric edits and combos of the
// record's widths, check boxes, labels and the "アニメ" and "効果音" combos listing the Anime and
// Sound tables. Choosing a sound effect in "効果音" plays it at once. The kinds' dialogs fill the
// entries in their constructors with the Add functions and attach them all with AttachAll.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/core/checked_vector.h"
#include "controls/ctrl_combo.h"
#include "controls/ctrl_edit_val.h"
#include "controls/ctrl_simple.h"
#include "data/name_table.h"
#include "flow_editors/command_dialog.h"

// Gives a combo of numbered entries new rows, keeping the entry number `previous` (the one chosen
// before) when the rows have it or the combo keeps it by its own row, and otherwise moving to the
// nearest end (no choice stays the first row).
template <class T>
void RefillKeepingNumber(cCtrlCombo<T>& combo, const std::vector<std::string>* rows, long long previous) {
    combo.SetItemVector(rows);
    if (combo.m_Map.kept.shown && previous == combo.m_Map.kept.value) {
        combo.SetCurData(previous);
        return;
    }
    const long long first = combo.m_Map.offset;
    const long long count = rows ? static_cast<long long>(rows->size()) : 0;
    if (count > 0 && previous >= first) combo.SetCurData(previous < first + count ? previous : first + count - 1);
}

// The source values that name the common palette: of a shot's or a sword's item (ItemSourceWords)
// and of a summoned entry or an obtained item (PaletteSourceWords).
constexpr int kItemSourceCommon = 1;
constexpr int kPaletteSourceCommon = 0;
// The rule of an entry combo over the palette that `source` names: an entry of the common palette
// (`commonSource`) is kept while that palette stands in for its file.
cKeepRule PaletteKeep(int source, int commonSource);

// Shows no choice in a word-table combo whose value lies outside its `count` words (a damaged
// file): the value then stays as stored.
void ClearChoiceOutside(HWND dialog, unsigned comboId, long long value, int count);

// Three parameter slots that a formation or move type relabels (shot and summon dialogs).
struct cShotParamSlots {
    unsigned labels[3];
    unsigned edits[3];
    const ParamSlot* table;
    int count;       // entries of the table / 3
    int previous;    // the choice the slots were last set for; -1 none
};

// Fills `rows` with the numbered entries of the palette a source value names.
using SourceRowsMaker = void (*)(std::vector<std::string>& rows, int source);

class cCmdFieldDlg : public cCmdDlg {
public:
    cCmdFieldDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                 cCtrl* ownerCtrl, int centre);
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    // A palette source combo's rule for its entry combo: when the shown source differs from the
    // one the rows were made for, the rows are made again and the entry combo refilled keeping the
    // entry number (brought to the nearest end), and keeping the entry read while the source is the
    // common palette (`commonSource`) and that palette stands in for its file.
    void FollowSource(int source, int commonSource, unsigned entryId, std::vector<std::string>& rows,
                      int& shownSource, SourceRowsMaker make);

    CheckedVector<cCtrlEditValEntry<int32_t>> m_Ints;
    CheckedVector<cCtrlEditValEntry<int16_t>> m_Shorts;
    CheckedVector<cCtrlEditValEntry<int8_t>> m_SignedChars;
    CheckedVector<cCtrlEditValEntry<uint8_t>> m_Chars;
    CheckedVector<cCtrlCheckEntry<uint8_t>> m_Checks;
    CheckedVector<cCtrlCheckEntry<int32_t>> m_IntChecks;
    CheckedVector<cCtrlComboEntry<int32_t>> m_IntCombos;
    CheckedVector<cCtrlComboEntry<uint8_t>> m_CharCombos;
    CheckedVector<cCtrlComboEntry<int16_t>> m_ShortCombos;
    CheckedVector<cCtrlLabelEntry> m_Labels;
    std::vector<std::string> m_AnimeRows;
    std::vector<std::string> m_SoundRows;

protected:
    // Parameter i of the copy (a spare value outside the kind's count).
    int32_t* Param(int i);
    void AddInt(unsigned id, int32_t* value, int min, int max, unsigned spin);
    void AddShort(unsigned id, int16_t* value, int min, int max, unsigned spin);
    void AddSignedChar(unsigned id, int8_t* value, int min, int max, unsigned spin);
    void AddChar(unsigned id, uint8_t* value, int min, int max, unsigned spin);
    void AddCheck(unsigned id, uint8_t* flag);
    void AddIntCheck(unsigned id, int32_t* flag);
    // Word-table combos: position p shows value p + offset.
    void AddIntCombo(unsigned id, int32_t* value, const std::string* words, int offset = 0);
    void AddIntCombo(unsigned id, int32_t* value, const std::vector<std::string>* rows, int offset = 0);
    void AddCharCombo(unsigned id, uint8_t* value, const std::string* words, int offset = 0);
    void AddCharCombo(unsigned id, uint8_t* value, const std::vector<std::string>* rows, int offset = 0);
    void AddShortCombo(unsigned id, int16_t* value, const std::vector<std::string>* rows, int offset = 0);
    void AddLabel(unsigned id);
    // The rule by which the combo of `id`, added before, keeps its value (kept_row.h).
    void Keep(unsigned id, const cKeepRule& rule);
    // "並列実行", "実行時間(1/10s)" and "＋分身値×".
    void AddRunItems();
    // "アニメ", "効果音" and "使用者が画面外なら再生しない".
    void AddAnimeSound();
    // Every entry attached, the controls loaded, the enable rules and OnLoaded run; then the
    // dialog counts as initialised.
    void AttachAll();
    // What a kind does once after its enable rules at initialisation.
    virtual void OnLoaded() {}
    // The numeric edit of an id among the short edits (null when none has it).
    cCtrlEditVal<int16_t>* ShortEdit(unsigned id);
    cCtrlEditVal<uint8_t>* CharEdit(unsigned id);
    // Labels, enabled state and ranges of the slots for a choice of their table; the choice's
    // defaults go in only when it differs from a known previous one. A choice outside the table
    // (only a damaged file holds one) leaves the slots as they are.
    void SlotsUpdate(cShotParamSlots& slots, int choice);

private:
    int32_t m_SpareParam = 0;
};
