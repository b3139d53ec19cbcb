/*
 * Lays out, defaults, derives, upgrades and compares the settings of a stage. The DeclareFields
 * methods list members in file order for a given version, and reading and writing follow that
 * list, with ReadHead and WriteHead covering the plain fields, ranking flags and vanish areas, and
 * ReadTail and WriteTail the backgrounds and variable names. UpgradeSettings belongs after both
 * reads, because it fills in what an older file lacked and pads lists from either part.
 * SetGridSize and SetCollisionLevel keep stored values in step with the ones they are worked out
 * from.
 */
#include "data/stage_settings.h"

#include <cstring>

// Files before version 125 hold a single flag, m_bLeft, but all four margins, so only the other
// three flags depend on the version.
void cEdVanishArea::DeclareFields(int version) {
    ClearFields();
    AddInt(&m_bLeft);
    if (version >= 125) {
        AddInt(&m_bRight);
        AddInt(&m_bTop);
        AddInt(&m_bBottom);
    }
    AddInt(&m_MarginLeft);
    AddInt(&m_MarginRight);
    AddInt(&m_MarginTop);
    AddInt(&m_MarginBottom);
}

void cEdVanishArea::Set(int flags, int margin) {
    m_bLeft = m_bRight = m_bTop = m_bBottom = flags;
    m_MarginLeft = m_MarginRight = m_MarginTop = m_MarginBottom = margin;
}

// The order of the calls is the order in the file, so a new field needs a version test of its own
// at the right place. Fields an old version lacks are not declared and get nothing from the file.
void cEdStageBack::DeclareFields(int version) {
    ClearFields();
    if (version >= 62) AddInt(&m_bShowAtStart);
    AddInt(&m_bFillColor);
    AddInt(&m_ColorIndex);
    AddInt(&m_bFront);
    if (version >= 61) {
        AddDouble(&m_ScrollSpeedX);
        AddDouble(&m_ScrollSpeedY);
        AddInt(&m_bAutoScrollX);
        AddInt(&m_bAutoScrollY);
        // Version 62 has two doubles where 61 had two int32. The old pair goes to ScratchInt,
        // which only takes up the space so that m_Image is read from the right position.
        if (version >= 62) {
            AddDouble(&m_Extra[0]);
            AddDouble(&m_Extra[1]);
        } else {
            AddInt(&ScratchInt);  // version 61 kept two int32 here
            AddInt(&ScratchInt);
        }
    } else {
        AddInt(&ScratchInt);  // the scroll speeds were two int32 before version 61
        AddInt(&ScratchInt);
    }
    AddString(&m_Image);
}

// Every version test here must match the version that introduced the field, or all later fields
// are read from the wrong place. A field added under a test usually needs a value in
// UpgradeSettings for files that lack it.
void cEdStageSettings::DeclareFields(int version) {
    ClearFields();
    AddString(&m_Name);
    AddInt(&m_Width);
    AddInt(&m_Pitch);
    AddInt(&m_Shift);
    AddInt(&m_Height);
    AddInts(m_bScrollLimit, 4);
    AddInts(m_ScrollLimit, 4);
    AddInt(&m_FrameRate);
    AddInt(&m_bTimeLimit);
    AddInt(&m_TimeLimit);
    AddInt(&m_WarningTime);
    AddInts(m_ScrollMode, 2);
    AddInts(m_AutoScrollSpeed, 2);
    AddDouble(&m_Gravity);
    AddInt(&m_CollisionLevel);
    AddInt(&m_ShotPrecision);
    AddInt(&m_Bgm);
    if (version >= 166) AddInt(&m_bBgmLoop);
    if (version >= 199) AddInt(&m_bBgmKeep);
    AddInt(&m_bZ);
    AddInt(&m_bStatusFromStock);
    AddInt(&m_bStatusToStock);
    if (version >= 183) AddInt(&m_bStatusWindow);
    if (version >= 184) AddInt(&m_bNoWaitSceneChange);
    AddInt(&m_bShowStage);
    if (version >= 225) AddInt(&m_bShowReady);
    AddInt(&m_bShowClear);
    AddInt(&m_bShowGameOver);
    if (version >= 200) {
        AddInts(m_HeroBlockWalk, 2);
        AddInts(m_HeroBlockFly, 2);
    }
    AddInts(m_HeroCharaWalk, 2);
    if (version >= 155) AddInts(m_HeroCharaFly, 2);
    AddInts(m_HeroShotBox, 2);
    AddInts(m_HeroItemBox, 2);
    if (version >= 200) AddInts(m_HeroBlockPos, 2);
    if (version >= 155) AddInts(m_HeroCharaPos, 2);
    // Slot 0 came with version 200, ahead of the three older slots. An older file's three values
    // still land in slots 1 to 3, and UpgradeSettings fills slot 0; the colours below work the
    // same way.
    if (version >= 200) AddInt(&m_HeroBoxShow[0]);
    AddInts(&m_HeroBoxShow[1], 3);
    if (version >= 200) AddInt(&m_HeroBoxColor[0]);
    AddInts(&m_HeroBoxColor[1], 3);
    if (version >= 200) {
        AddInts(m_EnemyBlockWalk, 2);
        AddInts(m_EnemyBlockFly, 2);
    }
    AddInts(m_EnemyCharaWalk, 2);
    if (version >= 155) AddInts(m_EnemyCharaFly, 2);
    AddInts(m_EnemyShotBox, 2);
    if (version >= 200) AddInts(m_EnemyBlockPos, 2);
    if (version >= 155) AddInts(m_EnemyCharaPos, 2);
    AddInts(m_ItemCharaBox, 2);
    AddInts(m_HeroShotChara, 2);
    AddInts(m_HeroShotShot, 2);
    AddInts(m_EnemyShotChara, 2);
    AddInts(m_EnemyShotShot, 2);
    AddInt(&m_UndoLevels);
    // From here to m_LevelB8 the fields are results of SetGridSize and SetCollisionLevel, yet they
    // take up room in the file, so dropping one would shift everything behind it.
    AddInt(&m_PixelWidth);
    AddInt(&m_PixelHeight);
    AddInt(&m_BaseLevel);
    AddDouble(&m_LevelB);
    AddDouble(&m_LevelB2);
    AddDouble(&m_SpeedLimit);
    AddDouble(&m_GravityPerB2);
    AddDouble(&m_SpeedLimitPerB);
    AddInt(&m_LevelB8);
    AddInt(&m_bNoDamageOffScreen);
    AddInt(&m_HeroSameCharaGuard);
    AddInt(&m_HeroGuard);
    AddInt(&m_EnemySameCharaGuard);
    AddInt(&m_EnemyGuard);
}

