/*
 * Keeps the world map's grid, chips, events and templates consistent while they are loaded, edited
 * and saved. DeclareFields registers the plain members of a record; reading and writing handle
 * that body through cRecord first and the lists after it, in one fixed order. Grid rows have a
 * power-of-two length, so size, pitch, shift and cell list must change together: SetSize does this
 * for an edit, cEdWorldMap::Read for a stored grid. Validate brings the start position and the
 * placed events back inside the size, at the end of Read and before Write.
 */
#include "data/world_map.h"

#include <utility>
#include <vector>

#include "common/core/report_log.h"

const std::string WorldEventTypeNames[4] = {"ワールド", "道", "壁", ""};
const std::string GameClearActionNames[4] = {"しない", "2周目へ突入", "タイトルへ戻る", ""};

namespace {

// The list position equals the graphic number: chips 0 to 4 are impassable, 5 to 9 passable. A new
// map and a stored map without chips both get this list.
void DefaultChips(CheckedVector<cEdWorldChip>& chips) {
    chips.Clear();
    for (int i = 0; i < 10; ++i) {
        cEdWorldChip chip;
        chip.SetDefaults();
        chip.m_Graphic = i;
        chip.m_bImpassable = i < 5 ? 1 : 0;
        chip.m_Name = i < 5 ? "通行不可" : "通行可";
        chips.PushBack(chip);
    }
}

}  // namespace

// --- cEdWorldChip, cEdWorldEventPage, cEdWorldEvent -------------------------------------------

void cEdWorldChip::DeclareFields(int version) {
    ClearFields();
    AddInt(&m_Reserved);
    AddInt(&m_bImpassable);
    AddInt(&m_Graphic);
    AddString(&m_ReservedText);
    AddString(&m_Name);
}

void cEdWorldEventPage::DeclareFields(int version) {
    ClearFields();
    AddInt(&m_Type);
    AddInt(&m_Graphic);
    AddInt(&m_WorldNo);
    AddInt(&m_bPassable);
    AddInt(&m_bReplayable);
    AddInt(&m_GameClear);
    AddInt(&m_RequiredWorld);
    AddInt(&m_Variable);
    AddInt(&m_VariableValue);
    AddInt(&m_Comparison);
    // Version 209 is the first with this field, so for older versions the list of integers ends at
    // m_Comparison.
    if (version > 208) AddInt(&m_TotalScore);
    AddString(&m_WorldName);
    AddString(&m_StartStage);
}

bool cEdWorldEventPage::Read(cDataReader& file) {
    if (!cRecord::Read(file)) return false;
    // DeclareFields leaves the score out for these versions, so it gets its value here instead of
    // from the file.
    if (FileVersion <= 208) m_TotalScore = 0;
    return true;
}

// The constructor runs this too, so a fresh event already has one page and the map's default
// template needs none added.
void cEdWorldEvent::SetDefaults() {
    Clear();
    m_Pages.Clear();
    m_Pages.PushBack(cEdWorldEventPage());
}

void cEdWorldEvent::DeclareFields(int version) {
    ClearFields();
    AddInt(&m_X);
    AddInt(&m_Y);
    AddString(&m_Name);
}

bool cEdWorldEvent::Read(cDataReader& file) {
    if (!cRecord::Read(file)) return false;
    if (!m_Pages.Read(file)) return false;
    // The editors show and edit page 1 of every event.
    if (m_Pages.Empty()) {
        file.Keep(m_Pages);
        m_Pages.PushBack(cEdWorldEventPage());
    }
    return true;
}

// The order has to mirror Read: the body, then the pages.
void cEdWorldEvent::Write(cDataWriter& file) {
    cRecord::Write(file);
    m_Pages.Write(file);
}

// --- cEdWorldMap ----------------------------------------------------------------------------

cEdWorldMap::cEdWorldMap() { SetDefaults(); }

void cEdWorldMap::SetDefaults() {
    Clear();
    m_Name = "ワールド";
    m_StartX = 9;
    m_StartY = 7;
    m_BackColor = 16;
    m_bUseBackImage = 0;
    DefaultChips(m_Chips);
    // With the cells emptied first, SetSize finds nothing to keep and lays out a blank grid: width
    // 20 gives pitch 32 and shift 5, so 32 * 15 = 480 cells.
    m_Cells.Clear();
    SetSize(20, 15);
    m_Events.Clear();
    m_Templates.Clear();
    cEdWorldEvent event;
    event.m_Name = "デフォルト";
    m_Templates.PushBack(event);
}

