/*
 * Edits the size, start position and background of WorldMap in a modal dialog. The controls are
 * bound to their targets in the constructor: width and height to members of the dialog, since a
 * new size must go through SetSize, the rest straight to WorldMap. While the dialog is open only
 * the colour preview follows the input. Accept then works in a fixed order: store the controls,
 * resize, load the picture, let the map window lay itself out, close.
 */
#include "project_editors/world_map/world_map_setting_dlg.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "common/win/file_dialogs.h"
#include "common/win/paths.h"
#include "common/win/surface.h"
#include "controls/page_routines.h"
#include "project_editors/world_map/world_map_wnd.h"
#include "resources/resource.h"
#include "shell/globals.h"
#include "shell/project_graphics.h"

namespace {
// Range of palette entries allowed as the background colour, used both by the edit control and by
// DrawPreview.
constexpr int32_t kColourMin = 16;
constexpr int32_t kColourMax = 207;
constexpr int32_t kMaxWidth = 200;  // the largest size the dialog makes
constexpr int32_t kMaxHeight = 150;
}  // namespace

cWorldMapSettingDlg::cWorldMapSettingDlg(int dialogId, cWindow* parent, int mode, cWindowManager* manager)
    : cDialog(dialogId, parent, mode, manager) {
    SetLayout(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    m_Width = WorldMap.m_Width;
    m_Height = WorldMap.m_Height;
    // A map made larger elsewhere (the files allow up to 1024 x 1024) shows its own size and
    // start position: the edits reach that far, so that OK does not cut it.
    const int32_t maxWidth = std::max<int32_t>(kMaxWidth, m_Width);
    const int32_t maxHeight = std::max<int32_t>(kMaxHeight, m_Height);
    cCtrlEditValEntry<int32_t> value;
    value.m_Desc.Init(IDC_WS_WIDTH, &m_Width, 20, maxWidth, IDC_WS_WIDTH_SPIN, 1);
    m_Values.PushBack(value);
    value.m_Desc.Init(IDC_WS_HEIGHT, &m_Height, 15, maxHeight, IDC_WS_HEIGHT_SPIN, 1);
    m_Values.PushBack(value);
    value.m_Desc.Init(IDC_WS_START_X, &WorldMap.m_StartX, 0, maxWidth - 1, IDC_WS_START_X_SPIN, 1);
    m_Values.PushBack(value);
    value.m_Desc.Init(IDC_WS_START_Y, &WorldMap.m_StartY, 0, maxHeight - 1, IDC_WS_START_Y_SPIN, 1);
    m_Values.PushBack(value);
    value.m_Desc.Init(IDC_WS_COLOR, &WorldMap.m_BackColor, kColourMin, kColourMax, IDC_WS_COLOR_SPIN, 1);
    m_Values.PushBack(value);
    cCtrlCheckEntry<int32_t> check;
    check.m_Desc.Init(IDC_WS_USE_IMAGE, &WorldMap.m_bUseBackImage);
    m_Checks.PushBack(check);
    cCtrlEditEntry text;
    text.m_Desc.Init(IDC_WS_IMAGE, &WorldMap.m_BackImage, 260, 0);
    m_Texts.PushBack(text);
    m_Preview.m_Desc.Init(IDC_WS_PREVIEW, 32, 32);
    m_Canvas.m_Desc.Init(IDC_STAGE_VIEW, 1, 1);
}

cWorldMapSettingDlg::~cWorldMapSettingDlg() = default;

void cWorldMapSettingDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cDialog::OnInitDialog(wParam, lParam);
    m_Canvas.m_Ctrl.Attach(this, m_Canvas.m_Desc);
    m_Canvas.m_Ctrl.Show(0);
    AttachCtrls(m_Values);
    AttachCtrls(m_Checks);
    AttachCtrls(m_Texts);
    m_Preview.m_Ctrl.Attach(this, m_Preview.m_Desc);
    UpdateCtrls();
    // Setting the edits in UpdateCtrls can already send EN_CHANGE, which OnCommand ignores until
    // this flag is set. The preview is therefore drawn once by hand afterwards.
    m_bReady = 1;
    DrawPreview();
}

