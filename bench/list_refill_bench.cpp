// Refilling a record list of 999 records (what every selection change and list command of a
// database page does: LB_RESETCONTENT, then the numbered row text of each record and the end row,
// with the selection put back) against filling a plain list box with the same strings, measured
// in the same run, in the same dialog, with redrawing suspended in both as the pages do. The
// record list is measured twice: with one row selectable, and with several rows selectable as on
// the database pages (where every row's selection flag is put back as well).
#include <windows.h>
#include <commctrl.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "common/core/checked_vector.h"
#include "common/win/dialog.h"
#include "controls/ctrl_list.h"

namespace {

struct Entry {
    int value = 0;
    std::string name;
};

void RowText(std::string* text, int index, Entry* e) {
    char buffer[64];
    snprintf(buffer, sizeof buffer, "%s (%d)", e->name.c_str(), index);
    *text = buffer;
}

class cBenchPage : public cDialog {
public:
    cBenchPage(CheckedVector<Entry>* source) : cDialog(9200, nullptr, kWindowKindDialog, nullptr) {
        SetLayout(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, 0);
        m_List.m_Desc.Init(9201, source, &m_Work, &m_Edit, 0, &RowText, 1, 1, 999, 1, 1, 0);
        m_Multi.m_Desc.Init(9203, source, &m_Work2, &m_Edit2, 1, &RowText, 1, 1, 999, 1, 1, 0);
    }
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
        cDialog::OnInitDialog(wParam, lParam);
        AttachList(m_List);
        AttachList(m_Multi);
        m_bReady = 1;
    }
    cCtrlListEntry<Entry> m_List;
    CheckedVector<Entry> m_Work;
    Entry m_Edit;
    cCtrlListEntry<Entry> m_Multi;
    CheckedVector<Entry> m_Work2;
    Entry m_Edit2;
};

double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
    InitCommonControls();
    CheckedVector<Entry> source;
    for (int i = 0; i < 1000; ++i) source.PushBack(Entry{i, "レコード" + std::to_string(i)});
    cBenchPage page(&source);
    if (!page.Create(0, 1)) {
        printf("list_refill_bench: the dialog could not be created\n");
        return 1;
    }
    cCtrlList<Entry>& list = page.m_List.m_Ctrl;
    cCtrlList<Entry>& multi = page.m_Multi.m_Ctrl;
    HWND plain = GetDlgItem(page.m_hWnd, 9202);

    // The plain list gets exactly the strings the control shows.
    std::vector<std::string> rows;
    for (int i = 1; i < 1000; ++i) rows.push_back(list.Model().RowText(i));
    rows.push_back(std::string(64, '-'));

    const int rounds = 20;
    double controlTime = 0, multiTime = 0, plainTime = 0;
    for (int round = 0; round < rounds; ++round) {
        // Alternate, so that neither side profits from the other's warm caches more often.
        auto t = std::chrono::steady_clock::now();
        SendMessageA(list.m_hWnd, WM_SETREDRAW, FALSE, 0);
        list.Redraw();
        list.RestoreSelection();
        controlTime += Seconds(t);

        t = std::chrono::steady_clock::now();
        SendMessageA(multi.m_hWnd, WM_SETREDRAW, FALSE, 0);
        multi.Redraw();
        multi.RestoreSelection();
        multiTime += Seconds(t);

        t = std::chrono::steady_clock::now();
        SendMessageA(plain, WM_SETREDRAW, FALSE, 0);
        SendMessageA(plain, LB_RESETCONTENT, 0, 0);
        for (const std::string& s : rows) SendMessageA(plain, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
        SendMessageA(plain, LB_SETCURSEL, 0, 0);
        SendMessageA(plain, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(plain, nullptr, TRUE);
        plainTime += Seconds(t);
    }
    int shown = static_cast<int>(SendMessageA(list.m_hWnd, LB_GETCOUNT, 0, 0));
    int plainShown = static_cast<int>(SendMessageA(plain, LB_GETCOUNT, 0, 0));
    printf("list_refill_bench: %d rows (999 records and the end row), %d rounds\n", shown, rounds);
    printf("  record list refill : %8.3f ms per refill\n", controlTime / rounds * 1000.0);
    printf("  record list refill, several rows selectable: %8.3f ms per refill\n", multiTime / rounds * 1000.0);
    printf("  plain list box fill: %8.3f ms per fill (%d rows)\n", plainTime / rounds * 1000.0, plainShown);
    printf("  ratio record list / plain list box: %.2f\n", plainTime > 0 ? controlTime / plainTime : 0.0);
    printf("  ratio record list (several rows selectable) / plain list box: %.2f\n",
           plainTime > 0 ? multiTime / plainTime : 0.0);
    return 0;
}
