/*
 * Gives the database records their default contents, their file layout for each file version, and
 * their comparison. DeclareFields registers members in file order, with version tests leaving out
 * what a file of that age does not hold. Read and Write handle the record body first and then the
 * nested list, so the two must keep the same order. After reading, upgrade steps look at
 * FileVersion and replace values that older files lack or whose stored value is not to be used.
 * Nested lists are not registered fields, so operator== compares them separately.
 */
#include "data/database_records.h"

const std::string SwordDirectionNames[5] = {"前", "後", "上", "下", ""};
// The label is the cell count, the square of the size: size 2 is position 0, "×4", and size 10 is
// position 8, "×100".
const std::string CharaGiantSizeNames[10] = {"×4", "×9", "×16", "×25", "×36", "×49", "×64", "×81", "×100", ""};

// --- cEdAnimeFrame ---------------------------------------------------------------------------

void cEdAnimeFrame::SetDefaults() {
    Clear();
    m_Time = 1;
}

void cEdAnimeFrame::DeclareFields(int version) {
    ClearFields();
    AddInt(&m_Frame);
    AddInt(&m_Time);
    AddInt(&m_bCommand);
}

bool operator==(const cEdAnimeFrame& a, const cEdAnimeFrame& b) { return RecordEquals(a, b) != 0; }

// --- cEdAnime --------------------------------------------------------------------------------

void cEdAnime::SetDefaults() {
    Clear();
    m_SampleKind = 1;
    // Emptying the list first makes a repeated call end with one frame again, not two. That frame
    // gets its time of 1 from its own constructor.
    m_Frames.Clear();
    m_Frames.PushBack(cEdAnimeFrame());
}

void cEdAnime::DeclareFields(int version) {
    ClearFields();
    // Files before version 55 hold just the name. AddShort and AddChar match the int16_t and
    // int8_t members, so a member's type and its Add call must change together.
    if (version >= 55) {
        AddShort(&m_SampleNo);
        AddChar(&m_SampleKind);
        AddShort(&m_SampleStart);
    }
    AddString(&m_Name);
}

bool cEdAnime::Read(cDataReader& file) {
    // If the body fails, the frames are not touched; if the frames fail, the body has already been
    // read. A false result can therefore leave a mix of old and new contents.
    if (!cRecord::Read(file)) return false;
    return m_Frames.Read(file);
}

void cEdAnime::Write(cDataWriter& file) {
    cRecord::Write(file);
    m_Frames.Write(file);
}

bool operator==(const cEdAnime& a, const cEdAnime& b) { return RecordEquals(a, b) && a.m_Frames == b.m_Frames; }

// --- cEdAnimeSet -----------------------------------------------------------------------------

void cEdAnimeSet::SetDefaults() {
    static const char* const slotNames[kSlots] = {"立ち", "立ち移動", "飛行", "飛行移動"};
    Clear();
    m_InvincibleOffset = 4;
    m_BlockOffset = 8;
    m_FlyOffset = 0;
    // Without this, a second call would append four more slots to the four already there.
    m_Slots.Clear();
    for (int i = 0; i < kSlots; ++i) {
        cEdAnime slot;
        // Names go by position, and slots 2 and 3 must carry the same names that Read gives them
        // for files before version 128.
        slot.m_Name = slotNames[i];
        m_Slots.PushBack(slot);
    }
}

void cEdAnimeSet::DeclareFields(int version) {
    ClearFields();
    AddInt(&m_InvincibleOffset);
    AddInt(&m_BlockOffset);
    if (version >= 119) AddInt(&m_FlyOffset);
    AddString(&m_Name);
}

bool cEdAnimeSet::Read(cDataReader& file) {
    if (!cRecord::Read(file)) return false;
    if (!m_Slots.Read(file)) return false;
    // Older files held fewer slots (or more); the set always has exactly four.
    if (FileVersion < 119) m_Slots.Resize(kSlots, cEdAnime());
    // Files before version 128 get fixed names for the two flying slots, replacing names they may
    // have held. The resize comes first because At(2) and At(3) need those slots: a list of two
    // grows to four, and each new slot starts as a default pattern with one frame.
    if (FileVersion < 128) {
        m_Slots.Resize(kSlots, cEdAnime());
        m_Slots.At(2).m_Name = "飛行";
        m_Slots.At(3).m_Name = "飛行移動";
    }
    // Every user of a set reads its four slots: a damaged file never leaves fewer.
    if (m_Slots.Size() != kSlots) m_Slots.Resize(kSlots, cEdAnime());
    return true;
}

