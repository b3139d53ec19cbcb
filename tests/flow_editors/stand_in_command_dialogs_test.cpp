// The command dialogs over references into project files that could not be read at start (the
// database tables and the common palette stand in for their files): each field that picks an entry
// keeps the entry that was read, shows its number and that its list could not be read, and writes
// another entry only when the author picks one. In-process under Wine on a chara data window's
// flow page, driven with the messages a user's actions give.
#include "tests/flow_editors/command_dialogs_fixture.h"
#include "tests/flow_editors/command_kind_cases.h"

using namespace cmdtest;

namespace {

// One field of a command dialog that refers into a file: the command kind and its dialog, the
// file that stands in, the dialog item that shows the reference, what else the command holds for
// it (the palette or sheet the entry is of), how the reference is written into the command and
// read back, and how the item numbers entries.
struct RefCase {
    const char* what;
    int kind;
    const char* caption;
    int file;       // database table index or kStandInCommonPalette
    unsigned item;  // a combo of numbered rows, or (digits 0) a numeric edit
    void (*preset)(cEdCommand& c);  // or null
    void (*set)(cEdCommand& c, int32_t value);
    long long (*get)(const cEdCommand& c);
    int digits;        // of the rows' numbers; 0: the item is a numeric edit showing the value
    int numberOffset;  // row number = value + numberOffset
};

void SetParam0(cEdCommand& c, int32_t v) { c.m_Params.At(0) = v; }
long long Param0(const cEdCommand& c) { return c.m_Params.At(0); }
void SetParam1(cEdCommand& c, int32_t v) { c.m_Params.At(1) = v; }
long long Param1(const cEdCommand& c) { return c.m_Params.At(1); }
void SetAnime(cEdCommand& c, int32_t v) { c.m_Anime = static_cast<int16_t>(v); }
long long Anime(const cEdCommand& c) { return c.m_Anime; }
void SetSound(cEdCommand& c, int32_t v) { c.m_Sound = static_cast<int16_t>(v); }
long long Sound(const cEdCommand& c) { return c.m_Sound; }
void SetShotEffect(cEdCommand& c, int32_t v) { c.EnsureShot().m_Effect = static_cast<int16_t>(v); }
long long ShotEffect(const cEdCommand& c) { return c.m_lpShot->m_Effect; }
void SetShotItem(cEdCommand& c, int32_t v) { c.EnsureShot().m_ItemIndex = static_cast<int16_t>(v); }
long long ShotItem(const cEdCommand& c) { return c.m_lpShot->m_ItemIndex; }
void SetSwordType(cEdCommand& c, int32_t v) { c.EnsureShot().m_MoveType = static_cast<uint8_t>(v); }
long long SwordType(const cEdCommand& c) { return c.m_lpShot->m_MoveType; }
void SetSummonEntry(cEdCommand& c, int32_t v) { c.EnsureShot().m_SummonIndex = static_cast<int16_t>(v); }
long long SummonEntry(const cEdCommand& c) { return c.m_lpShot->m_SummonIndex; }

// The common palette's items (source 1 of the shot's and the sword's item), its entries (source 0
// of the summons and of the item get), the sheet of the special bitmaps (sheet 4 numbers the
// Bmp_CharaExc entries).
void CommonItems(cEdCommand& c) { c.EnsureShot().m_ItemPalette = 1; }
void CommonEntries(cEdCommand& c) { c.EnsureShot().m_SummonPalette = 0; }
void CommonItemGot(cEdCommand& c) { c.m_Params.At(0) = 0; }
void SpecialBitmaps(cEdCommand& c) { c.m_Params.At(0) = kGraphicKindBmp; }
// The sword's time comes from its type's positions: a time that no type of the stand-in gives.
void OwnSwordTime(cEdCommand& c) { c.m_Time = 77; }

const RefCase kRefCases[] = {
    {"anime", kCmdAnime, "アニメの実行", kTableAnime, IDC_CMD_ANIME, nullptr, &SetParam0, &Param0, 3, 0},
    {"anime set", kCmdAnimeSet, "基本アニメセットの変更", kTableAnimeSet, IDC_CMD_ANIME_SET, nullptr, &SetParam0, &Param0,
     3, 1},
    {"sound", kCmdSound, "効果音の再生", kTableSound, IDC_CMD_SOUND, nullptr, &SetParam0, &Param0, 3, 0},
    {"music", kCmdBgm, "BGMの再生", kTableBgm, IDC_BGM_ENTRY, nullptr, &SetParam0, &Param0, 3, 0},
    {"effect", kCmdEffect, "エフェクトの実行", kTableEffect, IDC_FX_EFFECT, nullptr, &SetParam0, &Param0, 3, 0},
    {"chara effect", kCmdCharaEffect, "キャラエフェクトの実行", kTableCharaEffect, IDC_FX_CHARA_EFFECT, nullptr,
     &SetParam0, &Param0, 3, 0},
    {"screen effect", kCmdScrEffect, "画面エフェクトの実行", kTableScrEffect, IDC_FX_SCREEN_EFFECT, nullptr, &SetParam0,
     &Param0, 3, 0},
    {"picture", kCmdPicture, "ピクチャーの表示", kTablePicture, IDC_FX_PICTURE, nullptr, &SetParam0, &Param0, 3, 0},
    {"special bitmap", kCmdGraphic, "グラフィックの変更", kTableBmpCharaExc, IDC_GRAPHIC_NO, &SpecialBitmaps, &SetParam1,
     &Param1, 0, 0},
    {"move's anime", kCmdLineMove, "直線移動", kTableAnime, IDC_CMD_ANIME, nullptr, &SetAnime, &Anime, 2, 0},
    {"turn's anime", kCmdTurn, "向き変更", kTableAnime, IDC_CMD_ANIME, nullptr, &SetAnime, &Anime, 2, 0},
    {"turn's sound", kCmdTurn, "向き変更", kTableSound, IDC_CMD_SOUND, nullptr, &SetSound, &Sound, 2, 0},
    {"shot's effect", kCmdShot, "ショット", kTableEffect, IDC_SHOT_EFFECT, nullptr, &SetShotEffect, &ShotEffect, 2, 0},
    {"shot's item", kCmdShot, "ショット", kStandInCommonPalette, IDC_SHOT_ITEM, &CommonItems, &SetShotItem, &ShotItem, 3,
     0},
    {"sword type", kCmdSword, "ソード", kTableSwordType, IDC_SWORD_TYPE, &OwnSwordTime, &SetSwordType, &SwordType, 2, 0},
    {"sword's effect", kCmdSword, "ソード", kTableEffect, IDC_SHOT_EFFECT, nullptr, &SetShotEffect, &ShotEffect, 2, 0},
    {"sword's item", kCmdSword, "ソード", kStandInCommonPalette, IDC_SHOT_ITEM, &CommonItems, &SetShotItem, &ShotItem, 3,
     0},
    {"summoned block", kCmdSummonBlock, "ブロック召喚", kStandInCommonPalette, IDC_SUMMON_ENTRY, &CommonEntries,
     &SetSummonEntry, &SummonEntry, 3, 0},
    {"summoned chara", kCmdSummonChara, "キャラ召喚", kStandInCommonPalette, IDC_SUMMON_ENTRY, &CommonEntries,
     &SetSummonEntry, &SummonEntry, 3, 0},
    {"summoned item", kCmdSummonItem, "アイテム召喚", kStandInCommonPalette, IDC_SUMMON_ENTRY, &CommonEntries,
     &SetSummonEntry, &SummonEntry, 3, 0},
    {"item got", kCmdItemGet, "アイテムの取得", kStandInCommonPalette, IDC_ITEMGET_ITEM, &CommonItemGot, &SetParam1,
     &Param1, 3, 0},
};

// Each file's stand-in holds entries 0..3 (a palette's entry 0 is reserved): entry 2 lies inside
// it, entry 9 beyond it. The other value an author picks is entry 1.
constexpr int32_t kInside = 2;
constexpr int32_t kBeyond = 9;
constexpr int32_t kPicked = 1;
constexpr int kStandInEntries = 4;

const RefCase& CaseOf(const std::string& what) {
    for (const RefCase& c : kRefCases)
        if (what == c.what) return c;
    return kRefCases[0];
}

std::string NumberOf(const RefCase& c, int32_t value) {
    if (c.digits == 0) return std::to_string(value);
    std::string number;
    FormatDigits(number, value + c.numberOffset, c.digits, 1, 0);
    return number;
}

template <class R>
void FillTable(CheckedVector<R>& table, const char* stem) {
    table.Resize(kStandInEntries);
    for (int i = 1; i < kStandInEntries; ++i) table.At(i).m_Name = std::string(stem) + std::to_string(i);
}

class StandInCommandDialogs : public CommandDialogs {
protected:
    void SetUp() override {
        CommandDialogs::SetUp();
        m_SavedDatabase = Database;
        // What stands in for each file: four entries, named so that a row shows whose it is.
        Database.ForEachTable([](int, auto& table) { FillTable(table, "standin"); });
        Database.m_AnimeSet.At(0).m_Name = "standin0";
        Database.m_SwordType.At(0).m_Name = "standin0";
        for (cEdSwordType& type : Database.m_SwordType) {
            type.m_Positions.Resize(1);
            type.m_Positions.At(0).m_Time = 30;
        }
        FillTable(CommonPalette.m_Blocks, "standin");
        FillTable(CommonPalette.m_Items, "standin");
        CommonPalette.m_Charas.Resize(kStandInEntries);
    }
    void TearDown() override {
        for (int f = 0; f < kStandInFiles; ++f) SetProjectStandIn(f, false);
        CommandDialogs::TearDown();
        Database = m_SavedDatabase;
    }

