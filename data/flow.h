// cEdFlow and cEdCommand: a behaviour of a chara (trigger, conditions, key conditions, commands)
// and one command of a flow or of an item's effect list.
//
// A command's kind indexes the main kind table (table flag 0) or the item kind table (flag 1);
// its parameter list has the kind's parameter count after Validate. Movement and shot
// parameters are objects of the command's own, never shared: copies are deep.
#pragma once

#include <cstdint>
#include <string>

#include <memory>

#include "common/core/record.h"
#include "data/command_kinds.h"
#include "data/condition.h"
#include "data/key_cond.h"
#include "data/move.h"
#include "data/shot.h"

class cEdFlow;

// Entry counts of the palettes that commands refer to; index 0 the common palette, 1 the
// current stage's palette.
struct cPaletteCounts {
    unsigned block[2] = {0, 0};
    unsigned chara[2] = {0, 0};
    unsigned item[2] = {0, 0};
};

// The nested flows of a command. Only the item kind "フローの変更" has them and a stage holds
// millions of commands, so the list is held through a pointer that stays null while it is empty.
// It reads and writes as a vector of flows and offers the checked access of CheckedVector.
class cCommandFlows {
public:
    cCommandFlows() = default;
    cCommandFlows(const cCommandFlows& src);
    cCommandFlows& operator=(const cCommandFlows& src);
    cCommandFlows(cCommandFlows&&) noexcept = default;
    cCommandFlows& operator=(cCommandFlows&&) noexcept = default;
    ~cCommandFlows();

    unsigned Size() const;
    bool Empty() const { return Size() == 0; }
    cEdFlow& At(int index);
    const cEdFlow& At(int index) const;
    void Resize(unsigned n);
    void Clear() { m_lpFlows.reset(); }
    void PushBack(const cEdFlow& flow);
    cEdFlow* begin();
    cEdFlow* end();
    const cEdFlow* begin() const;
    const cEdFlow* end() const;

    // The list itself, created empty when the command has none (for the editors' list controls).
    CheckedVector<cEdFlow>& Vec();
    std::vector<cEdFlow>& Std() { return Vec().Std(); }
    // The list, or a shared empty one.
    const CheckedVector<cEdFlow>& Get() const;
    operator const CheckedVector<cEdFlow>&() const { return Get(); }

    // Count, then each flow. A damaged file leaves the list as it was.
    bool Read(cDataReader& file);
    void Write(cDataWriter& file);

private:
    std::unique_ptr<CheckedVector<cEdFlow>> m_lpFlows;
};
bool operator==(const cCommandFlows& a, const cCommandFlows& b);

// (The one-byte members sit beside the two-byte ones: a stage holds millions of commands.)
class cEdCommand : public cRecord {
public:
    uint8_t m_bItemTable = 0;        // 0 main kind table, 1 item kind table
    uint8_t m_Kind = 0;
    int16_t m_Time = 0;              // run time (1/10 s)
    int16_t m_TimeClone = 0;         // added once per clone value
    uint8_t m_bParallel = 0;
    uint8_t m_bSilentOffScreen = 1;
    int16_t m_Sound = 0;             // Sound table index
    int16_t m_Anime = 0;             // Anime table index
    std::string m_Text;              // message text or code line
    std::unique_ptr<cEdMove> m_lpMove;
    std::unique_ptr<cEdShot> m_lpShot;
    cCommandFlows m_Flows;           // item kind "フローの変更" only
    CheckedVector<int32_t> m_Params;

    cEdCommand();
    cEdCommand(const cEdCommand& src);
    cEdCommand& operator=(const cEdCommand& src);
    // Moves hand over the movement and shot objects (a vector that grows moves its commands).
    cEdCommand(cEdCommand&& src) noexcept = default;
    cEdCommand& operator=(cEdCommand&& src) noexcept = default;
    ~cEdCommand() override;

    // Clears the fields (silent off screen 1) and releases movement and shot; the parameters and
    // the nested flows are left as they are.
    void SetDefaults();
    // Makes this a new command of a kind, as the command dialogs start it: the defaults, the
    // kind's parameter count and the kind's initial values (movement or shot created where the
    // kind uses them).
    void InitNew(int tableFlag, int kind);

    void DeclareFields(int version) override;
    bool Read(cDataReader& file) override;
    void Write(cDataWriter& file) override;

    // Repairs database references and sizes the parameters to the kind's count. A table flag
    // other than 0 or 1, or a kind outside its table, keeps its parameters as read. The nested
    // flows are validated too.
    void Validate();
    // Resets palette references that lie outside their palette.
    void ValidateRefs(const cPaletteCounts& counts);

    // The kind's table entry; null for an unknown flag or kind.
    const CommandKindInfo* KindInfo() const { return FindCommandKind(m_bItemTable, m_Kind); }
    // Whether the kind uses movement (main 2..8, 20 and the item warp) or shot parameters
    // (main 11..15).
    bool UsesMove() const;
    bool UsesShot() const;
    // The movement and shot parameters to use: the held ones, or the defaults when the command
    // holds none (a damaged or hand-made file); never null.
    const cEdMove& MoveOrDefault() const;
    const cEdShot& ShotOrDefault() const;
    // The held movement or shot parameters, created with their defaults when missing.
    cEdMove& EnsureMove();
    cEdShot& EnsureShot();
    // Parameter i, or 0 when the list is shorter.
    int32_t Param(int i) const { return m_Params.InRange(i) ? m_Params.At(i) : 0; }

private:
    void Upgrade(int version);
    // Validate without the nested flows (a read leaves those to the flows, which validate
    // themselves as they are read).
    void ValidateOwn();
    void CopyAll(const cEdCommand& src);
};
bool operator==(const cEdCommand& a, const cEdCommand& b);
inline bool operator!=(const cEdCommand& a, const cEdCommand& b) { return !(a == b); }

class cEdFlow : public cRecord {
public:
    uint8_t m_Id = 0;          // 0 "-", 1..26 "A".."Z" (FlowIdLetters)
    uint8_t m_Group = 0;       // 0 "-", 1..26 "a".."z"; trigger 0 only
    uint8_t m_bTestOnly = 0;   // "テストプレイ専用"
    uint8_t m_CondJudge = 0;   // CondJudgeNames
    uint8_t m_bLatch = 0;      // once held, always held
    uint8_t m_Trigger = 0;     // TriggerNames
    uint8_t m_KeyEase = 3;     // 0..10
    uint8_t m_bRepeat = 0;     // holding the keys repeats the flow
    CheckedVector<cEdCondition> m_Conds;
    CheckedVector<cEdKeyCond> m_KeyConds;
    CheckedVector<cEdCommand> m_Commands;

    // Flows nest inside commands inside flows; a file nesting them deeper than this is refused.
    static constexpr int kMaxNesting = 8;

    cEdFlow() {}  // the member initializers are the values SetDefaults gives
    // Clears the fields and sets the key input ease to 3; the three lists are left as they are.
    void SetDefaults();
    void DeclareFields(int version) override;
    bool Read(cDataReader& file) override;
    void Write(cDataWriter& file) override;
    // The conditions, key conditions and commands validated.
    void Validate();
    void ValidateRefs(const cPaletteCounts& counts);
};
bool operator==(const cEdFlow& a, const cEdFlow& b);
inline bool operator!=(const cEdFlow& a, const cEdFlow& b) { return !(a == b); }
