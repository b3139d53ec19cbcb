/*
 * Implements the tree of flows and commands: a flow owns conditions, key conditions and commands,
 * and a command may own a movement, a shot and further flows. Reading goes down this tree, brings
 * records of older files up to date and validates each command once its own parts are in; writing
 * validates first unless the writer is marked as already validated. Table indexes are checked
 * against the current data context, so the right context must be set before reading, writing or
 * validating. Palette indexes are checked separately by ValidateRefs, which is given the counts.
 */
#include "data/flow.h"

#include <climits>

#include "data/data_context.h"
#include "data/database.h"

namespace {

// Bytes from 128 up count as negative, so the "at least" tests on old triggers in cEdFlow::Read
// pass them by: 200 becomes -56 and is left alone.
inline int SignedByte(uint8_t v) { return static_cast<int8_t>(v); }

// One more, without running past the largest value.
inline void Increment(int32_t& v) {
    if (v < INT32_MAX) ++v;
}

// New movement and shot records for the reader come from MakeMove and MakeShot.
std::unique_ptr<cEdMove> NewMove() {
    std::unique_ptr<cEdMove> p;
    MakeMove(p);
    return p;
}

std::unique_ptr<cEdShot> NewShot() {
    std::unique_ptr<cEdShot> p;
    MakeShot(p);
    return p;
}

}  // namespace

// --- cCommandFlows ---------------------------------------------------------------------------

cCommandFlows::cCommandFlows(const cCommandFlows& src) { *this = src; }

// Copies the flows themselves, so two commands never share a list. An empty source leaves no
// vector here, whether it had none or an empty one. The copy constructor relies on this too,
// starting from no vector.
cCommandFlows& cCommandFlows::operator=(const cCommandFlows& src) {
    if (this == &src) return *this;
    if (src.Empty())
        m_lpFlows.reset();
    else if (m_lpFlows)
        *m_lpFlows = *src.m_lpFlows;
    else
        m_lpFlows.reset(new CheckedVector<cEdFlow>(*src.m_lpFlows));
    return *this;
}

// Destroying the vector destroys its flows, which needs cEdFlow to be a complete type, as it is
// here.
cCommandFlows::~cCommandFlows() = default;

unsigned cCommandFlows::Size() const { return m_lpFlows ? m_lpFlows->Size() : 0; }

// Write access makes the vector when there is none, so a lookup with a bad index can leave an
// empty vector behind. The const form looks into a shared empty list instead and allocates
// nothing.
cEdFlow& cCommandFlows::At(int index) { return Vec().At(index); }

const cEdFlow& cCommandFlows::At(int index) const { return Get().At(index); }

// Size 0 drops the vector altogether, which returns the command to the same state as one that
// never had flows.
void cCommandFlows::Resize(unsigned n) {
    if (n == 0)
        m_lpFlows.reset();
    else
        Vec().Resize(n);
}

void cCommandFlows::PushBack(const cEdFlow& flow) { Vec().PushBack(flow); }

// Without a vector both ends are null, so a range loop over the flows runs zero times and
// allocates nothing.
cEdFlow* cCommandFlows::begin() { return m_lpFlows ? m_lpFlows->Std().data() : nullptr; }
cEdFlow* cCommandFlows::end() { return m_lpFlows ? m_lpFlows->Std().data() + m_lpFlows->Size() : nullptr; }
const cEdFlow* cCommandFlows::begin() const { return m_lpFlows ? m_lpFlows->Std().data() : nullptr; }
const cEdFlow* cCommandFlows::end() const { return m_lpFlows ? m_lpFlows->Std().data() + m_lpFlows->Size() : nullptr; }

CheckedVector<cEdFlow>& cCommandFlows::Vec() {
    if (!m_lpFlows) m_lpFlows.reset(new CheckedVector<cEdFlow>());
    return *m_lpFlows;
}

// Lets readers treat "no vector" and "empty vector" alike; through it operator== finds the two
// equal.
const CheckedVector<cEdFlow>& cCommandFlows::Get() const {
    static const CheckedVector<cEdFlow> none;
    return m_lpFlows ? *m_lpFlows : none;
}

