// The settings of a stage: everything a stage file holds besides its palettes and its three cell
// layers. cEdStage (data/stage.h) builds on it; the stage file (data/stage_file.h) reads and
// writes the parts here around the palettes and the cells:
//
//   version, settings body, ranking flags, five vanish areas,   <- ReadHead / WriteHead
//   stage palettes, block cells, chara cells, item cells,       <- cEdStage
//   backgrounds, variable names, end code                       <- ReadTail / WriteTail
#pragma once

#include <cstdint>
#include <string>

#include "common/core/record.h"
#include "data/var_name.h"

// One side of the screen beyond which objects of one kind vanish.
class cEdVanishArea : public cRecord {
public:
    int32_t m_bLeft = 0;     // 1: objects vanish beyond the left edge plus the margin
    int32_t m_bRight = 0;
    int32_t m_bTop = 0;
    int32_t m_bBottom = 0;
    int32_t m_MarginLeft = 0;  // blocks (the settings page allows 0..99)
    int32_t m_MarginRight = 0;
    int32_t m_MarginTop = 0;
    int32_t m_MarginBottom = 0;

    void DeclareFields(int version) override;
    // Every flag and every margin.
    void Set(int flags, int margin);
};

// The five vanish areas, in file order.
enum StageVanishArea {
    kVanishEnemy = 0,       // "敵(非ブロック)"
    kVanishEnemyBlock,      // "敵(ブロック)"
    kVanishItem,            // "アイテム"
    kVanishHeroShot,        // "主人公のショット"
    kVanishEnemyShot,       // "敵のショット"
    kVanishAreaCount
};

// One background layer.
class cEdStageBack : public cRecord {
public:
    int32_t m_bShowAtStart = 1;   // "最初から表示"
    int32_t m_bFillColor = 0;     // "色で指定": a plain colour instead of the picture
    int32_t m_ColorIndex = 16;    // "色番号" (16..207)
    int32_t m_bFront = 0;         // "キャラより手前に表示"
    double m_ScrollSpeedX = 0.1;  // relative to the player (1.00 = as fast)
    double m_ScrollSpeedY = 0.1;
    int32_t m_bAutoScrollX = 0;
    int32_t m_bAutoScrollY = 0;
    std::string m_Image;          // picture path (bmp\back\...)
    double m_Extra[2] = {0.0, 0.0};  // stored and copied, never edited

    void DeclareFields(int version) override;
};

// The number of ranking flags (score, remaining time, clear time, remaining HP, remaining SP).
constexpr int kStageRankingCount = 5;
// The number of stage variable names of a new stage.
constexpr int kStageVarNameCount = 255;
// The largest stage side in cells.
constexpr int kStageMaxSide = 512;

class cEdStageSettings : public cRecord {
public:
    std::string m_Name;

