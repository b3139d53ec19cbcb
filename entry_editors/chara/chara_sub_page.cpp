/*
 * Runs a secondary chara page on m_Work, its own copy of the record. Loading fills the copy and
 * points the controls at it, commands and palette steps go through OnCommand, and leaving the page
 * stores the controls and passes the copy to the window for the other pages. Commands are dropped
 * until OnInitDialog has set m_bReady.
 */
#include "entry_editors/chara/chara_sub_page.h"

#include "controls/page_routines.h"
#include "entry_editors/chara/chara_basic_page.h"
#include "entry_editors/chara/chara_data_window.h"
#include "entry_editors/chara/chara_preview.h"
#include "resources/resource.h"
#include "shell/globals.h"

cCharaSubPage::cCharaSubPage(int dialogId, cWindow* parent, cWindowManager* manager, cCharaDataWindow* window,
                             int pageIndex)
    : cEntryPageOf<cEdChara>(dialogId, parent, manager, window, pageIndex) {
    // The palette copy and the first working record both come from the window's first page, so
    // that page has to be built before this one.
    if (window && window->m_lpBasic && StepsThroughPalette()) m_lpPalette = &window->m_lpBasic->m_PaletteCopy;
    m_NavButtons.Resize(2);
    m_NavButtons.At(0).m_Desc.Init(IDC_ENTRY_PREV);
    m_NavButtons.At(1).m_Desc.Init(IDC_ENTRY_NEXT);
    m_NavLabels.Resize(1);
    m_NavLabels.At(0).m_Desc.Init(IDC_ENTRY_NO);
    m_Preview.m_Desc.Init(IDC_ENTRY_PREVIEW, 32, 32);
    if (window && window->m_lpBasic) m_Work = window->m_lpBasic->m_Work;
    if (m_Work.m_bbInherit.Size() != static_cast<unsigned>(cEdChara::kInheritFlags))
        m_Work.m_bbInherit.Resize(cEdChara::kInheritFlags, 0);
}

void cCharaSubPage::LoadRecord(const cEdChara* record) {
    if (!record) return;
    m_Work = *record;
    // The flow and the inherit flags are filled in before BindPageCtrls, so the descriptors are
    // pointed at vectors that already have their final size.
    if (m_Work.m_Flows.Size() == 0) m_Work.m_Flows.PushBack(cEdFlow());
    if (m_Work.m_bbInherit.Size() != static_cast<unsigned>(cEdChara::kInheritFlags))
        m_Work.m_bbInherit.Resize(cEdChara::kInheritFlags, 0);
    BindPageCtrls();
    if (m_hWnd) {
        // Rebinding can make the controls send change commands; OnCommand drops them while
        // m_Loading is set.
        cLoading loading(this);
        RebindPageCtrls();
    }
}

void cCharaSubPage::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cLoading loading(this);
    cDialog::OnInitDialog(wParam, lParam);
    AttachCtrls(m_NavButtons);
    AttachCtrls(m_NavLabels);
    m_Preview.m_Ctrl.Attach(this, m_Preview.m_Desc);
    AddCtrl(&m_Preview.m_Ctrl);
    AttachPageCtrls();
    ShowNavigation();
    UpdateCtrls();
    InitRules();
    m_bReady = 1;
    Draw();
}

void cCharaSubPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (!AcceptCommand(wParam)) return;
    if (m_Loading || !m_bReady) return;
    cDialog::OnCommand(wParam, lParam);
    if (HIWORD(wParam) == BN_CLICKED && (LOWORD(wParam) == IDC_ENTRY_PREV || LOWORD(wParam) == IDC_ENTRY_NEXT)) {
        const int step = LOWORD(wParam) == IDC_ENTRY_PREV ? -1 : 1;
        if (NavigateEntry(&StageDoc.m_lpEditChara, &StageDoc.m_Picked, step, IDC_ENTRY_NO)) StepRules();
    } else {
        OnPageCommand(wParam);
    }
    EndPageCommand(this, wParam);
    Draw();
}

LRESULT cCharaSubPage::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The message is handled first, otherwise the page's own painting could cover the freshly
    // drawn preview.
    int result = OnMessage(hwnd, message, wParam, lParam);
    // The previews are owner-drawn: whenever they or the page repaint, they show the chara again.
    if (m_hWnd && m_bReady && (message == WM_PAINT || message == WM_DRAWITEM || message == WM_SHOWWINDOW)) Draw();
    return result;
}

void cCharaSubPage::Draw() {
    if (m_bReady) DrawCharaPreview(m_Preview.m_Ctrl, m_Work);
}

void cCharaSubPage::OnSetActive() {
    UpdateCtrls();
    ActiveRules();
    ShowNavigation();
    Draw();
}

void cCharaSubPage::OnKillActive() {
    // Storing comes first so that the other pages receive what the controls show now.
    StoreCtrls();
    if (m_lpWindow) m_lpWindow->SyncPages(&m_Work, m_PageIndex);
}
