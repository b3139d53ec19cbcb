/*
 * Builds the one-line list text of a flow or item command. CommandRowText picks a formatter by the
 * command's table and kind; each formatter is an instance of Row, which joins a timing prefix, the
 * kind name and a details part. Prefixes and details read the command's parameters, move or shot
 * record, and look names up in the database and palettes of the sources. No state is kept between
 * calls, and values outside the known choices mostly shorten the row or use a fallback word.
 */
#include "flow_editors/logic/command_row_text.h"

#include <cstdint>
#include <cstdio>

#include "controls/logic/page_helpers.h"
#include "data/block.h"
#include "data/chara.h"
#include "data/command_names.h"
#include "data/condition_names.h"
#include "data/database.h"
#include "data/flow_names.h"
#include "data/item.h"
#include "data/var_name.h"

namespace {

using Part = void (*)(std::string& row, const cEdCommand& c, const cRowTextSources& s);

// Every row: prefix, " ◆ <kind name>", " ◆", details.
template <Part Prefix, Part Details>
void Row(std::string& out, const cEdCommand& c, const cRowTextSources& s) {
    // The row is built in a local string and swapped in at the end, so whatever the output held
    // before is dropped.
    std::string row;
    Prefix(row, c, s);
    AppendKindName(row, c);
    AppendRowSeparator(row);
    Details(row, c, s);
    out.swap(row);
}

// Database tables; null when the sources hold no database.
template <class R>
const CheckedVector<R>* Db(const cRowTextSources& s, CheckedVector<R> cEdDatabase::*table) {
    // The table is chosen by a pointer to member, so one helper serves each record type; callers
    // must accept null.
    return s.database ? &(s.database->*table) : nullptr;
}

// The palette of a summon or item-get reference: 0 common, 1 stage, anything else none.
template <class R>
const CheckedVector<R>* PaletteOf(const cRowTextSources& s, int source, const R* tag) {
    // The tag's value is not used, only its type, which selects the Of overload; callers pass
    // nullptr and name R explicitly.
    if (source == 0) return s.common.Of(tag);
    if (source == 1) return s.stage.Of(tag);
    return nullptr;
}

// Sum of the display times of a table entry's frames, kept at 9999 at most after each addition.
template <class R>
int FrameTimeSum(const CheckedVector<R>* table, int index) {
    if (!table || !table->InRange(index)) return 0;
    // The cap applies after each addition, not once at the end, so order matters with negative
    // times: 9000, 2000, -100 gives 9999 and then 9899.
    long long sum = 0;
    for (const auto& frame : table->Std()[static_cast<size_t>(index)].m_Frames) {
        sum += frame.m_Time;
        if (sum > 9999) sum = 9999;
    }
    return static_cast<int>(sum < INT32_MIN ? INT32_MIN : sum);
}

void AppendEntryRef(std::string& row, int index, const std::string& name) {
    AppendVarRef(row, " 「", index, name, "」");
}

void AppendEstimate(std::string& row, const cEdCommand& c, double value) {
    char text[256];
    // One decimal and a question mark show that the time is only estimated: 5.33 becomes "5.3?".
    snprintf(text, sizeof text, "%0.1lf?", value);
    AppendEstimatePrefix(row, c, text);
}

// --- prefixes ---------------------------------------------------------------------------------

void PrefixTime(std::string& row, const cEdCommand& c, const cRowTextSources&) { AppendTimePrefix(row, c, c.m_Time); }
void PrefixZero(std::string& row, const cEdCommand& c, const cRowTextSources&) { AppendTimePrefix(row, c, 0); }

// Movement prefix: the estimate when speed and distance are given, else the command's time.
void PrefixMove(std::string& row, const cEdCommand& c, const cRowTextSources&) {
    const cEdMove& m = c.MoveOrDefault();
    // Mode 2 stores speed and distance but no time, so the time has to be computed. The other
    // modes show the time held by the command itself.
    if (m.m_TimeMode == 2) AppendEstimate(row, c, EstimateMoveTime(m.m_Speed, m.m_Distance, m.m_DistanceUnit));
    else AppendTimePrefix(row, c, c.m_Time);
}

void PrefixCircle(std::string& row, const cEdCommand& c, const cRowTextSources&) {
    const cEdMove& m = c.MoveOrDefault();
    // The circle reuses m_Distance as its end angle and m_Angle as its start angle, which is why
    // they are passed in this order.
    if (m.m_TimeMode == 1) AppendEstimate(row, c, EstimateCircleTime(m.m_Distance, m.m_Angle, m.m_Speed));
    else AppendTimePrefix(row, c, c.m_Time);
}

// No time is computed for a jump: the row starts with "?" or, when parallel, "P-?".
void PrefixJump(std::string& row, const cEdCommand& c, const cRowTextSources&) { AppendEstimatePrefix(row, c, "?"); }
// The wait length is parameter 0, not the command's own time field.
void PrefixGameWait(std::string& row, const cEdCommand& c, const cRowTextSources&) { AppendTimePrefix(row, c, c.Param(0)); }

// Display-time type of the message and picture commands: until the progress key, until the
// stage ends, or for a time.
void AppendDisplayTimePrefix(std::string& row, const cEdCommand& c, int type, int time) {
    // The first two types ignore the parallel flag: type 0 is a bare "?" and type 1 has its "P-"
    // fixed. An unknown type adds nothing, so the row begins with the kind name.
    if (type == 0) row += "?";
    else if (type == 1) row += "P-∞";
    else if (type == 2) AppendTimePrefix(row, c, time);
}

void PrefixMessage(std::string& row, const cEdCommand& c, const cRowTextSources&) {
    AppendDisplayTimePrefix(row, c, c.Param(6), c.Param(7));
}

void PrefixAnime(std::string& row, const cEdCommand& c, const cRowTextSources& s) {
    // The time comes from the animation's frames; without a database, or with an index outside the
    // table, it is 0.
    AppendTimePrefix(row, c, FrameTimeSum(Db(s, &cEdDatabase::m_Anime), c.Param(0)));
}

// Effect 0 erases the effect: a fixed parallel prefix and its own separator.
void PrefixEffect(std::string& row, const cEdCommand& c, const cRowTextSources& s) {
    // This must be tested before the table lookup, since 0 is a command here and not an entry.
    // With the extra separator the row starts "P-0 ◆ ◆ " followed by the kind name.
    if (c.Param(0) == 0) {
        row += "P-0";
        AppendRowSeparator(row);
        return;
    }
    AppendTimePrefix(row, c, FrameTimeSum(Db(s, &cEdDatabase::m_Effect), c.Param(0)));
}

template <class R>
void AppendEffectTime(std::string& row, const cEdCommand& c, const CheckedVector<R>* table) {
    const int index = c.Param(0);
    // The playing time is the entry's first parameter. A missing table or an index out of range
    // counts as 0, so the row still gets a prefix.
    long long n = table && table->InRange(index) ? table->Std()[static_cast<size_t>(index)].m_Param[0] : 0;
    if (c.Param(1) == 2) n *= 2;  // played there and back
    AppendTimePrefix(row, c, static_cast<int>(static_cast<int16_t>(n)));
}

void PrefixCharaEffect(std::string& row, const cEdCommand& c, const cRowTextSources& s) {
    AppendEffectTime(row, c, Db(s, &cEdDatabase::m_CharaEffect));
}

void PrefixScrEffect(std::string& row, const cEdCommand& c, const cRowTextSources& s) {
    AppendEffectTime(row, c, Db(s, &cEdDatabase::m_ScrEffect));
}

void PrefixPicture(std::string& row, const cEdCommand& c, const cRowTextSources&) {
    // Picture 0 is the erase command and takes the same fixed prefix as effect 0, whatever its
    // display type says.
    if (c.Param(0) == 0) {
        row += "P-0";
        AppendRowSeparator(row);
        return;
    }
    AppendDisplayTimePrefix(row, c, c.Param(8), c.Param(9));
}

// The change time, times the flash count while flashing: printed in full.
void PrefixScreenColor(std::string& row, const cEdCommand& c, const cRowTextSources&) {
    // Widened before multiplying so that the product cannot overflow an int. AppendTimePrefix is
    // avoided because it keeps 16 bits: a time of 200 with 300 flashes has to show as 60000.
    const long long n = c.Param(6) != 0 ? static_cast<long long>(c.Param(5)) * c.Param(7) : c.Param(5);
    RowAppendf(row, c.m_bParallel == 1 ? "P-%lld" : "%lld", n);
}

// --- details ----------------------------------------------------------------------------------

void None(std::string&, const cEdCommand&, const cRowTextSources&) {}

// Direction piece of the straight move (kind 2) and of the off-screen avoiding move (kind 7,
// which always shows both target coordinates).
template <bool kAvoid>
void AppendDirection(std::string& row, const cEdMove& m) {
    // Mode 0 is a named direction with the angle joined on without a space, left out when 0. Mode
    // 1 is a target where an unused coordinate becomes "-": only X used, at 5, gives "目標(5,-)".
    // Other modes add nothing.
    if (m.m_DirMode == 0) {
        RowAppendf(row, " %s", RowWord(MoveDirectionWords, m.m_Direction).c_str());
        if (m.m_Angle != 0) RowAppendf(row, "%d", m.m_Angle);
    } else if (m.m_DirMode == 1) {
        if (kAvoid || (m.m_bTargetX && m.m_bTargetY)) RowAppendf(row, " 目標(%d,%d)", m.m_TargetX, m.m_TargetY);
        else if (m.m_bTargetX) RowAppendf(row, " 目標(%d,-)", m.m_TargetX);
        else if (m.m_bTargetY) RowAppendf(row, " 目標(-,%d)", m.m_TargetY);
        else row += " 目標(-,-)";
    }
}

// Timing piece of the movements: two of time, speed and distance.
void AppendTiming(std::string& row, const cEdCommand& c, const cEdMove& m) {
    // Unit 1 is the same test that makes EstimateMoveTime skip its factor of 16, so the suffix and
    // the estimate agree.
    const char* dot = m.m_DistanceUnit == 1 ? "dot" : "";
    // The time is read from the command, while speed and distance come from the move record.
    if (m.m_TimeMode == 0) RowAppendf(row, " 時%d 速%d", c.m_Time, m.m_Speed);
    else if (m.m_TimeMode == 1) RowAppendf(row, " 時%d 距%d%s", c.m_Time, m.m_Distance, dot);
    else if (m.m_TimeMode == 2) RowAppendf(row, " 速%d 距%d%s", m.m_Speed, m.m_Distance, dot);
}

void DetailsTiming(std::string& row, const cEdCommand& c, const cRowTextSources&) {
    AppendTiming(row, c, c.MoveOrDefault());
}

template <bool kAvoid>
void DetailsDirectedMove(std::string& row, const cEdCommand& c, const cRowTextSources&) {
    const cEdMove& m = c.MoveOrDefault();
    AppendDirection<kAvoid>(row, m);
    AppendTiming(row, c, m);
}

void DetailsCircle(std::string& row, const cEdCommand& c, const cRowTextSources&) {
    const cEdMove& m = c.MoveOrDefault();
    // The modes differ from those in AppendTiming: here 1 means that the speed is given, and it is
    // the mode for which PrefixCircle estimates the time.
    if (m.m_TimeMode == 0) RowAppendf(row, " 時%d", c.m_Time);
    else if (m.m_TimeMode == 1) RowAppendf(row, " 速%d", m.m_Speed);
    RowAppendf(row, " 角%d～%d", m.m_Angle, m.m_Distance);
}

void DetailsTurn(std::string& row, const cEdCommand& c, const cRowTextSources&) {
    RowAppendf(row, " %s", RowWord(TurnWords, c.Param(0)).c_str());
}

void DetailsJump(std::string& row, const cEdCommand& c, const cRowTextSources&) {
    const int type = c.Param(0);
    // Types 0 and 1 have one height, parameter 2. Type 2 shows a range from parameter 4, the
    // lowest, to parameter 2, the highest: 3 and 8 give "高さ3～8".
    if (type == 0 || type == 1) RowAppendf(row, " 高さ%d", c.Param(2));
    else if (type == 2) RowAppendf(row, " 高さ%d～%d", c.Param(4), c.Param(2));
}

void DetailsShot(std::string& row, const cEdCommand& c, const cRowTextSources&) {
    const cEdShot& sh = c.ShotOrDefault();
    // The number in brackets is the clone count, shown even when it is 0. The angle further down
    // is printed only when it is not 0.
    RowAppendf(row, " %s 数%d(%d)", RowWord(ShotFormationWords, sh.m_Formation).c_str(), sh.m_Count, sh.m_Clones);
    RowAppendf(row, " %s", RowWord(MoveDirectionWords, sh.m_Direction).c_str());
    if (sh.m_Angle != 0) RowAppendf(row, "%d", sh.m_Angle);
    RowAppendf(row, " 速%d 威%d %s", sh.m_Speed, sh.m_Power, RowWord(ShotMoveTypeWords, sh.m_MoveType).c_str());
}

void DetailsSword(std::string& row, const cEdCommand& c, const cRowTextSources& s) {
    const cEdShot& sh = c.ShotOrDefault();
    // A sword keeps its type in m_MoveType, here an index into the database's sword types and not
    // a shot movement word.
    RowAppendf(row, " %s 威%d", RowName(Db(s, &cEdDatabase::m_SwordType), sh.m_MoveType).c_str(), sh.m_Power);
}

template <class R>
void AppendSummoned(std::string& row, const cEdShot& sh, const cRowTextSources& s) {
    // R must be given explicitly because nothing can be deduced from nullptr; it decides which
    // list of the palette is searched.
    AppendEntryRef(row, sh.m_SummonIndex, RowName(PaletteOf<R>(s, sh.m_SummonPalette, nullptr), sh.m_SummonIndex));
}

void DetailsSummonBlock(std::string& row, const cEdCommand& c, const cRowTextSources& s) {
    const cEdShot& sh = c.ShotOrDefault();
    // Modes 0 and 2 both name a block entry. Mode 1 erases blocks, so the stored index has no
    // meaning and is not shown.
    if (sh.m_BlockSummonMode == 0 || sh.m_BlockSummonMode == 2) AppendSummoned<cEdBlock>(row, sh, s);
    else if (sh.m_BlockSummonMode == 1) row += " ブロックを消す";
}

template <class R>
void DetailsSummon(std::string& row, const cEdCommand& c, const cRowTextSources& s) {
    AppendSummoned<R>(row, c.ShotOrDefault(), s);
}

void DetailsFlowOp(std::string& row, const cEdCommand& c, const cRowTextSources&) {
    RowAppendf(row, " %s %s", RowWord(FlowOpWords, c.Param(0)).c_str(), RowWord(FlowOpTargetWords, c.Param(1)).c_str());
    // The flow letter matters only for target 2; for other targets parameter 2 is left out of the
    // row.
    if (c.Param(1) == 2) RowAppendf(row, "(%s)", RowWord(FlowIdLetters, c.Param(2)).c_str());
}

void DetailsText(std::string& row, const cEdCommand& c, const cRowTextSources&) {
    // The text is never used as a format string, so a percent sign in it appears as typed.
    row += ' ';
    row += c.m_Text.c_str();
}

void DetailsWarp(std::string& row, const cEdCommand& c, const cRowTextSources&) {
    const cEdMove& m = c.MoveOrDefault();
    RowAppendf(row, " %s", RowWord(WarpModeWords, m.m_DirMode).c_str());
    // Modes 0 and 1 are a direction and a distance, mode 2 a coordinate pair. Any other mode shows
    // only what the mode lookup returns.
    if (m.m_DirMode == 0 || m.m_DirMode == 1)
        RowAppendf(row, " %s 距%d", RowWord(MoveDirectionWords, m.m_Direction).c_str(), m.m_Distance);
    else if (m.m_DirMode == 2)
        RowAppendf(row, " %s (%d,%d)", RowWord(CoordinateTypeWords, m.m_TargetType).c_str(), m.m_TargetX, m.m_TargetY);
}

void DetailsTarget(std::string& row, const cEdCommand& c, const cRowTextSources&) {
    RowAppendf(row, " %s", RowWord(TargetKindWords, c.Param(0)).c_str());
}

// The subject of the status operations: 0 the chara itself, 1 its target.
const std::string& SubjectWord(int subject) { return RowWord(SubjectCharaWords, 2, subject); }
// Chara variables are numbered from 1 and the words from 0, so number 1 reads word 0.
const std::string& CharaVarWord(int number) { return RowWord(CharaVarWords, 8, number - 1); }
const std::string& CharaStatusName(int i) {
    // An index outside the table goes to RowWord with an empty table, so the fallback is the same
    // as for other unknown words.
    return i >= 0 && i < kCharaStatusCount ? CharaStatusTable[i].name : RowWord(nullptr, 0, 0);
}
const std::string& SystemStatusName(int i) {
    return i >= 0 && i < kSystemStatusCount ? SystemStatusTable[i].name : RowWord(nullptr, 0, 0);
}

// A status of a chara or of the system, as the target or the operand of a status operation;
// `varTail` follows a chara variable's bracket, `nameTail` a status name.
void AppendStatusRef(std::string& row, int subject, int status, int varNumber, const char* varTail,
                     const char* nameTail) {
    if (subject == 0 || subject == 1) {
        // Status 0 stands for a chara variable, and only then is varNumber used; other values are
        // looked up in the status table. Subject 2 is the system, which has no variable case, and
        // any other subject adds nothing.
        if (status == 0)
            RowAppendf(row, " %s の 「%s」%s", SubjectWord(subject).c_str(), CharaVarWord(varNumber).c_str(), varTail);
        else RowAppendf(row, " %s の %s%s", SubjectWord(subject).c_str(), CharaStatusName(status).c_str(), nameTail);
    } else if (subject == 2) {
        RowAppendf(row, " %s%s", SystemStatusName(status).c_str(), nameTail);
    }
}

void AppendVariable(std::string& row, const cRowTextSources& s, int scope, int index, const char* close) {
    const CheckedVector<cEdVarName>* names = RowVarNames(s, scope);
    // Only scopes 0 and 1 are shown. A row with another scope simply lacks this piece, even though
    // the name table was asked for above.
    if (scope == 0 || scope == 1) AppendVarRef(row, " 「", index, RowName(names, index), close);
}

void DetailsStatus(std::string& row, const cEdCommand& c, const cRowTextSources& s) {
    // The row reads target, operator, operand. Parameter 0 chooses the target: 0 is a status,
    // described by parameters 3, 4 and 2, and 1 is a variable, described by 1 and 2. Parameter 2
    // therefore holds a variable number in both cases.
    const int left = c.Param(0);
    if (left == 0) AppendStatusRef(row, c.Param(3), c.Param(4), c.Param(2), "を", " を");
    else if (left == 1) AppendVariable(row, s, c.Param(1), c.Param(2), "」を");
    RowAppendf(row, " %s", RowWord(ArithmeticWords, c.Param(5)).c_str());
    // Parameter 6 chooses the operand: a constant, a range such as "3～8", a status or a variable.
    // The last two share parameter 11 as the variable number, just as the targets share parameter
    // 2.
    switch (c.Param(6)) {
        case 0: RowAppendf(row, " %d", c.Param(7)); break;
        case 1: RowAppendf(row, " %d～%d", c.Param(8), c.Param(9)); break;
        case 2: AppendStatusRef(row, c.Param(12), c.Param(13), c.Param(11), "", ""); break;
        case 3: AppendVariable(row, s, c.Param(10), c.Param(11), "」"); break;
        default: break;
    }
    // Added after whichever operand was printed, so a constant of 50 reads "50%".
    if (c.Param(14) != 0) row += "%";
}

const std::string& StateValueWord(const StateDesc& state, int value) {
    // Stored values start at the state's offset, not at 0: with an offset of 1, value 3 picks name
    // 2. The bounds check also covers a state with no names.
    const int i = value - state.offset;
    if (i < 0 || static_cast<size_t>(i) >= state.valueNames.size()) return RowWord(nullptr, 0, 0);
    return state.valueNames[static_cast<size_t>(i)];
}

void DetailsStatus2(std::string& row, const cEdCommand& c, const cRowTextSources&) {
    // Takes the place of a state number outside its table, so the lines below need no separate
    // branch. It is static because d only refers to it.
    static const StateDesc unknown{};
    const int subject = c.Param(0), state = c.Param(1), value = c.Param(2);
    if (subject == 0 || subject == 1) {
        const StateDesc& d = state >= 0 && state < kCharaStateCount ? CharaStateTable[state] : unknown;
        RowAppendf(row, " %s の %s を", SubjectWord(subject).c_str(), d.name.c_str());
        RowAppendf(row, " %s にする", StateValueWord(d, value).c_str());
    } else if (subject == 2) {
        const StateDesc& d = state >= 0 && state < kSystemStateCount ? SystemStateTable[state] : unknown;
        RowAppendf(row, " %s を %s にする", d.name.c_str(), StateValueWord(d, value).c_str());
    }
}

void DetailsItemGet(std::string& row, const cEdCommand& c, const cRowTextSources& s) {
    const int index = c.Param(1);
    // Parameter 0 is the palette and parameter 1 the entry. The number is passed along with the
    // name, so the reference can still be identified when the name lookup fails.
    AppendEntryRef(row, index, RowName(PaletteOf<cEdItem>(s, c.Param(0), nullptr), index));
}

template <class R, CheckedVector<R> cEdDatabase::*Table>
void DetailsDbName(std::string& row, const cEdCommand& c, const cRowTextSources& s) {
    // The table is a template argument, so each database kind gets its own plain function that
    // fits the formatter tables.
    row += ' ';
    row += RowName(Db(s, Table), c.Param(0)).c_str();
}

void DetailsEffect(std::string& row, const cEdCommand& c, const cRowTextSources& s) {
    if (c.Param(0) == 0) row += " エフェクトの消去";
    else DetailsDbName<cEdEffect, &cEdDatabase::m_Effect>(row, c, s);
}

template <class R, CheckedVector<R> cEdDatabase::*Table>
void DetailsPlayedEffect(std::string& row, const cEdCommand& c, const cRowTextSources& s) {
    // Entry 0 means no effect, so play mode and loop are left out even if they are still stored.
    if (c.Param(0) == 0) {
        row += " なし";
        return;
    }
    DetailsDbName<R, Table>(row, c, s);
    // Mode 0 is the plain case and is not mentioned. Mode 2 is the one for which AppendEffectTime
    // doubles the time.
    if (c.Param(1) != 0) RowAppendf(row, " %s", RowWord(PlayModeWords, c.Param(1)).c_str());
    if (c.Param(2) != 0) row += " ループ実行";
}

void DetailsPicture(std::string& row, const cEdCommand& c, const cRowTextSources& s) {
    if (c.Param(0) == 0) row += " ピクチャーの消去";
    else DetailsDbName<cEdPicture, &cEdDatabase::m_Picture>(row, c, s);
}

void DetailsScreenColor(std::string& row, const cEdCommand& c, const cRowTextSources&) {
    // Restoring the screen makes the colour values and the flash irrelevant, so they are skipped;
    // the prefix still shows the change time.
    if (c.Param(4) != 0) {
        row += " 元に戻す";
        return;
    }
    RowAppendf(row, " R%d G%d B%d %d%%", c.Param(0), c.Param(1), c.Param(2), c.Param(3));
    // The same test as in PrefixScreenColor, so the count shown here is the one already multiplied
    // into the time.
    if (c.Param(6) != 0) RowAppendf(row, " 瞬間表示 × %d", c.Param(7));
}

void DetailsBack(std::string& row, const cEdCommand& c, const cRowTextSources&) {
    RowAppendf(row, " %d番 を %s", c.Param(0), RowWord(BackShowWords, c.Param(1)).c_str());
}

// The formatters of main kinds 17..36, shared by both tables.
#define VX_KINDS_17_TO_36                                                               \
    Row<PrefixZero, None>,                                 /* 17 ステージクリア */       \
    Row<PrefixGameWait, None>,                             /* 18 ゲームウエイト */       \
    Row<PrefixMessage, DetailsText>,                       /* 19 メッセージ */           \
    Row<PrefixZero, DetailsWarp>,                          /* 20 ワープ */               \
    Row<PrefixZero, DetailsTarget>,                        /* 21 ターゲットの設定 */     \
    Row<PrefixZero, DetailsStatus>,                        /* 22 ステータスの操作 */     \
    Row<PrefixZero, DetailsStatus2>,                       /* 23 ステータスの操作2 */    \
    Row<PrefixTime, DetailsItemGet>,                       /* 24 アイテムの取得 */       \
    Row<PrefixZero, None>,                                 /* 25 グラフィックの変更 */   \
    Row<PrefixZero, DetailsDbName<cEdAnimeSet, &cEdDatabase::m_AnimeSet>>, /* 26 */      \
    Row<PrefixAnime, DetailsDbName<cEdAnime, &cEdDatabase::m_Anime>>,       /* 27 */      \
    Row<PrefixEffect, DetailsEffect>,                      /* 28 エフェクトの実行 */     \
    Row<PrefixCharaEffect, DetailsPlayedEffect<cEdCharaEffect, &cEdDatabase::m_CharaEffect>>, /* 29 */ \
    Row<PrefixScrEffect, DetailsPlayedEffect<cEdScrEffect, &cEdDatabase::m_ScrEffect>>,       /* 30 */ \
    Row<PrefixPicture, DetailsPicture>,                    /* 31 ピクチャーの表示 */     \
    Row<PrefixScreenColor, DetailsScreenColor>,            /* 32 画面の色を変更 */       \
    Row<PrefixZero, DetailsBack>,                          /* 33 背景の変更 */           \
    Row<PrefixZero, DetailsDbName<cEdSound, &cEdDatabase::m_Sound>>,       /* 34 */      \
    Row<PrefixZero, DetailsDbName<cEdBgm, &cEdDatabase::m_Bgm>>,           /* 35 */      \
    Row<PrefixZero, DetailsText>                           /* 36 コードの実行 */

}  // namespace