    // Fields in file order (the numbers are the positions in the settings body).
    int32_t m_Width = 20;                 // 1  cells
    int32_t m_Pitch = 32;                 // 2  power of two >= width
    int32_t m_Shift = 5;                  // 3  log2 pitch
    int32_t m_Height = 15;                // 4  cells
    int32_t m_bScrollLimit[4] = {};       // 5-8   min x, max x, min y, max y apply
    int32_t m_ScrollLimit[4] = {};        // 9-12  in cells: min x (left), max x (right), min y (top), max y (bottom)
    int32_t m_FrameRate = 60;             // 13
    int32_t m_bTimeLimit = 0;             // 14
    int32_t m_TimeLimit = 200;            // 15
    int32_t m_WarningTime = 20;           // 16
    int32_t m_ScrollMode[2] = {};         // 17-18 horizontal, vertical: 0 follow the hero, 1 auto
    int32_t m_AutoScrollSpeed[2] = {};    // 19-20
    double m_Gravity = 0.4;               // 21
    int32_t m_CollisionLevel = 10;        // 22 1..19
    int32_t m_ShotPrecision = 0;          // 23 0..5
    int32_t m_Bgm = 0;                    // 24 index into the Bgm table
    int32_t m_bBgmLoop = 0;               // 25 (>= 166)
    int32_t m_bBgmKeep = 0;               // 26 (>= 199)
    int32_t m_bZ = 1;                     // 27
    int32_t m_bStatusFromStock = 0;       // 28
    int32_t m_bStatusToStock = 0;         // 29
    int32_t m_bStatusWindow = 1;          // 30 (>= 183)
    int32_t m_bNoWaitSceneChange = 0;     // 31 (>= 184)
    int32_t m_bShowStage = 0;             // 32 "STAGE X"
    int32_t m_bShowReady = 1;             // 33 (>= 225)
    int32_t m_bShowClear = 1;             // 34
    int32_t m_bShowGameOver = 1;          // 35
    // Collision boxes in dots: [0] width, [1] height.
    int32_t m_HeroBlockWalk[2] = {16, 24};    // 36-37 (>= 200)
    int32_t m_HeroBlockFly[2] = {16, 16};     // 38-39 (>= 200)
    int32_t m_HeroCharaWalk[2] = {16, 24};    // 40-41
    int32_t m_HeroCharaFly[2] = {16, 16};     // 42-43 (>= 155)
    int32_t m_HeroShotBox[2] = {12, 8};       // 44-45
    int32_t m_HeroItemBox[2] = {16, 16};      // 46-47
    int32_t m_HeroBlockPos[2] = {1, 0};       // 48-49 (>= 200) walking, flying: 0 centre, 1 bottom
    int32_t m_HeroCharaPos[2] = {1, 0};       // 50-51 (>= 155)
    int32_t m_HeroBoxShow[4] = {};            // 52 block (>= 200), 53-55 chara, shot, item
    int32_t m_HeroBoxColor[4] = {};           // 56 block (>= 200), 57-59 chara, shot, item
    int32_t m_EnemyBlockWalk[2] = {16, 24};   // 60-61 (>= 200)
    int32_t m_EnemyBlockFly[2] = {16, 16};    // 62-63 (>= 200)
    int32_t m_EnemyCharaWalk[2] = {12, 24};   // 64-65
    int32_t m_EnemyCharaFly[2] = {12, 16};    // 66-67 (>= 155)
    int32_t m_EnemyShotBox[2] = {30, 30};     // 68-69
    int32_t m_EnemyBlockPos[2] = {1, 0};      // 70-71 (>= 200)
    int32_t m_EnemyCharaPos[2] = {1, 0};      // 72-73 (>= 155)
    int32_t m_ItemCharaBox[2] = {28, 28};     // 74-75
    int32_t m_HeroShotChara[2] = {16, 16};    // 76-77
    int32_t m_HeroShotShot[2] = {16, 16};     // 78-79
    int32_t m_EnemyShotChara[2] = {16, 16};   // 80-81
    int32_t m_EnemyShotShot[2] = {16, 16};    // 82-83
    int32_t m_UndoLevels = 1;             // 84 0..9
    int32_t m_PixelWidth = 640;           // 85 width x 32
    int32_t m_PixelHeight = 480;          // 86 height x 32
    // Derived from the collision level for the game program (SetCollisionLevel).
    int32_t m_BaseLevel = 0;              // 87 b
    double m_LevelB = 0.0;                // 88 b
    double m_LevelB2 = 0.0;               // 89 b x b
    double m_SpeedLimit = 0.0;            // 90
    double m_GravityPerB2 = 0.0;          // 91 gravity / (b x b)
    double m_SpeedLimitPerB = 0.0;        // 92 speed limit / b
    int32_t m_LevelB8 = 0;                // 93 8 x b
    int32_t m_bNoDamageOffScreen = 1;     // 94
    int32_t m_HeroSameCharaGuard = 30;    // 95 1/60 s
    int32_t m_HeroGuard = 0;              // 96
    int32_t m_EnemySameCharaGuard = 30;   // 97
    int32_t m_EnemyGuard = 0;             // 98

    CheckedVector<int32_t> m_Ranking;             // kStageRankingCount flags
    cEdVanishArea m_Vanish[kVanishAreaCount];
    CheckedVector<cEdStageBack> m_Backs;
    CheckedVector<cEdVarName> m_VarNames;

    // Not stored in the stage file.
    int32_t m_WheelOrientation = 0;       // 0 horizontal, 1 vertical (stage options dialog)

    void DeclareFields(int version) override;

    // The new-stage settings (the cell grid is the caller's: width and height stay as they are
    // until the caller sizes the grid).
    void SetSettingsDefaults();
    // Stores the level (kept in 1..19) and recomputes the derived fields 87-93.
    void SetCollisionLevel(int level);
    // The scroll limits pulled below the stage size (signed; smaller values are left alone).
    void ClampScrollLimits();
    // Width, height, pixel size, pitch and shift for a grid of w x h cells.
    void SetGridSize(int w, int h);

    // Settings body, ranking flags and vanish areas; false on damaged input.
    bool ReadHead(cDataReader& file);
    void WriteHead(cDataWriter& file);
    // Backgrounds and variable names.
    bool ReadTail(cDataReader& file);
    void WriteTail(cDataWriter& file);
    // The upgrades of the settings for a file older than the current version (in file order of
    // their version bounds), and the list lengths the pages index.
    void UpgradeSettings(int fileVersion);

    // Every stored setting equal (the name, the body, ranking flags, vanish areas, backgrounds and
    // variable names); the derived fields are compared too.
    bool SettingsEqual(const cEdStageSettings& other) const;

protected:
    // Each value of an array member is a field of its own in the settings body.
    void AddInts(int32_t* first, int count) {
        for (int i = 0; i < count; ++i) AddInt(first + i);
    }
};

// (pitch, shift) for a width: the smallest power of two at or above it and its logarithm.
// Widths below 2 give (1, 0).
void CalcPitch(int width, int32_t* pitch, int32_t* shift);
