/*
 * Collects the choices for a new stage and builds it when OK is pressed. The constructor ties each
 * control to its field in EditConfig and OnInitDialog attaches the controls to the window. What is
 * typed or browsed then stays in the controls until CreateStage stores it. The value CreateStage
 * returns goes straight to Close, so the caller learns from the dialog's result whether the stage
 * was replaced.
 */
#include "stage_editor/new_stage_dialog.h"

#include "common/win/file_dialogs.h"
#include "common/win/message_box.h"
#include "common/win/paths.h"
#include "controls/input_dialogs.h"
#include "data/damaged_files.h"
#include "data/stage_file.h"
#include "data/stage_option_names.h"
#include "resources/resource.h"
#include "shell/globals.h"
#include "stage_editor/logic/new_stage_build.h"

namespace {
enum { kTemplateEdit = 0, kPaletteEdit = 1 };
}  // namespace

cNewStageDialog::cNewStageDialog(int dialogId, cWindow* parent, int mode, cWindowManager* manager)
    : cDialog(dialogId, parent, mode, manager) {
    SetLayout(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, 0);
    m_Edits.Resize(2, cCtrlEditEntry());
    m_Edits.At(kTemplateEdit).m_Desc.Init(IDC_NEW_STAGE_TEMPLATE, &EditConfig.m_NewStageTemplate, MAX_PATH, 0);
    m_Edits.At(kPaletteEdit).m_Desc.Init(IDC_NEW_STAGE_PALETTE_FILE, &EditConfig.m_NewStagePaletteFile, MAX_PATH, 0);
    m_Combos.Resize(1, cCtrlComboEntry<int32_t>());
    m_Combos.At(0).m_Desc.Init(IDC_NEW_STAGE_PALETTE_MODE, &EditConfig.m_NewStagePaletteMode, NewStagePaletteWords, 0);
    m_Buttons.Resize(2, cCtrlButtonEntry());
    m_Buttons.At(0).m_Desc.Init(IDC_NEW_STAGE_TEMPLATE_BROWSE);
    m_Buttons.At(1).m_Desc.Init(IDC_NEW_STAGE_PALETTE_BROWSE);
}

cNewStageDialog::~cNewStageDialog() { Destroy(); }

void cNewStageDialog::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cDialog::OnInitDialog(wParam, lParam);
    AttachCtrls(m_Edits);
    AttachCtrls(m_Buttons);
    AttachCtrls(m_Combos);
    UpdateCtrls();
    UpdateEnables();
    // Set last: until then OnCommand leaves the enables alone, so notifications sent while the
    // controls are being attached and filled do not read a half-prepared combo.
    m_bReady = 1;
}

LRESULT cNewStageDialog::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const int handled = OnMessage(hwnd, message, wParam, lParam);
    if (message == WM_CLOSE) {
        Close(0);
        return 1;
    }
    if (!handled) return 0;
    Draw();
    return 1;
}

void cNewStageDialog::UpdateEnables() {
    const long long mode = m_Combos.At(0).m_Ctrl.GetCurData();
    // A value outside 0 to kNewStagePaletteFile leaves both controls as they were.
    if (mode < 0 || mode > kNewStagePaletteFile) return;
    const int on = mode == kNewStagePaletteFile;
    m_Edits.At(kPaletteEdit).m_Ctrl.Enable(on);
    m_Buttons.At(1).m_Ctrl.Enable(on);
}

void cNewStageDialog::Browse(int editIndex, const char* folder, const char* title, const char* filter,
                             const char* extension) {
    char buffer[MAX_PATH] = "";
    if (!OpenFileDialog(m_hWnd, buffer, MAX_PATH, folder, title, filter, extension, 0, nullptr)) return;
    std::string path = buffer;
    // A file whose path cannot be made relative is dropped and the edit keeps its old text, just
    // as after a cancelled file dialog.
    if (!MakeRelativePath(path)) return;
    m_Edits.At(editIndex).m_Ctrl.SetText(path);
}

void cNewStageDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (!AcceptCommand(wParam)) return;
    cDialog::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDC_NEW_STAGE_TEMPLATE_BROWSE:
        if (HIWORD(wParam) == BN_CLICKED)
            Browse(kTemplateEdit, "data\\stg4\\", "ステージの選択", StageFileFilter, "stg4_*");
        break;
    case IDC_NEW_STAGE_PALETTE_BROWSE:
        if (HIWORD(wParam) == BN_CLICKED)
            Browse(kPaletteEdit, "data\\plt4\\", "ステージパレットの選択", "PaletteFile ( *.plt4 )\0*.plt4\0", "plt4");
        break;
    case IDC_DIALOG_OK:
        // The dialog closes whatever CreateStage returns: answering "no" to the question or a
        // failed build also ends it, with 0.
        Close(CreateStage());
        return;
    case IDC_DIALOG_CANCEL:
    case IDCANCEL:
        Close(0);
        return;
    default:
        break;
    }
    // Reached after the browse buttons and other notifications such as a new combo choice. OK and
    // cancel return earlier, so the controls are not touched after Close.
    if (m_bReady) UpdateEnables();
}

int cNewStageDialog::CreateStage() {
    if (StageDoc.m_bOpen &&
        MessageBoxOwned(m_hWnd, "現在のステージは破棄されます。\n新規作成しますか？\n", "新規作成の確認", MB_YESNO) != IDYES)
        return 0;
    // Has to come before the request is filled, which reads EditConfig and not the controls. It
    // comes after the question, so a "no" leaves the settings unchanged.
    StoreCtrls();
    ShowMessageWindow(m_lpParentClass, &WindowManager, "ステージを作成しています...", "ステージの新規作成",
                      m_lpParentClass, 1, 1);
    cNewStageRequest request;
    request.templatePath = EditConfig.m_NewStageTemplate;
    request.paletteMode = EditConfig.m_NewStagePaletteMode;
    request.paletteFile = EditConfig.m_NewStagePaletteFile;
    // The stage and its history change only once the new stage is complete.
    std::string templateFile;
    const NewStageResult result = BuildNewStage(Stage, request, CommonPalette, PrjOption, &templateFile);
    switch (result) {
    case kNewStageBuilt:
        break;
    case kNewStageNoPaletteFile:
        // On each failure path the progress window goes first, so that it does not stay up beside
        // the error message.
        CloseMessageWindow();
        ErrorMessagef("ステージパレットファイル %s が見つかりません！", request.paletteFile.c_str());
        return 0;
    case kNewStageNoTemplate:
        CloseMessageWindow();
        ErrorMessagef("ステージファイル %s が見つかりません！", request.templatePath.c_str());
        return 0;
    case kNewStageTemplateUnreadable:
        // There, but damaged or held by another program: named as the file it is.
        CloseMessageWindow();
        ErrorMessagef("ステージファイル %s の読み込みに失敗しました！%s", templateFile.c_str(),
                      ReadFailureLine(vx::LastReadFailure()).c_str());
        return 0;
    case kNewStagePaletteUnreadable:
    default:
        CloseMessageWindow();
        ErrorMessagef("ステージパレットファイル %s の読み込みに失敗しました！", request.paletteFile.c_str());
        return 0;
    }
    // The undo history described the stage that has just been replaced.
    StageDoc.ClearHistory();
    StageDoc.m_bOpen = 1;
    // The new stage belongs to no file yet, even when it was copied from a template; the
    // template's path is not taken over.
    StageDoc.m_Path.clear();
    // Reached only after a successful build. After a failure the choices are in EditConfig but are
    // not written to its file here.
    EditConfig.Save(Names.editConfig.c_str());
    CloseMessageWindow();
    return 1;
}
