// The world map: the default file byte for byte, pages of old files, resizing the grid, placing
// and numbering events, and stored maps that do not follow their own size.
#include <gtest/gtest.h>

#include "data/default_files.h"
#include "data/world_map.h"
#include "tests/data/data_bytes.h"
#include "tests/data/entry_fixture.h"

namespace {

// The values of one event page, all 0 or empty by default, so PageBody({}) is a blank page. score
// is written only for versions above 208.
struct PageParts {
    int type = 0, graphic = 0, worldNo = 0, passable = 0, replay = 0, clear = 0, required = 0, var = 0, value = 0,
        cmp = 0, score = 0;
    std::string name, stage;
};

Bytes PageBody(const PageParts& p, int version = 511) {
    Bytes b;
    // The count has to agree with the numbers that follow: ten up to version 208, and eleven from
    // 209 on with the total score at the end.
    b.i32(version > 208 ? 11 : 10);
    b.i32(p.type).i32(p.graphic).i32(p.worldNo).i32(p.passable).i32(p.replay).i32(p.clear).i32(p.required);
    b.i32(p.var).i32(p.value).i32(p.cmp);
    if (version > 208) b.i32(p.score);
    return b.i32(2).str(p.name).str(p.stage);
}

// The pages come in already encoded, so their version is chosen by the caller and must match the
// one given to MapImage.
Bytes EventBody(int x, int y, const std::string& name, const std::vector<Bytes>& pages) {
    Bytes b;
    b.i32(2).i32(x).i32(y).i32(1).str(name).i32(static_cast<int64_t>(pages.size()));
    for (const Bytes& p : pages) b.cat(p);
    return b;
}

// The defaults describe the built-in map. pitch is the stored row length, a power of two equal to
// 1 << shift, so a map 20 wide keeps 32 cells for each row.
struct MapParts {
    int width = 20, height = 15, pitch = 32, shift = 5, startX = 9, startY = 7, back = 16, useBack = 0;
    std::string name = "ワールド", backImage;
    int chips = 10;
    std::vector<int> cells;  // empty: pitch * height zeros
    std::vector<Bytes> events, templates;
};

// Writes the parts as they are, without checking that width, pitch, shift and cells agree. The
// tests rely on this to build maps that contradict themselves.
Bytes MapImage(const MapParts& m, int version = 511) {
    Bytes b;
    b.i32(version).i32(8).i32(m.width).i32(m.height).i32(m.pitch).i32(m.shift).i32(m.startX).i32(m.startY);
    b.i32(m.back).i32(m.useBack).i32(2).str(m.name).str(m.backImage);
    b.i32(m.chips);
    // The first five chips have the flag 1 and one label, the other five have 0 and the other
    // label; each carries its own index as its last number.
    for (int i = 0; i < m.chips; ++i) b.i32(3).i32(0).i32(i < 5 ? 1 : 0).i32(i).i32(2).str("").str(i < 5 ? "通行不可" : "通行可");
    std::vector<int> cells = m.cells;
    // An empty list stands for a blank grid, so an image with no cells at all cannot be built this
    // way.
    if (cells.empty()) cells.assign(static_cast<size_t>(m.pitch * m.height), 0);
    b.i32(static_cast<int64_t>(cells.size()));
    for (int c : cells) b.i32(c);
    b.i32(static_cast<int64_t>(m.events.size()));
    for (const Bytes& e : m.events) b.cat(e);
    b.i32(static_cast<int64_t>(m.templates.size()));
    for (const Bytes& e : m.templates) b.cat(e);
    return b;
}

bool LoadMap(cEdWorldMap& w, const Bytes& image) {
    return LoadDataImage(image.v.data(), image.v.size(), [&w](cDataReader& f) { return w.Read(f) && f.AtEnd(); }) != 0;
}

// The reference points into m_Cells, so it must not be kept across a call that resizes the grid.
int& Cell(cEdWorldMap& w, int x, int y) { return w.m_Cells.At(w.CellIndex(x, y)); }

// Every cell gets a value of its own: 1 + x + 100 * y.
void Stamp(cEdWorldMap& w) {
    // The values stay unique while the width is at most 100, and none is 0, so a stamped cell can
    // be told from an empty one. Cells between the width and the pitch are not touched.
    for (int y = 0; y < w.m_Height; ++y)
        for (int x = 0; x < w.m_Width; ++x) Cell(w, x, y) = 1 + x + 100 * y;
}

TEST(WorldMapFile, DefaultFileByteForByte) {
    const std::string dir = FreshDir("world_map_default");
    const std::string path = dir + "WorldMap.dat";
    ASSERT_EQ(WriteDefaultWorldMap(path.c_str()), 1);
    MapParts m;
    m.templates = {EventBody(0, 0, "デフォルト", {PageBody({})})};
    EXPECT_EQ(HexOf(FileBytes(path)), HexOf(MapImage(m).v));

    cEdWorldMap w;
    // 32 stored cells for each of 15 rows, not 20 times 15.
    EXPECT_EQ(w.m_Cells.Size(), 480u);
    EXPECT_TRUE(w.m_Events.Empty());
    ASSERT_EQ(w.m_Templates.Size(), 1u);
    EXPECT_EQ(w.m_Templates.At(0).m_Pages.Size(), 1u);
}

TEST(WorldMapFile, PagesOfVersion208) {
    MapParts m;
    PageParts world;
    world.worldNo = 3;
    world.name = "森";
    world.stage = "data\\stg4\\a.stg4_511";
    m.events = {EventBody(2, 3, "e", {PageBody(world, 208), PageBody({}, 208)})};
    m.templates = {EventBody(0, 0, "t", {PageBody({}, 208)})};
    cEdWorldMap w;
    // Total scores the record held before are not kept: old pages have none.
    ASSERT_TRUE(LoadMap(w, MapImage(m, 208)));
    ASSERT_EQ(w.m_Events.Size(), 1u);
    const cEdWorldEvent& e = w.m_Events.At(0);
    ASSERT_EQ(e.m_Pages.Size(), 2u);
    EXPECT_EQ(e.m_Pages.At(0).m_WorldNo, 3);
    EXPECT_EQ(e.m_Pages.At(0).m_TotalScore, 0);
    EXPECT_EQ(e.m_Pages.At(0).m_StartStage, "data\\stg4\\a.stg4_511");

    MapParts now = m;
    // The same pages in the current layout: writing the loaded map must add the eleventh number,
    // 0, to every page, those of the template included.
    now.events = {EventBody(2, 3, "e", {PageBody(world), PageBody({})})};
    now.templates = {EventBody(0, 0, "t", {PageBody({})})};
    Bytes written;
    written.i32(511).cat(BodyOf(w));
    EXPECT_EQ(HexOf(written.v), HexOf(MapImage(now).v));

    // A page of 209 carries its total score.
    PageParts scored;
    scored.score = 5000;
    m.events = {EventBody(1, 1, "", {PageBody(scored, 209)})};
    m.templates = {};
    ASSERT_TRUE(LoadMap(w, MapImage(m, 209)));
    EXPECT_EQ(w.m_Events.At(0).m_Pages.At(0).m_TotalScore, 5000);
}

TEST(WorldMapGrid, SetSize) {
    struct Case {
        int width, height, pitch, shift;
    };
    // The expected pitch is the smallest power of two that is not below the width: 33 needs 64,
    // while 32 stays at 32 and 1 gives a pitch of 1 with shift 0.
    const Case cases[] = {{30, 20, 32, 5}, {33, 15, 64, 6}, {10, 5, 16, 4}, {1, 1, 1, 0}, {200, 150, 256, 8}, {32, 15, 32, 5}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.width << " x " << k.height);
        cEdWorldMap w;
        Stamp(w);
        ASSERT_EQ(w.SetSize(k.width, k.height), 1);
        EXPECT_EQ(w.m_Pitch, k.pitch);
        EXPECT_EQ(w.m_Shift, k.shift);
        EXPECT_EQ(w.m_Cells.Size(), static_cast<unsigned>(k.pitch * k.height));
        for (int y = 0; y < k.height; ++y)
            for (int x = 0; x < k.pitch; ++x) {
                // Old cells must stay at their (x, y) even though their index changes: with a
                // width of 33, cell (0, 1) moves from index 32 to 64. Cells outside the old map
                // must be 0, and so must those past the new width; at width 10, (12, 1) loses its
                // 113.
                const int expected = (x < 20 && y < 15 && x < k.width) ? 1 + x + 100 * y : 0;
                ASSERT_EQ(w.m_Cells.At((y << k.shift) + x), expected) << x << "," << y;
            }
    }
    cEdWorldMap w;
    Stamp(w);
    const std::vector<int32_t> before = w.m_Cells.Std();
    // Zero, negative and far too large sizes are refused with 0, and size and cells must be
    // exactly as before.
    for (auto size : {std::make_pair(0, 15), std::make_pair(20, 0), std::make_pair(-5, 15), std::make_pair(20, 5000)}) {
        EXPECT_EQ(w.SetSize(size.first, size.second), 0);
        EXPECT_EQ(w.m_Width, 20);
        EXPECT_EQ(w.m_Height, 15);
        EXPECT_EQ(w.m_Cells.Std(), before);
    }
}