void cEdAnimeSet::Write(cDataWriter& file) {
    cRecord::Write(file);
    m_Slots.Write(file);
}

bool operator==(const cEdAnimeSet& a, const cEdAnimeSet& b) { return RecordEquals(a, b) && a.m_Slots == b.m_Slots; }

// --- cEdBmpCharaExc --------------------------------------------------------------------------

void cEdBmpCharaExc::SetDefaults() {
    Clear();
    m_bGiant = 0;
    m_GiantSize = 2;
}

void cEdBmpCharaExc::DeclareFields(int version) {
    ClearFields();
    // Version 152 files store this flag although Read then discards it. It must stay registered
    // for them, or the fields after it would be read from the wrong place.
    if (version >= 152) AddInt(&m_bNameIsFile);
    if (version >= 172) {
        AddInt(&m_bGiant);
        AddInt(&m_GiantSize);
    }
    AddString(&m_Name);
    AddString(&m_Path);
}

bool cEdBmpCharaExc::Read(cDataReader& file) {
    if (!cRecord::Read(file)) return false;
    // Covers files without the flag and also version 152, whose stored value was read a moment ago
    // and is dropped here.
    if (FileVersion < 153) m_bNameIsFile = 0;
    return true;
}

bool operator==(const cEdBmpCharaExc& a, const cEdBmpCharaExc& b) { return RecordEquals(a, b) != 0; }

// --- cEdSwordPos -----------------------------------------------------------------------------

void cEdSwordPos::SetDefaults() {
    Clear();
    m_bFlipX = 1;
}

void cEdSwordPos::DeclareFields(int version) {
    ClearFields();
    AddInt(&m_OffsetX);
    AddInt(&m_OffsetY);
    // The flips lie between the offsets and the direction in the file, so in a file before version
    // 138 the direction directly follows m_OffsetY.
    if (version >= 138) {
        AddInt(&m_bFlipX);
        AddInt(&m_bFlipY);
    }
    AddInt(&m_Direction);
    AddInt(&m_SrcX);
    AddInt(&m_SrcY);
    AddInt(&m_Width);
    AddInt(&m_Height);
    AddInt(&m_Time);
}

bool operator==(const cEdSwordPos& a, const cEdSwordPos& b) { return RecordEquals(a, b) != 0; }

// --- cEdSwordType ----------------------------------------------------------------------------

void cEdSwordType::SetDefaults() {
    Clear();
    m_Positions.Clear();
    cEdSwordPos first;
    // A position's own default time is 0, so the first one is given 1 here to be shown for a tenth
    // of a second.
    first.m_Time = 1;
    m_Positions.PushBack(first);
}

void cEdSwordType::DeclareFields(int version) {
    ClearFields();
    if (version >= 151) AddInt(&m_bNameIsFile);
    AddString(&m_Name);
    AddString(&m_LeftPath);
    AddString(&m_RightPath);
}

bool cEdSwordType::Read(cDataReader& file) {
    if (!cRecord::Read(file)) return false;
    if (!m_Positions.Read(file)) return false;
    // Versions 151 and 152 store the flag, but their value is replaced by 0; from version 153 it
    // is kept.
    if (FileVersion < 153) m_bNameIsFile = 0;
    return true;
}

void cEdSwordType::Write(cDataWriter& file) {
    cRecord::Write(file);
    m_Positions.Write(file);
}

bool operator==(const cEdSwordType& a, const cEdSwordType& b) {
    return RecordEquals(a, b) && a.m_Positions == b.m_Positions;
}

// --- cEdEffectFrame --------------------------------------------------------------------------

void cEdEffectFrame::SetDefaults() {
    Clear();
    m_Time = 1;
}

void cEdEffectFrame::DeclareFields(int version) {
    ClearFields();
    AddInt(&m_Cell);
    AddInt(&m_Time);
}

bool operator==(const cEdEffectFrame& a, const cEdEffectFrame& b) { return RecordEquals(a, b) != 0; }

// --- cEdEffect -------------------------------------------------------------------------------