// Finds the smallest power of two that holds the width, so a cell index can be made by shifting.
// Width 100 counts the 7 bits of 99, giving shift 7 and pitch 128. Starting from width - 1 lets an
// exact power keep its size: 64 gives 63, 6 bits, pitch 64. A width of 1 or less gives shift 0 and
// pitch 1, and either pointer may be null.
void CalcPitch(int width, int32_t* pitch, int32_t* shift) {
    int s = 0;
    if (width > 1) {
        unsigned n = static_cast<unsigned>(width) - 1;
        while (n) {
            n >>= 1;
            ++s;
        }
    }
    if (shift) *shift = s;
    if (pitch) *pitch = 1 << s;
}

void cEdStageSettings::SetSettingsDefaults() {
    // The grid size describes layers that already exist, so it is carried across Clear() instead
    // of being reset.
    const int32_t width = m_Width, height = m_Height, pitch = m_Pitch, shift = m_Shift;
    Clear();
    m_Width = width;
    m_Height = height;
    m_Pitch = pitch;
    m_Shift = shift;
    m_bTimeLimit = 0;
    m_TimeLimit = 200;
    m_WarningTime = 20;
    m_Gravity = 0.4;
    m_FrameRate = 60;
    // Only the level's code is stored here. The values derived from it come from
    // SetCollisionLevel, which also uses m_Gravity and so has to run after it is set.
    m_CollisionLevel = 10;
    m_ShotPrecision = 0;
    m_bZ = 1;
    m_bNoDamageOffScreen = 1;
    m_bStatusWindow = 1;
    m_bNoWaitSceneChange = 0;
    m_bShowStage = 0;
    m_bShowReady = 1;
    m_bShowClear = 1;
    m_bShowGameOver = 1;
    m_HeroSameCharaGuard = 30;
    m_HeroGuard = 0;
    m_EnemySameCharaGuard = 30;
    m_EnemyGuard = 0;

    m_Backs.Clear();
    cEdStageBack back;
    back.m_bFillColor = 1;
    m_Backs.PushBack(back);

    m_Ranking.Clear();
    m_Ranking.Resize(kStageRankingCount, 1);

    // Every area is switched off first, then the two shot areas are switched on; the other order
    // would wipe them again.
    for (int i = 0; i < kVanishAreaCount; ++i) m_Vanish[i].Set(0, 0);
    m_Vanish[kVanishHeroShot].Set(1, 0);
    m_Vanish[kVanishEnemyShot].Set(1, 10);

    // Building this object must not itself call SetSettingsDefaults, or the two would recurse
    // without end. A new box member with an initialiser needs its own copy line below.
    const cEdStageSettings boxes;  // the member initialisers hold the collision-box defaults
    std::memcpy(m_HeroBlockWalk, boxes.m_HeroBlockWalk, sizeof m_HeroBlockWalk);
    std::memcpy(m_HeroBlockFly, boxes.m_HeroBlockFly, sizeof m_HeroBlockFly);
    std::memcpy(m_HeroCharaWalk, boxes.m_HeroCharaWalk, sizeof m_HeroCharaWalk);
    std::memcpy(m_HeroCharaFly, boxes.m_HeroCharaFly, sizeof m_HeroCharaFly);
    std::memcpy(m_HeroShotBox, boxes.m_HeroShotBox, sizeof m_HeroShotBox);
    std::memcpy(m_HeroItemBox, boxes.m_HeroItemBox, sizeof m_HeroItemBox);
    std::memcpy(m_HeroBlockPos, boxes.m_HeroBlockPos, sizeof m_HeroBlockPos);
    std::memcpy(m_HeroCharaPos, boxes.m_HeroCharaPos, sizeof m_HeroCharaPos);
    std::memcpy(m_EnemyBlockWalk, boxes.m_EnemyBlockWalk, sizeof m_EnemyBlockWalk);
    std::memcpy(m_EnemyBlockFly, boxes.m_EnemyBlockFly, sizeof m_EnemyBlockFly);
    std::memcpy(m_EnemyCharaWalk, boxes.m_EnemyCharaWalk, sizeof m_EnemyCharaWalk);
    std::memcpy(m_EnemyCharaFly, boxes.m_EnemyCharaFly, sizeof m_EnemyCharaFly);
    std::memcpy(m_EnemyShotBox, boxes.m_EnemyShotBox, sizeof m_EnemyShotBox);
    std::memcpy(m_EnemyBlockPos, boxes.m_EnemyBlockPos, sizeof m_EnemyBlockPos);
    std::memcpy(m_EnemyCharaPos, boxes.m_EnemyCharaPos, sizeof m_EnemyCharaPos);
    std::memcpy(m_ItemCharaBox, boxes.m_ItemCharaBox, sizeof m_ItemCharaBox);
    std::memcpy(m_HeroShotChara, boxes.m_HeroShotChara, sizeof m_HeroShotChara);
    std::memcpy(m_HeroShotShot, boxes.m_HeroShotShot, sizeof m_HeroShotShot);
    std::memcpy(m_EnemyShotChara, boxes.m_EnemyShotChara, sizeof m_EnemyShotChara);
    std::memcpy(m_EnemyShotShot, boxes.m_EnemyShotShot, sizeof m_EnemyShotShot);

    m_UndoLevels = 1;

    m_VarNames.Clear();
    m_VarNames.Resize(kStageVarNameCount);
}