TEST(WorldMapGrid, ShrinkingClampsTheStartAndDropsEvents) {
    cEdWorldMap w;
    cEdWorldEvent inside, outside, edge;
    w.PlaceEvent(inside, 9, 4);
    w.PlaceEvent(outside, 12, 3);
    // Row 5 is the first one outside a map of height 5, so this tests the bound itself, as (9, 4)
    // does from the inside.
    w.PlaceEvent(edge, 3, 5);
    ASSERT_EQ(w.SetSize(10, 5), 1);
    // Nothing moves until the record is written.
    EXPECT_EQ(w.m_StartY, 7);
    EXPECT_EQ(w.m_Events.Size(), 3u);
    // Writing tidies up the record itself: the start row goes from 7 to 4, and the two events
    // outside the new size are removed.
    BodyOf(w);
    EXPECT_EQ(w.m_StartX, 9);
    EXPECT_EQ(w.m_StartY, 4);
    ASSERT_EQ(w.m_Events.Size(), 1u);
    EXPECT_EQ(w.m_Events.At(0).m_X, 9);
    EXPECT_EQ(w.m_Events.At(0).m_Y, 4);
}

TEST(WorldMapEvents, PlaceFindRemove) {
    cEdWorldMap w;
    cEdWorldEvent e;
    e.m_Name = "a";
    w.PlaceEvent(e, 4, 5);
    EXPECT_EQ(e.m_X, 4);
    EXPECT_EQ(e.m_Y, 5);
    EXPECT_EQ(w.HasEventAt(4, 5), 1);
    EXPECT_EQ(w.HasEventAt(5, 4), 0);
    ASSERT_NE(w.FindEventAt(4, 5), nullptr);
    EXPECT_NE(w.FindEventAt(4, 5), &e);  // a copy is placed

    // Two events on one cell (only a foreign file holds such) both go.
    cEdWorldEvent second;
    second.m_X = 4;
    second.m_Y = 5;
    // Pushed straight into the list, because PlaceEvent would first remove the event already on
    // that cell.
    w.m_Events.PushBack(second);
    cEdWorldEvent b;
    b.m_Name = "b";
    w.PlaceEvent(b, 4, 5);
    ASSERT_EQ(w.m_Events.Size(), 1u);
    EXPECT_EQ(w.m_Events.At(0).m_Name, "b");

    // Placing a placed event on its own cell leaves one copy of it.
    w.PlaceEvent(w.m_Events.At(0), 4, 5);
    ASSERT_EQ(w.m_Events.Size(), 1u);
    EXPECT_EQ(w.m_Events.At(0).m_Name, "b");

    // Only the very object is removed.
    const cEdWorldEvent copy = w.m_Events.At(0);
    // The events are compared by address and not by content, so an equal copy is not found. A
    // template is no placed event either.
    EXPECT_EQ(w.RemoveEvent(&copy), 0);
    EXPECT_EQ(w.RemoveEvent(&w.m_Templates.At(0)), 0);
    EXPECT_EQ(w.m_Events.Size(), 1u);
    EXPECT_EQ(w.RemoveEvent(&w.m_Events.At(0)), 1);
    EXPECT_TRUE(w.m_Events.Empty());
    EXPECT_EQ(w.RemoveEventsAt(4, 5), 0);
}

