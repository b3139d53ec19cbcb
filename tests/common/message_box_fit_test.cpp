// The real message boxes on the screen: a box naming a long path, or holding many lines, fits
// inside the work area of the 1280 x 800 display and of smaller screens, caption and buttons
// included, and still says everything (only line feeds are added).
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/win/message_box.h"
#include "common/win/window.h"
#include "tests/common/real_box.h"
#include "tests/common/screenshot.h"

namespace {

// A full path of 259 characters, as a save-as dialog gives it.
std::string LongPath() {
    std::string path = "C:\\users\\author\\Documents\\games\\Verdanix4\\project\\data\\stg4\\";
    while (path.size() < 259 - 9) path += "AVeryLongStageName";
    path.resize(259 - 9);
    return path + ".stg4_511";
}

std::string WithoutLineFeeds(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

RECT RealWorkArea() {
    RECT work;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

class ScopedWorkArea {
public:
    explicit ScopedWorkArea(const RECT* work) {
        if (work) SetWorkAreaProvider([w = *work] { return w; });
    }
    ~ScopedWorkArea() { SetWorkAreaProvider(nullptr); }
};

// A visible top-level window in the middle of the area, as an editor window that asks.
HWND MakeOwner(const RECT& work) {
    const int w = 500, h = 300;
    return CreateWindowExA(0, "STATIC", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                           (work.left + work.right - w) / 2, (work.top + work.bottom - h) / 2, w, h, nullptr,
                           nullptr, nullptr, nullptr);
}

void ExpectInside(const RECT& r, const RECT& work, const std::string& what) {
    EXPECT_GE(r.left, work.left) << what;
    EXPECT_GE(r.top, work.top) << what;
    EXPECT_LE(r.right, work.right) << what;
    EXPECT_LE(r.bottom, work.bottom) << what;
}

struct Area {
    const char* name;
    RECT work;
    bool real;  // the display's own work area (the system places even a box without owner in it)
};

std::vector<Area> Areas() {
    return {{"1280x800", RealWorkArea(), true},
            {"1024x728", {0, 0, 1024, 728}, false},
            {"800x560", {0, 0, 800, 560}, false},
            {"640x440", {0, 0, 640, 440}, false}};
}

TEST(MessageBoxFit, ABoxNamingALongPathFitsTheWorkArea) {
    const std::string text = LongPath() +
                             " の保存に失敗しました！\nファイル名が長すぎます（フォルダを含めて半角255文字まで）。";
    for (const Area& area : Areas()) {
        ScopedWorkArea scoped(area.real ? nullptr : &area.work);
        HWND owner = MakeOwner(area.work);
        ASSERT_NE(owner, nullptr);
        for (bool owned : {true, false}) {
            const std::string what = std::string(area.name) + (owned ? " owned" : " without owner");
            const std::vector<vxtest::RealBoxSeen> shown = vxtest::ShowRealBoxes(
                [&] { ErrorMessagefOwned(owned ? owner : nullptr, "%s", text.c_str()); },
                [&](HWND box) {
                    if (owned) vxtest::SaveScreenshot(box, std::string("box_long_path_") + area.name);
                });
            ASSERT_EQ(shown.size(), 1u) << what;
            const vxtest::RealBoxSeen& seen = shown[0];
            EXPECT_EQ(seen.caption, "エラー") << what;
            EXPECT_EQ(WithoutLineFeeds(seen.text), WithoutLineFeeds(text)) << what;
            // Not a line across the whole screen either: the box keeps clear of the edges.
            EXPECT_LE(seen.rect.right - seen.rect.left, (area.work.right - area.work.left) * 4 / 5) << what;
            EXPECT_LE(seen.rect.bottom - seen.rect.top, area.work.bottom - area.work.top) << what;
            if (owned || area.real) ExpectInside(seen.rect, area.work, what);
        }
        DestroyWindow(owner);
    }
}

TEST(MessageBoxFit, ABoxOfManyLinesKeepsItsButtonsOnTheScreen) {
    std::string text = "次のファイルの保存に失敗しました！";
    for (int i = 1; i <= 120; ++i) text += "\ndata\\stg4\\ステージ" + std::to_string(i) + ".stg4_511";
    for (const Area& area : Areas()) {
        ScopedWorkArea scoped(area.real ? nullptr : &area.work);
        HWND owner = MakeOwner(area.work);
        ASSERT_NE(owner, nullptr);
        RECT button = {};
        const std::vector<vxtest::RealBoxSeen> shown = vxtest::ShowRealBoxes(
            [&] { MessageBoxOwned(owner, text.c_str(), "警告", MB_YESNO | MB_ICONWARNING); },
            [&](HWND box) {
                GetWindowRect(GetDlgItem(box, IDNO), &button);
                vxtest::SaveScreenshot(box, std::string("box_many_lines_") + area.name);
            },
            IDNO);
        ASSERT_EQ(shown.size(), 1u) << area.name;
        const vxtest::RealBoxSeen& seen = shown[0];
        EXPECT_EQ(seen.caption, "警告") << area.name;
        ExpectInside(seen.rect, area.work, area.name);
        ExpectInside(button, area.work, std::string(area.name) + " button");
        // The first lines as they were, the rest cut short with a mark.
        EXPECT_EQ(seen.text.compare(0, 60, text, 0, 60), 0) << area.name;
        EXPECT_EQ(seen.text.substr(seen.text.size() - 2), "…") << area.name;
        DestroyWindow(owner);
    }
}

}  // namespace
