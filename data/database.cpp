/*
 * Fills, loads, saves and measures the ten database tables. ForEachTable hands over each table
 * with its index, and that index picks the file name and the least count, so the two arrays below
 * must keep the table order. Loading ends, and saving begins, with padding short tables and
 * resetting the fixed entries. ProjectDatabase gives other code the registered database or a
 * built-in one.
 */
#include "data/database.h"

#include <algorithm>

const char* const DatabaseFileNames[kDatabaseTables] = {
    "AnimeSet.dat", "Anime.dat",       "Bmp_CharaExc.dat", "SwordType.dat", "Effect.dat",
    "CharaEffect.dat", "ScrEffect.dat", "Picture.dat",      "Sound.dat",     "Bgm.dat"};

const unsigned DatabaseDefaultCounts[kDatabaseTables] = {1, 2, 2, 1, 2, 2, 2, 2, 2, 2};

namespace {

// Clearing first makes every entry a default one; Resize alone would keep those already there.
template <class T>
void Refill(CheckedVector<T>& table, unsigned count) {
    table.Clear();
    table.Resize(count, T());
}

template <class T>
void ResizeTo(CheckedVector<T>& table, unsigned count) {
    table.Resize(count, T());
}

const cEdDatabase* g_lpProjectDatabase = nullptr;

}  // namespace

void cEdDatabase::SetDefaults() {
    Clear();
    ForEachTable([](int index, auto& table) { Refill(table, DatabaseDefaultCounts[index]); });
    m_Anime.At(0).m_Name = "なし";
    m_Anime.At(1).m_Name = "アクションA";
    ResetFixedEntries();
}

std::string cEdDatabase::TablePath(const char* dir, int table) {
    std::string path = dir ? dir : "";
    if (table >= 0 && table < kDatabaseTables) path += DatabaseFileNames[table];
    return path;
}

// The lambdas hold references to this object's tables. The last one may run after LoadAll has
// returned, so the database must stay alive and in place until then.
int cEdDatabase::LoadAll(const char* dataDir, const char* defaultDir, cProjectFileReport* report) {
    ForEachTable([&](int index, auto& table) {
        LoadWithFallback(
            TablePath(dataDir, index), TablePath(defaultDir, index),
            [&table](const char* path) { return LoadTable(table, path); },
            [&table, index] { ResizeTo(table, DatabaseDefaultCounts[index]); },
            [&table](const char* path) { return SaveTable(table, path); }, report,
            // A table read later on its own (once a file that could not be read can be) gets its
            // least entries and fixed entries at once.
            [this, &table, index](const char* path) {
                if (!LoadTable(table, path)) return 0;
                // The size test matters because ResizeTo would also cut a longer table.
                if (table.Size() < DatabaseDefaultCounts[index]) ResizeTo(table, DatabaseDefaultCounts[index]);
                ResetFixedEntries();
                return 1;
            });
    });
    // Padding comes before the reset, which skips empty tables.
    EnsureMinimumEntries();
    ResetFixedEntries();
    return 1;
}

int cEdDatabase::SaveAll(const char* dataDir, std::vector<int>* failed, std::vector<vx::WriteFailure>* why) {
    EnsureMinimumEntries();
    ResetFixedEntries();
    int ok = 1;
    ForEachTable([&](int index, auto& table) {
        const std::string path = TablePath(dataDir, index);
        // A failed table does not stop the rest. Its cause is fetched at once, before the next
        // save can replace it.
        if (!SaveTable(table, path.c_str())) {
            ok = 0;
            if (failed) failed->push_back(index);
            if (why) why->push_back(vx::LastWriteFailure());
        }
    });
    return ok;
}

void cEdDatabase::ResetFixedEntries() {
    if (m_CharaEffect.Size()) m_CharaEffect.At(0).m_Kind = 0;
    if (m_ScrEffect.Size()) m_ScrEffect.At(0).m_Kind = 0;
}

void cEdDatabase::EnsureMinimumEntries() {
    ForEachTable([](int index, auto& table) {
        if (table.Size() < DatabaseDefaultCounts[index]) ResizeTo(table, DatabaseDefaultCounts[index]);
    });
}

int cEdDatabase::GetSwordTime(int swordType) const {
    if (!m_SwordType.InRange(swordType)) return 0;
    long long sum = 0;
    // Capping inside the loop keeps the sum small: times of 6000 and 5000 make 11000, cut to 9999.
    for (const cEdSwordPos& pos : m_SwordType.At(swordType).m_Positions) {
        sum += pos.m_Time;
        if (sum >= 9999) sum = 9999;
    }
    return static_cast<int>(std::max(0LL, sum));
}

unsigned cEdDatabase::TableSize(int table) const {
    unsigned size = 0;
    // ForEachTable is not const, hence the cast; the lambda only reads sizes. An index that
    // matches no table leaves 0.
    const_cast<cEdDatabase*>(this)->ForEachTable([&](int index, auto& t) {
        if (index == table) size = t.Size();
    });
    return size;
}

bool operator==(const cEdDatabase& a, const cEdDatabase& b) {
    return a.m_AnimeSet == b.m_AnimeSet && a.m_Anime == b.m_Anime && a.m_BmpCharaExc == b.m_BmpCharaExc &&
           a.m_SwordType == b.m_SwordType && a.m_Effect == b.m_Effect && a.m_CharaEffect == b.m_CharaEffect &&
           a.m_ScrEffect == b.m_ScrEffect && a.m_Picture == b.m_Picture && a.m_Sound == b.m_Sound &&
           a.m_Bgm == b.m_Bgm;
}

const cEdDatabase& ProjectDatabase() {
    if (g_lpProjectDatabase) return *g_lpProjectDatabase;
    static const cEdDatabase builtIn;
    return builtIn;
}

// Keeps the pointer, not a copy, so the object must outlive its use; null brings back the built-in
// database.
void SetProjectDatabase(const cEdDatabase* database) { g_lpProjectDatabase = database; }