    // A command of the case's kind as OK of its dialog leaves a new one, holding `value`.
    static cEdCommand CommandOf(const RefCase& c, int32_t value) {
        cEdCommand command;
        command.InitNew(0, c.kind);
        for (const KindCase& k : kKinds)
            if (k.kind == c.kind && k.clamps) k.clamps(command);
        if (c.preset) c.preset(command);
        c.set(command, value);
        return command;
    }

    cEdDatabase m_SavedDatabase;
};

// The row that starts with an entry's number (the first when several do).
int RowStartingWith(HWND dialog, int id, const std::string& number) {
    const std::vector<std::string> rows = ComboRows(dialog, id);
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].compare(0, number.size() + 1, number + " ") == 0) return static_cast<int>(i);
    return -1;
}

TEST_F(StandInCommandDialogs, EveryFieldKeepsTheEntryReadShowsItsNumberAndWritesOnlyWhatIsPicked) {
    // Every file stands in; one flow holds each case's command twice: its entry inside the
    // stand-in, then beyond it.
    std::vector<cEdCommand> stored;
    for (const RefCase& c : kRefCases)
        for (int32_t value : {kInside, kBeyond}) stored.push_back(CommandOf(c, value));
    CommonPalette.m_Charas.PushBack(CharaWith("refs", stored));
    for (int f = 0; f < kStandInFiles; ++f) SetProjectStandIn(f, true);
    cFlowPage* page = OpenFlows(kStandInEntries);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(Commands(page).Size(), stored.size());

    int row = 0;
    for (const RefCase& c : kRefCases) {
        for (int32_t value : {kInside, kBeyond}) {
            SCOPED_TRACE(std::string(c.what) + (value == kInside ? " inside the stand-in" : " beyond the stand-in"));
            const int at = row++;
            const cEdCommand read = Commands(page).At(at);
            ASSERT_EQ(c.get(read), value);

            // Opened and confirmed with nothing touched: the command stays as read, byte for byte.
            std::string shown, note;
            Expect(c.caption, [&](HWND d) {
                shown = Text(d, static_cast<int>(c.item));
                if (IsWindowVisible(Item(d, IDC_GRAPHIC_UNREAD))) note = Text(d, IDC_GRAPHIC_UNREAD);
                if (value == kBeyond)
                    vxtest::SaveScreenshot(d, "stand_in_command_" + std::to_string(c.kind) + "_" + std::to_string(c.item));
                Click(d, IDC_CMD_OK);
            });
            PickRow(page, at);
            Press(page, IDC_FLOW_CMD_EDIT);
            EXPECT_TRUE(g_Steps.empty());
            EXPECT_EQ(Bytes(Commands(page).At(at)), Bytes(read));
            EXPECT_EQ(c.get(Commands(page).At(at)), value);
            // The field names the entry by its number and says that its list could not be read,
            // instead of the stand-in's name of that entry or its first row.
            // A number edit says it in a note beside it.
            EXPECT_EQ(shown, c.digits ? NumberOf(c, value) + " （読込不可）" : NumberOf(c, value));
            EXPECT_EQ(note, c.digits ? "" : "専用bmp （読込不可）");
            if (value == kInside) continue;

            // Another entry picked: that entry is written, and nothing else changes.
            Expect(c.caption, [&](HWND d) {
                if (c.digits == 0) Type(d, static_cast<int>(c.item), std::to_string(kPicked).c_str());
                else Choose(d, static_cast<int>(c.item), RowStartingWith(d, static_cast<int>(c.item), NumberOf(c, kPicked)));
                Click(d, IDC_CMD_OK);
            });
            Press(page, IDC_FLOW_CMD_EDIT);
            EXPECT_TRUE(g_Steps.empty());
            cEdCommand picked = read;
            c.set(picked, kPicked);  // the sword's time among what stays: not taken from the stand-in
            EXPECT_EQ(c.get(Commands(page).At(at)), kPicked);
            EXPECT_EQ(Bytes(Commands(page).At(at)), Bytes(picked));
        }
    }
    CloseSheet();
}