cEdWorldEvent EventWithPages(std::initializer_list<std::pair<int, int>> typeAndNumber) {
    cEdWorldEvent e;
    // Leaves exactly the pages listed, since a new event may already hold one. The first number of
    // each pair is the page type, the second its world number.
    e.m_Pages.Clear();
    for (const auto& p : typeAndNumber) {
        cEdWorldEventPage page;
        page.m_Type = p.first;
        page.m_WorldNo = p.second;
        e.m_Pages.PushBack(page);
    }
    return e;
}

TEST(WorldMapEvents, FreeWorldNumber) {
    cEdWorldMap w;
    cEdWorldEvent a = EventWithPages({{0, 1}, {0, 2}}), b = EventWithPages({{0, 4}, {1, 3}});
    w.PlaceEvent(a, 0, 0);
    w.PlaceEvent(b, 1, 0);
    // Only pages of type 0 take a number. Those are 1, 2 and 4 here, so the lowest free one is 3,
    // although the page of type 1 has it.
    EXPECT_EQ(w.FreeWorldNumber(nullptr), 3);  // a road numbered 3 does not take 3
    cEdWorldEvent c = EventWithPages({{0, 3}});
    w.PlaceEvent(c, 2, 0);
    EXPECT_EQ(w.FreeWorldNumber(nullptr), 5);
    EXPECT_EQ(w.FreeWorldNumber(w.FindEventAt(2, 0)), 3);  // the excluded event's 3 is free
    // Templates do not count.
    w.m_Templates.At(0) = EventWithPages({{0, 5}});
    EXPECT_EQ(w.FreeWorldNumber(nullptr), 5);

    // A working copy's world pages all get the same free number; roads keep theirs.
    cEdWorldEvent work = EventWithPages({{0, 0}, {2, 9}, {0, 0}});
    // The event at (0, 0) is excluded, which frees its 1 and 2, so the two pages of type 0 both
    // become 1. The page of type 2 keeps its 9.
    w.NumberEventPages(work, w.FindEventAt(0, 0));
    EXPECT_EQ(work.m_Pages.At(0).m_WorldNo, 1);
    EXPECT_EQ(work.m_Pages.At(1).m_WorldNo, 9);
    EXPECT_EQ(work.m_Pages.At(2).m_WorldNo, 1);

    // Every number taken: 0.
    cEdWorldMap full;
    // Every one of the 999 events needs a cell of its own, since placing an event on a taken cell
    // replaces the one there.
    full.SetSize(200, 10);
    for (int n = 1; n <= 999; ++n) {
        cEdWorldEvent e = EventWithPages({{0, n}});
        full.PlaceEvent(e, n % 200, n / 200);
    }
    EXPECT_EQ(full.FreeWorldNumber(nullptr), 0);
    // 777 lies at (177, 3). Excluding that event leaves its number as the only free one.
    EXPECT_EQ(full.FreeWorldNumber(full.FindEventAt(777 % 200, 777 / 200)), 777);
}

