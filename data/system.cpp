/*
 * Fills, loads and saves one record of system-wide game settings, and holds the name tables that
 * its font and colour mode index. A new record starts from SetDefaults; Read then replaces what
 * the file's version contains, and its upgrade steps supply or move what an older layout lacks. A
 * successful load ends with lists of fixed length and music indexes checked against the current
 * Bgm table. Single values go through the field list DeclareFields builds, the lists follow one by
 * one, and Read and Write must keep the same order.
 */
#include "data/system.h"

#include "data/data_context.h"
#include "data/database.h"

// m_Font stores a position in this table, so entries must keep their places: kDefaultFont is 60
// and needs exactly sixty names before its own.
const std::string FontFaceNames[123] = {
    "System", "Terminal", "FixedSys", "Roman", "Script", "Modern", "Small Fonts", "MS Serif",
    "WST_Czec", "WST_Engl", "WST_Fren", "WST_Germ", "WST_Ital", "WST_Span", "WST_Swed", "Courier",
    "MS Sans Serif", "Marlett", "Arial", "Arial CE", "Arial CYR", "Arial Greek", "Arial TUR",
    "Arial Baltic", "Courier New", "Courier New CE", "Courier New CYR", "Courier New Greek",
    "Courier New TUR", "Courier New Baltic", "Lucida Console", "Lucida Sans Unicode",
    "Times New Roman", "Times New Roman CE", "Times New Roman CYR", "Times New Roman Greek",
    "Times New Roman TUR", "Times New Roman Baltic", "Wingdings", "Symbol", "Verdana",
    "Arial Black", "Comic Sans MS", "Impact", "Georgia", "Franklin Gothic Medium",
    "Palatino Linotype", "Tahoma", "Trebuchet MS", "Webdings", "Estrangelo Edessa", "Gautami",
    "Latha", "Mangal", "MV Boli", "Raavi", "Shruti", "Tunga", "Sylfaen", "ＭＳ ゴシック", "ＭＳ Ｐゴシック",
    "MS UI Gothic", "ＭＳ 明朝", "ＭＳ Ｐ明朝", "Microsoft Sans Serif", "Gulim", "GulimChe", "Dotum",
    "DotumChe", "Batang", "BatangChe", "Gungsuh", "GungsuhChe", "SimSun", "NSimSun", "SimSun-PUA",
    "SimHei", "MingLiU", "PMingLiU", "Arial Narrow", "Book Antiqua", "Bookman Old Style", "Century",
    "Century Gothic", "Garamond", "MS Outlook", "HGｺﾞｼｯｸE", "HGPｺﾞｼｯｸE", "HGSｺﾞｼｯｸE",
    "HG丸ｺﾞｼｯｸM-PRO", "HG創英角ｺﾞｼｯｸUB", "HGP創英角ｺﾞｼｯｸUB", "HGS創英角ｺﾞｼｯｸUB", "HG創英角ﾎﾟｯﾌﾟ体",
    "HGP創英角ﾎﾟｯﾌﾟ体", "HGS創英角ﾎﾟｯﾌﾟ体", "HG正楷書体-PRO", "InMusicSym", "Kartika", "Vrinda", "メイリオ",
    "MT Extra", "HGｺﾞｼｯｸM", "HGPｺﾞｼｯｸM", "HGSｺﾞｼｯｸM", "HG行書体", "HGP行書体", "HGS行書体", "HG教科書体",
    "HGP教科書体", "HGS教科書体", "HG明朝B", "HGP明朝B", "HGS明朝B", "HG明朝E", "HGP明朝E", "HGS明朝E", "HG創英ﾌﾟﾚｾﾞﾝｽEB",
    "HGP創英ﾌﾟﾚｾﾞﾝｽEB", "HGS創英ﾌﾟﾚｾﾞﾝｽEB", "OCRB", "Sydnie", ""};
const std::string ColorModeNames[3] = {"256色(8bit) カラーパレットあり", "1677万色(24bit) カラーパレットなし", ""};

