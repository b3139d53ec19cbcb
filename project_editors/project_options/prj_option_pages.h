// The two pages of the project options sheet, bound straight to the global options record.
//   cPrjGeneralPage (193 "全般"): the buttons that open the default block, chara and item in their
//     data windows (which the page owns), the policy for stage files of an older version, and
//     the game program for test play with its automatic detection and "参照".
//   cPrjInheritPage (146 "継承のデフォルト"): the nine default inheritance sources and the 183
//     default inherit flags, one box per flag, their ids taken from one table ended by -1.
#pragma once

#include "project_editors/record_page.h"

class cPropertySheet;
class cPrjOptionSheet;

class cPrjOptionPage : public cRecordPage {
public:
    cPrjOptionPage(int dialogId, cWindow* parent, int kind, cWindowManager* manager);

protected:
    cPrjOptionSheet* Sheet() const;
    int OnApply() override;
};

class cPrjGeneralPage : public cPrjOptionPage {
public:
    cPrjGeneralPage(int dialogId, cWindow* parent, int kind, cWindowManager* manager);
    // Deletes the data windows the page opened.
    ~cPrjGeneralPage() override;

    // The data window of each kind (block, chara, item) the page opened, or null.
    cPropertySheet* m_lpDataWindows[3] = {};

protected:
    void ApplyRules() override;
    int OnPageCommand(WPARAM wParam) override;
    void OnClosed() override;

private:
    void OpenDefaultEntry(int kind);
    int BrowseGameProgram();
};

class cPrjInheritPage : public cPrjOptionPage {
public:
    cPrjInheritPage(int dialogId, cWindow* parent, int kind, cWindowManager* manager);
};

// The ids of the inheritance page's boxes: block "ステージ", "コモン→配置", "ステージ→配置", then
// chara and item in the same three contexts (11, 37 and 13 boxes each), then -1.
constexpr int kInheritBoxCount = 183;
extern const int InheritBoxIds[kInheritBoxCount + 1];