TEST(WorldMapFile, StoredMapsAreMadeSafe) {
    {
        // A pitch that does not follow the width: the grid is laid out again by (x, y).
        MapParts m;
        m.width = 3;
        m.height = 2;
        m.pitch = 8;
        m.shift = 3;
        m.startX = 1;
        m.startY = 1;
        // Two rows of eight cells. With the pitch cut to 4, the second row has to move from index
        // 8 to 4; copying the cells in a line would lose it.
        m.cells = {1, 2, 3, 0, 0, 0, 0, 0, 4, 5, 6, 0, 0, 0, 0, 0};
        cEdWorldMap w;
        ASSERT_TRUE(LoadMap(w, MapImage(m)));
        EXPECT_EQ(w.m_Pitch, 4);
        EXPECT_EQ(w.m_Shift, 2);
        EXPECT_EQ(w.m_Cells.Std(), (std::vector<int32_t>{1, 2, 3, 0, 4, 5, 6, 0}));
    }
    {
        // Too few cells, chip values outside the chip list, a start and an event at negative
        // cells, an event without pages.
        MapParts m;
        // Ten chips allow the values 0 to 9, so 99 and -3 become 0, and the missing cells are
        // filled with 0 up to 480.
        m.cells = {1, 99, -3};
        m.startX = -4;
        m.startY = 20;
        m.events = {EventBody(-1, 2, "neg", {PageBody({})}), EventBody(3, 3, "bare", {})};
        cEdWorldMap w;
        ASSERT_TRUE(LoadMap(w, MapImage(m)));
        EXPECT_EQ(w.m_Cells.Size(), 480u);
        EXPECT_EQ(w.m_Cells.At(0), 1);
        EXPECT_EQ(w.m_Cells.At(1), 0);
        EXPECT_EQ(w.m_Cells.At(2), 0);
        EXPECT_EQ(w.m_StartX, 0);
        // The start is moved to the nearest cell of the map: -4 becomes column 0, and 20 becomes
        // the last row, 14.
        EXPECT_EQ(w.m_StartY, 14);
        ASSERT_EQ(w.m_Events.Size(), 1u);
        // The event at column -1 is dropped, while the one without pages is kept and given a page.
        EXPECT_EQ(w.m_Events.At(0).m_Name, "bare");
        EXPECT_EQ(w.m_Events.At(0).m_Pages.Size(), 1u);
    }
    {
        // No chips: the ten default chips.
        MapParts m;
        m.chips = 0;
        cEdWorldMap w;
        ASSERT_TRUE(LoadMap(w, MapImage(m)));
        EXPECT_EQ(w.m_Chips.Size(), 10u);
    }
    // Sizes no map can have, and cut files, are refused and change nothing.
    MapParts zero;
    zero.width = 0;
    MapParts huge;
    huge.height = 2000;
    MapParts good;
    good.events = {EventBody(1, 1, "x", {PageBody({})})};
    std::vector<Bytes> bad = {MapImage(zero), MapImage(huge)};
    const Bytes whole = MapImage(good);
    // Starts behind the version number and never reaches the full length. The cuts fall at many
    // depths, so a failure can come after much of the map has been read.
    for (size_t cut = 4; cut < whole.v.size(); cut += 97) {
        Bytes b;
        b.v.assign(whole.v.begin(), whole.v.begin() + static_cast<std::ptrdiff_t>(cut));
        bad.push_back(b);
    }
    for (const Bytes& b : bad) {
        cEdWorldMap w;
        w.m_Name = "mine";
        Stamp(w);
        EXPECT_FALSE(LoadMap(w, b));
        EXPECT_EQ(w.m_Name, "mine");
        EXPECT_EQ(w.m_Width, 20);
        // The last cell inside the map, 1 + 19 + 1400. It would differ if the grid had been
        // replaced or laid out again.
        EXPECT_EQ(Cell(w, 19, 14), 1420);
    }
}

TEST(WorldMapFile, FuzzSeeds) {
    if (!SeedRoot()) GTEST_SKIP() << "VX_FUZZ_SEED_DIR not set";
    MapParts m;
    m.width = 4;
    m.height = 3;
    m.pitch = 4;
    m.shift = 2;
    m.startX = 1;
    m.startY = 1;
    // Twelve cells for a pitch of 4 and a height of 3, with values within the ten chips, so the
    // seed is a valid map.
    m.cells = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1};
    PageParts world;
    world.worldNo = 1;
    world.stage = "data\\stg4\\a.stg4_511";
    m.templates = {EventBody(0, 0, "デフォルト", {PageBody({})})};
    m.events = {EventBody(2, 1, "w", {PageBody(world), PageBody({})})};
    WriteSeed("fuzz_world_map", "small", MapImage(m));
    m.events = {EventBody(2, 1, "w", {PageBody(world, 208)})};
    // The pages have to be built again for 208, as those above contain an eleventh number that
    // such a file does not have.
    m.templates = {EventBody(0, 0, "t", {PageBody({}, 208)})};
    WriteSeed("fuzz_world_map", "v208", MapImage(m, 208));
}

}  // namespace
