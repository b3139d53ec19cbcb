// Fixture layouts of the stage file's settings parts: the settings body (98 fields in version
// 511), the vanish area and the background, with their version gates.
#pragma once

#include <string>
#include <vector>

#include "tests/data/layout_fixture.h"

inline const std::vector<FieldSpec>& StageSettingsLayout() {
    static const std::vector<FieldSpec> layout = [] {
        std::vector<FieldSpec> l;
        auto add = [&l](int width, int n, int since = 0) {
            for (int i = 0; i < n; ++i) l.push_back(FieldSpec{width, 1, since});
        };
        add(4, 4);          // 1-4 width, pitch, shift, height
        add(4, 8);          // 5-12 scroll limits and their flags
        add(4, 8);          // 13-20
        add(8, 1);          // 21 gravity
        add(4, 3);          // 22-24
        add(4, 1, 166);     // 25 loop BGM
        add(4, 1, 199);     // 26 keep BGM
        add(4, 3);          // 27-29
        add(4, 1, 183);     // 30 status window
        add(4, 1, 184);     // 31 scene change
        add(4, 1);          // 32 STAGE X
        add(4, 1, 225);     // 33 READY
        add(4, 2);          // 34-35
        add(4, 4, 200);     // 36-39 hero block boxes
        add(4, 2);          // 40-41 hero chara walk
        add(4, 2, 155);     // 42-43 hero chara fly
        add(4, 4);          // 44-47 hero shot, item
        add(4, 2, 200);     // 48-49 hero block positions
        add(4, 2, 155);     // 50-51 hero chara positions
        add(4, 1, 200);     // 52 display of the block boxes
        add(4, 3);          // 53-55
        add(4, 1, 200);     // 56 colour of the block boxes
        add(4, 3);          // 57-59
        add(4, 4, 200);     // 60-63 enemy block boxes
        add(4, 2);          // 64-65 enemy chara walk
        add(4, 2, 155);     // 66-67 enemy chara fly
        add(4, 2);          // 68-69 enemy shot
        add(4, 2, 200);     // 70-71 enemy block positions
        add(4, 2, 155);     // 72-73 enemy chara positions
        add(4, 10);         // 74-83
        add(4, 4);          // 84-87 undo levels, pixel size, base level
        add(8, 5);          // 88-92
        add(4, 6);          // 93-98
        return l;
    }();
    return layout;
}

// The settings of a new 20 x 15 stage before its first validation (derived values 0).
inline FieldValues StageSettingsDefaults() {
    return MakeValues(StageSettingsLayout(),
                      {{1, {20}}, {2, {32}}, {3, {5}}, {4, {15}}, {13, {60}}, {15, {200}}, {16, {20}}, {21, {0.4}},
                       {22, {10}}, {27, {1}}, {30, {1}}, {33, {1}}, {34, {1}}, {35, {1}}, {36, {16}}, {37, {24}},
                       {38, {16}}, {39, {16}}, {40, {16}}, {41, {24}}, {42, {16}}, {43, {16}}, {44, {12}}, {45, {8}},
                       {46, {16}}, {47, {16}}, {48, {1}}, {50, {1}}, {60, {16}}, {61, {24}}, {62, {16}}, {63, {16}},
                       {64, {12}}, {65, {24}}, {66, {12}}, {67, {16}}, {68, {30}}, {69, {30}}, {70, {1}}, {72, {1}},
                       {74, {28}}, {75, {28}}, {76, {16}}, {77, {16}}, {78, {16}}, {79, {16}}, {80, {16}},
                       {81, {16}}, {82, {16}}, {83, {16}}, {84, {1}}, {85, {640}}, {86, {480}}, {94, {1}},
                       {95, {30}}, {97, {30}}});
}

// The settings body of a version: the numeric fields, then one string (the name).
inline Bytes StageSettingsBody(const FieldValues& values, int version, const std::string& name = "") {
    Bytes b = LayoutBody(StageSettingsLayout(), values, version);
    b.v.resize(b.v.size() - 4);  // LayoutBody ends with a string count of 0
    b.i32(1).str(name);
    return b;
}

inline const std::vector<FieldSpec>& VanishLayout() {
    static const std::vector<FieldSpec> layout = {{4}, {4, 1, 125}, {4, 1, 125}, {4, 1, 125}, {4}, {4}, {4}, {4}};
    return layout;
}

// A vanish area body: flags (left, right, top, bottom), margins.
inline Bytes VanishBody(int version, int flags, int margin) {
    return LayoutBody(VanishLayout(), MakeValues(VanishLayout(), {{1, {double(flags)}}, {2, {double(flags)}},
                                                                  {3, {double(flags)}}, {4, {double(flags)}},
                                                                  {5, {double(margin)}}, {6, {double(margin)}},
                                                                  {7, {double(margin)}}, {8, {double(margin)}}}),
                      version);
}

// The five vanish areas of a new stage.
inline Bytes DefaultVanishBodies(int version) {
    Bytes b;
    b.cat(VanishBody(version, 0, 0)).cat(VanishBody(version, 0, 0)).cat(VanishBody(version, 0, 0));
    b.cat(VanishBody(version, 1, 0)).cat(VanishBody(version, 1, 10));
    return b;
}

// A background body of version 511: show, fill, colour, front, speeds, auto scrolls, the two
// further doubles, the picture.
inline Bytes BackBody(int show, int fill, int colour, int front, double sx, double sy, int ax, int ay,
                      const std::string& image, double e0 = 0.0, double e1 = 0.0) {
    Bytes b;
    b.i32(10).i32(show).i32(fill).i32(colour).i32(front).f64(sx).f64(sy).i32(ax).i32(ay).f64(e0).f64(e1);
    b.i32(1).str(image);
    return b;
}