namespace {

// Inserts a value at k of a list of fixed length: the list takes that length (new entries
// fresh), the entries from k move up one place, the last is dropped.
template <class T>
void InsertAt(CheckedVector<T>& list, unsigned length, int k, const T& value) {
    // k must lie in 0..length-1, and value must not refer to an element of this list, since
    // resizing or shifting could change it before it is stored.
    list.Resize(length);
    // Runs from the end down so that no entry is overwritten before it is copied. A world menu of
    // save, back, title grows to four places; with k = 1, title moves to 3, back to 2, and the new
    // entry takes 1.
    for (int i = static_cast<int>(length) - 1; i > k; --i) list.At(i) = list.At(i - 1);
    list.At(k) = value;
}

// Serves both the default menus and the entry Read adds to older files, so a change here affects
// both.
cEdSysIntText MenuEntry(const char* text) {
    cEdSysIntText e;
    e.m_bShown = 1;
    e.m_Text = text;
    return e;
}

cEdSysIniKey IniKey(int kind, const char* key, int number) {
    cEdSysIniKey k;
    k.m_Kind = kind;
    k.m_Key = key;
    k.m_DefNumber = number;
    k.m_DefText.clear();
    return k;
}

// Each term starts as the word its page shows beside it; the last key hint is stored with a
// half-width "F" although the page's caption has the full-width one.
const char* const kDefaultTerms[cEdSystem::kTerms] = {
    "ワールド", "ステージ", "スコア", "ハイスコア", "トータルスコア", "スコア", "残り時間", "クリア時間",
    "残りHP", "残りSP", "ステージに挑む", "やっぱりやめる", "セーブする", "やっぱりやめる",
    "オートセーブＯＮ", "オートセーブＯＦＦ", "保存先が不明です！一度は「セーブ」して下さい！",
    "タイトルへ戻る", "やっぱりやめる", "しゅうりょう", "つづける", "リトライ", "リトライ", "マップへ戻る",
    "Vキーでジャンルの切り替え", "スペースキーでタイトルへ戻る", "スペースキーで終了",
    "F3キーでランキングへ登録"};

}  // namespace

// --- element records ------------------------------------------------------------------------

void cEdSysStatusItem::DeclareFields(int version) {
    ClearFields();
    AddInt(&m_bShown);
    AddInt(&m_bSymbol);
    AddInt(&m_MaxDigits);
    // Declaring this for an older file would take the first bytes of the label as a number and
    // shift everything after it.
    if (version >= 204) AddInt(&m_bShowNumber);
    AddString(&m_Label);
}

void cEdSysModeFlags::DeclareFields(int version) {
    ClearFields();
    AddInt(&m_bRanking);
}

bool cEdSysModeFlags::Read(cDataReader& file) {
    // m_Columns is not a declared field, so it has to be read separately after the body, as Write
    // stores it.
    if (!cRecord::Read(file)) return false;
    return m_Columns.Read(file);
}

void cEdSysModeFlags::Write(cDataWriter& file) {
    cRecord::Write(file);
    m_Columns.Write(file);
}

void cEdSysIntText::DeclareFields(int version) {
    ClearFields();
    AddInt(&m_bShown);
    AddString(&m_Text);
}

void cEdSysIniKey::DeclareFields(int version) {
    ClearFields();
    AddInt(&m_Kind);
    AddInt(&m_DefNumber);
    AddString(&m_Key);
    AddString(&m_DefText);
}

// --- cEdSystem ------------------------------------------------------------------------------

cEdSystem::cEdSystem() { SetDefaults(); }

