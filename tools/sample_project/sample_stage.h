// The sample stage of the sample project: a short outdoor level of 40 x 15 cells with ground,
// platforms, a hero, a few enemies and items to collect, so that a newcomer's first stage shows
// every layer. Its stage palette names its entries in Japanese; the placed cells take their
// values from the palette entries (stage palette inheritance).
#pragma once

class cEdStage;

namespace sample {

// The stage's file name in stg4\ (default\ and, after the first start, data\).
extern const char kSampleStageName[];

// Fills `stage` (a new stage) with the sample level.
void BuildSampleStage(cEdStage& stage);

}  // namespace sample