// The list is read into a local first, so a failed read returns with m_lpFlows untouched.
bool cCommandFlows::Read(cDataReader& file) {
    CheckedVector<cEdFlow> fresh;
    {
        // The pause covers the read into the local only; it must have ended before KeepByMove is
        // given the old list.
        cDataReader::NoLog pause(file);
        if (!fresh.Read(file)) return false;
    }
    file.KeepByMove(m_lpFlows);
    if (fresh.Empty())
        m_lpFlows.reset();
    else
        m_lpFlows.reset(new CheckedVector<cEdFlow>(std::move(fresh)));
    return true;
}

// No vector is written as a count of 0, which Read turns back into no vector.
void cCommandFlows::Write(cDataWriter& file) {
    if (m_lpFlows)
        m_lpFlows->Write(file);
    else
        file.WriteCount(0);
}

bool operator==(const cCommandFlows& a, const cCommandFlows& b) { return a.Get() == b.Get(); }

// --- cEdCommand ------------------------------------------------------------------------------

// The member initializers are the values SetDefaults gives (a new command holds no movement or
// shot): nothing to clear.
cEdCommand::cEdCommand() {}

cEdCommand::cEdCommand(const cEdCommand& src) : cRecord(src) { CopyAll(src); }

cEdCommand& cEdCommand::operator=(const cEdCommand& src) {
    if (this != &src) CopyAll(src);
    return *this;
}

cEdCommand::~cEdCommand() = default;

// Copies member by member, so a new member must be added here as well; one left out would silently
// keep its old value on assignment.
void cEdCommand::CopyAll(const cEdCommand& src) {
    m_bItemTable = src.m_bItemTable;
    m_Kind = src.m_Kind;
    m_Params = src.m_Params;
    m_Text = src.m_Text;
    // Movement and shot are copied into objects of our own: two commands never share them.
    if (src.m_lpMove) {
        MakeMove(m_lpMove);
        *m_lpMove = *src.m_lpMove;
    } else {
        m_lpMove.reset();
    }
    if (src.m_lpShot) {
        MakeShot(m_lpShot);
        *m_lpShot = *src.m_lpShot;
    } else {
        m_lpShot.reset();
    }
    m_Time = src.m_Time;
    m_TimeClone = src.m_TimeClone;
    m_bParallel = src.m_bParallel;
    m_Sound = src.m_Sound;
    m_bSilentOffScreen = src.m_bSilentOffScreen;
    m_Anime = src.m_Anime;
    m_Flows = src.m_Flows;
}

// Does not reset m_Params or m_Flows itself; InitNew clears them in separate steps.
void cEdCommand::SetDefaults() {
    Clear();
    m_lpMove.reset();
    m_lpShot.reset();
    m_bSilentOffScreen = 1;
}

// Movement, shot, flows and parameters are not declared as fields. Read, Write and operator== each
// handle them by hand after the base record, so a new member of that sort has to be added in all
// three.
void cEdCommand::DeclareFields(int version) {
    ClearFields();
    AddChar(&m_bItemTable);
    AddChar(&m_Kind);
    AddString(&m_Text);
    AddShort(&m_Time);
    AddShort(&m_TimeClone);
    AddChar(&m_bParallel);
    AddShort(&m_Sound);
    AddChar(&m_bSilentOffScreen);
    AddShort(&m_Anime);
}

// The parts come in the order Write puts them out: base record, movement, shot, flows, parameters.
// Changing one side alone makes files unreadable.
bool cEdCommand::Read(cDataReader& file) {
    if (!cRecord::Read(file)) return false;
    if (!ReadSharedRecord(file, m_lpMove, NewMove)) return false;
    if (!ReadSharedRecord(file, m_lpShot, NewShot)) return false;
    if (!m_Flows.Read(file)) return false;
    if (!m_Params.Read(file)) return false;
    // Waits until the shot and the parameters are read, because it changes both, and runs before
    // ValidateOwn, which judges parameter 0 by its present meaning and cuts the list to the
    // present length.
    if (FileVersion <= 510) Upgrade(FileVersion);
    ValidateOwn();  // the nested flows validated themselves as they were read
    return true;
}

