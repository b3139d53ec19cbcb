// The project's database: ten tables of shared resources, each in a file of its own under
// data\database\ with a fallback copy under default\database\.
#pragma once

#include <string>
#include <vector>

#include "common/core/record.h"
#include "data/database_records.h"
#include "data/file_fallback.h"

enum DatabaseTable {
    kTableAnimeSet = 0,
    kTableAnime,
    kTableBmpCharaExc,
    kTableSwordType,
    kTableEffect,
    kTableCharaEffect,
    kTableScrEffect,
    kTablePicture,
    kTableSound,
    kTableBgm,
    kDatabaseTables
};

// "AnimeSet.dat" .. "Bgm.dat", in table order.
extern const char* const DatabaseFileNames[kDatabaseTables];
// The entry count of each table when nothing can be loaded, and its least count after loading:
// 1 for AnimeSet and SwordType (entry 0 is an ordinary entry), 2 for the others (entry 0 is the
// reserved "none" entry, entry 1 the first real one).
extern const unsigned DatabaseDefaultCounts[kDatabaseTables];

// One table file: the version word, then the vector of records. Load leaves the table unchanged
// when the file is missing or damaged (0); Save writes through a temporary file (0 on failure).
template <class T>
int LoadTable(CheckedVector<T>& table, const char* path) {
    return LoadRecordVector(table, path);
}
template <class T>
int SaveTable(CheckedVector<T>& table, const char* path) {
    return SaveRecordVector(table, path);
}

class cEdDatabase : public cRecord {
public:
    CheckedVector<cEdAnimeSet> m_AnimeSet;
    CheckedVector<cEdAnime> m_Anime;
    CheckedVector<cEdBmpCharaExc> m_BmpCharaExc;
    CheckedVector<cEdSwordType> m_SwordType;
    CheckedVector<cEdEffect> m_Effect;
    CheckedVector<cEdCharaEffect> m_CharaEffect;
    CheckedVector<cEdScrEffect> m_ScrEffect;
    CheckedVector<cEdPicture> m_Picture;
    CheckedVector<cEdSound> m_Sound;
    CheckedVector<cEdBgm> m_Bgm;

    static constexpr const char* kDataDir = "data\\database\\";
    static constexpr const char* kDefaultDir = "default\\database\\";

    cEdDatabase() { SetDefaults(); }
    // The built-in contents: one or two default entries per table, Anime entries "なし" and
    // "アクションA".
    void SetDefaults();

    // Loads every table from dataDir, else from defaultDir, else keeps its current entries
    // (padded or cut to the default count); a table that did not come from dataDir is written
    // there at once. Tables holding fewer entries than their least count are padded with
    // default entries. A damaged or unreadable table file is handled as LoadWithFallback does.
    // Always 1; what went wrong is listed in `report` when it is given.
    int LoadAll(const char* dataDir = kDataDir, const char* defaultDir = kDefaultDir,
                cProjectFileReport* report = nullptr);
    // Resets the fixed entries and writes every table to dataDir. 1 when every table was
    // written; otherwise 0, with the tables that could not be written in `failed` and, in
    // `why` when it is given, where each write failed (vx::LastWriteFailure) in the same order.
    int SaveAll(const char* dataDir = kDataDir, std::vector<int>* failed = nullptr,
                std::vector<vx::WriteFailure>* why = nullptr);
    // Entry 0 of CharaEffect and ScrEffect is "none": kind 0.
    void ResetFixedEntries();
    // Pads every table to its least count with default entries.
    void EnsureMinimumEntries();

    // Total display time of a sword type: the sum of its positions' times, capped at 9999;
    // 0 for a sword type outside the table or without positions.
    int GetSwordTime(int swordType) const;

    // Number of entries of a table (0 for an index outside 0..9).
    unsigned TableSize(int table) const;
    // The file path of a table in a folder ("<dir><file name>").
    static std::string TablePath(const char* dir, int table);

    // Calls f(index, table) for each table in table order.
    template <class F>
    void ForEachTable(F&& f) {
        f(int(kTableAnimeSet), m_AnimeSet);
        f(int(kTableAnime), m_Anime);
        f(int(kTableBmpCharaExc), m_BmpCharaExc);
        f(int(kTableSwordType), m_SwordType);
        f(int(kTableEffect), m_Effect);
        f(int(kTableCharaEffect), m_CharaEffect);
        f(int(kTableScrEffect), m_ScrEffect);
        f(int(kTablePicture), m_Picture);
        f(int(kTableSound), m_Sound);
        f(int(kTableBgm), m_Bgm);
    }

    void DeclareFields(int version) override { ClearFields(); }
};
bool operator==(const cEdDatabase& a, const cEdDatabase& b);
inline bool operator!=(const cEdDatabase& a, const cEdDatabase& b) { return !(a == b); }

// The database that commands and shots validate their references against. The shell registers
// the program's global database at start-up; until then (and in tools and tests that register
// none) it is a database with the built-in contents.
const cEdDatabase& ProjectDatabase();
void SetProjectDatabase(const cEdDatabase* database);
