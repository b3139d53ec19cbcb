// The records of the ten database tables and their nested records: animation sets, animation
// patterns and frames, charas' own bitmaps, sword types and positions, effects and effect frames,
// chara effects, screen effects, pictures, sound effects and background music.
//
// Each class registers its fields per file version in DeclareFields (the file layout follows from
// that list), sets its defaults in SetDefaults (also run by the constructor), and reads or writes
// its nested list after the record body.
#pragma once

#include <cstdint>
#include <string>

#include "common/core/record.h"
#include "data/effect_catalogue.h"

// One frame of an animation pattern.
class cEdAnimeFrame : public cRecord {
public:
    int32_t m_Frame = 0;     // "コマ": frame of the chara's bitmap
    int32_t m_Time = 1;      // "表示時間(1/10s)"
    int32_t m_bCommand = 0;  // "コマンドを実行する"

    cEdAnimeFrame() { SetDefaults(); }
    void SetDefaults();
    void DeclareFields(int version) override;
};
bool operator==(const cEdAnimeFrame& a, const cEdAnimeFrame& b);
inline bool operator!=(const cEdAnimeFrame& a, const cEdAnimeFrame& b) { return !(a == b); }

// An animation pattern (table Anime; also the four slots of an animation set).
class cEdAnime : public cRecord {
public:
    std::string m_Name;
    int16_t m_SampleNo = 0;     // preview only: graphic number (or Bmp_CharaExc entry)
    int8_t m_SampleKind = 1;    // preview only: graphic kind 0..4
    int16_t m_SampleStart = 0;  // preview only: first frame
    CheckedVector<cEdAnimeFrame> m_Frames;

    cEdAnime() { SetDefaults(); }
    void SetDefaults();
    void DeclareFields(int version) override;
    bool Read(cDataReader& file) override;
    void Write(cDataWriter& file) override;
};
bool operator==(const cEdAnime& a, const cEdAnime& b);
inline bool operator!=(const cEdAnime& a, const cEdAnime& b) { return !(a == b); }

// A basic animation set: standing, moving, flying and flying-moving patterns, always four.
class cEdAnimeSet : public cRecord {
public:
    int32_t m_InvincibleOffset = 4;  // "無敵時のコマのズレ"
    int32_t m_BlockOffset = 8;       // "ブロック時のコマのズレ"
    int32_t m_FlyOffset = 0;         // "飛行時のコマのズレ" (from version 119)
    std::string m_Name;
    CheckedVector<cEdAnime> m_Slots;

    static constexpr int kSlots = 4;

    cEdAnimeSet() { SetDefaults(); }
    void SetDefaults();
    void DeclareFields(int version) override;
    bool Read(cDataReader& file) override;
    void Write(cDataWriter& file) override;
};
bool operator==(const cEdAnimeSet& a, const cEdAnimeSet& b);
inline bool operator!=(const cEdAnimeSet& a, const cEdAnimeSet& b) { return !(a == b); }

// A chara's own bitmap.
class cEdBmpCharaExc : public cRecord {
public:
    int32_t m_bNameIsFile = 0;  // "ファイル名と同じ" (from version 152; files before 153 give 0)
    int32_t m_bGiant = 0;       // "巨大キャラ" (from version 172)
    int32_t m_GiantSize = 2;    // n x n cells, 2..10 (from version 172)
    std::string m_Name;
    std::string m_Path;

    cEdBmpCharaExc() { SetDefaults(); }
    void SetDefaults();
    void DeclareFields(int version) override;
    bool Read(cDataReader& file) override;
};
bool operator==(const cEdBmpCharaExc& a, const cEdBmpCharaExc& b);
inline bool operator!=(const cEdBmpCharaExc& a, const cEdBmpCharaExc& b) { return !(a == b); }

// One frame of a sword swing.
class cEdSwordPos : public cRecord {
public:
    int32_t m_OffsetX = 0;  // "位置のズレX(dot)"
    int32_t m_OffsetY = 0;
    int32_t m_bFlipX = 1;   // "右向きなら反転" (from version 138)
    int32_t m_bFlipY = 0;   // (from version 138)
    int32_t m_Direction = 0;  // attack direction, SwordDirectionNames
    int32_t m_SrcX = 0;
    int32_t m_SrcY = 0;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_Time = 0;     // display time (1/10 s)

    cEdSwordPos() { SetDefaults(); }
    void SetDefaults();
    void DeclareFields(int version) override;
};
bool operator==(const cEdSwordPos& a, const cEdSwordPos& b);
inline bool operator!=(const cEdSwordPos& a, const cEdSwordPos& b) { return !(a == b); }