void cEdEffect::SetDefaults() {
    Clear();
    m_Width = 32;
    m_Height = 32;
    m_bEnlarge = 0;
    // Unlike an animation pattern or a sword type, a new effect starts with no frames, so code
    // that uses one must cope with an empty list.
    m_Frames.Clear();
}

void cEdEffect::DeclareFields(int version) {
    ClearFields();
    if (version >= 151) AddInt(&m_bNameIsFile);
    AddInt(&m_Width);
    AddInt(&m_Height);
    AddInt(&m_bEnlarge);
    AddString(&m_Name);
    AddString(&m_Path);
}

bool cEdEffect::Read(cDataReader& file) {
    if (!cRecord::Read(file)) return false;
    // The frames follow the body, as Write puts them, and must be read even where the flag is
    // reset afterwards.
    if (!m_Frames.Read(file)) return false;
    if (FileVersion < 153) m_bNameIsFile = 0;
    return true;
}

void cEdEffect::Write(cDataWriter& file) {
    cRecord::Write(file);
    m_Frames.Write(file);
}

bool operator==(const cEdEffect& a, const cEdEffect& b) { return RecordEquals(a, b) && a.m_Frames == b.m_Frames; }

// --- cEdCharaEffect / cEdScrEffect -----------------------------------------------------------

void cEdCharaEffect::SetDefaults() {
    Clear();
    m_Kind = 1;
}

void cEdCharaEffect::DeclareFields(int version) {
    ClearFields();
    AddInt(&m_Kind);
    // Registers the whole array as consecutive numbers, so changing kEffectParams would change the
    // file layout.
    AddInt(m_Param, kEffectParams);
    AddString(&m_Name);
}

bool cEdCharaEffect::Read(cDataReader& file) {
    if (!cRecord::Read(file)) return false;
    // The roughness parameters came with version 511: older files get the kind's default.
    if (FileVersion < 511) {
        // The test needs the m_Kind just read. For example, a version 510 file with kind 4 keeps
        // parameters 0 to 3 and has parameter 4 replaced by the catalogue default; kinds not named
        // here keep the values from the file.
        if (m_Kind == 4 || m_Kind == 5)
            m_Param[4] = CharaEffectParam(m_Kind, 4).def;
        else if (m_Kind == 10)
            m_Param[3] = CharaEffectParam(m_Kind, 3).def;
    }
    return true;
}

bool operator==(const cEdCharaEffect& a, const cEdCharaEffect& b) { return RecordEquals(a, b) != 0; }

void cEdScrEffect::SetDefaults() {
    Clear();
    m_Kind = 1;
}

void cEdScrEffect::DeclareFields(int version) {
    ClearFields();
    AddInt(&m_Kind);
    AddInt(m_Param, kEffectParams);
    AddString(&m_Name);
}

bool cEdScrEffect::Read(cDataReader& file) {
    if (!cRecord::Read(file)) return false;
    if (FileVersion < 511) {
        // Same upgrade as for chara effects, but the kinds are numbered by the screen-effect
        // catalogue: 6 and 7 take the place of 4 and 5, so the two tests cannot be shared.
        if (m_Kind == 6 || m_Kind == 7)
            m_Param[4] = ScreenEffectParam(m_Kind, 4).def;
        else if (m_Kind == 10)
            m_Param[3] = ScreenEffectParam(m_Kind, 3).def;
    }
    return true;
}

bool operator==(const cEdScrEffect& a, const cEdScrEffect& b) { return RecordEquals(a, b) != 0; }

// --- cEdFileEntry (pictures, sounds, music) --------------------------------------------------

void cEdFileEntry::SetDefaults() { Clear(); }

// Pictures, sounds and music inherit this list unchanged, so a change here alters the layout of
// all three.
void cEdFileEntry::DeclareFields(int version) {
    ClearFields();
    if (version >= 151) AddInt(&m_bNameIsFile);
    AddString(&m_Name);
    AddString(&m_Path);
}

bool cEdFileEntry::Read(cDataReader& file) {
    if (!cRecord::Read(file)) return false;
    if (FileVersion < 153) m_bNameIsFile = 0;
    return true;
}

bool operator==(const cEdFileEntry& a, const cEdFileEntry& b) { return RecordEquals(a, b) != 0; }
