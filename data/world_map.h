// cEdWorldMap: the world map that links the stages (data\WorldMap.dat): a grid of map cells,
// each showing one map chip, the events placed on it with their pages, and the event templates
// of the event palette.
#pragma once

#include <cstdint>
#include <string>

#include "common/core/record.h"

// One map-chip definition; a cell's value is an index into the chip list.
class cEdWorldChip : public cRecord {
public:
    int32_t m_Reserved = 0;       // kept and written, never shown
    int32_t m_bImpassable = 0;    // 1 for the chips named "通行不可"
    int32_t m_Graphic = 0;        // cell of the map-chip sheet: column g % 5, row g / 5
    std::string m_ReservedText;   // kept and written, never shown
    std::string m_Name;

    void SetDefaults() { Clear(); }
    void DeclareFields(int version) override;
};

// One page of an event: what the event is while the page's conditions hold.
class cEdWorldEventPage : public cRecord {
public:
    int32_t m_Type = 0;               // WorldEventTypeNames: 0 world, 1 road, 2 wall
    int32_t m_Graphic = 0;            // row of the world-event graphic sheet
    int32_t m_WorldNo = 0;            // "ワールド番号"; 0 none
    int32_t m_bPassable = 0;          // "クリアしなくても通行可能"
    int32_t m_bReplayable = 0;        // "クリア後でもプレイ可能"
    int32_t m_GameClear = 0;          // GameClearActionNames
    int32_t m_RequiredWorld = 0;      // this world must be cleared; 0 none
    int32_t m_Variable = 0;           // common variable tested; 0 none
    int32_t m_VariableValue = 0;
    int32_t m_Comparison = 0;         // ComparisonNames
    int32_t m_TotalScore = 0;         // "トータルスコアが" .. "以上" (from version 209)
    std::string m_WorldName;          // "ワールド名"
    std::string m_StartStage;         // "開始ステージ": stage file path

    void SetDefaults() { Clear(); }
    void DeclareFields(int version) override;
    bool Read(cDataReader& file) override;
};

// One event, placed on the map or kept as a template.
class cEdWorldEvent : public cRecord {
public:
    int32_t m_X = 0;          // cell of a placed event
    int32_t m_Y = 0;
    std::string m_Name;       // "イベント名"
    CheckedVector<cEdWorldEventPage> m_Pages;

    // One default page.
    cEdWorldEvent() { SetDefaults(); }
    void SetDefaults();
    void DeclareFields(int version) override;
    // The body and the pages; an event stored without pages gets one default page.
    bool Read(cDataReader& file) override;
    void Write(cDataWriter& file) override;
};

class cEdWorldMap : public cRecord {
public:
    static constexpr int kMaxSize = 1024;  // largest width and height a map may have

    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_Pitch = 0;          // row pitch: the smallest power of two at or above the width
    int32_t m_Shift = 0;          // log2 of the pitch
    int32_t m_StartX = 0;         // "初期位置 X"
    int32_t m_StartY = 0;
    int32_t m_BackColor = 0;      // palette index "背景色"
    int32_t m_bUseBackImage = 0;  // "背景画像を使用する"
    std::string m_Name;
    std::string m_BackImage;      // "背景画像", relative path
    CheckedVector<cEdWorldChip> m_Chips;
    CheckedVector<int32_t> m_Cells;          // cell (x, y) is element (y << shift) + x
    CheckedVector<cEdWorldEvent> m_Events;   // placed events, in placing order
    CheckedVector<cEdWorldEvent> m_Templates;

    cEdWorldMap();
    // 20 x 15 cells of chip 0, ten chips, no events, one template "デフォルト".
    void SetDefaults();

    void DeclareFields(int version) override;
    // The body, chips, cells, placed events and templates, then the repairs of a stored grid
    // that does not follow its width (see Read) and Validate.
    bool Read(cDataReader& file) override;
    // Validate, then the body and the containers.
    void Write(cDataWriter& file) override;

    // Resizes the grid keeping every cell that still fits at its (x, y); new cells show chip 0.
    // 0 (nothing changes) for a width or height outside 1..kMaxSize, else 1.
    int SetSize(int width, int height);
    static void CalcPitch(int* pitch, int* shift, int width);
    void ClearCells();
    // Pulls the start position into the map and drops the placed events outside it.
    void Validate();

    int CellIndex(int x, int y) const { return (y << m_Shift) + x; }
    bool InMap(int x, int y) const { return x >= 0 && y >= 0 && x < m_Width && y < m_Height; }

    int HasEventAt(int x, int y) const { return FindEventAt(x, y) ? 1 : 0; }
    const cEdWorldEvent* FindEventAt(int x, int y) const;
    cEdWorldEvent* FindEventAt(int x, int y);
    // Removes the events at (x, y), sets the event's x and y and appends a copy of it.
    void PlaceEvent(cEdWorldEvent& event, int x, int y);
    int RemoveEventsAt(int x, int y);
    // Erases the placed event that is this very object; 0 when it is not among them.
    int RemoveEvent(const cEdWorldEvent* event);
    // The smallest world number 1..999 that no world page of another placed event holds;
    // 0 when every number is taken.
    int FreeWorldNumber(const cEdWorldEvent* excluded) const;
    // Gives every world page of the event FreeWorldNumber(excluded).
    void NumberEventPages(cEdWorldEvent& event, const cEdWorldEvent* excluded) const;
};

extern const std::string WorldEventTypeNames[4];
extern const std::string GameClearActionNames[4];
