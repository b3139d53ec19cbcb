// The database object and its ten table files: defaults written byte for byte, loading with the
// fallback folder and the write-back, the fixed entries, damaged files and failed saves.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/damaged_files.h"
#include "data/database.h"
#include "tests/data/data_bytes.h"
#include "tests/data/database_fixtures.h"

namespace {

struct Dirs {
    std::string data, fallback;
    explicit Dirs(const std::string& name) {
        const std::string root = FreshDir(name);
        data = root + "data/";
        fallback = root + "default/";
        std::filesystem::create_directories(data);
        std::filesystem::create_directories(fallback);
    }
    std::string Data(int table) const { return cEdDatabase::TablePath(data.c_str(), table); }
    std::string Fallback(int table) const { return cEdDatabase::TablePath(fallback.c_str(), table); }
};

TEST(Database, BuiltInDefaultsAreWrittenByteForByte) {
    Dirs d("db_defaults");
    cEdDatabase db;
    std::vector<int> failed;
    ASSERT_EQ(db.SaveAll(d.data.c_str(), &failed), 1);
    EXPECT_TRUE(failed.empty());
    const std::vector<Bytes> expected = DefaultTableFiles();
    const char* names[] = {"AnimeSet.dat", "Anime.dat",     "Bmp_CharaExc.dat", "SwordType.dat", "Effect.dat",
                           "CharaEffect.dat", "ScrEffect.dat", "Picture.dat", "Sound.dat", "Bgm.dat"};
    for (int t = 0; t < kDatabaseTables; ++t) {
        SCOPED_TRACE(names[t]);
        EXPECT_EQ(d.Data(t), d.data + names[t]);
        EXPECT_EQ(HexOf(FileBytes(d.Data(t))), HexOf(expected[t].v));
    }
    EXPECT_EQ(cEdDatabase::TablePath("data\\database\\", kTableAnimeSet), "data\\database\\AnimeSet.dat");
    EXPECT_EQ(cEdDatabase::TablePath("default\\database\\", kTableBgm), "default\\database\\Bgm.dat");
}

TEST(Database, NothingToLoadGivesTheDefaultsAndWritesThemToData) {
    Dirs d("db_nothing");
    cEdDatabase db;
    db.m_Anime.At(1).m_Name = "changed";  // a table that cannot be loaded keeps its entries...
    db.m_Sound.Resize(5, cEdSound());     // ...cut or padded to the default count
    db.m_AnimeSet.Clear();
    cProjectFileReport report;
    EXPECT_EQ(db.LoadAll(d.data.c_str(), d.fallback.c_str(), &report), 1);
    EXPECT_TRUE(report.damaged.empty());
    EXPECT_TRUE(report.failedWrites.empty());
    EXPECT_EQ(db.m_AnimeSet.Size(), 1u);
    EXPECT_EQ(db.m_SwordType.Size(), 1u);
    ASSERT_EQ(db.m_Anime.Size(), 2u);
    EXPECT_EQ(db.m_Anime.At(0).m_Name, "なし");
    EXPECT_EQ(db.m_Anime.At(1).m_Name, "changed");
    EXPECT_EQ(db.m_Sound.Size(), 2u);
    for (int t = 0; t < kDatabaseTables; ++t) EXPECT_TRUE(std::filesystem::exists(d.Data(t))) << t;
    // A fresh database from nothing writes exactly the default files.
    Dirs e("db_nothing_fresh");
    cEdDatabase fresh;
    fresh.LoadAll(e.data.c_str(), e.fallback.c_str());
    const std::vector<Bytes> expected = DefaultTableFiles();
    for (int t = 0; t < kDatabaseTables; ++t) EXPECT_EQ(HexOf(FileBytes(e.Data(t))), HexOf(expected[t].v)) << t;
}

TEST(Database, MissingDataFileComesFromDefaultAndIsWrittenBack) {
    Dirs d("db_fallback");
    cEdDatabase source;
    source.m_Sound.Resize(3, cEdSound());
    source.m_Sound.At(2).m_Name = "jump";
    source.m_Sound.At(2).m_Path = "wave\\jump.wav";
    ASSERT_EQ(SaveTable(source.m_Sound, d.Fallback(kTableSound).c_str()), 1);
    const std::vector<uint8_t> fallbackBytes = FileBytes(d.Fallback(kTableSound));

    cEdDatabase db;
    db.LoadAll(d.data.c_str(), d.fallback.c_str());
    ASSERT_EQ(db.m_Sound.Size(), 3u);
    EXPECT_EQ(db.m_Sound.At(2).m_Name, "jump");
    EXPECT_EQ(HexOf(FileBytes(d.Data(kTableSound))), HexOf(fallbackBytes));

    // The next start reads data\ and leaves it alone.
    db.m_Sound.At(2).m_Name = "other";
    db.LoadAll(d.data.c_str(), d.fallback.c_str());
    EXPECT_EQ(db.m_Sound.At(2).m_Name, "jump");
}

TEST(Database, EntryZeroOfTheEffectTablesIsAlwaysNone) {
    Dirs d("db_fixed");
    Bytes file;
    file.i32(511).i32(2).cat(EffectKindBody(5)).cat(EffectKindBody(3));
    PutFile(d.Data(kTableCharaEffect), file.v);
    PutFile(d.Data(kTableScrEffect), file.v);
    cEdDatabase db;
    db.LoadAll(d.data.c_str(), d.fallback.c_str());
    EXPECT_EQ(db.m_CharaEffect.At(0).m_Kind, 0);
    EXPECT_EQ(db.m_ScrEffect.At(0).m_Kind, 0);
    EXPECT_EQ(db.m_CharaEffect.At(1).m_Kind, 3);
    db.m_CharaEffect.At(0).m_Kind = 7;  // whatever the user put there
    ASSERT_EQ(db.SaveAll(d.data.c_str()), 1);
    cEdDatabase again;
    ASSERT_EQ(LoadTable(again.m_CharaEffect, d.Data(kTableCharaEffect).c_str()), 1);
    EXPECT_EQ(again.m_CharaEffect.At(0).m_Kind, 0);
}

TEST(Database, TablesOfDifferentVersionsCoexist) {
    Dirs d("db_versions");
    // Picture.dat of version 150 (no flag), Bgm.dat of version 511 (flag 1).
    Bytes pictures;
    pictures.i32(150).i32(2).i32(0).i32(2).str("").str("").i32(0).i32(2).str("title").str("bmp\\picture\\t.bmp");
    Bytes music;
    music.i32(511).i32(2).cat(DefaultFileEntryBody()).i32(1).i32(1).i32(2).str("bgm").str("bgm\\a.mid");
    PutFile(d.Data(kTablePicture), pictures.v);
    PutFile(d.Data(kTableBgm), music.v);
    cEdDatabase db;
    db.LoadAll(d.data.c_str(), d.fallback.c_str());
    EXPECT_EQ(db.m_Picture.At(1).m_Name, "title");
    EXPECT_EQ(db.m_Picture.At(1).m_bNameIsFile, 0);
    EXPECT_EQ(db.m_Bgm.At(1).m_Name, "bgm");
    EXPECT_EQ(db.m_Bgm.At(1).m_bNameIsFile, 1);
    // The old file is left as it was until the next save.
    EXPECT_EQ(HexOf(FileBytes(d.Data(kTablePicture))), HexOf(pictures.v));
}

TEST(Database, TablesTooShortForTheirReservedEntryArePadded) {
    Dirs d("db_short");
    PutFile(d.Data(kTableAnime), Bytes().i32(511).i32(0).v);              // no entry at all
    PutFile(d.Data(kTableEffect), Bytes().i32(511).i32(1).cat(DefaultEffectBody()).v);  // no entry 1
    PutFile(d.Data(kTableAnimeSet), Bytes().i32(511).i32(0).v);
    cEdDatabase db;
    db.LoadAll(d.data.c_str(), d.fallback.c_str());
    EXPECT_EQ(db.m_Anime.Size(), 2u);
    EXPECT_EQ(db.m_Effect.Size(), 2u);
    EXPECT_EQ(db.m_AnimeSet.Size(), 1u);
}

TEST(Database, DamagedDataFileIsKeptAndTheFallbackUsed) {
    Dirs d("db_damaged");
    const std::vector<Bytes> defaults = DefaultTableFiles();
    Bytes damaged = defaults[kTableAnime];
    damaged.v.resize(damaged.v.size() - 3);  // cut inside the last frame
    PutFile(d.Data(kTableAnime), damaged.v);
    Bytes other;
    other.i32(511).i32(3);
    for (const char* n : {"a", "b", "c"}) other.cat(AnimeBody(0, 1, 0, n, {FrameBody(0, 1, 0)}));
    PutFile(d.Fallback(kTableAnime), other.v);

    cEdDatabase db;
    cProjectFileReport report;
    db.LoadAll(d.data.c_str(), d.fallback.c_str(), &report);
    ASSERT_EQ(report.damaged.size(), 1u);
    EXPECT_EQ(report.damaged[0].file, d.Data(kTableAnime));
    EXPECT_EQ(report.damaged[0].keptAs, d.Data(kTableAnime) + ".bad");
    ASSERT_EQ(db.m_Anime.Size(), 3u);
    EXPECT_EQ(db.m_Anime.At(2).m_Name, "c");
    EXPECT_EQ(HexOf(FileBytes(d.Data(kTableAnime) + ".bad")), HexOf(damaged.v));
    EXPECT_EQ(HexOf(FileBytes(d.Data(kTableAnime))), HexOf(other.v));
}

TEST(Database, DamagedDataFileThatCannotBeMovedAsideIsNotWrittenOver) {
    Dirs d("db_damaged_stuck");
    Bytes damaged = DefaultTableFiles()[kTableSound];
    damaged.v.resize(damaged.v.size() - 1);
    PutFile(d.Data(kTableSound), damaged.v);
    // Folders hold every name where the damaged file could be kept.
    for (int n = 1; n <= kDamagedCopyNames; ++n) std::filesystem::create_directories(DamagedCopyName(d.Data(kTableSound), n));

    cEdDatabase db;
    cProjectFileReport report;
    db.LoadAll(d.data.c_str(), d.fallback.c_str(), &report);
    ASSERT_EQ(report.damaged.size(), 1u);
    EXPECT_EQ(report.damaged[0].file, d.Data(kTableSound));
    EXPECT_EQ(report.damaged[0].keptAs, "");
    EXPECT_TRUE(report.failedWrites.empty());
    EXPECT_EQ(db.m_Sound.Size(), 2u);  // the built-in contents stand in
    EXPECT_EQ(HexOf(FileBytes(d.Data(kTableSound))), HexOf(damaged.v));
}

TEST(Database, FailedSavesAreReportedWithTheirTables) {
    Dirs d("db_save_fail");
    // A folder where Sound.dat should go: that table cannot be written, the others are.
    std::filesystem::create_directories(d.Data(kTableSound));
    cEdDatabase db;
    std::vector<int> failed;
    EXPECT_EQ(db.SaveAll(d.data.c_str(), &failed), 0);
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0], kTableSound);
    EXPECT_TRUE(std::filesystem::is_regular_file(d.Data(kTableBgm)));

    // A folder in a table's place is no damaged file: it is left alone, named with why, and the
    // table comes from the fallback without being written.
    cProjectFileReport report;
    db.LoadAll(d.data.c_str(), d.fallback.c_str(), &report);
    EXPECT_TRUE(report.damaged.empty());
    EXPECT_TRUE(report.failedWrites.empty());
    ASSERT_EQ(report.unread.size(), 1u);
    EXPECT_EQ(report.unread[0].file, d.Data(kTableSound));
    EXPECT_EQ(report.unread[0].why, vx::ReadFailure::kFolder);
    EXPECT_TRUE(std::filesystem::is_directory(d.Data(kTableSound)));

    // Once the file can be read, the reader listed for it fills the table as a load at start
    // does: a table of fewer entries than its least count is padded.
    std::filesystem::remove(d.Data(kTableSound));
    CheckedVector<cEdSound> one;
    one.Resize(1);
    one.At(0).m_Path = "one.wav";
    ASSERT_EQ(SaveTable(one, d.Data(kTableSound).c_str()), 1);
    ASSERT_TRUE(report.unread[0].load);
    EXPECT_EQ(report.unread[0].load(d.Data(kTableSound).c_str()), 1);
    ASSERT_EQ(db.m_Sound.Size(), DatabaseDefaultCounts[kTableSound]);
    EXPECT_EQ(db.m_Sound.At(0).m_Path, "one.wav");

    // The write-back of LoadAll names the tables it could not write.
    report = cProjectFileReport();
    db.LoadAll((d.data + "missing/").c_str(), d.fallback.c_str(), &report);
    EXPECT_EQ(report.failedWrites.size(), static_cast<size_t>(kDatabaseTables));
    EXPECT_TRUE(report.unread.empty());

    // A data folder that does not exist fails every table.
    failed.clear();
    EXPECT_EQ(db.SaveAll((d.data + "missing/").c_str(), &failed), 0);
    EXPECT_EQ(failed.size(), static_cast<size_t>(kDatabaseTables));
}

