/*
 * The dialog's controls are bound to fields of EditConfig, so a change made on screen goes through
 * OnCommand and StoreOption into the settings, and the conversion reads its options from there
 * rather than from the controls. Files reach m_Paths by way of the list control, from the open
 * dialog or from a drop. ConvertAll takes a copy of those paths and hands them one at a time to
 * ConvertBitmap, which prepares the palettes and leaves the file work to vx::ConvertBitmapFile.
 * While m_bConverting is set, a second run and both ways of closing the dialog are refused.
 */
#include "project_editors/bitmap_tool/bmp_convert_dlg.h"

#include <shellapi.h>

#include <cstring>
#include <new>
#include <vector>

#include "common/core/report_log.h"
#include "common/win/file_dialogs.h"
#include "common/win/message_box.h"
#include "common/win/paths.h"
#include "common/win/save_failure.h"
#include "common/win/surface.h"
#include "project_editors/bitmap_tool/logic/bmp_convert.h"
#include "resources/resource.h"
#include "shell/globals.h"

namespace {

// The path goes in as an argument and not as the format, so a percent sign in a file name is shown
// as it is.
void PathRow(std::string* text, int, std::string* path) { StrFormat(*text, "%s", path->c_str()); }

// The options in the form the converter takes them.
vx::BmpConvertOptions CurrentOptions() {
    // Read afresh for each file ConvertBitmap handles; nothing is cached between calls.
    vx::BmpConvertOptions o;
    o.useTransparent = EditConfig.m_bUseTransparent;
    o.transparentIndex = EditConfig.m_TransparentIndex;
    o.replaceLine = EditConfig.m_bReplaceLineColor;
    o.lineIn = EditConfig.m_LineColorIn;
    o.lineOut = EditConfig.m_LineColorOut;
    return o;
}

// Windows names compare without regard to case: "BMP" is a bitmap as "bmp" is.
bool IsBitmapName(const std::string& path) {
    // The extension comes without its dot, so "a.BMP" gives "BMP" and passes, while "a.bmpx" fails
    // on the length and a name without an extension fails at once.
    std::string ext;
    if (!GetExtension(ext, path) || ext.size() != 3) return false;
    return lstrcmpiA(ext.c_str(), "bmp") == 0;
}

}  // namespace

// Each descriptor holds the address of its EditConfig field, which must therefore outlive the
// dialog. The positions in m_Checks, m_Values and m_Texts matter: ApplyEnableRules and
// BrowseOutputFolder address the controls by index, so a new entry belongs at the end.
cBmpConvertDlg::cBmpConvertDlg(int resourceId, cWindow* parent, int kind, cWindowManager* manager)
    : cDialog(resourceId, parent, kind, manager) {
    SetLayout(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    m_Canvas.m_Desc.Init(IDC_BMPC_CANVAS, 0, 0);
    m_List.m_Desc.Init(IDC_BMPC_LIST, nullptr, &m_Paths, nullptr, 0, &PathRow, 0, 0, 1000, 0, 1, 0);
    m_Checks.Resize(3, cCtrlCheckEntry<int>());
    m_Checks.At(0).m_Desc.Init(IDC_BMPC_USE_TRANS, &EditConfig.m_bUseTransparent);
    m_Checks.At(1).m_Desc.Init(IDC_BMPC_LINE, &EditConfig.m_bReplaceLineColor);
    m_Checks.At(2).m_Desc.Init(IDC_BMPC_OVERWRITE, &EditConfig.m_bOutputSameAsInput);
    m_Values.Resize(3, cCtrlEditValEntry<int>());
    m_Values.At(0).m_Desc.Init(IDC_BMPC_TRANS_INDEX, &EditConfig.m_TransparentIndex, 0, 255, IDC_BMPC_TRANS_SPIN, 1);
    m_Values.At(1).m_Desc.Init(IDC_BMPC_LINE_IN, &EditConfig.m_LineColorIn, 0, 255, IDC_BMPC_LINE_IN_SPIN, 1);
    m_Values.At(2).m_Desc.Init(IDC_BMPC_LINE_OUT, &EditConfig.m_LineColorOut, 0, 255, IDC_BMPC_LINE_OUT_SPIN, 1);
    m_Texts.Resize(1, cCtrlEditEntry());
    m_Texts.At(0).m_Desc.Init(IDC_BMPC_FOLDER, &EditConfig.m_OutputFolder, 260, 0);
}

// Destroy is called here because the control members still exist at this point; they are gone by
// the time the base class destructor runs.
cBmpConvertDlg::~cBmpConvertDlg() { Destroy(); }

void cBmpConvertDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cDialog::OnInitDialog(wParam, lParam);
    AttachCanvas(m_Canvas);
    m_Canvas.m_Ctrl.Show(0);
    AttachList(m_List);
    DragAcceptFiles(m_List.m_Ctrl.m_hWnd, TRUE);
    AttachCtrls(m_Values);
    AttachCtrls(m_Texts);
    AttachCtrls(m_Checks);
    // The controls must hold the settings before the enable rules run, since those read the check
    // boxes and not EditConfig.
    UpdateCtrls();
    ApplyEnableRules();
    // Set last: filling the controls can itself send change notifications, and OnCommand stores
    // nothing until this flag is set.
    m_bReady = 1;
}