// The constructor calls this, so on a fresh record any part an old file lacks starts from these
// values until an upgrade step in Read overrides it.
void cEdSystem::SetDefaults() {
    Clear();
    m_ScorePerLife = 100;
    m_bHidePaused = 1;
    m_bSymbolImages = 0;
    m_Font = kDefaultFont;
    m_bReplaySave = 1;
    m_bTitlePicture = 1;
    m_bStoryVarReset = m_bChallengeVarReset = m_bFreeVarReset = 1;
    m_bStoryRetry = m_bChallengeRetry = 1;
    m_bStoryLivesShared = 1;
    m_bBackToMapOnDeath = 1;
    m_bLivesOnMap = 1;
    m_ChallengeWorlds = 40;
    m_bAllWorldsSelectable = 1;
    m_bStoryHighScore = m_bStoryTotalScore = m_bChallengeHighScore = m_bChallengeTotalScore = 1;

    m_StockTargets.Resize(kStockTargets, 0);
    // Resize gives its value only to new entries; Fill also resets those already present before
    // the chosen ones are switched on.
    m_StockTargets.Fill(0);
    for (int i : {0, 1, 13, 14, 16, 17, 19, 20, 21}) m_StockTargets.At(i) = 1;
    m_ResetAfterDeath.Resize(kStockTargets, 0);
    m_ResetAfterDeath.Fill(0);
    m_ResetAfterDeath.At(11) = 1;
    m_ResetAfterDeath.At(12) = 1;

    m_InitialLives.Resize(kModes, 0);
    m_InfiniteLives.Resize(kModes, 0);
    const int lives[kModes] = {5, 5, 5, 99};
    for (unsigned i = 0; i < kModes; ++i) {
        m_InitialLives.At(i) = lives[i];
        m_InfiniteLives.At(i) = 1;
    }
    m_SoundPaths.Resize(kSoundPaths);
    m_SoundPaths.Fill(std::string());
    m_Music.Resize(kMusic, 0);
    m_Music.Fill(0);
    m_MusicLoop.Resize(kMusic, 0);
    m_MusicLoop.Fill(1);

    static const char* const labels[kStatusItems] = {"スコア", "スコア", "HP", "SP", "人"};
    static const int digits[kStatusItems] = {4, 3, 0, 0, 2};
    m_StatusItems.Resize(kStatusItems);
    for (unsigned i = 0; i < kStatusItems; ++i) {
        cEdSysStatusItem& s = m_StatusItems.At(i);
        s.m_bShown = 1;
        s.m_bSymbol = 1;
        s.m_Label = labels[i];
        // A freshly built item has 1 here, so the 0 must be set explicitly.
        s.m_bShowNumber = 0;
        s.m_MaxDigits = digits[i];
    }

    m_ModeRankings.Resize(kModes);
    for (unsigned i = 0; i < kModes; ++i) {
        cEdSysModeFlags& m = m_ModeRankings.At(i);
        const uint8_t on = i < 3 ? 1 : 0;
        m.m_bRanking = on;
        m.m_Columns.Resize(cEdSysModeFlags::kColumns, 0);
        m.m_Columns.Fill(on);
    }

    static const char* const title[kTitleMenu] = {"はじめから", "つづきから", "チャレンジ", "フリー",
                                                   "リプレイ", "オプション", "しゅうりょう"};
    static const char* const world[kWorldMenu] = {"セーブ", "オートセーブ", "もどる", "タイトルへ"};
    static const char* const option[kOptionMenu] = {"カラー", "BGM", "SE", "ランキング登録", "ランキング登録名", "もどる"};
    m_TitleMenu.Resize(kTitleMenu);
    for (unsigned i = 0; i < kTitleMenu; ++i) m_TitleMenu.At(i) = MenuEntry(title[i]);
    m_WorldMenu.Resize(kWorldMenu);
    for (unsigned i = 0; i < kWorldMenu; ++i) m_WorldMenu.At(i) = MenuEntry(world[i]);
    m_OptionMenu.Resize(kOptionMenu);
    for (unsigned i = 0; i < kOptionMenu; ++i) m_OptionMenu.At(i) = MenuEntry(option[i]);

    m_Terms.Resize(kTerms);
    for (unsigned i = 0; i < kTerms; ++i) m_Terms.At(i) = kDefaultTerms[i];

    m_IniKeys.Resize(kIniKeys);
    // Read's step for files before version 286 counts on these places, with Direct3D at 0 and
    // VSync at 3.
    m_IniKeys.At(0) = IniKey(0, "Direct3D", 2);
    m_IniKeys.At(1) = IniKey(0, "WindowMode", 0);
    m_IniKeys.At(2) = IniKey(0, "Bpp", 0);
    m_IniKeys.At(3) = IniKey(0, "VSync", 2);
    m_IniKeys.At(4) = IniKey(0, "ShowFps", 1);
    m_IniKeys.At(5) = IniKey(1, "FreeStage", 0);
}