void cEdCommand::Write(cDataWriter& file) {
    // Writing can change the command: unless the writer is already marked as validated, bad
    // indexes in it and in its nested flows are corrected in memory before anything is written.
    if (!file.Validated()) Validate();
    cRecord::Write(file);
    WriteSharedRecord(file, m_lpMove);
    WriteSharedRecord(file, m_lpShot);
    m_Flows.Write(file);
    m_Params.Write(file);
}

// The changes that commands of older files need, in the order they were made. Each step that
// reads parameters first makes sure the list is long enough for its kind.
void cEdCommand::Upgrade(int v) {
    const int mk = MainKindOf(m_bItemTable, m_Kind);
    if (mk < 0) return;
    CheckedVector<int32_t>& p = m_Params;
    // Sets the exact length and so also cuts a longer list, while grow below only lengthens.
    auto resize = [&p](unsigned n) { p.Resize(n, 0); };
    auto grow = [&p](unsigned n) {
        if (p.Size() < n) p.Resize(n, 0);
    };
    // Insert v at i: the parameters from i move one place up, the last one is dropped.
    auto insert = [&p](int i, int32_t value) {
        // Runs from the end down so that no value is overwritten before it has moved. Callers
        // resize to the new length first, so that what drops off is the padding: {7, 4} resized to
        // 3 is {7, 4, 0}, and insert(1, 0) makes it {7, 0, 4}.
        for (int k = static_cast<int>(p.Size()) - 1; k > i; --k) p.At(k) = p.At(k - 1);
        p.At(i) = value;
    };
    // The chara status table gained an entry at `from`: status numbers from there move up.
    auto shiftStatus = [&p](int from) {
        // The command has two places for a status number, parameters 4 and 13, and each counts as
        // one only under its own conditions. Reading parameter 13 is why callers grow the list
        // first.
        if (p.At(0) == 0 && p.At(3) != 2 && p.At(4) > from - 1) Increment(p.At(4));
        if (p.At(6) == 2 && p.At(12) != 2 && p.At(13) > from - 1) Increment(p.At(13));
    };

    if (v < 145 && mk == kCmdStageClear) resize(5);
    if (v < 166 && mk == kCmdBgm) {
        resize(2);
        p.At(1) = 1;
    }
    // The order of the two status steps matters. A status number 9 from version 160 stays 9 here
    // and becomes 10 in the step for versions below 203; the other way round it would become 10
    // first and then 11.
    if (v < 168 && mk == kCmdStatus) {
        grow(18);
        shiftStatus(10);
    }
    if (v < 189 && mk == kCmdTarget) {
        resize(10);
        insert(2, 0);
    }
    if (v < 194 && mk == kCmdPicture) {
        resize(11);
        insert(6, 1);
    }
    if (v < 195 && (mk == kCmdCharaEffect || mk == kCmdScrEffect)) {
        resize(3);
        insert(1, 0);
    }
    if (v < 203) {
        // Drops the old parameters of the summon kinds instead of converting them; ValidateOwn
        // then refills the list with zeros up to the kind's length.
        if (mk == kCmdSummonChara || mk == kCmdSummonItem) resize(0);
        if (mk == kCmdFlowOp) resize(3);
        if (mk == kCmdStatus) {
            grow(18);
            shiftStatus(5);
        }
    }
    if (v < 210 && mk == kCmdStatus2) {
        grow(3);
        if (p.At(0) != 2 && p.At(1) > 5) Increment(p.At(1));
    }
    if (v < 219 && mk == kCmdGraphic) {
        grow(3);
        // Only graphic kind 3 moves on, with 119 as the last cell: 118 becomes 119, and 119
        // becomes 120 and is put back to 119.
        if (p.At(0) == 3) {
            Increment(p.At(1));
            if (p.At(1) > 119) p.At(1) = 119;
        }
    }
    // The same shift for the graphic held in the shot record, with a limit one version later: a
    // version 219 file is shifted here but not in the step above. The shot may be absent, hence
    // the test.
    if (v < 220 && m_bItemTable == 0 && mk == kCmdShot && m_lpShot) {
        int g = m_lpShot->m_Graphic + 1;
        if (g >= 120) g = 119;
        m_lpShot->m_Graphic = static_cast<int16_t>(g);
    }
}