// Check 0 governs the transparent index and check 1 both line colours. Check 2 works the other way
// round: the folder edit is enabled only while the files are not written over themselves.
void cBmpConvertDlg::ApplyEnableRules() {
    const int transparent = m_Checks.At(0).m_Ctrl.GetCheck() == BST_CHECKED;
    const int line = m_Checks.At(1).m_Ctrl.GetCheck() == BST_CHECKED;
    const int overwrite = m_Checks.At(2).m_Ctrl.GetCheck() == BST_CHECKED;
    m_Values.At(0).m_Ctrl.Enable(transparent);
    m_Values.At(1).m_Ctrl.Enable(line);
    m_Values.At(2).m_Ctrl.Enable(line);
    m_Texts.At(0).m_Ctrl.Enable(!overwrite);
}

// Only the control with this id is written back, so the others keep whatever is being typed in
// them. An id found in none of the three arrays, such as a button's, changes nothing.
void cBmpConvertDlg::StoreOption(int id) {
    for (auto& e : m_Checks)
        if (e.m_Ctrl.m_Id == id) e.m_Ctrl.CtrlToData();
    for (auto& e : m_Values)
        if (e.m_Ctrl.m_Id == id) e.m_Ctrl.CtrlToData();
    for (auto& e : m_Texts)
        if (e.m_Ctrl.m_Id == id) e.m_Ctrl.CtrlToData();
}

void cBmpConvertDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (!AcceptCommand(wParam)) return;
    cDialog::OnCommand(wParam, lParam);
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    const int changed = m_bReady ? CommandCtrlId(wParam) : 0;
    switch (id) {
    case IDCANCEL:  // Esc closes the tool as the close box does
        // Returns without reaching the code below the switch, so no control is touched after
        // Close.
        if (!m_bConverting) Close(0);
        return;
    case IDC_BMPC_ADD:
        if (code == BN_CLICKED) AddFromOpenDialog();
        break;
    case IDC_BMPC_CLEAR:
        if (code == BN_CLICKED) m_List.m_Ctrl.ClearRows();
        break;
    case IDC_BMPC_BROWSE:
        if (code == BN_CLICKED) BrowseOutputFolder();
        break;
    case IDC_BMPC_CONVERT:
        if (code == BN_CLICKED) ConvertAll();
        break;
    case IDC_BMPC_LIST:
        if (code == LBN_SELCHANGE) m_List.m_Ctrl.OnSelChange();
        break;
    default:
        break;
    }
    if (changed) {
        StoreOption(changed);
        ApplyEnableRules();
    }
    m_List.m_Ctrl.RestoreSelection();
}