// A sword type: its bitmaps and its positions.
class cEdSwordType : public cRecord {
public:
    int32_t m_bNameIsFile = 0;  // (from version 151; files before 153 give 0)
    std::string m_Name;
    std::string m_LeftPath;     // "ビットマップ（左向き用）"
    std::string m_RightPath;    // "ビットマップ（右向き用）"
    CheckedVector<cEdSwordPos> m_Positions;

    cEdSwordType() { SetDefaults(); }
    void SetDefaults();
    void DeclareFields(int version) override;
    bool Read(cDataReader& file) override;
    void Write(cDataWriter& file) override;
};
bool operator==(const cEdSwordType& a, const cEdSwordType& b);
inline bool operator!=(const cEdSwordType& a, const cEdSwordType& b) { return !(a == b); }

// One frame of an effect.
class cEdEffectFrame : public cRecord {
public:
    int32_t m_Cell = 0;  // "コマ"
    int32_t m_Time = 1;  // display time (1/10 s)

    cEdEffectFrame() { SetDefaults(); }
    void SetDefaults();
    void DeclareFields(int version) override;
};
bool operator==(const cEdEffectFrame& a, const cEdEffectFrame& b);
inline bool operator!=(const cEdEffectFrame& a, const cEdEffectFrame& b) { return !(a == b); }

// An effect: an animation cut from a bitmap in cells.
class cEdEffect : public cRecord {
public:
    int32_t m_bNameIsFile = 0;  // (from version 151; files before 153 give 0)
    int32_t m_Width = 32;
    int32_t m_Height = 32;
    int32_t m_bEnlarge = 0;     // "巨大化を許可"
    std::string m_Name;
    std::string m_Path;
    CheckedVector<cEdEffectFrame> m_Frames;

    cEdEffect() { SetDefaults(); }
    void SetDefaults();
    void DeclareFields(int version) override;
    bool Read(cDataReader& file) override;
    void Write(cDataWriter& file) override;
};
bool operator==(const cEdEffect& a, const cEdEffect& b);
inline bool operator!=(const cEdEffect& a, const cEdEffect& b) { return !(a == b); }

// A chara effect: one kind of the chara-effect catalogue with its five parameters.
class cEdCharaEffect : public cRecord {
public:
    int32_t m_Kind = 1;  // "効果"; 0 = none (entry 0 of the table only)
    int32_t m_Param[kEffectParams] = {};
    std::string m_Name;

    cEdCharaEffect() { SetDefaults(); }
    void SetDefaults();
    void DeclareFields(int version) override;
    bool Read(cDataReader& file) override;
};
bool operator==(const cEdCharaEffect& a, const cEdCharaEffect& b);
inline bool operator!=(const cEdCharaEffect& a, const cEdCharaEffect& b) { return !(a == b); }

// A screen effect: one kind of the screen-effect catalogue with its five parameters.
class cEdScrEffect : public cRecord {
public:
    int32_t m_Kind = 1;
    int32_t m_Param[kEffectParams] = {};
    std::string m_Name;

    cEdScrEffect() { SetDefaults(); }
    void SetDefaults();
    void DeclareFields(int version) override;
    bool Read(cDataReader& file) override;
};
bool operator==(const cEdScrEffect& a, const cEdScrEffect& b);
inline bool operator!=(const cEdScrEffect& a, const cEdScrEffect& b) { return !(a == b); }

// A named file of the project: picture, sound effect or music.
class cEdFileEntry : public cRecord {
public:
    int32_t m_bNameIsFile = 0;  // (from version 151; files before 153 give 0)
    std::string m_Name;
    std::string m_Path;

    cEdFileEntry() { SetDefaults(); }
    void SetDefaults();
    void DeclareFields(int version) override;
    bool Read(cDataReader& file) override;
};
bool operator==(const cEdFileEntry& a, const cEdFileEntry& b);
inline bool operator!=(const cEdFileEntry& a, const cEdFileEntry& b) { return !(a == b); }

class cEdPicture : public cEdFileEntry {};
class cEdSound : public cEdFileEntry {};
class cEdBgm : public cEdFileEntry {};

// The attack directions of a sword position ("前", "後", "上", "下"), ended by an empty string.
extern const std::string SwordDirectionNames[5];
// Giant sizes of a chara's own bitmap: position p stands for size p + 2 ("×4" .. "×100").
extern const std::string CharaGiantSizeNames[10];
constexpr int kCharaGiantSizeOffset = 2;
