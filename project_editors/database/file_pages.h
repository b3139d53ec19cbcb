// The four database pages whose records name one file of the project folder: tab 2, the charas'
// own bitmaps ("キャラの専用bmp"); tab 7, pictures ("ピクチャー"); tab 8, sound effects
// ("効果音"); tab 9, background music ("BGM"). The author picks the file with "参照", can let the
// name follow the file name ("ファイル名と同じ") and can listen with "再生".
#pragma once

#include <string>

#include "data/database_records.h"
#include "project_editors/database/database_page.h"

// What differs from page to page.
struct cFilePageKind {
    enum Play { kNoPlay, kPlaySound, kPlayMusic };
    const char* folder;        // where "参照" starts
    const char* title;
    const char* filterText;
    const char* filterPattern;
    const char* defaultExtension;
    Play play;
};

extern const cFilePageKind CharaSpBmpFiles;
extern const cFilePageKind PictureFiles;
extern const cFilePageKind SoundFiles;
extern const cFilePageKind BgmFiles;
extern const cFilePageKind SwordFiles;
extern const cFilePageKind EffectFiles;

// The filter of the open dialog: description and pattern, each ended by a NUL, then a NUL.
std::string FileDialogFilter(const cFilePageKind& kind);

// The name rule of the pages whose name can follow a file: with the box ticked the name edit is
// greyed and, when the path shown has an extension, shows the file name without folder and
// extension; without the tick it is editable.
void ApplyFileNameRule(cCtrlCheck<int>& flag, cCtrlEdit& name, const cCtrlEdit& path);
// "参照": the open dialog of the kind, owned by the page; the chosen file, relative to the program
// folder, goes into the path edit. 0 when it cannot be made relative (nothing changes then); 1
// when chosen or cancelled.
int BrowseFileInto(cDialog* page, const cFilePageKind& files, cCtrlEdit& path);

template <class T>
class cFilePage : public cTablePage<T> {
public:
    cFilePage(int dialogId, cWindow* parent, int kind, cWindowManager* manager, CheckedVector<T>* table,
              unsigned listId, const cFilePageKind& files);

    // With "ファイル名と同じ" ticked the name edit is greyed and, when the path shown has an
    // extension, shows the file name without folder and extension; without the tick it is editable.
    void ApplyNameRule();

protected:
    int OnPageCommand(WPARAM wParam) override;
    void ApplyRules() override { ApplyNameRule(); }
    // "参照": 0 when the chosen file cannot be made relative to the program folder.
    int Browse();
    // "再生": 0 when the music cannot play (the command then ends at once).
    int Play();

    const cFilePageKind& m_Files;
};

class cCharaSpBmpPage : public cFilePage<cEdBmpCharaExc> {
public:
    cCharaSpBmpPage(int dialogId, cWindow* parent, int kind, cWindowManager* manager);
    // The chara bitmaps made again from the table (also when the page was never shown): the sheet
    // does this once per OK or 適用, after the stores. A bitmap that cannot be loaded is named in
    // one box and its charas are drawn empty; 0 when any could not be loaded.
    int ReloadBitmaps();

protected:
    // The size combo ("×4" .. "×100") is enabled only with "巨大キャラ" ticked.
    void ApplyRules() override;
};

class cPicturePage : public cFilePage<cEdPicture> {
public:
    cPicturePage(int dialogId, cWindow* parent, int kind, cWindowManager* manager);
};

class cSoundPage : public cFilePage<cEdSound> {
public:
    cSoundPage(int dialogId, cWindow* parent, int kind, cWindowManager* manager);
};

class cBgmPage : public cFilePage<cEdBgm> {
public:
    cBgmPage(int dialogId, cWindow* parent, int kind, cWindowManager* manager);
};
