// Japanese typed into the real Editor.exe: xdotool types whole characters, as a keyboard layout
// or an input method hands them over, and the editor's ANSI message loop gets a double-byte
// character as two WM_CHAR bytes. In every window where an author names things (the modeless
// sheets and data windows, the modal command and event dialogs) the text typed shows whole and is
// saved as its Shift-JIS bytes once the author has pressed OK and saved. One editor serves the
// whole table; each case starts with the main window in front.
// Runs alone (SERIAL): it needs the pointer, the keyboard and the foreground.
#include <windows.h>

#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "resources/resource.h"
#include "tests/common/screenshot.h"
#include "tests/common/xdotool.h"
#include "tests/data/data_bytes.h"
#include "tests/shell/editor_process.h"
#include "tests/shell/editor_windows.h"
#include "tests/shell/sample_editor.h"
#include "tools/sample_project/sample_stage.h"

using namespace vxtest;

namespace {

const DWORD kWait = 20000;
const char kEditorCaption[] = "Verdanix4*";
// Katakana, kanji and hiragana (two bytes each in Shift-JIS), half-width kana and ASCII (one).
const char kTyped[] = "ジャンプ小さな冒険ｱｲｳabc";
// "ゲームタイトル" on the first page of the system settings.
const int kGameTitleEdit = 1317;
// "ステージ名" on the first page of the stage settings.
const int kStageNameEdit = 1002;
// 適用 of a property sheet.
const int kApplyButton = 0x3021;

// The display's keyboard map gives keys of their own to characters (their Unicode key symbols) on
// key codes that carry no symbol, kept in the file named; "free" takes them away again. The
// characters are typed on those keys, which keep their meaning until the next characters are
// given keys: xdotool would lend a spare key only for the moment it holds it down, and a key the
// editor took after that moment was lost (on two busy cores, now and then). At most
// kKeysAtOnce characters have keys at a time: the program in front gives each key with a symbol
// it does not know a virtual key of a small stock, which ran out at the eighth. A Python program
// over the display's own library (python3 is there wherever the tests run).
const size_t kKeysAtOnce = 6;
const char kKeyMapScript[] = R"(import ctypes, os, sys
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XkbKeycodeToKeysym.restype = ctypes.c_ulong
d = ctypes.c_void_p(x.XOpenDisplay(None))
if not d:
    sys.exit(2)
saved = sys.argv[2]
if os.path.exists(saved):
    keys = [int(k) for k in open(saved).read().split()]
else:
    keys = [k for k in range(9, 256) if x.XkbKeycodeToKeysym(d, ctypes.c_ubyte(k), 0, 0) == 0][:int(sys.argv[3])]
    if len(keys) < int(sys.argv[3]):
        sys.exit(3)
    open(saved, "w").write(" ".join(str(k) for k in keys))
syms = [0x1000000 + int(c, 16) for c in sys.argv[4:]] if sys.argv[1] == "bind" else []
for i, k in enumerate(keys):
    x.XChangeKeyboardMapping(d, k, 1, (ctypes.c_ulong * 1)(syms[i] if i < len(syms) else 0), 1)
x.XSync(d, 0)
if sys.argv[1] != "bind":
    os.remove(saved)
)";