// The index is the command kind, so entries must stay in kind order. Entry 0 is null and gives an
// empty row.
const CommandRowFormatter FlowCommandRowFormatters[kFlowRowFormatters] = {
    nullptr,
    Row<PrefixTime, None>,                        // 1 ウエイト
    Row<PrefixMove, DetailsDirectedMove<false>>,  // 2 直線移動
    Row<PrefixMove, DetailsTiming>,               // 3 地上折り返し移動
    Row<PrefixCircle, DetailsCircle>,             // 4 円移動
    Row<PrefixMove, DetailsTiming>,               // 5 突撃移動
    Row<PrefixMove, DetailsTiming>,               // 6 誘導移動
    Row<PrefixMove, DetailsDirectedMove<true>>,   // 7 画面外回避移動
    Row<PrefixTime, None>,                        // 8 移動の無効化
    Row<PrefixTime, DetailsTurn>,                 // 9 向き変更
    Row<PrefixJump, DetailsJump>,                 // 10 ジャンプ
    Row<PrefixTime, DetailsShot>,                 // 11 ショット
    Row<PrefixTime, DetailsSword>,                // 12 ソード
    Row<PrefixTime, DetailsSummonBlock>,          // 13 ブロック召喚
    Row<PrefixTime, DetailsSummon<cEdChara>>,     // 14 キャラ召喚
    Row<PrefixTime, DetailsSummon<cEdItem>>,      // 15 アイテム召喚
    Row<PrefixZero, DetailsFlowOp>,               // 16 フローの操作
    VX_KINDS_17_TO_36,
};