// The order of the Add calls is the order in the file. A field whose version test fails is left
// untouched by reading, so each tested member also has a step in Read that gives it a value; a new
// one needs both.
void cEdSystem::DeclareFields(int v) {
    ClearFields();
    if (v >= 185) AddInt(&m_b1UpOnClear);
    AddInt(&m_ScorePerLife);
    AddInt(&m_bHidePaused);
    AddInt(&m_bSymbolImages);
    if (v >= 205) AddInt(&m_Font);
    if (v >= 170) AddInt(&m_bEvenSpacing);
    if (v >= 113) AddInt(&m_bTestFlowsAlways);
    if (v >= 184) AddInt(&m_bReplaySave);
    if (v >= 157) AddInt(&m_bTitlePicture);
    AddInt(&m_bStoryLivesShared);
    if (v >= 191) {
        AddInt(&m_bBackToMapOnDeath);
        AddInt(&m_bLivesOnMap);
    }
    AddInt(&m_ChallengeWorlds);
    AddInt(&m_bAllWorldsSelectable);
    if (v >= 167) {
        AddInt(&m_bStoryHighScore);
        AddInt(&m_bStoryTotalScore);
    }
    if (v >= 188) AddInt(&m_bStoryVarReset);
    if (v >= 224) AddInt(&m_bStoryRetry);
    if (v >= 167) {
        AddInt(&m_bChallengeHighScore);
        AddInt(&m_bChallengeTotalScore);
    }
    if (v >= 188) AddInt(&m_bChallengeVarReset);
    if (v >= 224) AddInt(&m_bChallengeRetry);
    if (v >= 188) AddInt(&m_bFreeVarReset);
    if (v >= 192) AddInt(&m_bTestVarReset);
    if (v >= 187) {
        AddInt(&m_ColorMode);
        AddChar(&m_TransparentColor[0]);
        AddChar(&m_TransparentColor[1]);
        AddChar(&m_TransparentColor[2]);
    }
    if (v >= 214) AddInt(&m_bOldAutoscrollHoming);
    // Versions 221 to 259 carry an integer here that the record has no member for. It must still
    // be consumed, or the fields after it would be read from the wrong place.
    if (v >= 221 && v < 260) AddInt(&ScratchInt);
    if (v >= 261) AddInt(&m_bOldGiantFlyerPos);
    if (v >= 272) AddInt(&m_bDeathEffectByCommands);
    if (v >= 287) AddInt(&m_bInvincibleEffect);
    if (v >= 289) AddInt(&m_b256ColorAnime);
    AddString(&m_Title);
}