class TypedJapanese : public SampleEditorSuite {
protected:
    // The program and its list of keys are this run's own (a program of the same number on the
    // same display may have left its files behind).
    static void SetUpTestSuite() {
        DeleteFileA(DosPathOf(KeyMapFile(".txt")).c_str());
        WriteFile(DosPathOf(KeyMapFile(".py")), kKeyMapScript);
        StartSuiteEditor(SampleEditorFolder("typed_japanese"), kWait);
    }
    static void TearDownTestSuite() {
        CloseSuiteEditor(kWait);
        KeysFor(L"");
        DeleteFileA(DosPathOf(KeyMapFile(".py")).c_str());
    }
    static std::string KeyMapFile(const char* ending) { return "/tmp/vx_key_map_" + ProcessTag() + ending; }
    // Keys of the display's map for `chars` from now on (none: the keys given back); false, with
    // a failure, when the map did not take them.
    static bool KeysFor(const std::wstring& chars) {
        const std::string script = KeyMapFile(".py"), saved = KeyMapFile(".txt");
        if (chars.empty() && !FileExists(DosPathOf(saved))) return true;
        std::string args = (chars.empty() ? " free " : " bind ") + saved + " " + std::to_string(kKeysAtOnce);
        char hex[16];
        for (wchar_t ch : chars) {
            snprintf(hex, sizeof hex, " %04X", static_cast<unsigned>(ch));
            args += hex;
        }
        s_keyed = chars;
        int status = -1;
        if (RunUnixCommand("python3 " + script + args, 10000, nullptr, &status) && status == 0) return true;
        ADD_FAILURE() << "the display's keyboard map took" << args << " (python3 ended with " << status << ")";
        return false;
    }
    // The characters that have keys now.
    inline static std::wstring s_keyed;
    // The main window active with the keys, with one click on its caption when it is not.
    static void MainWindowInFront() {
        ASSERT_TRUE(s_editor && s_editor->Running());
        ASSERT_NO_FATAL_FAILURE(MainWindowTakesTheKeys());
    }
    // Keys for the main window once it is in front with them, after which the caller waits for
    // the window named to show; false when the main window did not come.
    static bool MainWindowKeys(const std::string& keys, const std::string& shows) {
        HWND editor = s_editor->WaitWindow(kEditorCaption, s_wait, "#32770");
        if (!editor) return false;
        if (!TakesTheKeys(editor) && !(RunXdotool(ClickCaption(editor)) && WaitKeysReach(editor, s_wait))) {
            ADD_FAILURE() << "a click on its caption brought the main window in front; " << InFront();
            return false;
        }
        return RunXdotoolBeforeWindow("key --delay 150 " + keys, Find(shows) != nullptr);
    }
    static bool WaitGone(const std::string& caption) {
        if (WaitUntil([&] { return Find(caption) == nullptr; }, s_wait)) return true;
        ADD_FAILURE() << "\"" << caption << "\" still open; " << InFront();
        return false;
    }
    // A window opened from the main window by its menu letters, once it has the keyboard.
    static HWND OpenByMenu(const char* letters, const std::string& caption) {
        if (!MainWindowKeys(letters, caption)) return nullptr;
        HWND w = Wait(caption);
        if (w && !WaitKeysReach(w, s_wait)) ADD_FAILURE() << "\"" << caption << "\" is not in front; " << InFront();
        return w;
    }
    // Entry 1 of a common palette (its layer put in front by Alt+L and the letter), opened by a
    // right click in edit mode: its data window.
    static HWND OpenCommonEntry(const char* layer, const std::string& palette, const std::string& caption) {
        if (!MainWindowKeys(std::string("alt+l ") + layer, palette)) return nullptr;
        HWND window = Wait(palette);
        HWND toolbar = window ? FindWindowExA(window, nullptr, TOOLBARCLASSNAMEA, nullptr) : nullptr;
        if (!toolbar) return nullptr;
        const std::string entry1 = Point(Rect(window).left + GetSystemMetrics(SM_CXFRAME) + 48, Rect(toolbar).bottom + 16);
        if (!RunXdotool("mousemove " + entry1 + " sleep 0.2 mousedown 3 sleep 0.1 mouseup 3")) return nullptr;
        HWND sheet = Wait(caption);
        if (sheet && !WaitKeysReach(sheet, s_wait)) ADD_FAILURE() << "\"" << caption << "\" is not in front; " << InFront();
        return sheet;
    }
    // The first page from the current one on that holds the item: Ctrl+Tab, each once the page
    // before it shows, at most once round the tabs.
    static HWND PageWith(HWND sheet, int item) {
        if (!WaitKeysReach(sheet, s_wait)) {
            ADD_FAILURE() << "the window takes the keys; " << InFront();
            return nullptr;
        }
        const int pages = TabCtrl_GetItemCount(reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0)));
        for (int i = 0; i <= pages; ++i) {
            HWND page = CurrentPage(sheet);
            if (page && GetDlgItem(page, item)) return page;
            if (!RunXdotoolOnOtherProgram("key ctrl+Tab") ||
                !WaitUntil([&] { return CurrentPage(sheet) != page; }, s_wait)) {
                ADD_FAILURE() << "Ctrl+Tab showed the next page; " << InFront();
                return nullptr;
            }
        }
        ADD_FAILURE() << "no page with item " << item;
        return nullptr;
    }
    // A click on the field and, once it shows the focus, what it held taken away, then the text
    // typed character by character, each once the field shows the one before (a character the
    // keyboard map lacks on the key it is given). The field's text at the end.
    static std::string TypeInto(HWND item, const std::string& want) {
        HWND window = GetAncestor(item, GA_ROOT);
        EXPECT_TRUE(RunXdotool("mousemove " + Centre(item) + " click 1"));
        if (!WaitUntil([&] { return FocusOf(window) == item; }, s_wait)) {
            ADD_FAILURE() << "the click put the focus in the field; " << InFront();
            return ItemText(item);
        }
        EXPECT_TRUE(RunXdotoolOnOtherProgram("key ctrl+End ctrl+shift+Home BackSpace"));
        if (!WaitUntil([&] { return ItemText(item).empty(); }, s_wait)) {
            ADD_FAILURE() << "the field was emptied: \"" << ItemText(item) << "\"; " << InFront();
            return ItemText(item);
        }
        // The characters one after another; the field shows the text so far (what its limit keeps).
        // Each key waits only on the field, but the first one after the keyboard map changed
        // keeps the pause before it, as the editor reads the new map.
        const std::wstring wide = Wide(kTyped);
        std::wstring typed;
        for (size_t i = 0; i < wide.size(); ++i) {
            const wchar_t ch = wide[i];
            typed += ch;
            std::string expected = Ansi(typed);
            if (expected.size() > want.size()) expected = want;
            if (ch < 0x80) {
                EXPECT_TRUE(RunXdotoolOnOtherProgram("type '" + Ansi(std::wstring(1, ch)) + "'"));
            } else {
                char name[16];
                snprintf(name, sizeof name, "U%04X", static_cast<unsigned>(ch));
                const bool newMap = s_keyed.find(ch) == std::wstring::npos;
                if (newMap) {
                    // Keys for this character and the next ones the map lacks, as many as it takes.
                    std::wstring next;
                    for (size_t j = i; j < wide.size() && next.size() < kKeysAtOnce; ++j)
                        if (wide[j] >= 0x80 && next.find(wide[j]) == std::wstring::npos) next += wide[j];
                    if (!KeysFor(next)) break;
                }
                const std::string key = std::string("key ") + name;
                EXPECT_TRUE(newMap ? RunXdotool(key) : RunXdotoolOnOtherProgram(key));
            }
            if (!WaitUntil([&] { return ItemText(item) == expected; }, s_wait)) {
                ADD_FAILURE() << "after " << typed.size() << " characters the field shows " << HexOf(ItemText(item))
                              << ", not " << HexOf(expected) << "; " << InFront();
                break;
            }
        }
        return ItemText(item);
    }
    // The program's strings are Shift-JIS (code page 932), as the editor's.
    static std::wstring Wide(const std::string& text) {
        wchar_t buffer[256] = L"";
        MultiByteToWideChar(932, 0, text.c_str(), -1, buffer, 256);
        return buffer;
    }
    static std::string Ansi(const std::wstring& text) {
        char buffer[512] = "";
        WideCharToMultiByte(932, 0, text.c_str(), -1, buffer, sizeof buffer, nullptr, nullptr);
        return buffer;
    }
    // A click on a button of the window in front.
    static bool Click(HWND button) { return button && RunXdotool("mousemove " + Centre(button) + " click 1"); }
    // Ctrl+S in the main window: the common palette and the stage saved.
    static void SaveStage() {
        ASSERT_NO_FATAL_FAILURE(MainWindowInFront());
        ASSERT_TRUE(RunXdotool("key ctrl+s"));
    }
    // The file as a program reads it that lets the editor put a new one in place meanwhile: the
    // reads begin while the editor may still be saving.
    static std::string FileBytes(const std::string& name) { return ReadLettingOthersReplace(*s_dir + "\\" + name); }
    // Waits until the file holds the bytes of `text`.
    static bool FileHolds(const std::string& name, const std::string& text) {
        return WaitUntil([&] { return FileBytes(name).find(text) != std::string::npos; }, 8000);
    }
    static void Screenshot(HWND w, const std::string& name) {
        const RECT r = Rect(w);
        SaveScreenRect(r.left, r.top, r.right - r.left, r.bottom - r.top, ScreenshotDir() + "/" + name + ".bmp");
    }
};