void cEdCommand::Validate() {
    ValidateOwn();
    for (cEdFlow& flow : m_Flows) flow.Validate();
}

// Corrects this command alone, without its nested flows. An index outside its table is replaced,
// not reported: animation and sound become 0, and parameter 0 becomes 1, or 0 for an animation
// set. A kind without KindInfo keeps its parameters as they are.
void cEdCommand::ValidateOwn() {
    const cDataContext& ctx = CurrentDataContext();
    const cEdDatabase& db = ctx.Database();
    if (OutsideTable(m_Anime, ctx.TableBound(kTableAnime))) m_Anime = 0;
    if (OutsideTable(m_Sound, ctx.TableBound(kTableSound))) m_Sound = 0;

    const CommandKindInfo* info = KindInfo();
    if (info) {
        // Missing parameters are added as 0 and surplus ones are cut, so after validation the list
        // has exactly the length of its kind.
        m_Params.Resize(static_cast<unsigned>(info->count), 0);
        if (m_bItemTable == 0 && m_Kind == kCmdSword) {
            // A sword runs as long as its sword type's positions take.
            // (While the sword types stand in for their file, the type and the time stay as read.)
            int swordType = 0;
            // Without a shot, sword type 0 decides the time. With one, a type outside the table is
            // first set to 0 in the shot itself, so that the stored type and the time agree.
            if (m_lpShot) {
                if (OutsideTable(m_lpShot->m_MoveType, ctx.TableBound(kTableSwordType))) m_lpShot->m_MoveType = 0;
                swordType = m_lpShot->m_MoveType;
            }
            if (!ctx.StandsIn(kTableSwordType)) m_Time = static_cast<int16_t>(db.GetSwordTime(swordType));
        }
        auto fixFirst = [this](unsigned size, int32_t replacement) {
            // The size test covers a kind that has no parameters at all.
            if (m_Params.Size() && OutsideTable(m_Params.At(0), size)) m_Params.At(0) = replacement;
        };
        switch (MainKindOf(m_bItemTable, m_Kind)) {
        case kCmdAnimeSet: fixFirst(ctx.TableBound(kTableAnimeSet), 0); break;
        case kCmdAnime: fixFirst(ctx.TableBound(kTableAnime), 1); break;
        case kCmdEffect: fixFirst(ctx.TableBound(kTableEffect), 1); break;
        case kCmdCharaEffect: fixFirst(ctx.TableBound(kTableCharaEffect), 1); break;
        case kCmdScrEffect: fixFirst(ctx.TableBound(kTableScrEffect), 1); break;
        case kCmdPicture: fixFirst(ctx.TableBound(kTablePicture), 1); break;
        case kCmdSound: fixFirst(ctx.TableBound(kTableSound), 1); break;
        case kCmdBgm: fixFirst(ctx.TableBound(kTableBgm), 1); break;
        default: break;
        }
    }
}

