/*
 * Holds the editor's settings and window placements, with their defaults, versioned file layout
 * and upgrades. A cEditConfig reads its body first and then, from version 130, each placement,
 * which pulls its own position into the screen area. Palette visibility is synchronised after
 * reading and before writing, so both the memory and the file hold one value per group.
 */
#include "data/edit_config.h"

#include "common/core/clamp.h"

namespace {
// Shared by all placements; stays null until a provider is set, which should happen before
// settings are read.
cEditWindowPos::ScreenAreaFn g_ScreenArea = nullptr;
}

// ---------------------------------------------------------------------------------------------
// cEditWindowPos

cEditWindowPos::cEditWindowPos() {
    Clear();
    m_bVisible = 1;
}

// Stores the values without clamping and leaves the visibility alone; positions are clamped when
// read back.
void cEditWindowPos::Set(int x, int y, int width, int height) {
    m_X = x;
    m_Y = y;
    m_Width = width;
    m_Height = height;
    m_bValid = 1;
}

void cEditWindowPos::SetScreenAreaProvider(ScreenAreaFn fn) { g_ScreenArea = fn; }

void cEditWindowPos::DeclareFields(int version) {
    ClearFields();
    if (version >= 72) AddInt(&m_bValid);
    AddInt(&m_X);
    AddInt(&m_Y);
    AddInt(&m_Width);
    AddInt(&m_Height);
    if (version >= 122) AddInt(&m_bVisible);
}

bool cEditWindowPos::Read(cDataReader& file) {
    if (!cRecord::Read(file)) return false;
    // These largest int values act as no upper limit when no provider is installed. A stored x of
    // -50 becomes 0 either way.
    int width = 0x7FFFFFFF, height = 0x7FFFFFFF;
    if (g_ScreenArea) g_ScreenArea(&width, &height);
    Clamp<int32_t>(&m_X, 0, width);
    Clamp<int32_t>(&m_Y, 0, height);
    return true;
}

// ---------------------------------------------------------------------------------------------
// cEditConfig

cEditConfig::cEditConfig() {
    Clear();
    SetDefaults();
}

void cEditConfig::SetDefaults() {
    m_LastStage.clear();
    // Fresh placements are not valid and are visible.
    for (cEditWindowPos& pos : m_WindowPos) pos = cEditWindowPos();
    // Read repeats both bar heights for files before version 288, so change them together.
    m_StatusBarHeight = 20;
    m_ToolbarHeight = 28;
    m_NewStageTemplate = "data\\stg4\\Default.stg4_***";
    m_NewStagePaletteMode = 1;
    m_NewStagePaletteFile.clear();
    m_BlockDataTab = 0;
    m_CharaDataTab = 0;
    m_ItemDataTab = 0;
    m_WidthResizeDir = 0;
    m_HeightResizeDir = 0;
    m_bEditPlacedEvent = 0;
    m_bEditBeforePlacing = 1;
    m_bAutoWorldNumber = 1;
    m_bUseTransparent = 1;
    m_TransparentIndex = 0;
    m_bReplaceLineColor = 0;
    m_LineColorIn = 1;
    m_LineColorOut = 15;
    m_bOutputSameAsInput = 0;
    m_OutputFolder = "bmp\\convert";
}

void cEditConfig::DeclareFields(int version) {
    ClearFields();
    // Numbers.
    if (version >= 288) {
        AddInt(&m_StatusBarHeight);
        AddInt(&m_ToolbarHeight);
    }
    // Order follows the position in the file, not the version that added a field, so do not sort
    // these tests.
    if (version >= 130) AddInt(&m_NewStagePaletteMode);
    if (version >= 95) {
        AddInt(&m_BlockDataTab);
        AddInt(&m_CharaDataTab);
        AddInt(&m_ItemDataTab);
    }
    if (version >= 198) {
        AddInt(&m_WidthResizeDir);
        AddInt(&m_HeightResizeDir);
    }
    AddInt(&m_bEditPlacedEvent);
    AddInt(&m_bEditBeforePlacing);
    AddInt(&m_bAutoWorldNumber);
    AddInt(&m_bUseTransparent);
    AddInt(&m_TransparentIndex);
    if (version >= 87) {
        AddInt(&m_bReplaceLineColor);
        AddInt(&m_LineColorIn);
        AddInt(&m_LineColorOut);
    }
    AddInt(&m_bOutputSameAsInput);
    // Strings.
    if (version < 129) AddString(&ScratchString);  // obsolete
    if (version >= 73) AddString(&m_LastStage);
    if (version >= 130) {
        AddString(&m_NewStageTemplate);
        AddString(&m_NewStagePaletteFile);
    }
    if (version == 130) AddString(&ScratchString);  // obsolete, in version 130 only
    AddString(&m_OutputFolder);
}

bool cEditConfig::Read(cDataReader& file) {
    if (!cRecord::Read(file)) return false;
    // Older files carry no placements here, so the ones already in the object stay.
    if (FileVersion >= 130)
        for (cEditWindowPos& pos : m_WindowPos)
            if (!pos.Read(file)) return false;
    // Upgrades of older files.
    if (FileVersion < 198) {
        m_WidthResizeDir = 0;
        m_HeightResizeDir = 0;
    }
    if (FileVersion < 288) {
        m_StatusBarHeight = 20;
        m_ToolbarHeight = 28;
    }
    for (cEditWindowPos& pos : m_WindowPos) file.Keep(pos.m_bVisible);
    SyncPaletteVisibility();
    return true;
}

void cEditConfig::Write(cDataWriter& file) {
    // Must come before the placements are written, or the file would get differing flags within a
    // group.
    SyncPaletteVisibility();
    cRecord::Write(file);
    for (cEditWindowPos& pos : m_WindowPos) pos.Write(file);
}

void cEditConfig::SyncPaletteVisibility() {
    // The block window's flag wins: if it is 0 and the chara window's is 1, both end as 0. A
    // change made to a chara or item flag alone is lost at the next read or write.
    m_WindowPos[kPosCommonChara].m_bVisible = m_WindowPos[kPosCommonBlock].m_bVisible;
    m_WindowPos[kPosCommonItem].m_bVisible = m_WindowPos[kPosCommonBlock].m_bVisible;
    m_WindowPos[kPosStageChara].m_bVisible = m_WindowPos[kPosStageBlock].m_bVisible;
    m_WindowPos[kPosStageItem].m_bVisible = m_WindowPos[kPosStageBlock].m_bVisible;
}
