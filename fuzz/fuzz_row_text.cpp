// libFuzzer harness of the command, condition and key-condition rows: any record values, any
// kind and table, a small project with gaps; never a crash, undefined behaviour or a lookup
// outside a table, and every known kind's row carries its kind name.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/core/checked_vector.h"
#include "data/block.h"
#include "data/chara.h"
#include "data/database.h"
#include "data/item.h"
#include "data/var_name.h"
#include "flow_editors/logic/command_row_text.h"
#include "flow_editors/logic/condition_row_text.h"
#include "flow_editors/logic/key_cond_row_text.h"

namespace {

// Builds one command, one condition and one key condition from a single run through the input and
// checks the row text made for each. The small Project, built on the first input and reused
// afterwards, supplies the tables that the command and condition rows look names up in. Fields are
// read in a fixed order and become 0 once the input ends, so adding or moving a read changes what
// existing corpus files mean. One string takes all three rows in turn.
void Check(bool ok) {
    if (!ok) __builtin_trap();
}
// Set as the index-failure action, so a bad index stops the run even when the finished text would
// look right.
void TrapOnIndexError(vx::IndexFailMode) { __builtin_trap(); }

class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : m_p(data), m_end(data + size) {}
    uint8_t U8() { return m_p < m_end ? *m_p++ : 0; }
    int16_t I16() { return static_cast<int16_t>(U8() | (U8() << 8)); }
    int32_t I32() { return static_cast<int32_t>(static_cast<uint32_t>(U8()) | static_cast<uint32_t>(U8()) << 8 |
                                                static_cast<uint32_t>(U8()) << 16 | static_cast<uint32_t>(U8()) << 24); }
    // Small values mostly, so the tables' real rows are reached as often as the gaps.
    int32_t Param() {
        // Bytes below 0xF0 give 0 to 23, which covers the rows of the small tables and indexes
        // past them: 50 gives 2, 47 gives 23. The other sixteen byte values fetch four more bytes
        // for any int, negative ones included.
        const uint8_t b = U8();
        return b < 0xF0 ? b % 24 : I32();
    }
    std::string Text() {
        std::string s;
        // Up to 23 bytes of any value, zero bytes included; it stops early when the input ends.
        for (uint8_t n = U8() % 24; n && m_p < m_end; --n) s += static_cast<char>(U8());
        return s;
    }

private:
    const uint8_t* m_p;
    const uint8_t* m_end;
};

// Gives a table exactly count records named n0, n1 and so on; a count of 0 leaves it empty.
template <class R>
void Named(CheckedVector<R>& table, int count) {
    table.Clear();
    for (int i = 0; i < count; ++i) {
        R r;
        r.m_Name = "n" + std::to_string(i);
        table.PushBack(r);
    }
}