// Checks the indexes that point into the block, chara and item palettes, here and in all nested
// flows. The two palette fields count differently: m_ItemPalette is 1 or 2 with 0 for none, while
// m_SummonPalette and the item command's parameter 0 are 0 or 1. So m_ItemPalette 2 and
// m_SummonPalette 1 both look at counts.item[1] for an item. Other palette values are left
// unchecked.
void cEdCommand::ValidateRefs(const cPaletteCounts& counts) {
    if (m_bItemTable == 0 && m_lpShot) {
        cEdShot& shot = *m_lpShot;
        if (m_Kind == kCmdShot || m_Kind == kCmdSword) {
            if ((shot.m_ItemPalette == 1 || shot.m_ItemPalette == 2) &&
                OutsideTable(shot.m_ItemIndex, counts.item[shot.m_ItemPalette - 1])) {
                // An obtained item that does not exist is dropped, whereas a summon needs a target
                // and falls back to entry 1 below.
                shot.m_ItemPalette = 0;
                shot.m_ItemIndex = 0;
            }
        } else if (m_Kind == kCmdSummonBlock || m_Kind == kCmdSummonChara || m_Kind == kCmdSummonItem) {
            if (shot.m_SummonPalette == 0 || shot.m_SummonPalette == 1) {
                const unsigned* sizes = m_Kind == kCmdSummonBlock   ? counts.block
                                        : m_Kind == kCmdSummonChara ? counts.chara
                                                                    : counts.item;
                if (OutsideTable(shot.m_SummonIndex, sizes[shot.m_SummonPalette])) shot.m_SummonIndex = 1;
            }
        }
    }
    if (MainKindOf(m_bItemTable, m_Kind) == kCmdItemGet && m_Params.Size() >= 2) {
        const int32_t palette = m_Params.At(0);
        if ((palette == 0 || palette == 1) && OutsideTable(m_Params.At(1), counts.item[palette])) m_Params.At(1) = 1;
    }
    for (cEdFlow& flow : m_Flows) flow.ValidateRefs(counts);
}

bool cEdCommand::UsesMove() const {
    const int mk = MainKindOf(m_bItemTable, m_Kind);
    // Relies on the movement kinds standing together in the enum: a kind placed between
    // kCmdLineMove and kCmdMoveOff counts as a movement. Those count for table flag 0 only, a warp
    // for either flag.
    return (m_bItemTable == 0 && mk >= kCmdLineMove && mk <= kCmdMoveOff) || mk == kCmdWarp;
}

bool cEdCommand::UsesShot() const { return m_bItemTable == 0 && m_Kind >= kCmdShot && m_Kind <= kCmdSummonItem; }

// Read access that never creates a movement: without one it shows shared default values and the
// command stays as it was. To change values, go through EnsureMove.
const cEdMove& cEdCommand::MoveOrDefault() const {
    static const cEdMove defaults;
    return m_lpMove ? *m_lpMove : defaults;
}

const cEdShot& cEdCommand::ShotOrDefault() const {
    static const cEdShot defaults;
    return m_lpShot ? *m_lpShot : defaults;
}

cEdMove& cEdCommand::EnsureMove() {
    if (!m_lpMove) MakeMove(m_lpMove);
    return *m_lpMove;
}

cEdShot& cEdCommand::EnsureShot() {
    if (!m_lpShot) MakeShot(m_lpShot);
    return *m_lpShot;
}

