/*
 * Implements what the pages built on one project file share: the file kinds, the open dialog, the
 * rule that lets a name follow its file, and playback. The constructor of cFilePage binds name,
 * path and check box to m_Edit; its methods later find those controls again by id and work on what
 * they show. ApplyFileNameRule and BrowseFileInto stand outside the template so that a page with
 * different path fields can call them too. The small page classes at the end supply their table,
 * list id and file kind.
 */
#include "project_editors/database/file_pages.h"

#include "common/core/sjis_path.h"
#include "common/win/bgm_manager.h"
#include "common/win/file_dialogs.h"
#include "common/win/mci_player.h"
#include "common/win/message_box.h"
#include "common/win/paths.h"
#include "controls/page_routines.h"
#include "resources/resource.h"
#include "shell/globals.h"
#include "shell/project_graphics.h"

const cFilePageKind CharaSpBmpFiles = {"bmp\\chara_sp\\", "専用bmpの選択", "BitmapFile ( *.bmp )", "*.bmp", "bmp",
                                       cFilePageKind::kNoPlay};
const cFilePageKind PictureFiles = {"bmp\\picture\\", "ビットマップの選択", "BitmapFile ( *.bmp )", "*.bmp", "bmp",
                                    cFilePageKind::kNoPlay};
const cFilePageKind SoundFiles = {"wave", "効果音の選択", "WaveFile ( *.wav )", "*.wav", "wav",
                                  cFilePageKind::kPlaySound};
const cFilePageKind BgmFiles = {"bgm\\", "BGMの選択", "BgmFile ( *.mid;*.ogg )", "*.mid;*.ogg", "mid;ogg",
                                cFilePageKind::kPlayMusic};

const cFilePageKind SwordFiles = {"bmp\\sword\\", "ビットマップの選択", "BitmapFile ( *.bmp )", "*.bmp", "bmp",
                                  cFilePageKind::kNoPlay};
const cFilePageKind EffectFiles = {"bmp\\effect\\", "ビットマップの選択", "BitmapFile ( *.bmp )", "*.bmp", "bmp",
                                   cFilePageKind::kNoPlay};

// The NULs are added one by one because appending a C string stops at its first NUL. For BGM the
// result is the description, NUL, "*.mid;*.ogg", NUL, NUL; the last NUL ends the whole list. Pass
// it on as a pointer to the full buffer, since copying it as a C string would keep only the
// description.
std::string FileDialogFilter(const cFilePageKind& kind) {
    std::string filter = kind.filterText;
    filter.push_back('\0');
    filter += kind.filterPattern;
    filter.push_back('\0');
    filter.push_back('\0');
    return filter;
}

// Works on the text in the controls, not on the record, so an unsaved path counts. With the box
// ticked, "bmp\effect\fire.bmp" loses its folder, then its extension, and the name becomes "fire".
// A path without an extension, an empty one included, leaves the name text as it was, though still
// greyed.
void ApplyFileNameRule(cCtrlCheck<int>& flag, cCtrlEdit& name, const cCtrlEdit& path) {
    if (flag.GetCheck() != BST_CHECKED) {
        name.Enable(1);
        return;
    }
    name.Enable(0);
    std::string file;
    path.GetText(file);
    StripDirectory(file);
    if (RemoveExtension(file)) name.SetText(file);
}

int BrowseFileInto(cDialog* page, const cFilePageKind& files, cCtrlEdit& path) {
    char buffer[260] = {};
    // Held in a local because the dialog gets a pointer into it, which must stay valid for the
    // whole call.
    const std::string filter = FileDialogFilter(files);
    if (!OpenFileDialog(page ? page->m_hWnd : nullptr, buffer, sizeof buffer, files.folder, files.title,
                        filter.c_str(), files.defaultExtension, 0, nullptr))
        return 1;
    std::string chosen = buffer;
    // Only a path that could be made relative reaches the edit. On failure the edit keeps its old
    // text and the 0 goes back through the page's command handler.
    if (!MakeRelativePath(chosen)) return 0;
    path.SetText(chosen);
    return 1;
}

// Listing starts at record 1, unlike the sword type page, which passes 0. The file kind is kept by
// reference, so it must outlive the page; the constants above do.
template <class T>
cFilePage<T>::cFilePage(int dialogId, cWindow* parent, int kind, cWindowManager* manager, CheckedVector<T>* table,
                        unsigned listId, const cFilePageKind& files)
    : cTablePage<T>(dialogId, parent, kind, manager, table, listId, 1, kDatabaseMaxRecords), m_Files(files) {
    this->AddNameEdit(IDC_DB_NAME);
    cCtrlEditEntry path;
    path.m_Desc.Init(IDC_DB_PATH, &this->m_Edit.m_Path, 260, 0);
    cCtrlCheckEntry<int> flag;
    flag.m_Desc.Init(IDC_DB_NAME_IS_FILE, &this->m_Edit.m_bNameIsFile);
    this->m_Texts.PushBack(path);
    this->m_Checks.PushBack(flag);
    this->AddButton(IDC_DB_COUNT);
    this->AddButton(IDC_DB_BROWSE);
}