void cWorldMapSettingDlg::DrawPreview() {
    cSurface& surface = m_Preview.m_Ctrl.Back();
    if (surface.IsEmpty()) return;
    cCtrlEditValEntry<int32_t>* colour = FindCtrl(m_Values, IDC_WS_COLOR);
    // Read from the control, because WorldMap.m_BackColor keeps the old value until OK. It serves
    // only when the control is not found.
    int32_t value = colour ? colour->m_Ctrl.GetValue() : WorldMap.m_BackColor;
    // A number still being typed can be out of range: the 1 on the way to 120 is shown as entry
    // 16.
    if (value < kColourMin) value = kColourMin;
    if (value > kColourMax) value = kColourMax;
    surface.Fill(EditorPaletteColour(value));
    m_Preview.m_Ctrl.Present();
}

void cWorldMapSettingDlg::Browse() {
    char buffer[260] = "";
    if (!OpenFileDialog(m_hWnd, buffer, sizeof buffer, "bmp\\", "背景画像の選択", "BitmapFile ( *.bmp )\0*.bmp\0\0", "bmp",
                        0, nullptr))
        return;
    std::string path = buffer;
    // When no relative path can be made, the picture name on screen stays as it was.
    if (!MakeRelativePath(path)) return;
    // Only the text on screen changes here; WorldMap.m_BackImage gets it in Accept.
    if (cCtrlEditEntry* e = FindCtrl(m_Texts, IDC_WS_IMAGE)) e->m_Ctrl.SetText(path);
}

void cWorldMapSettingDlg::Accept() {
    // Must come first: the size comparison and the picture path below read what this stores.
    StoreCtrls();
    // Only a size the author changed resizes the map (and drops what no longer fits).
    m_bResized = m_Width != WorldMap.m_Width || m_Height != WorldMap.m_Height;
    if (m_bResized) WorldMap.SetSize(m_Width, m_Height);
    if (!WorldMap.m_BackImage.empty()) {
        BmpLoadParams& params = GraphicParams[kGraphicWorldBack];
        std::memset(params.path, 0, sizeof params.path);
        // The buffer is zeroed and one byte is held back, so a path that is too long is cut but
        // still ends in a null.
        std::strncpy(params.path, WorldMap.m_BackImage.c_str(), sizeof params.path - 1);
        CommonGraphics[kGraphicWorldBack].LoadBmpEx(params);  // a failure has named the file
    }
    if (cWorldMapWnd* map = cWorldMapWnd::Current())
        if (map->m_hWnd) SendMessageA(map->m_hWnd, WM_SIZE, SIZE_RESTORED, 0);
    Close(1);
}

void cWorldMapSettingDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (!AcceptCommand(wParam)) return;
    cDialog::OnCommand(wParam, lParam);
    const unsigned id = LOWORD(wParam), code = HIWORD(wParam);
    switch (id) {
    case IDC_WS_BROWSE:
        if (code == BN_CLICKED) Browse();
        break;
    case IDC_WS_COLOR:
        // EN_CHANGE comes with each change of the text, so the preview follows the typing.
        if (code == EN_CHANGE && m_bReady) DrawPreview();
        break;
    case IDC_WM_OK:
        Accept();
        break;
    case IDC_WM_CANCEL:
    // IDCANCEL is what the Esc key sends in a Windows dialog; it ends the dialog like the Cancel
    // button, with nothing stored.
    case IDCANCEL:
        Close(0);
        break;
    default:
        break;
    }
}

LRESULT cWorldMapSettingDlg::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const int handled = OnMessage(hwnd, message, wParam, lParam);
    if (message == WM_CLOSE) {
        Close(0);
        return 1;
    }
    if (message == WM_DRAWITEM) {
        const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // The preview is drawn by its owner: its finished back surface is shown again without
        // being filled anew.
        if (item && item->CtlID == IDC_WS_PREVIEW) {
            m_Preview.m_Ctrl.Present();
            return TRUE;
        }
    }
    return handled;
}
