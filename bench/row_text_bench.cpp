// Command rows of a list of 999 mixed commands (every main kind, with movement, shot, database
// and variable references) against formatting 999 strings of the same lengths with snprintf in
// the same run. Prints the best round of each and the ratio.
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_timing.h"
#include "data/database.h"
#include "data/var_name.h"
#include "flow_editors/logic/command_row_text.h"

namespace {

using bench::Best;

template <class R>
void Named(CheckedVector<R>& table, int count, const char* name) {
    table.Clear();
    for (int i = 0; i < count; ++i) {
        R r;
        r.m_Name = name;
        table.PushBack(r);
    }
}

}  // namespace

int main() {
    cEdDatabase db;
    Named(db.m_AnimeSet, 20, "アニメセット");
    Named(db.m_Anime, 200, "アニメーション");
    for (auto& a : db.m_Anime) a.m_Frames.Resize(8);
    Named(db.m_SwordType, 20, "ソード");
    Named(db.m_Effect, 100, "エフェクト");
    for (auto& e : db.m_Effect) e.m_Frames.Resize(12);
    Named(db.m_CharaEffect, 50, "キャラエフェクト");
    Named(db.m_ScrEffect, 50, "画面エフェクト");
    Named(db.m_Picture, 50, "ピクチャー");
    Named(db.m_Sound, 100, "効果音");
    Named(db.m_Bgm, 50, "BGM");
    CheckedVector<cEdVarName> vars;
    Named(vars, 256, "変数の名前");
    cRowTextSources sources;
    sources.database = &db;
    sources.commonVars = &vars;
    sources.stageVars = &vars;

    std::vector<cEdCommand> commands(999);
    for (int i = 0; i < 999; ++i) {
        cEdCommand& c = commands[static_cast<size_t>(i)];
        const int kind = 1 + i % 36;
        c.InitNew(0, kind);
        c.m_Time = static_cast<int16_t>(i % 100);
        c.m_bParallel = static_cast<uint8_t>(i & 1);
        if (kind == 19 || kind == 36) c.m_Text = "C1 = C1 + rand(1, 6)";
        if (kind == 22) {
            c.m_Params.At(0) = 1;
            c.m_Params.At(2) = 1 + i % 255;
            c.m_Params.At(6) = 3;
            c.m_Params.At(11) = 1 + i % 200;
        }
        if (kind >= 26 && kind <= 35) c.m_Params.At(0) = 1 + i % 19;
    }

    std::vector<std::string> rows(999);
    const double ms = Best(30, [&] {
        for (size_t i = 0; i < commands.size(); ++i) CommandRowText(rows[i], commands[i], sources);
    });
    size_t bytes = 0;
    for (const auto& r : rows) bytes += r.size();

    // The baseline: one snprintf per row into a 5120-byte buffer, of a text of the row's length.
    std::vector<std::string> plain(999);
    const double baseMs = Best(30, [&] {
        char buffer[5120];
        for (size_t i = 0; i < rows.size(); ++i) {
            const int n = snprintf(buffer, sizeof buffer, "%d %.*s", static_cast<int>(i), static_cast<int>(rows[i].size()),
                                   rows[i].c_str());
            plain[i].assign(buffer, static_cast<size_t>(n > 0 ? n : 0));
        }
    });
    printf("command rows: 999 mixed commands, %zu bytes of text\n", bytes);
    printf("  row texts         %8.3f ms (%.2f us per row)\n", ms, ms * 1000.0 / 999);
    printf("  snprintf baseline %8.3f ms\n", baseMs);
    printf("  ratio rows / snprintf: %.2f\n", baseMs > 0 ? ms / baseMs : 0.0);
    return 0;
}