template <class T>
void cFilePage<T>::ApplyNameRule() {
    cCtrlCheckEntry<int>* flag = FindCtrl(this->m_Checks, IDC_DB_NAME_IS_FILE);
    cCtrlEditEntry* name = FindCtrl(this->m_Texts, IDC_DB_NAME);
    cCtrlEditEntry* path = FindCtrl(this->m_Texts, IDC_DB_PATH);
    // The rule needs all three controls, so it is skipped as a whole if one is not found.
    if (flag && name && path) ApplyFileNameRule(flag->m_Ctrl, name->m_Ctrl, path->m_Ctrl);
}

template <class T>
int cFilePage<T>::Browse() {
    cCtrlEditEntry* path = FindCtrl(this->m_Texts, IDC_DB_PATH);
    return path ? BrowseFileInto(this, m_Files, path->m_Ctrl) : 1;
}

// Plays the path in the edit buffer. An empty path and a page of kind kNoPlay do nothing and
// return 1. The two failures differ: a sound that won't play shows the message and still returns
// 1, while music returns 0.
template <class T>
int cFilePage<T>::Play() {
    const std::string& path = this->m_Edit.m_Path;
    if (path.empty()) return 1;
    if (m_Files.play == cFilePageKind::kPlaySound) {
        if (!PlaySoundFile(this->m_hWnd, MciPlayer, 0, path.c_str(), 0)) ErrorMessagef("読み込み失敗！");
        return 1;
    }
    if (m_Files.play == cFilePageKind::kPlayMusic) {
        // The file has to be put into slot 0 before Play, which is then asked for that same slot.
        BgmManager.SetSlot(0, path.c_str());
        if (!BgmManager.Play(0, 0, 1, 1)) {
            ErrorMessagef("読み込み失敗！");
            return 0;
        }
    }
    return 1;
}

template <class T>
int cFilePage<T>::OnPageCommand(WPARAM wParam) {
    // Notifications other than a click end here, so an edit or list message never starts browsing
    // or playback.
    if (HIWORD(wParam) != BN_CLICKED) return 1;
    switch (LOWORD(wParam)) {
    case IDC_DB_BROWSE: return Browse();
    case IDC_DB_PLAY: return Play();
    default: return 1;
    }
}

// The member definitions are in this source file, so other files can link only against the
// instantiations listed here. A page for a new record type needs its own line, as cEdEffect has
// for the effect page.
template class cFilePage<cEdBmpCharaExc>;
template class cFilePage<cEdPicture>;
template class cFilePage<cEdSound>;
template class cFilePage<cEdBgm>;
template class cFilePage<cEdEffect>;

cCharaSpBmpPage::cCharaSpBmpPage(int dialogId, cWindow* parent, int kind, cWindowManager* manager)
    : cFilePage(dialogId, parent, kind, manager, &Database.m_BmpCharaExc, IDC_DB_CHARA_SP_BMP_LIST, CharaSpBmpFiles) {
    cCtrlCheckEntry<int> giant;
    giant.m_Desc.Init(IDC_DB_GIANT, &m_Edit.m_bGiant);
    m_Checks.PushBack(giant);
    cCtrlComboEntry<int> size;
    size.m_Desc.Init(IDC_DB_GIANT_SIZE, &m_Edit.m_GiantSize, CharaGiantSizeNames, kCharaGiantSizeOffset);
    m_Combos.PushBack(size);
}

// Reads the table in Database, not m_Edit, so an edit that has not been stored there has no effect
// on the bitmaps.
int cCharaSpBmpPage::ReloadBitmaps() { return LoadCharaBitmaps(CharaBitmaps, Database.m_BmpCharaExc); }

// Replaces the base version, so it has to call ApplyNameRule itself or the name would stop
// following the file.
void cCharaSpBmpPage::ApplyRules() {
    ApplyNameRule();
    cCtrlCheckEntry<int>* giant = FindCtrl(m_Checks, IDC_DB_GIANT);
    if (giant) EnableCtrl(m_Combos, IDC_DB_GIANT_SIZE, giant->m_Ctrl.GetCheck() == BST_CHECKED);
}

cPicturePage::cPicturePage(int dialogId, cWindow* parent, int kind, cWindowManager* manager)
    : cFilePage(dialogId, parent, kind, manager, &Database.m_Picture, IDC_DB_PICTURE_LIST, PictureFiles) {}

cSoundPage::cSoundPage(int dialogId, cWindow* parent, int kind, cWindowManager* manager)
    : cFilePage(dialogId, parent, kind, manager, &Database.m_Sound, IDC_DB_SOUND_LIST, SoundFiles) {}

cBgmPage::cBgmPage(int dialogId, cWindow* parent, int kind, cWindowManager* manager)
    : cFilePage(dialogId, parent, kind, manager, &Database.m_Bgm, IDC_DB_BGM_LIST, BgmFiles) {}
