// cEdSystem: the game's system settings (data\System.dat): title and font, play modes with their
// lives, rankings and menus, the status window, menu and term texts, system sounds and music,
// the bitmap colour format, behaviour switches and the keys of the game's option file.
#pragma once

#include <cstdint>
#include <string>

#include "common/core/record.h"

// One entry of the in-game status window.
class cEdSysStatusItem : public cRecord {
public:
    int32_t m_bShown = 0;       // "表示"
    int32_t m_bSymbol = 0;      // "シンボルを表示"
    int32_t m_MaxDigits = 0;    // "最大桁数"
    int32_t m_bShowNumber = 1;  // "数値を表示" (from version 204; older files give 1)
    std::string m_Label;        // "文字"

    void DeclareFields(int version) override;
};

// The ranking of one play mode.
class cEdSysModeFlags : public cRecord {
public:
    static constexpr unsigned kColumns = 5;  // score, time left, clear time, HP left, SP left

    int32_t m_bRanking = 0;            // "ランキングON"
    CheckedVector<uint8_t> m_Columns;  // one flag per ranking column

    cEdSysModeFlags() { m_Columns.Resize(kColumns, 0); }
    void DeclareFields(int version) override;
    bool Read(cDataReader& file) override;
    void Write(cDataWriter& file) override;
};

// One menu entry: shown flag and text.
class cEdSysIntText : public cRecord {
public:
    int32_t m_bShown = 1;
    std::string m_Text;

    void DeclareFields(int version) override;
};

// One key of the game's option file "System.ini" with its default value.
class cEdSysIniKey : public cRecord {
public:
    int32_t m_Kind = 0;        // 0 numeric, 1 text
    int32_t m_DefNumber = 0;   // default of a numeric key
    std::string m_Key;
    std::string m_DefText;     // default of a text key

    void DeclareFields(int version) override;
};

class cEdSystem : public cRecord {
public:
    // Fixed lengths of the lists; a file's lists are padded or cut to them after reading.
    static constexpr unsigned kStockTargets = 25;
    static constexpr unsigned kStatusItems = 5;
    static constexpr unsigned kTitleMenu = 7;
    static constexpr unsigned kWorldMenu = 4;
    static constexpr unsigned kOptionMenu = 6;
    static constexpr unsigned kModes = 4;        // story, challenge, free, one no page edits
    static constexpr unsigned kSoundPaths = 17;
    static constexpr unsigned kMusic = 4;        // title, story, challenge, option
    static constexpr unsigned kTerms = 28;
    static constexpr unsigned kIniKeys = 6;

    std::string m_Title;                        // "ゲームタイトル"
    CheckedVector<uint8_t> m_StockTargets;      // "ストックの対象"
    CheckedVector<uint8_t> m_ResetAfterDeath;   // "死亡後にリセット"
    int32_t m_b1UpOnClear = 0;                  // "ステージクリア時に1UP処理をする"
    int32_t m_ScorePerLife = 0;                 // "スコア" .. "につき1UP"
    int32_t m_bHidePaused = 0;                  // "ポーズ中に配置物を表示しない"
    int32_t m_bSymbolImages = 0;                // "シンボル画像の表示に対応"
    int32_t m_Font = 0;                         // FontFaceNames
    int32_t m_bEvenSpacing = 0;                 // "文字の表示で文字間を均一にする"
    int32_t m_bReplaySave = 0;                  // F1/F2 replays
    int32_t m_bTestFlowsAlways = 0;             // test-play flows outside test play
    CheckedVector<cEdSysStatusItem> m_StatusItems;  // world score, score, HP, SP, lives
    int32_t m_bTitlePicture = 0;                // "タイトル画面では画像を表示"
    CheckedVector<cEdSysIntText> m_TitleMenu;
    CheckedVector<cEdSysIntText> m_WorldMenu;
    CheckedVector<cEdSysIntText> m_OptionMenu;
    int32_t m_bStoryLivesShared = 0;
    int32_t m_bBackToMapOnDeath = 0;
    int32_t m_bLivesOnMap = 0;
    int32_t m_ChallengeWorlds = 0;              // "ワールド数"
    int32_t m_bAllWorldsSelectable = 0;
    CheckedVector<int32_t> m_InitialLives;      // story, challenge, free, (unused)
    CheckedVector<int32_t> m_InfiniteLives;
    CheckedVector<cEdSysModeFlags> m_ModeRankings;
    int32_t m_bStoryHighScore = 0;
    int32_t m_bStoryTotalScore = 0;
    int32_t m_bStoryVarReset = 0;
    int32_t m_bStoryRetry = 0;
    int32_t m_bChallengeHighScore = 0;
    int32_t m_bChallengeTotalScore = 0;
    int32_t m_bChallengeVarReset = 0;
    int32_t m_bChallengeRetry = 0;
    int32_t m_bFreeVarReset = 0;
    int32_t m_bTestVarReset = 0;
    int32_t m_ColorMode = 0;                    // ColorModeNames
    uint8_t m_TransparentColor[3] = {};         // R, G, B of 24-bit bitmaps
    CheckedVector<std::string> m_SoundPaths;    // the 17 system sound effects
    CheckedVector<int32_t> m_Music;             // Bgm table indexes
    CheckedVector<uint8_t> m_MusicLoop;
    CheckedVector<std::string> m_Terms;         // the 28 terms and texts
    CheckedVector<cEdSysIniKey> m_IniKeys;
    int32_t m_bOldAutoscrollHoming = 0;
    int32_t m_bOldGiantFlyerPos = 0;
    int32_t m_bDeathEffectByCommands = 0;
    int32_t m_bInvincibleEffect = 0;
    int32_t m_b256ColorAnime = 0;

    cEdSystem();
    // The default contents; applying them twice gives the same record as once.
    void SetDefaults();

    void DeclareFields(int version) override;
    // The body and the nested parts of the file's version, the upgrades, the lists padded or
    // cut to their fixed lengths, then ClampBgmIndexes.
    bool Read(cDataReader& file) override;
    void Write(cDataWriter& file) override;

    // Every music index outside the Bgm table (negative ones included) becomes 0.
    void ClampBgmIndexes();

private:
    void FixListLengths();
};

// 122 font face names, then an empty string.
extern const std::string FontFaceNames[123];
// The bitmap colour modes, then an empty string.
extern const std::string ColorModeNames[3];
constexpr int kDefaultFont = 60;  // "ＭＳ Ｐゴシック"
