// The editor's own settings (e_data\EditConfig.dat): the last stage, the placements of the eleven
// tool windows, the bar heights and the choices dialogs remember between uses.
#pragma once

#include <cstdint>
#include <string>

#include "common/core/record.h"

// One saved window placement.
class cEditWindowPos : public cRecord {
public:
    int32_t m_bValid = 0;   // 1 once a window has stored its placement
    int32_t m_X = 0;        // screen pixels
    int32_t m_Y = 0;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_bVisible = 1;  // palette windows and the group bar (indexes 1-7) show only when set

    // Every field 0 except visible, which is 1.
    cEditWindowPos();
    // Stores the four values and marks the placement valid.
    void Set(int x, int y, int width, int height);

    void DeclareFields(int version) override;
    // The body, then x and y pulled into the full-screen area (a window left on a monitor that
    // no longer exists comes back on screen). Width and height are kept.
    bool Read(cDataReader& file) override;

    // The full-screen area (width, height) that reading clamps x and y into. The Windows side
    // installs a function giving GetSystemMetrics(SM_CXFULLSCREEN / SM_CYFULLSCREEN); without
    // one, only the lower bound 0 applies.
    using ScreenAreaFn = void (*)(int* width, int* height);
    static void SetScreenAreaProvider(ScreenAreaFn fn);
};

// The eleven window placements, by index.
enum EditWindowIndex {
    kPosStageEdit = 0,        // the main stage editing window
    kPosCommonBlock = 1,      // palette windows: common blocks
    kPosStageBlock = 2,       //   stage blocks
    kPosCommonChara = 3,      //   common charas
    kPosStageChara = 4,       //   stage charas
    kPosCommonItem = 5,       //   common items
    kPosStageItem = 6,        //   stage items
    kPosGroupBar = 7,         // the group-information bar
    kPosWorldMap = 8,         // the world-map window
    kPosWorldMapChip = 9,     // the world-map chip palette
    kPosWorldMapEvent = 10,   // the world-map event palette
    kEditWindowPosCount = 11
};

class cEditConfig : public cRecord {
public:
    std::string m_LastStage;                           // stage open at the last shutdown
    cEditWindowPos m_WindowPos[kEditWindowPosCount];   // window placements (EditWindowIndex)
    int32_t m_StatusBarHeight;                         // main window's status bar (pixels)
    int32_t m_ToolbarHeight;                           // main window's toolbar (pixels)
    // New-stage dialog.
    std::string m_NewStageTemplate;                    // "コピーするステージファイルのパス（テンプレート）"
    int32_t m_NewStagePaletteMode;                     // 0 template's palette, 1 none, 2 common, 3 palette file
    std::string m_NewStagePaletteFile;                 // "ステージパレットファイルのパス"
    // The tab each entry data window selects when it opens.
    int32_t m_BlockDataTab;
    int32_t m_CharaDataTab;
    int32_t m_ItemDataTab;
    // Stage settings: 0 grow/cut right (down), 1 grow/cut left (up).
    int32_t m_WidthResizeDir;
    int32_t m_HeightResizeDir;
    // World-map event palette.
    int32_t m_bEditPlacedEvent;                        // "配置済みなら編集"
    int32_t m_bEditBeforePlacing;                      // "配置直前に編集"
    int32_t m_bAutoWorldNumber;                        // "ワールド番号を自動で振り分け"
    // Bitmap conversion tool.
    int32_t m_bUseTransparent;                         // "透過色を使用している"
    int32_t m_TransparentIndex;                        // 0..255
    int32_t m_bReplaceLineColor;                       // "線色を置換する"
    int32_t m_LineColorIn;                             // 0..255
    int32_t m_LineColorOut;                            // 0..255
    int32_t m_bOutputSameAsInput;                      // "入力と同じ（※上書きする）"
    std::string m_OutputFolder;                        // output folder

    // Every field cleared, then the defaults.
    cEditConfig();
    void SetDefaults();

    void DeclareFields(int version) override;
    // The body; from version 130 the eleven placements; the upgrades; then the shared visibility.
    bool Read(cDataReader& file) override;
    // The shared visibility; the body; the eleven placements.
    void Write(cDataWriter& file) override;

    // The common palette windows of every layer share the visibility of placement 1, the stage
    // palette windows that of placement 2.
    void SyncPaletteVisibility();
};

// A record with no fields whose Read and Write do nothing.
class cEdEmptyRecord : public cRecord {
public:
    bool Read(cDataReader&) override { return true; }
    void Write(cDataWriter&) override {}
};
