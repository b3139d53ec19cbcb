// cDatabaseSheet: the modeless sheet "データベース" in which the author edits the ten tables of the
// project's database, one page per table, on working copies. OK and 適用 store every page into
// the tables and write the ten table files; Cancel and the close box write nothing. Two pages
// show animated previews that the idle step advances through Update.
#pragma once

#include <windows.h>

#include "common/win/property_sheet.h"

class cDatabasePage;
class cAnimeSetPage;
class cAnimePage;
class cCharaSpBmpPage;
class cSwordTypePage;
class cEffectPage;
class cCharaEffectPage;
class cScreenEffectPage;
class cPicturePage;
class cSoundPage;
class cBgmPage;
class cEdDatabase;
class cStageEditWindow;
class cWindow;
class cWindowManager;

constexpr int kDatabaseTabs = 10;

class cDatabaseSheet : public cPropertySheet {
public:
    // The sheet registers with the window manager under `slot` (the main window's member that
    // holds it), which the manager empties when it deletes the closed sheet.
    cDatabaseSheet(int mode, cWindow* parent, cWindowManager* manager, cDatabaseSheet** slot = nullptr);
    ~cDatabaseSheet() override;

    // Makes the ten pages and the sheet on tab 0, captioned "データベース"; 0 when it failed.
    int Create();
    // OK or 適用: every page stores twice in tab order, the chara bitmaps are made again from the
    // table (a bitmap that cannot be loaded is named once and drawn empty), then every table file
    // is written. A file that cannot be written is named in an error box; the others are written
    // all the same. 1 when every file was written (else the sheet stays open).
    int Apply();
    // One idle pass: the preview of tab 0 or 1 ticks, any other tab draws.
    void Update(int advance);
    // The sheet has closed (the first page's window went): the music stops and the main window
    // shows and enables its windows again.
    void OnClosed();

    // The page of a tab (null outside 0..9 or before Create).
    cDatabasePage* Page(int tab) const;

    cAnimeSetPage* m_lpAnimeSet = nullptr;
    cAnimePage* m_lpAnime = nullptr;
    cCharaSpBmpPage* m_lpCharaSpBmp = nullptr;
    cSwordTypePage* m_lpSwordType = nullptr;
    cEffectPage* m_lpEffect = nullptr;
    cCharaEffectPage* m_lpCharaEffect = nullptr;
    cScreenEffectPage* m_lpScreenEffect = nullptr;
    cPicturePage* m_lpPicture = nullptr;
    cSoundPage* m_lpSound = nullptr;
    cBgmPage* m_lpBgm = nullptr;

private:
    cStageEditWindow* m_lpMain = nullptr;
    int m_bClosed = 0;
};

// What the main window's database command does: the sheet held in the main window's slot goes,
// every registered window is hidden and disabled, and a new sheet opens in the slot on tab 0.
// The new sheet, or null when it could not be made.
cDatabaseSheet* OpenDatabaseSheet(cStageEditWindow* main);