// Levels 1 to 10 use b = level with a limit of 6 * b; levels 11 to 19 use b = level - 10 with a
// fixed limit of 60. Level 5 gives b 5, limit 30 and 6 per b, while level 15 gives b 5, limit 60
// and 12 per b. Call it again after changing m_Gravity, since m_GravityPerB2 is worked out here:
// 0.4 at b 5 gives 0.016.
void cEdStageSettings::SetCollisionLevel(int level) {
    // A level outside 1..19 (a damaged file) would give b = 0 and divide by zero below.
    if (level < 1) level = 1;
    if (level > 19) level = 19;
    m_CollisionLevel = level;
    const bool second = level >= 11;
    const int b = second ? level - 10 : level;
    m_BaseLevel = b;
    m_LevelB = b;
    m_LevelB2 = static_cast<double>(b * b);
    m_SpeedLimit = second ? 60.0 : 6.0 * b;
    m_SpeedLimitPerB = m_SpeedLimit / b;
    m_GravityPerB2 = m_Gravity / (b * b);
    m_LevelB8 = 8 * b;
}

// Pulls limits back inside a stage that has shrunk, and never raises one. At width 100 the first
// two may be at most 80 and 99.
void cEdStageSettings::ClampScrollLimits() {
    auto lower = [](int32_t& v, int32_t bound) {
        if (v > bound) v = bound;
    };
    lower(m_ScrollLimit[0], m_Width - 20);
    lower(m_ScrollLimit[1], m_Width - 1);
    lower(m_ScrollLimit[2], m_Height - 15);
    lower(m_ScrollLimit[3], m_Height - 1);
}

// Changes the numbers only; the cell layers must be rebuilt separately to match the new pitch. A
// 20 x 15 grid gives 640 x 480 pixels, shift 5 and pitch 32.
void cEdStageSettings::SetGridSize(int w, int h) {
    m_Width = w;
    m_Height = h;
    m_PixelWidth = w * 32;
    m_PixelHeight = h * 32;
    CalcPitch(w, &m_Pitch, &m_Shift);
}