// The shared block starts at index 2 here instead of 17, so an item kind is the main kind minus
// 15: the message is 19 in the flow table and 4 in this one.
const CommandRowFormatter ItemCommandRowFormatters[kItemRowFormatters] = {
    nullptr,
    Row<PrefixZero, None>,  // 1 フローの変更
    VX_KINDS_17_TO_36,
};

#undef VX_KINDS_17_TO_36

void CommandRowText(std::string& out, const cEdCommand& command, const cRowTextSources& sources) {
    // Cleared first, so a kind without a formatter leaves an empty string and not the text of an
    // earlier row.
    out.clear();
    const int kind = command.m_Kind;
    CommandRowFormatter f = nullptr;
    // The two tables number their kinds differently, so the table flag has to be checked before
    // the kind is used as an index. Kinds past the end of the chosen table get no formatter.
    if (command.m_bItemTable == 0) f = kind < kFlowRowFormatters ? FlowCommandRowFormatters[kind] : nullptr;
    else f = kind < kItemRowFormatters ? ItemCommandRowFormatters[kind] : nullptr;
    if (f) f(out, command, sources);
}

void AppendTimePrefix(std::string& out, const cEdCommand& command, int n) {
    // Only the low 16 bits of n are printed, as a signed number: 9999 stays as it is, while 40000
    // would show as -25536.
    RowAppendf(out, command.m_bParallel == 1 ? "P-%d" : "%d", static_cast<int16_t>(n));
}

