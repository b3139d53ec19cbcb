// Applying the database window with every table at 999 records (every page shown, so every page
// stores its working copy, twice, before the ten files are written) against writing the ten files
// alone (cEdDatabase::SaveAll), measured in the same run in a scratch folder.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "common/win/app_handles.h"
#include "common/win/message_box.h"
#include "project_editors/database/database_page.h"
#include "project_editors/database/database_sheet.h"
#include "shell/globals.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Empties the message queue without waiting: PeekMessageA returns false once nothing is queued,
// where GetMessageA would block. A message that PreTranslate takes is not dispatched a second
// time.
void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (WindowManager.PreTranslate(&msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// Works for record types that have an m_Name. The index makes each name in a table different: a
// count of 999 gives record0 to record998.
template <class T>
void Fill(CheckedVector<T>& table, unsigned count) {
    table.Resize(count);
    for (unsigned i = 0; i < count; ++i) table.At(static_cast<int>(i)).m_Name = "record" + std::to_string(i);
}

}  // namespace

int main() {
    InitCommonControls();
    g_Instance = GetModuleHandleA(nullptr);
    // The handler answers IDOK itself, so a box passed to it needs nobody to click, and its text
    // still reaches stderr.
    SetMessageBoxHandler([](const MessageBoxCall& c) {
        fprintf(stderr, "box: %s\n", c.text.c_str());
        return IDOK;
    });
    char temp[MAX_PATH] = "";
    GetTempPathA(MAX_PATH, temp);
    const std::string dir = std::string(temp) + "vx_database_apply_bench";
    CreateDirectoryA(dir.c_str(), nullptr);
    // Relative paths resolve against the scratch folder from here on. The two folders below are
    // made one after the other because CreateDirectoryA creates only the last level of a path.
    SetCurrentDirectoryA(dir.c_str());
    CreateDirectoryA("data", nullptr);
    CreateDirectoryA("data\\database", nullptr);

    Fill(Database.m_AnimeSet, 999);
    Fill(Database.m_Anime, 1000);
    Fill(Database.m_BmpCharaExc, 1000);
    Fill(Database.m_SwordType, 999);
    Fill(Database.m_Effect, 1000);
    Fill(Database.m_CharaEffect, 1000);
    Fill(Database.m_ScrEffect, 1000);
    Fill(Database.m_Picture, 1000);
    Fill(Database.m_Sound, 1000);
    Fill(Database.m_Bgm, 1000);

    cDatabaseSheet* sheet = new cDatabaseSheet(1, nullptr, &WindowManager);
    if (!sheet->Create()) {
        fprintf(stderr, "the sheet could not be made\n");
        return 1;
    }
    // A property sheet normally creates a page when it is first selected, so visiting each tab
    // here keeps that cost out of the timed rounds.
    for (int tab = 0; tab < kDatabaseTabs; ++tab) {
        SendMessageA(sheet->m_hWnd, PSM_SETCURSEL, static_cast<WPARAM>(tab), 0);
        Pump();
    }

    // Medians of several rounds, the three measured in turns so the file system's state is
    // shared alike.
    const int rounds = 9;
    std::vector<double> apply, save, stores;
    for (int r = 0; r < rounds; ++r) {
        auto t0 = std::chrono::steady_clock::now();
        sheet->Apply();
        // The elapsed time is taken before push_back runs, and t1 is read after it, so growth of
        // the vector falls in neither interval.
        apply.push_back(Seconds(t0));
        auto t1 = std::chrono::steady_clock::now();
        Database.SaveAll();
        save.push_back(Seconds(t1));
        auto t2 = std::chrono::steady_clock::now();
        // Two passes, so that this figure compares directly with the storing done inside Apply.
        for (int pass = 0; pass < 2; ++pass)
            for (int tab = 0; tab < kDatabaseTabs; ++tab) sheet->Page(tab)->Store();
        stores.push_back(Seconds(t2));
    }
    // Takes its vector by value, so sorting leaves the samples in their order. With 9 rounds the
    // index is 9 / 2 = 4, the fifth smallest; an even count would give the upper of the two middle
    // values. The vector must not be empty.
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    // These are seconds; the prints multiply by 1000 for milliseconds, so 0.012 shows as 12.00.
    const double a = median(apply), b = median(save), c = median(stores);
    printf("database apply, every table at 999 records, every page shown (median of %d)\n", rounds);
    printf("  Apply (two store passes, then the ten files): %8.2f ms\n", a * 1000);
    printf("  the two store passes alone:                   %8.2f ms\n", c * 1000);
    printf("  SaveAll alone (baseline):                     %8.2f ms\n", b * 1000);
    printf("  ratio Apply / SaveAll:                        %8.2f\n", b > 0 ? a / b : 0.0);
    delete sheet;
    return 0;
}
