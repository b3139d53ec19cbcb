/*
 * Edits one background record in a modal dialog. The constructor chooses the record, from the
 * owner list's working copy or the dialog's own scratch record, and binds the control descriptors
 * to its fields; OnInitDialog then attaches the controls. Edits stay in the controls until OK
 * stores them and closes with 1, while the other ways out close with 0 and store nothing. The fill
 * check switches between a plain colour and a scrolling image, and the sample follows the colour
 * as it is typed.
 */
#include "stage_editor/stage_back_dialog.h"

#include <algorithm>

#include "common/win/file_dialogs.h"
#include "common/win/paths.h"
#include "common/win/surface.h"
#include "controls/ctrl_list.h"
#include "controls/page_routines.h"

namespace {

enum : unsigned {
    kOk = 1000,
    kCancel = 1001,
    kShowAtStart = 1182,
    kFront = 1181,
    kFillColor = 1250,
    kColour = 1251,
    kImage = 1253,
    kBrowse = 1254,
    kSample = 1255,
    kSpeedX = 1256,
    kSpeedY = 1259,
    kAutoX = 1258,
    kAutoY = 1261,
};
// These two limits serve both the edit's range and the clamp in SampleColour, which keep in step
// through them.
constexpr int kColourMin = 16;
constexpr int kColourMax = 207;

}  // namespace

cStageBackDialog::cStageBackDialog(int dialogId, cWindow* parent, int mode, cWindowManager* manager, cCtrl* owner,
                                   int centre)
    : cDialog(dialogId, parent, mode, manager, owner, centre), m_lpBack(&m_Scratch) {
    SetLayout(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    // The record at the list's current row of its working copy (every row is a record, from 0).
    if (auto* list = dynamic_cast<cCtrlList<cEdStageBack>*>(owner)) {
        const int index = list->GetCurIndex();
        // The dialog keeps a pointer into this vector, and the descriptors point into the record,
        // so the list must not add or remove rows while the dialog is open.
        CheckedVector<cEdStageBack>* work = list->Model().Working();
        // With an empty list or no current row m_lpBack stays on m_Scratch, and OK then changes no
        // row.
        if (work && work->InRange(index)) m_lpBack = &work->At(index);
    }
    cEdStageBack& b = *m_lpBack;

    cCtrlEditValEntry<int> colour;
    colour.m_Desc.Init(kColour, &b.m_ColorIndex, kColourMin, kColourMax, 1252, 1);
    m_IntEdits.PushBack(colour);
    cCtrlEditValEntry<double> speed;
    speed.m_Desc.Init(kSpeedX, &b.m_ScrollSpeedX, -640.0, 640.0, 1257, 0.01);
    m_DoubleEdits.PushBack(speed);
    speed.m_Desc.Init(kSpeedY, &b.m_ScrollSpeedY, -480.0, 480.0, 1260, 0.01);
    m_DoubleEdits.PushBack(speed);
    cCtrlEditEntry image;
    image.m_Desc.Init(kImage, &b.m_Image, 260, 0);
    m_TextEdits.PushBack(image);
    const struct {
        unsigned id;
        int32_t* flag;
    } checks[] = {{kShowAtStart, &b.m_bShowAtStart}, {kFillColor, &b.m_bFillColor}, {kFront, &b.m_bFront},
                  {kAutoX, &b.m_bAutoScrollX},       {kAutoY, &b.m_bAutoScrollY}};
    for (const auto& c : checks) {
        cCtrlCheckEntry<int> e;
        e.m_Desc.Init(c.id, c.flag);
        m_Checks.PushBack(e);
    }
    m_Sample.m_Desc.Init(kSample, 32, 32);
    cCtrlButtonEntry browse;
    browse.m_Desc.Init(kBrowse);
    m_Buttons.PushBack(browse);
}

cStageBackDialog::~cStageBackDialog() = default;

void cStageBackDialog::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cDialog::OnInitDialog(wParam, lParam);
    AttachCtrls(m_IntEdits);
    AttachCtrls(m_DoubleEdits);
    AttachCtrls(m_TextEdits);
    AttachCtrls(m_Checks);
    // The sample is a lone member, not a table for AttachCtrls, so it is attached and registered
    // by hand.
    m_Sample.m_Ctrl.Attach(this, m_Sample.m_Desc);
    AddCtrl(&m_Sample.m_Ctrl);
    AttachCtrls(m_Buttons);
    // The controls are filled first because UpdateEnables reads the fill check from the screen.
    UpdateCtrls();
    UpdateEnables();
    m_bReady = 1;
}

void cStageBackDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (!AcceptCommand(wParam)) return;
    cDialog::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case kOk:
        // The values must be read before Close, while the controls still exist.
        StoreCtrls();
        Close(1);
        return;
    case kCancel:
    case IDCANCEL:  // Escape
        Close(0);
        return;
    case kBrowse:
        if (HIWORD(wParam) == BN_CLICKED) Browse();
        break;
    default:
        break;
    }
    if (m_bReady && CommandCtrlId(wParam)) UpdateEnables();
    // Each command of the colour edit, typing included, repaints the sample.
    if (m_bReady && LOWORD(wParam) == kColour) Draw();
}

void cStageBackDialog::Browse() {
    char buffer[260] = "";
    // The filter is a pair of strings, shown text and pattern, each ended by a NUL, with one more
    // NUL closing the list.
    if (!OpenFileDialog(m_hWnd, buffer, sizeof buffer, "bmp\\back\\", "ビットマップの選択",
                        "BitmapFile ( *.bmp )\0*.bmp\0\0", "bmp", 0, nullptr))
        return;
    std::string path = buffer;
    // When the path cannot be made relative the choice is dropped and the edit keeps its old text.
    if (!MakeRelativePath(path)) return;
    // Only the control changes here; the record gets the path on OK.
    if (cCtrlEditEntry* e = FindCtrl(m_TextEdits, kImage)) e->m_Ctrl.SetText(path);
}

LRESULT cStageBackDialog::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    int handled = OnMessage(hwnd, message, wParam, lParam);
    if (message == WM_CLOSE) {
        Close(0);
        return 1;
    }
    if (!handled) return 0;
    if (m_bReady) Draw();
    return 1;
}

// Ticking the fill check leaves the colour edit usable and greys the image, its browse button and
// the scroll settings; clearing it does the reverse.
void cStageBackDialog::UpdateEnables() {
    cCtrlCheckEntry<int>* fill = FindCtrl(m_Checks, kFillColor);
    const int colour = fill && fill->m_Ctrl.GetCheck() ? 1 : 0;
    EnableCtrl(m_IntEdits, kColour, colour);
    EnableCtrl(m_TextEdits, kImage, !colour);
    EnableCtrl(m_Buttons, kBrowse, !colour);
    EnableCtrl(m_DoubleEdits, kSpeedX, !colour);
    EnableCtrl(m_DoubleEdits, kSpeedY, !colour);
    EnableCtrl(m_Checks, kAutoX, !colour);
    EnableCtrl(m_Checks, kAutoY, !colour);
}

int cStageBackDialog::SampleColour() {
    cCtrlEditValEntry<int>* e = FindCtrl(m_IntEdits, kColour);
    // Before the edit has a window the record's own colour is used. The clamp keeps half-typed
    // numbers in range: 5 gives 16, 250 gives 207.
    const int typed = e && e->m_Ctrl.m_hWnd ? e->m_Ctrl.GetValue() : m_lpBack->m_ColorIndex;
    return std::min(std::max(typed, kColourMin), kColourMax);
}

void cStageBackDialog::Draw() {
    cCtrlBitmap& sample = m_Sample.m_Ctrl;
    // Messages can arrive before the sample has a window or a surface; there is nothing to paint
    // then.
    if (!sample.m_hWnd || sample.Back().IsEmpty()) return;
    const RGBQUAD& q = m_Pal[SampleColour()];
    const BYTE bgr[3] = {q.rgbBlue, q.rgbGreen, q.rgbRed};
    sample.Back().FillRgb(bgr);
    sample.Present();
}