bool cEdSystem::Read(cDataReader& file) {
    file.Keep(*this);
    cDataReader::NoLog pause(file);
    const int v = FileVersion;
    // Any failing part returns at once, so the upgrades, FixListLengths and ClampBgmIndexes never
    // run on a partial read.
    if (!cRecord::Read(file)) return false;
    if (!m_StockTargets.Read(file)) return false;
    // A list the file's version lacks is skipped and still holds its contents from memory, which
    // the steps below replace or adjust.
    if (v >= 501 && !m_ResetAfterDeath.Read(file)) return false;
    if (!m_StatusItems.Read(file)) return false;
    if (!m_InitialLives.Read(file)) return false;
    if (v >= 191 && !m_InfiniteLives.Read(file)) return false;
    if (v >= 186 && !m_ModeRankings.Read(file)) return false;
    if (!m_Terms.Read(file)) return false;
    if (!m_SoundPaths.Read(file)) return false;
    if (!m_Music.Read(file)) return false;
    if (v >= 202 && !m_MusicLoop.Read(file)) return false;
    if (!m_TitleMenu.Read(file) || !m_WorldMenu.Read(file) || !m_OptionMenu.Read(file)) return false;
    if (!m_IniKeys.Read(file)) return false;

    // Steps run from the lowest version bound to the highest, because each insert index counts
    // places in the layout of its own version. The stock target inserted at 16 for version 168 is
    // pushed to 17 by the later insert at 14, then to 18 by the one at 9.
    if (v < 511) {
        if (v < 113) m_bTestFlowsAlways = 0;
        if (v < 157) m_bTitlePicture = 0;
        if (v < 167) m_bStoryHighScore = m_bStoryTotalScore = m_bChallengeHighScore = m_bChallengeTotalScore = 1;
        if (v < 168) InsertAt<uint8_t>(m_StockTargets, kStockTargets, 16, 1);
        if (v < 169) {
            InsertAt(m_WorldMenu, kWorldMenu, 1, MenuEntry("オートセーブ"));
            // Each insert at 12 pushes the previous one up, so the three go in backwards and end
            // as ON, OFF, message at 12 to 14. The inserts at 8 and 9 below then move them to 14
            // to 16, their places in kDefaultTerms.
            InsertAt<std::string>(m_Terms, kTerms, 12, "保存先が不明です！一度は「セーブ」して下さい！");
            InsertAt<std::string>(m_Terms, kTerms, 12, "オートセーブＯＦＦ");
            InsertAt<std::string>(m_Terms, kTerms, 12, "オートセーブＯＮ");
        }
        if (v < 170) m_bEvenSpacing = 0;
        if (v < 181) {
            // Files this old contain no m_ModeRankings, so this works on the entries in memory;
            // the size test covers a list shorter than kModes.
            for (unsigned i = 0; i < kModes && i < m_ModeRankings.Size(); ++i) {
                CheckedVector<uint8_t>& columns = m_ModeRankings.At(static_cast<int>(i)).m_Columns;
                columns.Resize(cEdSysModeFlags::kColumns, 0);
                columns.At(3) = 0;
                columns.At(4) = 0;
            }
            InsertAt<std::string>(m_Terms, kTerms, 8, "残りHP");
            InsertAt<std::string>(m_Terms, kTerms, 9, "残りSP");
        }
        if (v < 184) m_bReplaySave = 1;
        if (v < 185) m_b1UpOnClear = 1;
        if (v < 187) {
            m_ColorMode = 0;
            m_TransparentColor[0] = 0;
            m_TransparentColor[1] = 177;
            m_TransparentColor[2] = 0;
        }
        if (v < 188) m_bStoryVarReset = m_bChallengeVarReset = m_bFreeVarReset = 1;
        if (v < 191) {
            // PushBack appends, so without Clear the new values would follow the old four and
            // FixListLengths would cut them off.
            m_InfiniteLives.Clear();
            for (int x : {0, 0, 0, 1}) m_InfiniteLives.PushBack(x);
            m_bBackToMapOnDeath = 0;
            m_bLivesOnMap = 0;
        }
        if (v < 192) m_bTestVarReset = 1;
        if (v < 193) {
            InsertAt<std::string>(m_Terms, kTerms, 22, "リトライ");
            InsertAt<std::string>(m_Terms, kTerms, 23, "マップへ戻る");
        }
        if (v < 201) InsertAt<uint8_t>(m_StockTargets, kStockTargets, 14, 0);
        if (v < 202) {
            // Once the list is empty, Resize treats every entry as new and gives each one 1.
            m_MusicLoop.Clear();
            m_MusicLoop.Resize(kMusic, 1);
        }
        if (v < 205) m_Font = kDefaultFont;
        if (v < 210) InsertAt<uint8_t>(m_StockTargets, kStockTargets, 9, 0);
        if (v < 214) m_bOldAutoscrollHoming = 1;
        // Older files get 0 where SetDefaults gives 1, so these steps cannot be replaced by the
        // defaults.
        if (v < 224) m_bStoryRetry = m_bChallengeRetry = 0;
        if (v < 261) m_bOldGiantFlyerPos = 1;
        if (v < 272) m_bDeathEffectByCommands = 0;
        if (v < 286) {
            // The insert moves the file's keys up one place, so the key that was at 2 is now at 3,
            // where VSync belongs; a default of 3 there becomes 2.
            InsertAt(m_IniKeys, kIniKeys, 0, IniKey(0, "Direct3D", 1));
            if (m_IniKeys.At(3).m_DefNumber > 2) m_IniKeys.At(3).m_DefNumber = 2;
        }
        if (v < 287) m_bInvincibleEffect = 1;
        // Needs m_ColorMode settled first: a file before version 187 got mode 0 above and
        // therefore gets 1 here.
        if (v < 289) m_b256ColorAnime = m_ColorMode == 0 ? 1 : 0;
        if (v < 501) {
            m_ResetAfterDeath.Clear();
            m_ResetAfterDeath.Resize(kStockTargets, 0);
        }
    }
    // Needed for current files too, since the lists keep whatever lengths the file gave them.
    FixListLengths();
    ClampBgmIndexes();
    return true;
}

