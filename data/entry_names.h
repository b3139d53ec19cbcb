// Names of the values of block, chara and item definitions, of the inheritance sources and of
// the inheritance groups. Each table is ended by an empty string; the stored value is the
// position unless noted.
#pragma once

#include <string>

// Shared by blocks, charas, items, database pages and command dialogs.
extern const std::string GraphicKindNames[6];      // 0 block sheet .. 4 the chara's own bitmap
extern const std::string OnOffNames[3];
extern const std::string MarkModeNames[4];

// Blocks.
extern const std::string BlockTypeNames[4];
extern const std::string InvalidFactionNames[10];  // stored value = position - 1 ("なし" = 255)
extern const std::string BlockActionNames[7];
// The obtained item's palette: none, common, stage; the short form for common entries and the
// project default. The same tables as the shot and summon dialogs' ItemSourceWords.
extern const std::string (&ItemPaletteNames)[4];
extern const std::string (&ItemPaletteNamesCommon)[3];
constexpr int kInvalidFactionOffset = -1;

// Charas.
extern const std::string CharaControlNames[3];
extern const std::string PlayerNumberNames[2];
extern const std::string FlightModeNames[5];
extern const std::string InvincibleModeNames[4];
extern const std::string InvincibleEffectNames[11];
extern const std::string (&EffectRunTypeNames)[4];  // run type of the start and death effects (PlayModeWords)
extern const std::string (&GiantNames)[11];         // stored value = position + 1 (GiantSizeWords)
extern const std::string (&GiantSizeNames)[10];     // the same without "しない" (database page)
extern const std::string SightModeNames[6];
extern const std::string BodyHitRangeNames[5];
extern const std::string ActionRangeNames[5];
extern const std::string ActionJudgeNames[4];
constexpr int kGiantOffset = 1;

// Items.
extern const std::string ItemTakeTypeNames[4];

// Inheritance sources offered per owner: placed cells, stage palette entries, common palette
// entries and project defaults, and the "ステージ→配置" context of the project options.
extern const std::string InheritSourceNames[4];
extern const std::string InheritSourceNamesCommon[3];
extern const std::string InheritSourceNamesNone[2];
extern const std::string InheritSourceNamesStage[3];

// The inheritance groups in flag order: the labels of the inheritance defaults page.
extern const std::string BlockInheritNames[12];
extern const std::string CharaInheritNames[38];
extern const std::string ItemInheritNames[14];
