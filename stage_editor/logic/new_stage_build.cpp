#include "stage_editor/logic/new_stage_build.h"

#include <utility>

#include "common/core/record_io.h"
#include "data/common_palette.h"
#include "data/data_context.h"
#include "data/prj_option.h"
#include "data/stage.h"
#include "data/stage_file.h"

namespace {

// The stage palette of one kind becomes a copy of the common palette's: entry 0 the record's
// defaults, every entry from 1 on given the project's default inheritance of a new stage palette
// entry ("ステージ": its source, "継承しない" or "コモンパレット", and its flags) with the entry's own
// number as the source entry. So with the source "コモンパレット" entry i inherits from common entry
// i, and with "継承しない" it is a plain copy: the same rule as the palette windows' insertion and
// data count, so every stage palette entry the editor makes follows the one project setting.
template <class T>
void CopyCommonPalette(CheckedVector<T>& palette, const CheckedVector<T>& common, int kind, const cEdPrjOption& options,
                       const cDataContext& ctx) {
    palette = common;
    if (palette.Empty()) return;
    palette.At(0).SetDefaults();
    const int source = options.Source(kInheritNewStageEntry, kind);
    const CheckedVector<uint8_t>& flags = options.DefaultFlags(kInheritNewStageEntry, kind);
    for (int i = 1; i < static_cast<int>(palette.Size()); ++i) palette.At(i).SetInheritSource(source, i, flags, ctx);
}

template <class T>
void EmptyPalette(CheckedVector<T>& palette) {
    palette.Clear();
    palette.PushBack(T());
}

}  // namespace

NewStageResult BuildNewStage(cEdStage& stage, const cNewStageRequest& request, const cEdCommonPalette& common,
                             const cEdPrjOption& options, std::string* templateFile) {
    if (request.paletteMode == kNewStagePaletteFile && !vx::PathExists(request.paletteFile.c_str()))
        return kNewStageNoPaletteFile;

    cEdStage built;
    cDataContext outer = CurrentDataContext();
    outer.common.blocks = &common.m_Blocks;
    outer.common.charas = &common.m_Charas;
    outer.common.items = &common.m_Items;
    outer.options = &options;
    if (!request.templatePath.empty()) {
        cDataContextScope scope(built.AsStage(outer));
        std::string newest;
        if (!vx::FindNewestNumbered(newest, request.templatePath.c_str(), StageFileExtension)) return kNewStageNoTemplate;
        if (templateFile) *templateFile = newest;
        if (!built.Load(newest.c_str())) return kNewStageTemplateUnreadable;
    } else {
        built.SetDefaults();
        cDataContextScope scope(built.AsStage(outer));
        built.Validate();
    }

    cDataContextScope scope(built.AsStage(outer));
    const cDataContext& ctx = CurrentDataContext();
    switch (request.paletteMode) {
    case kNewStageEmptyPalette:
        EmptyPalette(built.m_BlockPalette);
        EmptyPalette(built.m_CharaPalette);
        EmptyPalette(built.m_ItemPalette);
        break;
    case kNewStageCommonPalette:
        CopyCommonPalette(built.m_BlockPalette, common.m_Blocks, kEntryBlock, options, ctx);
        CopyCommonPalette(built.m_CharaPalette, common.m_Charas, kEntryChara, options, ctx);
        CopyCommonPalette(built.m_ItemPalette, common.m_Items, kEntryItem, options, ctx);
        break;
    case kNewStagePaletteFile:
        if (!built.LoadPalettes(request.paletteFile.c_str(), 0)) return kNewStagePaletteUnreadable;
        break;
    default:
        break;
    }
    built.Validate();
    stage = std::move(built);
    return kNewStageBuilt;
}