// The sources point at members of this same object, so a copied Project would still refer to the
// tables of the first one.
struct Project {
    cEdDatabase db;
    CheckedVector<cEdBlock> blocks;
    CheckedVector<cEdChara> charas;
    CheckedVector<cEdItem> items;
    CheckedVector<cEdVarName> vars;
    cRowTextSources sources;
    Project() {
        Named(db.m_AnimeSet, 2);
        Named(db.m_Anime, 3);
        Named(db.m_SwordType, 2);
        Named(db.m_Effect, 3);
        Named(db.m_CharaEffect, 2);
        Named(db.m_ScrEffect, 2);
        Named(db.m_Picture, 2);
        Named(db.m_Sound, 2);
        Named(db.m_Bgm, 0);
        for (auto& a : db.m_Anime) a.m_Frames.Resize(3);
        // Extreme values beside ordinary ones. The indexes rely on the steps above: Named made
        // three animations and the loop gave each one three frames.
        db.m_Anime.Std()[2].m_Frames.Std()[1].m_Time = 30000;
        db.m_Effect.Std()[1].m_Frames.Resize(2);
        db.m_CharaEffect.Std()[1].m_Param[0] = -32768;
        Named(blocks, 3);
        Named(charas, 2);
        Named(items, 4);
        Named(vars, 6);
        sources.database = &db;
        sources.common = {&blocks, &charas, &items};
        sources.stage = {nullptr, &charas, nullptr};  // a stage palette that is not known
        sources.commonVars = &vars;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Project project;
    vx::SetIndexFailAction(&TrapOnIndexError);
    Bytes in(data, size);

    cEdCommand c;
    c.m_bItemTable = in.U8() & 1;
    // The range of 40 is meant to hold kinds with and without a KindInfo; both outcomes are
    // checked below.
    c.m_Kind = in.U8() % 40;
    c.m_Time = in.I16();
    c.m_bParallel = in.U8() % 3;
    c.m_Params.Clear();
    // The number of parameters, 0 to 19, is drawn without regard to the kind, so a row function
    // can meet fewer than its kind uses.
    for (int n = in.U8() % 20; n > 0; --n) c.m_Params.PushBack(in.Param());
    c.m_Text = in.Text();
    // Bits 0 and 1 add the movement and the shot independently of the kind, so a kind may come
    // without its record or with one it doesn't use.
    const uint8_t holders = in.U8();
    if (holders & 1) {
        cEdMove& m = c.EnsureMove();
        m.m_DirMode = in.U8() % 4;
        m.m_Direction = in.U8();
        m.m_Angle = in.I16();
        m.m_bTargetX = in.U8() & 1;
        m.m_bTargetY = in.U8() & 1;
        m.m_TargetX = in.I16();
        m.m_TargetY = in.I16();
        m.m_TargetType = in.U8();
        m.m_TimeMode = in.U8() % 4;
        m.m_Speed = in.I16();
        m.m_Distance = in.I16();
        m.m_DistanceUnit = in.U8() % 3;
    }
    if (holders & 2) {
        cEdShot& s = c.EnsureShot();
        s.m_Count = in.U8();
        s.m_Formation = in.U8();
        s.m_Direction = in.U8();
        s.m_Angle = in.I16();
        s.m_Clones = in.U8();
        s.m_MoveType = in.U8();
        s.m_Speed = in.I16();
        s.m_Power = in.I32();
        s.m_BlockSummonMode = in.U8() % 4;
        s.m_SummonPalette = in.U8() % 3;
        s.m_SummonIndex = in.I16();
    }
    std::string row;
    CommandRowText(row, c, project.sources);
    // The name may stand anywhere in the row. An unknown kind, or a known one with an empty name,
    // must give an empty row.
    if (const CommandKindInfo* info = c.KindInfo()) {
        if (!info->name.empty()) Check(row.find(info->name) != std::string::npos);
        else Check(row.empty());
    } else {
        Check(row.empty());
    }

    cEdCondition cond;
    cond.m_Kind = in.U8() % 9;
    cond.m_LeftKind = in.U8() % 3;
    cond.m_VarScope = in.U8() % 3;
    cond.m_Subject = in.U8() % 4;
    cond.m_Status = in.U8();
    cond.m_VarIndex = in.I16();
    cond.m_RightKind = in.U8() % 5;
    cond.m_Value = in.I32();
    cond.m_RandomLow = in.I32();
    cond.m_RandomHigh = in.I32();
    cond.m_RightSubject = in.U8() % 4;
    cond.m_RightStatus = in.U8();
    cond.m_RightScope = in.U8() % 3;
    cond.m_RightVarIndex = in.I16();
    cond.m_Comparison = in.U8() % 8;
    cond.m_bPercent = in.U8() & 1;
    cond.m_Direction = in.U8() % 9;
    cConditionRowWords words{(in.U8() & 1) ? BlockConditionSubjects : CharaConditionSubjects, &project.vars, nullptr};
    ConditionRowText(row, 0, cond, words);
    // Kinds 1 to 7 must start with their name; 0 and 8 must give an empty row. The string may
    // still hold the command's text, so the function has to clear it even for those: a byte of 17
    // gives kind 8 and tests this.
    if (cond.m_Kind >= 1 && cond.m_Kind <= 7) Check(row.compare(0, CondKindNames[cond.m_Kind].size(), CondKindNames[cond.m_Kind]) == 0);
    else Check(row.empty());

    cEdKeyCond key;
    key.m_bUnlimited = in.U8() & 1;
    key.m_TimeFrom = in.I16();
    key.m_TimeTo = in.I16();
    key.m_Judge = in.U8() % 5;
    // From 0 to 23 keys, and the row must have text even with no keys.
    key.m_Keys.Resize(in.U8() % 24);
    for (auto& k : key.m_Keys) k = in.U8() % 3;
    KeyCondRowText(row, 0, key);
    Check(!row.empty());
    return 0;
}
