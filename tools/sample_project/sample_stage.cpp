#include "tools/sample_project/sample_stage.h"

#include "data/stage.h"

namespace sample {

const char kSampleStageName[] = "Sample.stg4_511";

namespace {

constexpr int kWidth = 40;
constexpr int kHeight = 15;

// The entries of the stage palette, in palette order (entry 0 is reserved). Their graphics are
// cells of the sample sheets (sheets.cpp): block graphic n is design n mod 15 of column n / 15,
// chara graphics 1 to 4 of the first sheet are the hero, a slime, a bird and a mushroom, item
// graphic n is design n mod 15.
enum Block { kGround = 1, kSoil, kBricks, kBonus, kCrate, kSpikes };
enum Chara { kHero = 1, kSlime, kBird, kMushroom };
enum Item { kCoin = 1, kHeart, kGem, kStar };

template <class E>
E& NewEntry(CheckedVector<E>& palette, const char* name, int graphic) {
    palette.PushBack(E());
    E& e = palette.At(static_cast<int>(palette.Size()) - 1);
    e.m_Name = name;
    e.m_Graphic = static_cast<int16_t>(graphic);
    return e;
}

// A placed cell takes every group of its stage palette entry.
template <class E>
void Place(cEdStage& stage, CheckedVector<E>& layer, const CheckedVector<E>& palette, int entry, int x, int y) {
    if (x < 0 || y < 0 || x >= stage.m_Width || y >= stage.m_Height) return;
    E cell = palette.At(entry);
    CheckedVector<uint8_t> all;
    all.Resize(E::kInheritFlags, 1);
    cell.SetInheritSource(2, entry, all, stage.AsStage(CurrentDataContext()));
    layer.At(stage.Grid().Index(x, y)) = cell;
}

}  // namespace

void BuildSampleStage(cEdStage& stage) {
    stage.SetDefaults();
    stage.m_Name = "はじめてのステージ";
    stage.SetSize(kWidth, kHeight, 0, 0);

    // The stage palette: entry i of each list is the index used below.
    auto& blocks = stage.m_BlockPalette;
    NewEntry(blocks, "草地", 1);
    NewEntry(blocks, "土", 2);
    NewEntry(blocks, "レンガ", 3);
    NewEntry(blocks, "ボーナスブロック", 5);
    NewEntry(blocks, "木箱", 6);
    NewEntry(blocks, "トゲ", 13);
    auto& charas = stage.m_CharaPalette;
    NewEntry(charas, "主人公", 1).m_Control = 0;
    NewEntry(charas, "スライム", 2);
    NewEntry(charas, "トリ", 3);
    NewEntry(charas, "キノコ", 4);
    auto& items = stage.m_ItemPalette;
    NewEntry(items, "コイン", 1);
    NewEntry(items, "ハート", 2);
    NewEntry(items, "宝石", 4);
    NewEntry(items, "スター", 5);

    // Ground with a pit to jump over.
    for (int x = 0; x < kWidth; ++x) {
        if (x == 17 || x == 18) continue;
        Place(stage, stage.m_BlockLayer, blocks, kGround, x, 13);
        Place(stage, stage.m_BlockLayer, blocks, kSoil, x, 14);
    }
    Place(stage, stage.m_BlockLayer, blocks, kSpikes, 17, 14);
    Place(stage, stage.m_BlockLayer, blocks, kSpikes, 18, 14);
    // A brick platform with a bonus block above it, and crates to climb.
    for (int x = 7; x <= 11; ++x) Place(stage, stage.m_BlockLayer, blocks, kBricks, x, 9);
    Place(stage, stage.m_BlockLayer, blocks, kBonus, 9, 5);
    Place(stage, stage.m_BlockLayer, blocks, kCrate, 25, 12);
    Place(stage, stage.m_BlockLayer, blocks, kCrate, 26, 12);
    Place(stage, stage.m_BlockLayer, blocks, kCrate, 26, 11);
    for (int x = 30; x <= 33; ++x) Place(stage, stage.m_BlockLayer, blocks, kBricks, x, 8);

    Place(stage, stage.m_CharaLayer, charas, kHero, 2, 12);
    Place(stage, stage.m_CharaLayer, charas, kSlime, 13, 12);
    Place(stage, stage.m_CharaLayer, charas, kBird, 21, 6);
    Place(stage, stage.m_CharaLayer, charas, kMushroom, 29, 12);
    Place(stage, stage.m_CharaLayer, charas, kSlime, 35, 12);

    for (int x = 7; x <= 11; ++x) Place(stage, stage.m_ItemLayer, items, kCoin, x, 8);
    for (int x = 30; x <= 33; ++x) Place(stage, stage.m_ItemLayer, items, kCoin, x, 7);
    Place(stage, stage.m_ItemLayer, items, kHeart, 26, 10);
    Place(stage, stage.m_ItemLayer, items, kGem, 9, 4);
    Place(stage, stage.m_ItemLayer, items, kStar, 38, 12);
}

}  // namespace sample