// The pages and the game index every list by its fixed length.
void cEdSystem::FixListLengths() {
    // Missing entries take the value given here or that of a fresh element: a missing loop flag
    // becomes 0, a missing menu entry is shown with empty text. Surplus entries are dropped.
    m_StockTargets.Resize(kStockTargets, 0);
    m_ResetAfterDeath.Resize(kStockTargets, 0);
    m_StatusItems.Resize(kStatusItems);
    m_InitialLives.Resize(kModes, 0);
    m_InfiniteLives.Resize(kModes, 0);
    m_ModeRankings.Resize(kModes);
    // Comes after the list has its length, so that modes just added are covered as well.
    for (cEdSysModeFlags& m : m_ModeRankings) m.m_Columns.Resize(cEdSysModeFlags::kColumns, 0);
    m_Terms.Resize(kTerms);
    m_SoundPaths.Resize(kSoundPaths);
    m_Music.Resize(kMusic, 0);
    m_MusicLoop.Resize(kMusic, 0);
    m_TitleMenu.Resize(kTitleMenu);
    m_WorldMenu.Resize(kWorldMenu);
    m_OptionMenu.Resize(kOptionMenu);
    m_IniKeys.Resize(kIniKeys);
}

void cEdSystem::Write(cDataWriter& file) {
    // This changes the record in memory as well as what is saved.
    ClampBgmIndexes();
    cRecord::Write(file);
    // No version tests here: every list is written, in the layout Read expects from version 501
    // on.
    m_StockTargets.Write(file);
    m_ResetAfterDeath.Write(file);
    m_StatusItems.Write(file);
    m_InitialLives.Write(file);
    m_InfiniteLives.Write(file);
    m_ModeRankings.Write(file);
    m_Terms.Write(file);
    m_SoundPaths.Write(file);
    m_Music.Write(file);
    m_MusicLoop.Write(file);
    m_TitleMenu.Write(file);
    m_WorldMenu.Write(file);
    m_OptionMenu.Write(file);
    m_IniKeys.Write(file);
}

void cEdSystem::ClampBgmIndexes() {
    // The limit comes from the data context current at this moment, so its Bgm table must be in
    // place before a system record is read or written; otherwise valid music indexes could be
    // reset to 0.
    const unsigned count = CurrentDataContext().TableBound(kTableBgm);
    for (int32_t& m : m_Music)
        if (OutsideTable(m, count)) m = 0;
}