TEST(Database, SwordTimeIsTheCappedSumOfThePositions) {
    struct Case {
        std::vector<int> times;
        int expected;
    } cases[] = {
        {{}, 0},
        {{1}, 1},
        {{3, 4, 5}, 12},
        {{9998, 1}, 9999},
        {{5000, 5000}, 9999},
        {{9999, 5, 5}, 9999},
        {{30000, 30000, 30000}, 9999},  // no wrapping through 16 bits
        {{2000000000, 2000000000}, 9999},
    };
    for (const Case& c : cases) {
        cEdDatabase db;
        cEdSwordType& t = db.m_SwordType.At(0);
        t.m_Positions.Clear();
        for (int time : c.times) {
            cEdSwordPos p;
            p.m_Time = time;
            t.m_Positions.PushBack(p);
        }
        EXPECT_EQ(db.GetSwordTime(0), c.expected) << c.times.size();
    }
    cEdDatabase db;
    EXPECT_EQ(db.GetSwordTime(0), 1);   // the default sword type: one position of 1
    EXPECT_EQ(db.GetSwordTime(1), 0);   // outside the table
    EXPECT_EQ(db.GetSwordTime(-1), 0);
}

TEST(Database, CopiesAreIndependentAndCompareEqual) {
    cEdDatabase a;
    cEdDatabase b = a;
    EXPECT_TRUE(a == b);
    b.m_Effect.At(1).m_Frames.PushBack(cEdEffectFrame());
    EXPECT_TRUE(a != b);
    EXPECT_EQ(a.m_Effect.At(1).m_Frames.Size(), 0u);
    EXPECT_EQ(a.TableSize(kTableAnime), 2u);
    EXPECT_EQ(a.TableSize(kTableAnimeSet), 1u);
    EXPECT_EQ(a.TableSize(10), 0u);
}

}  // namespace
