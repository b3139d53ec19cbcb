// Names of the stage settings that are small codes picked from combo boxes. Each table is ended
// by an empty string; the value of the name at position p is p + the offset given beside it.
#pragma once

#include <string>

extern const std::string ScrollModeNames[3];         // offset 0
extern const std::string HorzExtendNames[3];         // offset 0
extern const std::string VertExtendNames[3];         // offset 0
extern const std::string CollisionLevelNames[20];    // offset 1 (values 1..19)
extern const std::string ShotPrecisionNames[7];      // offset 0
extern const std::string BoxPositionNames[3];        // offset 0
extern const std::string BoxPositionShortNames[3];   // labels of the default values
extern const std::string BoxDisplayNames[4];         // offset 0
extern const std::string BoxColorNames[9];           // offset 0
extern const std::string OrientationNames[3];        // offset 0
// The new-stage dialog's palette choice (EditConfig's remembered mode), offset 0: the template
// stage's palette, no palette data, a copy of the common palette, a stage palette file.
extern const std::string NewStagePaletteWords[5];

constexpr int kCollisionLevelOffset = 1;