// Makes the command a fresh one of the given kind, dropping all it held. Flag and kind are stored
// before KindInfo is asked, because the parameter count depends on them. The parameters then start
// at 0, and the switch sets the values that differ.
void cEdCommand::InitNew(int tableFlag, int kind) {
    SetDefaults();
    m_Params.Clear();
    m_Flows.Clear();
    m_bItemTable = static_cast<uint8_t>(tableFlag);
    m_Kind = static_cast<uint8_t>(kind);
    if (const CommandKindInfo* info = KindInfo()) m_Params.Resize(static_cast<unsigned>(info->count), 0);
    auto p = [this](int i, int32_t v) {
        // A parameter the kind does not have is skipped quietly, where At alone would report a bad
        // index.
        if (m_Params.InRange(i)) m_Params.At(i) = v;
    };
    auto run = [this](int time, int parallel) {
        m_Time = static_cast<int16_t>(time);
        m_bParallel = static_cast<uint8_t>(parallel);
    };
    // Switches on the main kind, so kinds of both tables that map to the same one share their
    // start values.
    switch (MainKindOf(tableFlag, kind)) {
    case kCmdWait:
        m_Time = 1;
        break;
    case kCmdLineMove:
    case kCmdGroundMove:
    case kCmdChargeMove:
    case kCmdAvoidMove:
        EnsureMove().m_MaxSpeed = 200;
        m_Time = 1;
        break;
    case kCmdCircleMove: {
        cEdMove& m = EnsureMove();
        m_Time = 1;
        m.m_TimeMode = 1;
        m.m_Speed = 20;
        m.m_Angle = 0;
        m.m_Distance = 360;
        m.m_Radius = 6;
        break;
    }
    case kCmdHomingMove: {
        cEdMove& m = EnsureMove();
        m_Time = 1;
        m.m_Radius = 0;
        m.m_MaxSpeed = 200;
        break;
    }
    case kCmdMoveOff:
        EnsureMove();
        m_Time = 1;
        break;
    case kCmdTurn:
        m_Time = 1;
        p(0, 5);
        break;
    case kCmdJump:
        run(1, 1);
        p(1, 100);
        p(2, 7);
        p(3, 0);
        p(4, 4);
        break;
    case kCmdShot: {
        cEdShot& s = EnsureShot();
        m_Time = 1;
        m_Anime = 1;
        m_Sound = 1;
        s.m_Graphic = 1;
        s.m_Speed = 20;
        s.m_Power = 1;
        s.m_bPierceBlock = 1;
        s.m_Z = 3;
        s.m_Effect = 1;
        break;
    }
    // No time is set here: ValidateOwn takes it from the sword type.
    case kCmdSword: {
        cEdShot& s = EnsureShot();
        m_Anime = 1;
        m_Sound = 1;
        s.m_bPierceBlock = 1;
        s.m_bPierceChara = 1;
        s.m_bVanishOnShot = 0;
        s.m_Power = 10;
        s.m_Z = 3;
        s.m_Effect = 1;
        break;
    }
    case kCmdSummonBlock: {
        cEdShot& s = EnsureShot();
        m_Time = 1;
        m_Anime = 1;
        m_Sound = 1;
        s.m_SummonIndex = 1;
        s.m_bFailIfHero = 0;
        s.m_bFailIfEnemy = 1;
        s.m_bFlipX = 1;
        break;
    }
    case kCmdSummonChara:
    case kCmdSummonItem: {
        cEdShot& s = EnsureShot();
        m_Time = 1;
        m_Anime = 1;
        m_Sound = 1;
        s.m_SummonIndex = 1;
        s.m_bNoScore = 1;
        if (kind == kCmdSummonItem) s.m_bFlipX = 1;
        s.m_bRange = 1;
        s.m_Range = 100;
        break;
    }
    case kCmdFlowOp:
    case kCmdStatus2:
    case kCmdScreenColor:
    case kCmdCode:
        run(0, 1);
        break;
    case kCmdStageClear:
        run(0, 0);
        p(1, 1);
        break;
    case kCmdGameWait:
        run(0, 0);
        p(0, 20);
        break;
    case kCmdMessage:
        run(0, 0);
        m_Text.clear();
        p(0, 0);
        p(5, 1);
        p(6, 0);
        p(7, 30);
        p(8, 1);
        break;
    case kCmdWarp: {
        cEdMove& m = EnsureMove();
        run(0, 1);
        m.m_Distance = 2;
        m.m_bMirrorX = 0;
        break;
    }
    case kCmdTarget:
        run(0, 1);
        p(4, 1);
        p(6, 1);
        break;
    case kCmdStatus:
        run(0, 1);
        p(2, 1);
        p(11, 1);
        p(16, 1);
        break;
    case kCmdItemGet:
        run(0, 1);
        p(1, 1);
        break;
    case kCmdGraphic:
        run(0, 1);
        p(0, 1);
        p(1, 1);
        p(2, 0);
        break;
    case kCmdAnimeSet:
        run(0, 1);
        p(0, 0);
        break;
    case kCmdAnime:
    case kCmdCharaEffect:
    case kCmdScrEffect:
    case kCmdBack:
    case kCmdSound:
    case kCmdBgm:
        run(0, 1);
        p(0, 1);
        break;
    case kCmdEffect:
        run(0, 1);
        p(0, 1);
        p(6, 100);
        break;
    case kCmdPicture:
        run(0, 1);
        p(0, 1);
        p(6, 1);
        p(7, 100);
        p(9, 10);
        break;
    default:
        break;
    }
}

