// cWorldMapWnd: the world-map editor "ワールドマップ" (dialog 152), a modeless window with a menu,
// a toolbar, a status bar and the map view with its two scroll bars. The author stamps map chips
// and places events with the left button, picks a rectangle of chips with the right button, and
// edits events from the popup menu; three edits can be undone. Beside it stands the palette of the
// current palette mode (chips or events). The map is saved to data\WorldMap.dat only on request;
// closing asks about unsaved edits and, when they are dropped, puts the map back as it was when
// the window opened or was last saved.
#pragma once

#include <windows.h>

#include <string>

#include "common/win/dialog.h"
#include "common/win/surface.h"
#include "controls/ctrl_simple.h"
#include "data/world_map.h"
#include "project_editors/world_map/logic/world_map_edit_state.h"

class cWorldChipPalette;
class cWorldEventPalette;
class cWorldEventDlg;
class cWorldMapSettingDlg;
class cStageEditWindow;

// The view: between 192 x 160 and 640 x 480 pixels.
constexpr int kWorldViewMaxWidth = 640;
constexpr int kWorldViewMaxHeight = 480;
constexpr int kWorldViewMinWidth = 192;
constexpr int kWorldViewMinHeight = 160;

class cWorldMapWnd : public cDialog, public cWorldMapEditView {
public:
    cWorldMapWnd(int dialogId, cWindow* parent, int mode, cWindowManager* manager);
    // Deletes the palette windows and dialogs it owns, then its own window.
    ~cWorldMapWnd() override;

    void OnIdle() override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    // Background, chips, events, grid and cursor frame into the canvas, then the coordinates.
    void Draw() override;
    // The edit state changed its palette mode: menu checks, toolbar buttons, the mode's palette.
    void OnPaletteModeApplied(int mode) override;

    // This window and the palette window that exists.
    void ShowAll();
    void HideAll();
    void EnableAll(int flag);
    // An undo step of the cells and placed events before an edit; the redo steps go.
    void PushUndo();
    // Writes data\WorldMap.dat. 1 written (the modified flag cleared, the map kept as the state a
    // discarding close returns to); 0 after the error box (the flag stays).
    int Save();
    // Asks about unsaved edits: 0 cancelled (or the save failed), 1 the window may close.
    int ConfirmClose();
    // The map, the background picture and its path as they were at opening or the last save.
    void RestoreSaved();
    void RedrawPalette();
    void UpdateUndoStates();
    void UpdatePaletteStates();
    // The event dialog, modal, on `event` (isNew: a new event); 1 after OK.
    int EditEvent(cEdWorldEvent* event, int isNew);
    // The popup's state for the cell under the cursor: the event there and the items enabled;
    // the cursor cell kept for the popup's command. Returns the popup menu.
    HMENU PreparePopup();
    // The view's scroll ranges and the canvas after a size change.
    void LayoutView();

    // The open world-map window (null when none).
    static cWorldMapWnd* Current();

    cCtrlBitmapEntry m_Canvas;
    HMENU m_hPopupRoot = nullptr;
    HMENU m_hPopupMenu = nullptr;
    cWorldChipPalette* m_lpChipPalette = nullptr;
    cWorldEventPalette* m_lpEventPalette = nullptr;
    cWorldMapSettingDlg* m_lpSettings = nullptr;
    cWorldEventDlg* m_lpEventDlg = nullptr;
    using ToolFn = void (cWorldMapWnd::*)(UINT message);
    ToolFn m_ToolHandlers[1] = {&cWorldMapWnd::MapTool};
    int m_ScrollX = 0;  // the map cell at the top-left corner of the view
    int m_ScrollY = 0;
    cEdWorldEvent m_WorkEvent;  // an event being made or placed
    int m_bMinimized = 0;       // never set: the window cannot be minimised
    int m_bLeftHeld = 0;

    cSurface& Canvas() { return m_Canvas.m_Ctrl.Back(); }

private:
    void OnMouse(UINT message, WPARAM wParam, LPARAM lParam);
    void MapTool(UINT message);
    void PlaceEventAt(int x, int y, int pressed);
    void RectPick(UINT message);
    void SetCursorCell(int px, int py);
    void OpenPaletteWindow(int mode);
    void Settings();
    void ClearAll(int events);
    void PopupCommand(int id);
    void KeepSaved();

    // The map as the last save (or the opening) left it, for a close that drops the edits.
    cEdWorldMap m_Saved;
    cSurface m_SavedBack;
    std::string m_SavedBackPath;
};

// The main window's world-map command: the edit state reset, the window (re)made in the main
// window's slot, opened with the other windows hidden and disabled, given the focus; the world
// map becomes the editor in front.
void OpenWorldMapEditor(cStageEditWindow* editor);

// The palette colour of an editor palette index as a COLORREF (indexes outside 0..255 clamp).
COLORREF EditorPaletteColour(int index);