LRESULT cBmpConvertDlg::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        // A message box shown during a run dispatches messages, so a close request can arrive
        // while ConvertAll is still on the stack and using this object.
        if (m_bConverting) return 1;  // the run ends first
        Close(0);
        return 1;
    }
    if (message == WM_DROPFILES) {
        AddDropped(reinterpret_cast<HDROP>(wParam));
        return 1;
    }
    return cDialog::WndProc(hwnd, message, wParam, lParam);
}

// The buffer has room for 1000 paths of 260 bytes, because several files can be chosen at once.
// Cancelling leaves the list as it was.
void cBmpConvertDlg::AddFromOpenDialog() {
    std::vector<char> buffer(260000);
    std::vector<std::string> chosen;
    if (!OpenFileDialog(m_hWnd, buffer.data(), static_cast<int>(buffer.size()), "bmp\\", "bmpの選択",
                        "BitmapFile ( *.bmp )\0*.bmp\0\0", "bmp", 1, &chosen))
        return;
    CheckedVector<std::string> paths;
    for (std::string& path : chosen) {
        MakeRelativePath(path);  // a path on another drive stays as chosen
        paths.PushBack(path);
    }
    m_List.m_Ctrl.AddItems(paths, 1);
}

void cBmpConvertDlg::BrowseOutputFolder() {
    char folder[kPathBufferSize] = {0};
    cCtrlEdit& edit = m_Texts.At(0).m_Ctrl;
    // The dialog opens on the folder the edit shows, while it names one.
    std::string start;
    edit.GetText(start);
    // An empty or mistyped folder must not decide where the dialog opens, so the default folder
    // takes its place.
    if (start.empty() || !IsDirectory(start)) start = "bmp\\convert\\";
    if (!BrowseFolder(m_hWnd, folder, start.c_str(), "出力先のパス指定")) return;
    // Unlike a chosen file, a folder that cannot be made relative is not taken, and the edit keeps
    // its text.
    if (!MakeRelativePath(folder)) return;
    edit.SetText(folder);
    // Stored directly, so the setting does not depend on a change notification from SetText.
    edit.CtrlToData();
}

void cBmpConvertDlg::AddDropped(HDROP drop) {
    // The index 0xFFFFFFFF asks for the number of dropped items instead of a name.
    const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    CheckedVector<std::string> added;
    for (UINT i = 0; i < count; ++i) {
        // A longer path would be cut short: it is passed over.
        if (DragQueryFileA(drop, i, nullptr, 0) >= kPathBufferSize) continue;
        char buffer[kPathBufferSize] = {0};
        DragQueryFileA(drop, i, buffer, kPathBufferSize);
        std::string path = buffer;
        if (!MakeRelativePath(path)) continue;
        // A folder contributes the bitmaps ListFiles finds in it. They are filtered again, so that
        // a subfolder called "x.bmp" does not enter the list as a file.
        if (IsDirectory(path)) {
            std::vector<std::string> files;
            ListFiles(files, path.c_str(), "bmp");
            CheckedVector<std::string> bitmaps;
            for (const std::string& file : files)
                if (IsBitmapName(file) && !IsDirectory(file)) bitmaps.PushBack(file);
            m_List.m_Ctrl.AddItems(bitmaps, 1);
        } else if (IsBitmapName(path)) {
            m_List.m_Ctrl.AddItem(path, 1);
        }
    }
    // Frees the memory the shell allocated for the drop. The loop skips items with continue and
    // never returns, so this line is always reached.
    DragFinish(drop);
}