void cEdWorldMap::DeclareFields(int version) {
    ClearFields();
    AddInt(&m_Width);
    AddInt(&m_Height);
    AddInt(&m_Pitch);
    AddInt(&m_Shift);
    AddInt(&m_StartX);
    AddInt(&m_StartY);
    AddInt(&m_BackColor);
    AddInt(&m_bUseBackImage);
    AddString(&m_Name);
    AddString(&m_BackImage);
}

bool cEdWorldMap::Read(cDataReader& file) {
    file.Keep(*this);
    cDataReader::NoLog pause(file);
    if (!cRecord::Read(file)) return false;
    // Checked before the grid arithmetic below: within these limits pitch * m_Height is at most
    // 1024 * 1024 = 1048576, which fits an int.
    if (m_Width < 1 || m_Width > kMaxSize || m_Height < 1 || m_Height > kMaxSize) return file.Fail();
    if (!m_Chips.Read(file)) return false;
    if (!m_Cells.Read(file)) return false;
    if (!m_Events.Read(file)) return false;
    if (!m_Templates.Read(file)) return false;

    // The editor addresses cells as (y << shift) + x and chips by the cell's value: a grid that
    // does not follow its width is laid out again, and values outside the chip list show chip 0.
    int pitch, shift;
    CalcPitch(&pitch, &shift, m_Width);
    if (m_Pitch != pitch || m_Shift != shift || m_Cells.Size() != static_cast<unsigned>(pitch * m_Height)) {
        std::vector<int32_t> old;
        old.swap(m_Cells.Std());
        // The stored layout counts only if it is a real power-of-two pitch that holds a full row;
        // otherwise the cells are read as if laid out by the computed shift. The range test comes
        // first because shifting by a negative or too large count is undefined.
        const bool oldLayout = m_Shift >= 0 && m_Shift <= 20 && m_Pitch == (1 << m_Shift) && m_Pitch >= m_Width;
        const int oldShift = oldLayout ? m_Shift : shift;
        m_Cells.Std().assign(static_cast<size_t>(pitch) * static_cast<size_t>(m_Height), 0);
        for (int y = 0; y < m_Height; ++y)
            for (int x = 0; x < m_Width; ++x) {
                // Example for width 20 stored with pitch 64: cell (3, 2) moves from 2 * 64 + 3 =
                // 131 to 2 * 32 + 3 = 67. Cells beyond the end of the old list stay 0.
                const size_t from = (static_cast<size_t>(y) << oldShift) + static_cast<size_t>(x);
                if (from < old.size()) m_Cells.Std()[(static_cast<size_t>(y) << shift) + static_cast<size_t>(x)] = old[from];
            }
        m_Pitch = pitch;
        m_Shift = shift;
    }
    // Must precede the cell check, which measures values against the chip count: with an empty
    // list every cell would be reset to 0.
    if (m_Chips.Empty()) DefaultChips(m_Chips);
    for (int32_t& cell : m_Cells)
        if (cell < 0 || static_cast<unsigned>(cell) >= m_Chips.Size()) cell = 0;
    Validate();
    return true;
}

// Validate changes the map in memory as well, so saving also drops events that lie outside it. The
// lists follow in the order Read expects.
void cEdWorldMap::Write(cDataWriter& file) {
    Validate();
    cRecord::Write(file);
    m_Chips.Write(file);
    m_Cells.Write(file);
    m_Events.Write(file);
    m_Templates.Write(file);
}

// Counts the halvings that bring width - 1 to 0. Width 20: 19, 9, 4, 2, 1, 0 is five steps, so
// pitch 32; width 32 also gives 32, width 33 gives 64, and width 1 gives pitch 1 with shift 0.
void cEdWorldMap::CalcPitch(int* pitch, int* shift, int width) {
    int s = 0;
    for (unsigned n = static_cast<unsigned>(width > 0 ? width - 1 : 0); n != 0; n /= 2) ++s;
    *shift = s;
    *pitch = 1 << s;
}

// Both refusals come before any member changes. Events and start position are left alone here, so
// after shrinking they may lie outside until Validate runs.
int cEdWorldMap::SetSize(int width, int height) {
    if (width == 0 || height == 0) {
        TracePrintf("SetSize()で 0 を指定しました！");
        return 0;
    }
    if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize) return 0;
    std::vector<int32_t> old;
    // The old size and shift are needed to find the old cells once the members hold the new
    // layout.
    const int oldWidth = m_Width, oldHeight = m_Height, oldShift = m_Shift;
    const bool keep = !m_Cells.Empty();
    if (keep) {
        TracePrintf("nBeforeWidth = %d,nBeforePitch = %d,nBeforePitch_Shift = %d", m_Width, m_Pitch, m_Shift);
        old.swap(m_Cells.Std());
    }
    m_Width = width;
    m_Height = height;
    CalcPitch(&m_Pitch, &m_Shift, width);
    m_Cells.Std().assign(static_cast<size_t>(m_Pitch) * static_cast<size_t>(height), 0);
    if (keep) {
        const int h = oldHeight < height ? oldHeight : height;
        const int w = oldWidth < width ? oldWidth : width;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Going from width 20 to 40 changes the pitch from 32 to 64, so cell (3, 2) moves
                // from element 67 to 131.
                const size_t from = (static_cast<size_t>(y) << oldShift) + static_cast<size_t>(x);
                if (from < old.size()) m_Cells.Std()[static_cast<size_t>(CellIndex(x, y))] = old[from];
            }
    }
    return 1;
}