// One window of the table: how the author gets to the field, types there and keeps the text
// (OK, then a save where OK alone writes nothing), and the file that then holds it.
struct Row {
    const char* window;
    const char* file;
    // What the field keeps of the typed text (its limit may cut it).
    std::string kept;
    // Opens the window and gives the field to type into (nothing when that failed).
    std::function<HWND()> open;
    // OK and the save, after the text was typed.
    std::function<void()> keep;
};

TEST_F(TypedJapanese, TextTypedIntoEveryWindowIsShownAndSavedAsShiftJis) {
    const std::string stageFile = std::string("data\\stg4\\") + sample::kSampleStageName;
    HWND window = nullptr;  // the window of the current row
    auto okSheet = [&](const char* caption) {
        return [&window, caption] {
            ASSERT_TRUE(Click(GetDlgItem(window, IDOK)));
            WaitGone(caption);
        };
    };
    auto okSheetAndSave = [&](const char* caption) {
        return [&window, caption] {
            ASSERT_TRUE(Click(GetDlgItem(window, IDOK)));
            WaitGone(caption);
            SaveStage();
        };
    };
    const std::vector<Row> rows = {
        // 名称 takes 12 characters, of one byte or two.
        {"データベース アニメ 名称", "data\\database\\Anime.dat", "ジャンプ小さな冒険ｱｲｳ",
         [&]() -> HWND {
             window = OpenByMenu("alt+p d", "データベース");
             HWND page = window ? PageWith(window, IDC_DB_EDIT_PATTERN) : nullptr;
             return page ? GetDlgItem(page, IDC_DB_NAME) : nullptr;
         },
         [&] {
             // 適用 writes the tables (it greys once they are written); OK closes the window.
             HWND apply = GetDlgItem(window, kApplyButton);
             ASSERT_TRUE(Click(apply));
             ASSERT_TRUE(WaitUntil([apply] { return !IsWindowEnabled(apply); }, s_wait)) << "applied; " << InFront();
             ASSERT_TRUE(Click(GetDlgItem(window, IDOK)));
             WaitGone("データベース");
         }},
        {"システムの設定 ゲームタイトル", "data\\System.dat", kTyped,
         [&]() -> HWND {
             window = OpenByMenu("alt+p s", "システムの設定");
             HWND page = window ? PageWith(window, kGameTitleEdit) : nullptr;
             return page ? GetDlgItem(page, kGameTitleEdit) : nullptr;
         },
         okSheet("システムの設定")},
        {"ステージの設定 ステージ名", stageFile.c_str(), kTyped,
         [&]() -> HWND {
             window = OpenByMenu("alt+s e", "ステージの設定");
             HWND page = window ? PageWith(window, kStageNameEdit) : nullptr;
             return page ? GetDlgItem(page, kStageNameEdit) : nullptr;
         },
         okSheetAndSave("ステージの設定")},
        {"キャラデータ キャラ名", "data\\CommonPalette.cplt4", kTyped,
         [&]() -> HWND {
             window = OpenCommonEntry("c", "[コモン]キャラパレット", "キャラデータ");
             HWND page = window ? PageWith(window, IDC_CHARA_NAME) : nullptr;
             return page ? GetDlgItem(page, IDC_CHARA_NAME) : nullptr;
         },
         okSheetAndSave("キャラデータ")},
        {"ブロックデータ ブロック名", "data\\CommonPalette.cplt4", kTyped,
         [&]() -> HWND {
             window = OpenCommonEntry("b", "[コモン]ブロックパレット", "ブロックデータ");
             HWND page = window ? PageWith(window, IDC_ENTRY_NAME) : nullptr;
             return page ? GetDlgItem(page, IDC_ENTRY_NAME) : nullptr;
         },
         okSheetAndSave("ブロックデータ")},
        {"キャラデータ フロー メッセージ", "data\\CommonPalette.cplt4", kTyped,
         [&]() -> HWND {
             // A new flow, then コマンド 挿入 → メッセージ (a modal dialog over the sheet).
             window = OpenCommonEntry("c", "[コモン]キャラパレット", "キャラデータ");
             HWND page = window ? PageWith(window, IDC_FLOW_CMD_LIST) : nullptr;
             if (!page) return nullptr;
             // Each click once the one before shows: the new flow in its list, its top command
             // row chosen.
             HWND flows = GetDlgItem(page, IDC_FLOW_LIST);
             const LRESULT flowRows = SendMessageA(flows, LB_GETCOUNT, 0, 0);
             if (!Click(GetDlgItem(page, IDC_FLOW_INSERT)) ||
                 !WaitUntil([&] { return SendMessageA(flows, LB_GETCOUNT, 0, 0) == flowRows + 1; }, s_wait)) {
                 ADD_FAILURE() << "a new flow; " << InFront();
                 return nullptr;
             }
             HWND commands = GetDlgItem(page, IDC_FLOW_CMD_LIST);
             const RECT list = Rect(commands);
             if (!RunXdotool("mousemove " + Point(list.left + 30, list.top + 6) + " click 1") ||
                 !WaitUntil([&] { return SendMessageA(commands, LB_GETCURSEL, 0, 0) == 0; }, s_wait)) {
                 ADD_FAILURE() << "the top command row chosen; " << InFront();
                 return nullptr;
             }
             if (!Click(GetDlgItem(page, IDC_FLOW_CMD_INSERT))) return nullptr;
             HWND chooser = Wait("コマンド");
             if (!chooser || !Click(ChildByText(chooser, "Button", "メッセージ"))) return nullptr;
             HWND message = Wait("メッセージ");
             return message ? GetDlgItem(message, IDC_MSG_TEXT) : nullptr;
         },
         [&] {
             ASSERT_TRUE(Click(GetDlgItem(Find("メッセージ"), IDC_CMD_OK)));
             WaitGone("メッセージ");
             ASSERT_TRUE(Click(GetDlgItem(window, IDOK)));
             WaitGone("キャラデータ");
             SaveStage();
         }},
        {"ワールドマップ イベント イベント名", "data\\WorldMap.dat", kTyped,
         [&]() -> HWND {
             // The event palette (パレット → イベント), 挿入: the event dialog, modal.
             window = OpenByMenu("alt+p w", "ワールドマップ");
             if (!window || !RunXdotoolBeforeWindow("key --delay 150 alt+p e", Find("イベントパレット") != nullptr))
                 return nullptr;
             HWND palette = Wait("イベントパレット");
             if (!palette || !Click(GetDlgItem(palette, IDC_WM_INSERT))) return nullptr;
             HWND event = Wait("イベント");
             return event ? GetDlgItem(event, IDC_WE_NAME) : nullptr;
         },
         [&] {
             ASSERT_TRUE(Click(GetDlgItem(Find("イベント"), IDC_WM_OK)));
             WaitGone("イベント");
             ASSERT_NO_FATAL_FAILURE(BringToFront(window));
             ASSERT_TRUE(RunXdotool("key ctrl+s"));
             FileHolds("data\\WorldMap.dat", kTyped);
             ASSERT_NO_FATAL_FAILURE(BringToFront(window));
             ASSERT_TRUE(RunXdotool("key --delay 150 alt+f e"));
             BoxInfo box;
             if (s_editor->WaitBox("保存確認", 1000, &box)) Press(box.hwnd, IDNO);
             WaitGone("ワールドマップ");
         }},
    };

    std::string table;
    bool shot = false;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.window);
        std::string shown = "(not reached)";
        bool saved = false;

        [&] {
            ASSERT_NO_FATAL_FAILURE(MainWindowInFront());
            window = nullptr;
            HWND field = row.open();
            ASSERT_NE(field, nullptr) << "the field; " << InFront();
            shown = TypeInto(field, row.kept);
            EXPECT_EQ(HexOf(shown), HexOf(row.kept)) << "the field shows \"" << shown << "\"";
            if (!shot) {
                Screenshot(GetAncestor(field, GA_ROOT), "typed_japanese_anime_name");
                shot = true;
            }
            ASSERT_NO_FATAL_FAILURE(row.keep());
            saved = FileHolds(row.file, row.kept);
            EXPECT_TRUE(saved) << row.file << " does not hold " << HexOf(row.kept);
        }();
        table += std::string(row.window) + " | shows " +
                 (shown == row.kept ? "whole" : HexOf(shown)) + " | " + row.file +
                 (saved ? " holds the Shift-JIS bytes" : " lacks them") + "\n";
        // Whatever a failed row left open goes (each window by its close message, each once), so
        // the next row starts from the main window.
        for (const BoxInfo& box : s_editor->Boxes()) Press(box.hwnd, IDCANCEL);
        for (const char* caption : {"メッセージ", "コマンド", "イベント", "データベース", "システムの設定", "ステージの設定",
                                    "キャラデータ", "ブロックデータ", "ワールドマップ"})
            if (HWND w = Find(caption)) {
                PostMessageA(w, WM_CLOSE, 0, 0);
                BoxInfo box;
                if (s_editor->WaitBox("保存確認", 1000, &box)) Press(box.hwnd, IDNO);
                WaitGone(caption);
            }
    }
    printf("%s", table.c_str());
}

}  // namespace