// Stops at the first part that fails, leaving the parts before it already overwritten, so the
// object should not be used after false.
bool cEdStageSettings::ReadHead(cDataReader& file) {
    if (!cRecord::Read(file)) return false;
    if (!m_Ranking.Read(file)) return false;
    // No count is read for the areas, so changing kVanishAreaCount changes the file layout.
    for (cEdVanishArea& area : m_Vanish)
        if (!area.Read(file)) return false;
    return true;
}

void cEdStageSettings::WriteHead(cDataWriter& file) {
    cRecord::Write(file);
    m_Ranking.Write(file);
    for (cEdVanishArea& area : m_Vanish) area.Write(file);
}

bool cEdStageSettings::ReadTail(cDataReader& file) {
    if (!m_Backs.Read(file)) return false;
    if (!m_VarNames.Read(file)) return false;
    return true;
}

void cEdStageSettings::WriteTail(cDataWriter& file) {
    m_Backs.Write(file);
    m_VarNames.Write(file);
}

// The tests are cumulative: a version 190 file skips the blocks up to 184 and takes those from 199
// on. The padding at the end runs for current files too.
void cEdStageSettings::UpgradeSettings(int fileVersion) {
    if (fileVersion < kMaxDataVersion) {
        if (fileVersion < 155) {
            // One box served walking and flying before version 155, so flying takes over the
            // walking size.
            m_HeroCharaFly[0] = m_HeroCharaWalk[0];
            m_HeroCharaFly[1] = m_HeroCharaWalk[1];
            m_EnemyCharaFly[0] = m_EnemyCharaWalk[0];
            m_EnemyCharaFly[1] = m_EnemyCharaWalk[1];
            m_HeroCharaPos[0] = m_HeroCharaPos[1] = 0;
            m_EnemyCharaPos[0] = m_EnemyCharaPos[1] = 0;
        }
        if (fileVersion < 166) m_bBgmLoop = 1;
        if (fileVersion < 181) {
            m_Ranking.Resize(kStageRankingCount, 0);
            // Flags 3 and 4 are cleared even when the old file had entries there, as Resize alone
            // would keep them.
            m_Ranking.At(3) = 0;
            m_Ranking.At(4) = 0;
        }
        if (fileVersion < 183) m_bStatusWindow = 1;
        if (fileVersion < 184) m_bNoWaitSceneChange = 0;
        if (fileVersion < 199) m_bBgmKeep = 0;
        if (fileVersion < 200) {
            m_HeroBlockWalk[0] = 16;
            m_HeroBlockWalk[1] = 24;
            m_HeroBlockFly[0] = 16;
            m_HeroBlockFly[1] = 16;
            m_HeroBlockPos[0] = 1;
            m_HeroBlockPos[1] = 0;
            m_HeroBoxShow[0] = 0;
            m_HeroBoxColor[0] = 5;
            m_EnemyBlockWalk[0] = 16;
            m_EnemyBlockWalk[1] = 30;
            m_EnemyBlockFly[0] = 16;
            m_EnemyBlockFly[1] = 30;
            m_EnemyBlockPos[0] = 1;
            m_EnemyBlockPos[1] = 1;
        }
        if (fileVersion < 208) m_WheelOrientation = 0;
        // A new stage starts with 1 in SetSettingsDefaults, so the defaults cannot stand in for
        // these upgrade values.
        if (fileVersion < 225) m_bShowReady = 0;
    }
    // The settings pages index five ranking flags and the stage variables; a shorter list from a
    // file is padded (the file's extra entries are kept).
    if (m_Ranking.Size() < static_cast<unsigned>(kStageRankingCount)) m_Ranking.Resize(kStageRankingCount, 0);
    if (m_VarNames.Size() < static_cast<unsigned>(kStageVarNameCount)) m_VarNames.Resize(kStageVarNameCount);
}

namespace {

bool RecordsEqual(const cRecord& a, const cRecord& b) { return RecordEquals(a, b) != 0; }

// Compares by position, so the same records in another order count as different. The size test
// also keeps the index valid for both lists.
template <class T>
bool RecordListsEqual(const CheckedVector<T>& a, const CheckedVector<T>& b) {
    if (a.Size() != b.Size()) return false;
    for (unsigned i = 0; i < a.Size(); ++i)
        if (!RecordsEqual(a.Std()[i], b.Std()[i])) return false;
    return true;
}

}  // namespace

// The lists and vanish areas are compared one by one beside the record itself; a new list member
// must be added here or changes to it go unnoticed.
bool cEdStageSettings::SettingsEqual(const cEdStageSettings& other) const {
    if (!RecordsEqual(*this, other)) return false;
    if (m_Ranking != other.m_Ranking) return false;
    for (int i = 0; i < kVanishAreaCount; ++i)
        if (!RecordsEqual(m_Vanish[i], other.m_Vanish[i])) return false;
    return RecordListsEqual(m_Backs, other.m_Backs) && RecordListsEqual(m_VarNames, other.m_VarNames);
}