void cEdWorldMap::ClearCells() { m_Cells.Fill(0); }

// The lower limit is applied last, so the start position never ends up negative, even for a width
// or height of 0.
void cEdWorldMap::Validate() {
    if (m_StartX >= m_Width) m_StartX = m_Width - 1;
    if (m_StartY >= m_Height) m_StartY = m_Height - 1;
    if (m_StartX < 0) m_StartX = 0;
    if (m_StartY < 0) m_StartY = 0;
    std::vector<cEdWorldEvent>& events = m_Events.Std();
    // After an erase the next event has moved into position i, so i only advances when nothing was
    // erased.
    for (size_t i = 0; i < events.size();) {
        if (!InMap(events[i].m_X, events[i].m_Y))
            events.erase(events.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

// Returns the first match in list order. The pointer is into m_Events and may dangle once events
// are added or erased.
const cEdWorldEvent* cEdWorldMap::FindEventAt(int x, int y) const {
    for (const cEdWorldEvent& e : m_Events)
        if (e.m_X == x && e.m_Y == y) return &e;
    return nullptr;
}

cEdWorldEvent* cEdWorldMap::FindEventAt(int x, int y) {
    return const_cast<cEdWorldEvent*>(static_cast<const cEdWorldMap*>(this)->FindEventAt(x, y));
}

// A placed event passed in keeps its own cell if that is a different one, and the copy is added
// besides it. The caller must not use such a reference afterwards, since erasing and appending can
// move the elements.
void cEdWorldMap::PlaceEvent(cEdWorldEvent& event, int x, int y) {
    cEdWorldEvent copy = event;
    copy.m_X = x;
    copy.m_Y = y;
    // A placed event may be erased below; the caller's object is only touched when it is not
    // one of the placed events.
    bool placed = false;
    for (const cEdWorldEvent& e : m_Events)
        if (&e == &event) placed = true;
    RemoveEventsAt(x, y);
    if (!placed) {
        event.m_X = x;
        event.m_Y = y;
    }
    m_Events.PushBack(copy);
}

// The result is a flag, not a count: 1 even if several events shared the cell.
int cEdWorldMap::RemoveEventsAt(int x, int y) {
    std::vector<cEdWorldEvent>& events = m_Events.Std();
    int removed = 0;
    for (size_t i = 0; i < events.size();) {
        if (events[i].m_X == x && events[i].m_Y == y) {
            events.erase(events.begin() + static_cast<std::ptrdiff_t>(i));
            removed = 1;
        } else {
            ++i;
        }
    }
    return removed;
}

// Compares addresses only and never reads through the pointer, so null or a template gives 0.
int cEdWorldMap::RemoveEvent(const cEdWorldEvent* event) {
    std::vector<cEdWorldEvent>& events = m_Events.Std();
    for (size_t i = 0; i < events.size(); ++i)
        if (&events[i] == event) {
            events.erase(events.begin() + static_cast<std::ptrdiff_t>(i));
            return 1;
        }
    return 0;
}

int cEdWorldMap::FreeWorldNumber(const cEdWorldEvent* excluded) const {
    bool taken[1000] = {};
    for (const cEdWorldEvent& e : m_Events) {
        if (&e == excluded) continue;
        // The range test also protects the index into taken, as Read does not limit m_WorldNo.
        for (const cEdWorldEventPage& p : e.m_Pages)
            if (p.m_Type == 0 && p.m_WorldNo >= 1 && p.m_WorldNo <= 999) taken[p.m_WorldNo] = true;
    }
    for (int n = 1; n <= 999; ++n)
        if (!taken[n]) return n;
    return 0;
}

// Numbers given out here are not seen by the next call while the event is excluded or not yet
// placed, so all its world pages get the same one: with 1 and 2 taken, each gets 3.
void cEdWorldMap::NumberEventPages(cEdWorldEvent& event, const cEdWorldEvent* excluded) const {
    for (cEdWorldEventPage& p : event.m_Pages)
        if (p.m_Type == 0) p.m_WorldNo = FreeWorldNumber(excluded);
}
