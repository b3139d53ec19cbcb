// The six pages of the system settings sheet, each bound straight to the global system record:
//   1 (248) game title, font with its sample, general switches;
//   2 (277) the story, challenge and free modes: lives, rankings, switches;
//   3 (249) stock targets, menu sound effects and music (with browse and previews), bitmap format;
//   4 (250) the status window and the title, world-map and option menus;
//   5 (251) the terms;
//   6 (272) the keys of the game's option file.
// Pages 1 and 2 answer OK and 適用 with the sheet's Apply and give the main window its windows
// back when they go.
#pragma once

#include <string>
#include <vector>

#include "project_editors/record_page.h"

class cSystemSheet;

class cSystemPage : public cRecordPage {
public:
    cSystemPage(int dialogId, cWindow* parent, int kind, cWindowManager* manager);

protected:
    cSystemSheet* Sheet() const;
    int OnApply() override;
    void OnClosed() override;
};

class cSystemPage1 : public cSystemPage {
public:
    cSystemPage1(int dialogId, cWindow* parent, int kind, cWindowManager* manager);
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    // The font sample: "abc ABC あいう 剣弾魔龍" in the face the font combo shows, white on black.
    void Draw() override;

    // The sample picture (430 x 19 pixels).
    cCtrlBitmap& Sample() { return m_Sample.m_Ctrl; }

protected:
    void AttachMore() override;
    void ApplyRules() override;

private:
    cCtrlBitmapEntry m_Sample;
};

class cSystemPage2 : public cSystemPage {
public:
    cSystemPage2(int dialogId, cWindow* parent, int kind, cWindowManager* manager);

protected:
    void ApplyRules() override;
};

class cSystemPage3 : public cSystemPage {
public:
    cSystemPage3(int dialogId, cWindow* parent, int kind, cWindowManager* manager);

    // The rows of the four music combos: "なし", then "001 <name>" for every Bgm entry.
    const std::vector<std::string>& MusicRows() const { return m_MusicRows; }

protected:
    void ApplyRules() override;
    int OnPageCommand(WPARAM wParam) override;

private:
    void PreviewMusic(int row);
    void BrowseSound(int row);
    void PreviewSound(int row);

    std::vector<std::string> m_MusicRows;
};

class cSystemPage4 : public cSystemPage {
public:
    cSystemPage4(int dialogId, cWindow* parent, int kind, cWindowManager* manager);

protected:
    void ApplyRules() override;
};

class cSystemPage5 : public cSystemPage {
public:
    cSystemPage5(int dialogId, cWindow* parent, int kind, cWindowManager* manager);
};

class cSystemPage6 : public cSystemPage {
public:
    cSystemPage6(int dialogId, cWindow* parent, int kind, cWindowManager* manager);

protected:
    void AttachMore() override;
};