void AppendEstimatePrefix(std::string& out, const cEdCommand& command, const char* text) {
    if (command.m_bParallel == 1) out += "P-";
    out += text;
}

void AppendKindName(std::string& out, const cEdCommand& command) {
    const CommandKindInfo* info = command.KindInfo();
    out += " ◆ ";
    // An unknown kind keeps the mark but has no name, so the row's layout does not change.
    if (info) out += info->name;
}

void AppendRowSeparator(std::string& out) { out += " ◆"; }

double EstimateMoveTime(int speed, int distance, int unit) {
    // Speed is a divisor below, so a speed of 0 reports an estimate of 0.0.
    if (speed == 0) return 0.0;
    double d = distance;
    // Any unit but 1 is scaled by 16. Distance 4 becomes 64; at speed 20 that is 64 / 2.0 / 6.0,
    // about 5.3. Distance 64 in unit 1 gives the same.
    if (unit != 1) d *= 16;
    return d / (speed / 10.0) / 6.0;
}

double EstimateCircleTime(int endAngle, int startAngle, int speed) {
    if (speed == 0) return 0.0;
    // The cast makes the subtraction and division floating-point, so fractions survive. From 0 to
    // 360 at speed 60 gives 6 * 10 / 6 = 10.0; an end angle below the start turns the sign of the
    // result.
    return (static_cast<double>(endAngle) - startAngle) / speed * 10.0 / 6.0;
}