bool operator==(const cEdCommand& a, const cEdCommand& b) {
    if (!RecordEquals(a, b)) return false;
    // Both must have a movement or both must lack one before the contents are compared; this also
    // keeps the next line from following a null pointer. A command without a movement therefore
    // differs from one holding a movement of default values. The shot follows the same rule.
    if (bool(a.m_lpMove) != bool(b.m_lpMove)) return false;
    if (a.m_lpMove && !(*a.m_lpMove == *b.m_lpMove)) return false;
    if (bool(a.m_lpShot) != bool(b.m_lpShot)) return false;
    if (a.m_lpShot && !(*a.m_lpShot == *b.m_lpShot)) return false;
    return a.m_Params == b.m_Params && a.m_Flows == b.m_Flows;
}

// --- cEdFlow ---------------------------------------------------------------------------------

void cEdFlow::SetDefaults() {
    Clear();
    m_KeyEase = 3;
}

void cEdFlow::DeclareFields(int version) {
    ClearFields();
    AddChar(&m_Id);
    AddChar(&m_Group);
    AddChar(&m_bTestOnly);
    AddChar(&m_CondJudge);
    AddChar(&m_bLatch);
    AddChar(&m_Trigger);
    AddChar(&m_KeyEase);
    AddChar(&m_bRepeat);
}

bool cEdFlow::Read(cDataReader& file) {
    // Flows hold commands that hold flows: a crafted file must not nest them without end.
    thread_local int depth = 0;
    if (depth >= kMaxNesting) return file.Fail();
    // Lowers the depth on every way out, including the early returns below. A failed read would
    // otherwise leave the count raised and later reads on this thread would hit the limit too
    // soon.
    struct Nest {
        int& d;
        explicit Nest(int& dd) : d(dd) { ++d; }
        ~Nest() { --d; }
    } nest(depth);

    if (!cRecord::Read(file)) return false;
    if (!m_Conds.Read(file)) return false;
    if (!m_KeyConds.Read(file)) return false;
    if (!m_Commands.Read(file)) return false;
    const int v = FileVersion;
    if (v <= 510) {
        // The steps build on each other and must stay in this order. In a version 131 file trigger
        // 11 becomes 12 here and 14 two lines down, trigger 5 becomes 7, and 4 stays 4; in a
        // version 163 file none of them moves.
        if (v <= 131 && SignedByte(m_Trigger) >= 11) ++m_Trigger;
        if (v < 163 && m_Trigger != 0) m_Group = 0;
        if (v < 164 && SignedByte(m_Trigger) >= 5) m_Trigger = static_cast<uint8_t>(m_Trigger + 2);
    }
    // The conditions, key conditions and commands validated themselves as they were read.
    return true;
}

void cEdFlow::Write(cDataWriter& file) {
    // The commands validate themselves as they are written.
    if (!file.Validated()) {
        for (cEdCondition& c : m_Conds) c.Validate();
        for (cEdKeyCond& k : m_KeyConds) k.Validate();
    }
    cRecord::Write(file);
    m_Conds.Write(file);
    m_KeyConds.Write(file);
    m_Commands.Write(file);
}

void cEdFlow::Validate() {
    for (cEdCondition& c : m_Conds) c.Validate();
    for (cEdKeyCond& k : m_KeyConds) k.Validate();
    for (cEdCommand& c : m_Commands) c.Validate();
}

void cEdFlow::ValidateRefs(const cPaletteCounts& counts) {
    // Conditions and key conditions are not visited; of a flow's parts only the commands are given
    // the palette counts.
    for (cEdCommand& c : m_Commands) c.ValidateRefs(counts);
}

bool operator==(const cEdFlow& a, const cEdFlow& b) {
    return RecordEquals(a, b) && a.m_Conds == b.m_Conds && a.m_KeyConds == b.m_KeyConds &&
           a.m_Commands == b.m_Commands;
}