// A kept entry of sounds or music that stand in is not the author's: choosing its row again, or
// "再生" with it chosen, plays nothing (the stand-ins' entry 2 names a file that is not there, which
// would be reported).
TEST_F(StandInCommandDialogs, KeptSoundsAndMusicPlayNothing) {
    cEdCommand sound, music, turn;
    sound.InitNew(0, kCmdSound);
    SetParam0(sound, kInside);
    music.InitNew(0, kCmdBgm);
    SetParam0(music, kInside);
    turn.InitNew(0, kCmdTurn);
    SetSound(turn, kInside);
    CommonPalette.m_Charas.PushBack(CharaWith("sounds", {sound, music, turn}));
    SetProjectStandIn(kTableSound, true);
    SetProjectStandIn(kTableBgm, true);
    cFlowPage* page = OpenFlows(kStandInEntries);
    ASSERT_NE(page, nullptr);
    vxtest::BoxRecorder boxes;
    struct Case {
        int row;
        const char* caption;
        int combo;
        int button;  // pressed after the choice, or 0
    } cases[] = {{0, "効果音の再生", IDC_CMD_SOUND, 0},
                 {1, "BGMの再生", IDC_BGM_ENTRY, IDC_BGM_PLAY},
                 {2, "向き変更", IDC_CMD_SOUND, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        boxes.calls.clear();
        std::string shown;
        Expect(c.caption, [&](HWND d) {
            const int row = static_cast<int>(SendMessageA(Item(d, c.combo), CB_GETCURSEL, 0, 0));
            Choose(d, c.combo, row);
            if (c.button) Click(d, c.button);
            shown = Text(d, c.combo);
            Click(d, IDC_CMD_CANCEL);
        });
        PickRow(page, c.row);
        Press(page, IDC_FLOW_CMD_EDIT);
        EXPECT_TRUE(g_Steps.empty());
        EXPECT_EQ(shown.substr(0, 2), c.row == 2 ? "02" : "00");
        EXPECT_TRUE(boxes.calls.empty()) << boxes.calls.size() << " " << (boxes.calls.empty() ? "" : boxes.calls[0].text);
    }
    CloseSheet();
}

// A summon in a stage palette's chara: the common palette's entry that it keeps goes with the
// common palette. The stage's rows, which were read, keep nothing of it, and back on the common
// palette with the same number the kept entry is chosen again.
TEST_F(StandInCommandDialogs, AKeptEntryGoesWithThePaletteThatStandsIn) {
    cEdCommand summon = CommandOf(CaseOf("summoned chara"), kBeyond);
    Stage.m_CharaPalette.Resize(11);
    for (int i = 1; i < 11; ++i) Stage.m_CharaPalette.At(i).m_Name = "stage" + std::to_string(i);
    Stage.m_CharaPalette.At(2) = CharaWith("stage2", {summon});
    SetProjectStandIn(kStandInCommonPalette, true);
    cFlowPage* page = OpenFlows(2, nullptr, kDataWindowStagePalette);
    ASSERT_NE(page, nullptr);
    std::vector<std::string> shown, stageRows, commonRows;
    Expect("キャラ召喚", [&](HWND d) {
        shown.push_back(Text(d, IDC_SUMMON_ENTRY));
        Choose(d, IDC_SUMMON_PALETTE, 1);
        stageRows = ComboRows(d, IDC_SUMMON_ENTRY);
        shown.push_back(Text(d, IDC_SUMMON_ENTRY));
        Choose(d, IDC_SUMMON_PALETTE, 0);
        commonRows = ComboRows(d, IDC_SUMMON_ENTRY);
        shown.push_back(Text(d, IDC_SUMMON_ENTRY));
        Choose(d, IDC_SUMMON_PALETTE, 1);
        Click(d, IDC_CMD_OK);
    });
    PickRow(page, 0);
    Press(page, IDC_FLOW_CMD_EDIT);
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(shown, (std::vector<std::string>{"009 （読込不可）", "009 stage9", "009 （読込不可）"}));
    EXPECT_EQ(stageRows.size(), 10u);
    for (const std::string& row : stageRows) EXPECT_EQ(row.find("（読込不可）"), std::string::npos) << row;
    EXPECT_EQ(commonRows, (std::vector<std::string>{"001 empty", "002 stored", "003 ", "009 （読込不可）"}));
    EXPECT_EQ(Commands(page).At(0).m_lpShot->m_SummonPalette, 1);
    EXPECT_EQ(Commands(page).At(0).m_lpShot->m_SummonIndex, 9);
    CloseSheet();
}

}  // namespace
