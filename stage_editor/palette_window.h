// cPaletteWindow: one of the six palette windows of the stage editor (dialog 103): the common or
// the stage palette of blocks, charas or items, its entries as 32-pixel cells in 8 columns. A
// left click picks an entry as the brush; a right click opens the entry's data window (or, in
// the other right-click mode, arms the entry menu). Its toolbar chooses the map tool and the
// right-click mode for the whole document; its menu holds the data count and the data move; the
// main window's file, undo and test-play shortcuts are passed on to the main window.
//
// While an entry of it is edited it owns that entry's data window (one slot per kind, only its
// own kind's used) and the data-move dialog while that runs.
#pragma once

#include <windows.h>

#include "common/core/checked_vector.h"
#include "common/win/dialog.h"
#include "controls/ctrl_simple.h"
#include "data/block.h"
#include "data/chara.h"
#include "data/item.h"

class cPropertySheet;
class cWindowManager;
class cEditWindowPos;

// Re-applies the stage's inheritance of a kind (0 block, 1 chara, 2 item) after a common
// palette changed: stage entries from the common palette, then placed cells from the common
// palette, then placed cells from the stage palette.
void RefreshKindInherit(int kind);
// After palette entries were renumbered: for the common palette (stage 0) the above, for the
// stage palette the placed cells whose source is the stage palette.
void RefreshPaletteInherit(int stage, int kind);

// The surface of a palette canvas: the largest view, 8 columns by 30 rows of cells.
constexpr int kPaletteViewWidth = 256;
constexpr int kPaletteViewMaxHeight = 960;
constexpr int kPaletteColumns = 8;

class cPaletteWindow : public cDialog {
public:
    // stage: 0 the common palette, 1 the stage palette; kind: 0 block, 1 chara, 2 item (the
    // constructor taking that kind's vector).
    cPaletteWindow(int dialogId, cWindow* parent, int mode, cWindowManager* manager, CheckedVector<cEdBlock>* palette,
                   int stage, int kind);
    cPaletteWindow(int dialogId, cWindow* parent, int mode, cWindowManager* manager, CheckedVector<cEdChara>* palette,
                   int stage, int kind);
    cPaletteWindow(int dialogId, cWindow* parent, int mode, cWindowManager* manager, CheckedVector<cEdItem>* palette,
                   int stage, int kind);
    // Deletes its data windows, then its own window.
    ~cPaletteWindow() override;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnLButtonDown(WPARAM wParam, LPARAM lParam) override;
    void OnRButtonDown(WPARAM wParam, LPARAM lParam) override;
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    // Repaints the entries, the picked entry's frame and the clipboard's source frame, and the
    // status text.
    void Draw() override;

    // The height limit fitted to the entries, the window placed again within it, the scroll range
    // and page set.
    void Refresh();
    // The largest client height the entries need (toolbar + rows x 32 + status bar, at most the
    // work area's bottom); the window's tracking limit follows it and a window above the screen
    // comes down to y = 8.
    int FitHeight();
    // The entry index under the mouse (view pixels in m_Mouse); may be past the last entry.
    int CellAtCursor() const;
    // Picks the entry under the mouse when there is one there.
    void PickAtCursor();
    // The document's picked entry becomes the brush (1 x 1).
    void PickAsBrush();
    // Opens the data window of entry `index` (nothing for -1 or past the end).
    void EditEntry(int index);
    // The partner window's toolbar: the tool's (mode's) button checked, its siblings not.
    void CheckToolButton(int tool);
    void CheckRightClickButton(int mode);
    int Count() const;
    // The window's data window of its kind (null while none is open).
    cPropertySheet* DataWindow() const { return m_lpDataWindows[m_Kind]; }
    // The other window of the same kind (the common one for a stage window and back).
    cPaletteWindow* Partner() const;

    // --- Entry operations (palette_entry_commands.cpp) ---
    // The clipboard's held copy of the kind := a copy of entry index.
    void CopyEntry(int index);
    // Entry index (the last one past the end) := the held record (no source in the common
    // palette, none in the stage palette that named the stage palette).
    void PasteEntry(int index);
    // The project's default entry inserted before index (appended past the end); a stage entry
    // inherits from the entry of its own number as the project's defaults say.
    void InsertNew(int index);
    // A new entry with the held record; a cut is completed by deleting its source through the
    // window that shows it.
    void InsertCopied(int index);
    // Removes entry index; the clipboard's source and the picked entry follow, the brush is
    // rebuilt when the picked entry is this palette's. A palette of two entries is kept (a beep).
    // Returns what happened (EntryDeleteResult).
    int DeleteEntry(int index);
    // The entry menu's item states for the entry at index (0 or one of the palette's).
    void SetEntryMenuStates(int index);
    // On a right-button release in the menu mode: picks the entry under the cursor and shows the
    // entry menu there.
    void ShowEntryMenu();
    // The entry menu's commands, the data count and the data move; 1 when `id` was one of them.
    int OnEntryCommand(int id);
    // After a paste, insertion or deletion: inheritance re-applied for the kind, the stage and the
    // common palette validated (the placed cells too when a palette lost entries: `shrank`), the
    // window refitted (and the partner when its entries changed: a completed cut), the main window
    // redrawn; with newBrush the picked entry becomes the brush again.
    void FollowUp(int newBrush, int shrank, int partnerChanged);
    // "データ数の変更": asks for the number of entries after entry 0 (1..999) and resizes.
    void DataCount();
    // "データの移動": the data move dialog, then validation and a new brush.
    void DataMove();
    // PickAsBrush when the picked entry is this palette's.
    void RebuildBrush();

    int m_FirstRow = 0;  // the row of 8 entries at the top of the view
    int m_bStage = 0;
    int m_Kind = 0;
    CheckedVector<cEdBlock>* m_lpBlocks = nullptr;
    CheckedVector<cEdChara>* m_lpCharas = nullptr;
    CheckedVector<cEdItem>* m_lpItems = nullptr;
    cPropertySheet* m_lpDataWindows[3] = {nullptr, nullptr, nullptr};
    cDialog* m_lpDataMove = nullptr;
    cEditWindowPos* m_lpPlacement = nullptr;
    HMENU m_hPopupMenu = nullptr;
    HMENU m_hPopupRoot = nullptr;
    cCtrlBitmapEntry m_Canvas;
    int m_MaxClientHeight = 0;

private:
    void Construct(cWindow* parent);
    void CheckButtons(HWND toolbar, int tool, int mode);
    void SetMouseFrom(LPARAM lParam);
    void PassOn(UINT message, WPARAM wParam);
};
