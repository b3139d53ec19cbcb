// Building a new stage for the new-stage dialog: a copy of the newest numbered file of a
// template (or the built-in new stage), whose three palettes are then kept, emptied, copied from
// the common palette or read from a stage palette file. Everything is built aside; the current
// stage is replaced only when the whole build succeeded.
#pragma once

#include <string>

class cEdStage;
class cEdCommonPalette;
class cEdPrjOption;

// The palette modes, in the order of the dialog's combo box.
enum NewStagePaletteMode {
    kNewStageKeepPalette = 0,    // "上記ステージのパレットをそのまま使用"
    kNewStageEmptyPalette = 1,   // "データなし"
    kNewStageCommonPalette = 2,  // "コモンパレットをコピー"
    kNewStagePaletteFile = 3,    // "ステージパレットファイルからコピー"
};

struct cNewStageRequest {
    std::string templatePath;  // empty: the built-in new stage
    int paletteMode = kNewStageEmptyPalette;
    std::string paletteFile;   // mode 3 only
};

enum NewStageResult {
    kNewStageBuilt = 0,
    kNewStageNoPaletteFile,      // mode 3 and no file at the palette path
    kNewStageNoTemplate,         // no numbered file of the template exists
    kNewStageTemplateUnreadable, // the newest numbered file of the template could not be read
    kNewStagePaletteUnreadable,  // mode 3 and the palette file could not be read
};

// Builds the new stage and, on success only, puts it in place of `stage`. `common` and `options`
// are the common palette (mode 2) and the project options (inheritance defaults). `templateFile`,
// when given, receives the numbered file the template was read from (or could not be read from).
NewStageResult BuildNewStage(cEdStage& stage, const cNewStageRequest& request, const cEdCommonPalette& common,
                             const cEdPrjOption& options, std::string* templateFile = nullptr);