void cBmpConvertDlg::ConvertAll() {
    if (m_bConverting || m_Paths.Empty()) return;
    m_bConverting = 1;
    // The pairs are fixed before the first file: the list cannot change under the run.
    std::vector<std::string> inputs = m_Paths.Std();
    // Taken once like the inputs, so every file of the run goes to the same place even if the
    // settings change meanwhile.
    const int overwrite = EditConfig.m_bOutputSameAsInput;
    const std::string folder = EditConfig.m_OutputFolder;
    SetWaitCursor();
    for (const std::string& input : inputs) {
        // The result is not needed: a failed file has already shown its own box, and the run goes
        // on with the next one.
        ConvertBitmap(vx::BmpConvertOutputPath(input, folder, overwrite), input);
        SetWaitCursor();  // an error box may have shown the arrow
    }
    SetArrowCursor();
    MessageBoxRouted(m_hWnd, "変換完了", "変換完了！", MB_OK);
    m_bConverting = 0;
}

int cBmpConvertDlg::ConvertBitmap(const std::string& output, const std::string& input) {
    // The matching palette as a GDI palette: the nearest entry of a colour is asked of it.
    std::vector<unsigned char> memory(sizeof(LOGPALETTE) + 255 * sizeof(PALETTEENTRY));
    // LOGPALETTE already contains one entry, so 255 more make the 256 filled below: 4 + 256 * 4 =
    // 1028 bytes.
    LOGPALETTE* log = reinterpret_cast<LOGPALETTE*>(memory.data());
    log->palVersion = 0x300;
    log->palNumEntries = 256;
    for (int i = 0; i < 256; ++i) {
        log->palPalEntry[i].peRed = ProjectPalette[i].rgbRed;
        log->palPalEntry[i].peGreen = ProjectPalette[i].rgbGreen;
        log->palPalEntry[i].peBlue = ProjectPalette[i].rgbBlue;
        log->palPalEntry[i].peFlags = 0;
    }
    HPALETTE palette = CreatePalette(log);
    if (!palette) {
        OutOfMemory();
        return 0;
    }
    vx::NearestColourFn nearest = [palette](uint8_t red, uint8_t green, uint8_t blue) {
        UINT n = GetNearestPaletteIndex(palette, RGB(red, green, blue));
        // Without this test CLR_INVALID would be masked to 255 later and end as entry 31; as 0 it
        // becomes entry 52, like any match on entry 0.
        return n == CLR_INVALID ? 0 : static_cast<int>(n);
    };
    // Entries 208 to 239 are the large block that the converted file takes from m_Pal instead of
    // the matching palette.
    for (int i = 208; i < 240; ++i)
        TracePrintf("m_Pal[i] = (%d,%d,%d)", m_Pal[i].rgbRed, m_Pal[i].rgbGreen, m_Pal[i].rgbBlue);
    // RGBQUAD stores blue, green, red and a reserved byte, the layout of a bitmap's colour table,
    // so both palettes can be passed as plain bytes.
    const vx::BmpConvertResult result =
        vx::ConvertBitmapFile(output, input, CurrentOptions(), reinterpret_cast<const uint8_t*>(ProjectPalette),
                              reinterpret_cast<const uint8_t*>(m_Pal), nearest);
    // The lambda uses the handle, so the palette may go only after the conversion, and it goes
    // before any error box opens.
    DeleteObject(palette);
    if (result == vx::BmpConvertResult::Written) return 1;
    // A write that failed part way says why, as every save does.
    const std::string text = result == vx::BmpConvertResult::WriteFailed
                                 ? SaveFailureText(output, vx::LastWriteFailure())
                                 : vx::BmpConvertMessage(result, output, input);
    ErrorMessagefOwned(m_hWnd, "%s", text.c_str());
    return 0;
}

// The nothrow form makes a failed allocation a null pointer, answered with the out-of-memory
// report. The dialog object has to live until DoModal returns.
void OpenBmpConvertTool(cWindow* parent, cWindowManager* manager) {
    cBmpConvertDlg* dialog = new (std::nothrow) cBmpConvertDlg(IDD_BMP_CONVERT, parent, kWindowKindDialog, manager);
    if (!dialog) {
        OutOfMemory();
        return;
    }
    dialog->DoModal(kOpenDisableOthers);
    delete dialog;
}
