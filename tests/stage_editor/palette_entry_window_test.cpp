// The palette windows' entry commands in-process under Wine: entries picked by the clicks a user
// gives (mouse messages), the entry menu's commands sent by id, the data count answered in its
// value window and the data move dialog driven through its controls; checked on the palettes,
// the clipboard, the picked entry and brush, the modified flags and the pixels drawn.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "common/win/property_sheet.h"
#include "controls/input_dialogs.h"
#include "stage_editor/data_move_dialog.h"
#include "stage_editor/logic/palette_entry_ops.h"
#include "tests/common/label_fit.h"
#include "tests/common/screenshot.h"
#include "tests/stage_editor/palette_entry_fixture.h"

using vxtest::Frames;
using vxtest::ModalScript;
using vxtest::NumberedBlock;
using vxtest::PaletteEntryTest;
using vxtest::Pump;
using vxtest::Sequence;
using vxtest::SurfacePixel;

namespace {

// White pixels on the top edge of palette cell `index` in the window's canvas.
int WhiteOnTopEdge(cPaletteWindow* w, int index) {
    // Cells are 32 pixels wide and stand eight to a row, and m_FirstRow is the row scrolled to the
    // top. With m_FirstRow 0, index 10 gives x from 64 and y 32. The cell must lie in the drawn
    // part, since a row scrolled off above would give a negative y.
    const cSurface& s = w->m_Canvas.m_Ctrl.Back();
    int n = 0;
    for (int x = 0; x < 32; ++x)
        n += SurfacePixel(s, (index % 8) * 32 + x, (index / 8 - w->m_FirstRow) * 32) == RGB(255, 255, 255);
    return n;
}

TEST_F(PaletteEntryTest, EntryCommandsByIdActOnThePickedEntry) {
    Open();
    cPaletteWindow* S = StagePalette();
    cPaletteWindow* C = CommonPalette_();
    // Each row states the whole outcome, not just what the command changes, so a side effect on
    // the other palette, the clipboard or the brush fails too.
    struct Case {
        const char* what;
        std::function<void()> run;
        std::vector<int> stage;   // frames of the stage palette after
        std::vector<int> common;  // frames of the common palette after
        int hasEntry;
        int active, picked;
        int brushFrame;  // frame of the brush's record
    };
    // The state that Numbered(10) leaves: stage frames 0 to 9 and common frames 100 to 109. A
    // frame thus names its record wherever the record moves, and tells which palette it came from.
    const std::vector<int> stage10 = Sequence(0, 10), common10 = Sequence(100, 10);
    // An insert puts the entry before the picked one, counted while a cut entry is still in place.
    // Cutting 3 and inserting at 7 therefore lands at 6, as the removal shifts the entries behind
    // it down by one. A cut that was completed by its insert leaves the clipboard empty (hasEntry
    // 0), while a copy stays for further use (hasEntry 1).
    const Case cases[] = {
        {"cut 5 inserted at 3: entry 5 is the old 4",
         [&] { Pick(S, 5); Command(S, ID_PALETTE_CUT); Pick(S, 3); Command(S, ID_PALETTE_INSERT_COPIED); },
         {0, 1, 2, 5, 3, 4, 6, 7, 8, 9}, common10, 0, 1, 3, 5},
        {"cut 3 inserted before 7 lands at 6; the picked number follows its record",
         [&] { Pick(S, 3); Command(S, ID_PALETTE_CUT); Pick(S, 7); Command(S, ID_PALETTE_INSERT_COPIED); },
         {0, 1, 2, 4, 5, 6, 3, 7, 8, 9}, common10, 0, 1, 6, 3},
        {"stage cut inserted in the common palette",
         [&] { Pick(S, 4); Command(S, ID_PALETTE_CUT); Pick(C, 2); Command(C, ID_PALETTE_INSERT_COPIED); },
         {0, 1, 2, 3, 5, 6, 7, 8, 9}, {100, 101, 4, 102, 103, 104, 105, 106, 107, 108, 109}, 0, 0, 2, 4},
        {"copy inserted three times",
         [&] {
             // The picked number stays 1 through the three inserts, so each copy goes in front of
             // the one before it and the old entry 1 ends at 4. The last insert works only because
             // the clipboard keeps a copied entry.
             Pick(S, 6);
             Command(S, ID_PALETTE_COPY);
             Pick(S, 1);
             for (int i = 0; i < 3; ++i) Command(S, ID_PALETTE_INSERT_COPIED);
         },
         {0, 6, 6, 6, 1, 2, 3, 4, 5, 6, 7, 8, 9}, common10, 1, 1, 1, 6},
        {"deleting the picked entry: entry 0 becomes the brush",
         [&] { Pick(S, 4); Command(S, ID_PALETTE_DELETE); }, {0, 1, 2, 3, 5, 6, 7, 8, 9}, common10, 0, 1, 0, 0},
        {"a completed cut before the picked entry keeps the brush's record",
         [&] { Pick(S, 2); Command(S, ID_PALETTE_CUT); Pick(S, 8); Command(S, ID_PALETTE_INSERT_COPIED); },
         {0, 1, 3, 4, 5, 6, 7, 2, 8, 9}, common10, 0, 1, 7, 2},
        {"paste over the picked entry",
         [&] { Pick(S, 2); Command(S, ID_PALETTE_COPY); Pick(S, 7); Command(S, ID_PALETTE_PASTE); },
         {0, 1, 2, 3, 4, 5, 6, 2, 8, 9}, common10, 1, 1, 7, 2},
        {"after a cut, paste sent anyway does nothing",
         [&] { Pick(S, 5); Command(S, ID_PALETTE_CUT); Pick(S, 7); Command(S, ID_PALETTE_PASTE); }, stage10,
         common10, 1, 1, 7, 7},
        {"entry 0 is never cut, deleted or inserted before",
         [&] {
             // The four commands run on one setup, so hasEntry 0 at the end also shows that the
             // refused cut put nothing in the clipboard.
             Pick(S, 0);
             for (int id : {ID_PALETTE_CUT, ID_PALETTE_DELETE, ID_PALETTE_INSERT_NEW, ID_PALETTE_EDIT}) Command(S, id);
         },
         stage10, common10, 0, 1, 0, 0},
        {"new entry inserted at the picked entry",
         [&] { Pick(S, 3); Command(S, ID_PALETTE_INSERT_NEW); },
         {0, 1, 2, PrjOption.m_DefBlock.m_Frame, 3, 4, 5, 6, 7, 8, 9}, common10, 0, 1, 3, PrjOption.m_DefBlock.m_Frame},
        {"appending the copied entry keeps the brush",
         [&] { Pick(S, 3); Command(S, ID_PALETTE_COPY); Command(S, ID_PALETTE_APPEND_COPIED); },
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 3}, common10, 1, 1, 3, 3},
        {"a command on the other palette's picked entry does nothing",
         [&] { Pick(C, 3); Command(S, ID_PALETTE_DELETE); Command(S, ID_PALETTE_CUT); }, stage10, common10, 0, 0, 3,
         103},
    };
    for (const Case& c : cases) {
        // Every case starts from fresh palettes, an empty clipboard and clear modified flags, so
        // the rows don't depend on their order.
        Numbered(10);
        c.run();
        EXPECT_EQ(Frames(Stage.m_BlockPalette), c.stage) << c.what;
        EXPECT_EQ(Frames(CommonPalette.m_Blocks), c.common) << c.what;
        EXPECT_EQ(StageDoc.m_bClipHasEntry, c.hasEntry) << c.what;
        EXPECT_EQ(StageDoc.m_ActivePalette, c.active) << c.what;
        EXPECT_EQ(StageDoc.m_Picked, c.picked) << c.what;
        // The brush is checked apart from the picked number because the two can part: the same
        // number may hold another record after an insert or a delete.
        EXPECT_EQ(StageDoc.m_BrushBlocks.At(0).m_Frame, c.brushFrame) << c.what;
        // The windows fit their entries again.
        EXPECT_EQ(S->m_MaxClientHeight,
                  ToolbarRowHeight + ((static_cast<int>(Stage.m_BlockPalette.Size()) - 1) / 8 + 1) * 32 + StatusBarHeight)
            << c.what;
    }
    // The stage cut went to the common palette without a source; both palettes are marked.
    Numbered(10);
    // Kind 1 names an entry of the common palette as the source, here entry 3. Once the entry
    // itself lives in the common palette that link must go, so the kind is expected to be 0 after
    // the insert.
    Stage.m_BlockPalette.At(4).m_InheritKind = 1;
    Stage.m_BlockPalette.At(4).m_InheritIndex = 3;
    Pick(S, 4);
    Command(S, ID_PALETTE_CUT);
    Pick(C, 2);
    Command(C, ID_PALETTE_INSERT_COPIED);
    EXPECT_EQ(CommonPalette.m_Blocks.At(2).m_InheritKind, 0);
    // The cut takes a record out of the stage and the insert adds one to the common palette, so
    // one user action has to mark both for saving.
    EXPECT_EQ(StageDoc.m_bModified, 1);
    EXPECT_EQ(StageDoc.m_bCommonModified, 1);
    // A stage-sourced entry pasted into the stage palette has no source.
    Numbered(10);
    // Kind 2 names an entry of the stage palette as the source. The paste carries the record's
    // values over, as frame 5 shows, but not this link.
    Stage.m_BlockPalette.At(5).m_InheritKind = 2;
    Stage.m_BlockPalette.At(5).m_InheritIndex = 3;
    Pick(S, 5);
    Command(S, ID_PALETTE_COPY);
    Pick(S, 7);
    Command(S, ID_PALETTE_PASTE);
    EXPECT_EQ(Stage.m_BlockPalette.At(7).m_InheritKind, 0);
    EXPECT_EQ(Stage.m_BlockPalette.At(7).m_Frame, 5);
}

TEST_F(PaletteEntryTest, ClipboardSourceFrameMenuStatesAndTheLimits) {
    Open();
    cPaletteWindow* S = StagePalette();
    // Every entry the same picture: the frames alone differ between cells.
    Numbered(10, 10, 20);
    Pick(S, 4);
    Command(S, ID_PALETTE_COPY);
    // Picking another entry takes the picked mark off cell 4, so that extra white there can only
    // come from the clipboard's frame. Cell 6 is the plain cell to compare with.
    Pick(S, 2);
    EXPECT_GT(WhiteOnTopEdge(S, 4), WhiteOnTopEdge(S, 6)) << "the dotted frame on the copied entry";
    vxtest::SaveScreenshot(S->m_hWnd, "palette_clipboard_frame");
    S->SetEntryMenuStates(3);
    EXPECT_FALSE(MenuItemGrayed(S, ID_PALETTE_PASTE));
    EXPECT_FALSE(MenuItemGrayed(S, ID_PALETTE_INSERT_COPIED));
    EXPECT_FALSE(MenuItemGrayed(S, ID_PALETTE_APPEND_COPIED));
    // Deleting the clipboard's source: no frame, the paste items gray.
    Pick(S, 4);
    // The deletion removes the very entry the clipboard was copied from, which empties the
    // clipboard. The old entry 5 moves up into cell 4, and it must not take over the dotted frame.
    Command(S, ID_PALETTE_DELETE);
    Pick(S, 2);
    EXPECT_EQ(StageDoc.m_bClipHasEntry, 0);
    EXPECT_EQ(WhiteOnTopEdge(S, 4), WhiteOnTopEdge(S, 6));
    S->SetEntryMenuStates(3);
    for (int id : {ID_PALETTE_PASTE, ID_PALETTE_INSERT_COPIED, ID_PALETTE_APPEND_COPIED})
        EXPECT_TRUE(MenuItemGrayed(S, id)) << id;
    // An empty clipboard grays just the three items that need its entry; the rest stay usable.
    for (int id : {ID_PALETTE_EDIT, ID_PALETTE_CUT, ID_PALETTE_COPY, ID_PALETTE_INSERT_NEW, ID_PALETTE_DELETE,
                   ID_PALETTE_APPEND_NEW})
        EXPECT_FALSE(MenuItemGrayed(S, id)) << id;

    // A palette of two entries keeps them; a cut from it inserted in the other palette stays a copy.
    Numbered(2);
    // Deleting entry 1 would leave entry 0 alone, so the command is refused and both entries stay.
    Pick(S, 1);
    Command(S, ID_PALETTE_DELETE);
    EXPECT_EQ(Frames(Stage.m_BlockPalette), (std::vector<int>{0, 1}));
    // The cut still fills the clipboard. Removing its source would break the two-entry minimum, so
    // the insert turns the cut into a copy: m_bClipCut drops to 0 and the entry stays available,
    // unlike after a completed cut.
    Command(S, ID_PALETTE_CUT);
    Pick(CommonPalette_(), 5);
    Command(CommonPalette_(), ID_PALETTE_INSERT_COPIED);
    EXPECT_EQ(CommonPalette.m_Blocks.At(5).m_Frame, 1);
    EXPECT_EQ(Frames(Stage.m_BlockPalette), (std::vector<int>{0, 1}));
    EXPECT_EQ(StageDoc.m_bClipHasEntry, 1);
    EXPECT_EQ(StageDoc.m_bClipCut, 0);

    // The "末尾へ" items append at the count, also past 999 entries.
    Numbered(1200);
    Pick(S, 3);
    Command(S, ID_PALETTE_COPY);
    // Both items ignore the picked entry 3 as a position. With 1200 entries the new one becomes
    // number 1200 and the copied one 1201, which makes 1202 in all.
    Command(S, ID_PALETTE_APPEND_NEW);
    Command(S, ID_PALETTE_APPEND_COPIED);
    // An assertion that stops the test, since the lines below read up to entry 1201.
    ASSERT_EQ(Stage.m_BlockPalette.Size(), 1202u);
    EXPECT_EQ(Stage.m_BlockPalette.At(1199).m_Frame, 1199);
    EXPECT_EQ(Stage.m_BlockPalette.At(1200).m_Frame, PrjOption.m_DefBlock.m_Frame);
    EXPECT_EQ(Stage.m_BlockPalette.At(1201).m_Frame, 3);
    EXPECT_EQ(StageDoc.m_Picked, 3) << "appending keeps the brush";
}

// Answers the next value-input window by typing `text` into it (OK), or cancels it.
void AnswerValueInput(ModalScript& script, const std::string& text, bool ok, RECT* placed = nullptr) {
    script.stuck = [] { return CurrentValueInput() ? CurrentValueInput()->m_hWnd : nullptr; };
    // Gives the dialog only once its window exists and is visible, so that no step types into a
    // window still being built.
    auto open = [] {
        cValueInputDialog* d = CurrentValueInput();
        return d && d->m_hWnd && IsWindowVisible(d->m_hWnd) ? d : nullptr;
    };
    // The steps run later, inside the command's modal loop, when this function has already
    // returned. They therefore capture their arguments by value. `placed` is a pointer, so the
    // caller's RECT has to live until the command is over. The longer wait applies when a
    // screenshot is taken.
    script.steps = {[open] { return open() != nullptr; }, ModalScript::Wait(placed ? 6 : 1), [text, ok, placed, open] {
        cValueInputDialog* d = open();
        if (!d) return false;
        if (placed) {
            GetWindowRect(d->m_hWnd, placed);
            vxtest::SaveScreenshot(d->m_hWnd, "palette_data_count");
        }
        SetDlgItemTextA(d->m_hWnd, IDC_INPUT_EDIT, text.c_str());
        const int id = ok ? IDC_INPUT_OK : IDC_INPUT_CANCEL;
        // Posted, not sent, so that this step returns before the window handles the button and
        // closes.
        PostMessageA(d->m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(d->m_hWnd, id)));
        return true;
    }};
    // The script has to be started before the command that opens the window, because that command
    // returns only when the window has closed.
    script.Start();
}

TEST_F(PaletteEntryTest, DataCountShrinksGrowsAndCancels) {
    Open();
    cPaletteWindow* S = StagePalette();
    // A shrink drops the last entries; a picked entry past the new end becomes entry 0.
    Numbered(10);
    // The number typed below is the highest entry number, not the size: "5" keeps entries 0 to 5,
    // six in all. Entry 8 is then gone both as the picked entry and as the clipboard's source, so
    // the pick falls back to 0 and the clipboard is emptied.
    Pick(S, 8);
    Command(S, ID_PALETTE_COPY);
    {
        ModalScript script;
        RECT placed = {0, 0, 0, 0};
        AnswerValueInput(script, "5", true, &placed);
        Command(S, ID_PALETTE_COUNT);
        EXPECT_TRUE(script.Finished());
        // The value window is expected to open with its top left corner on that of the palette
        // window.
        RECT w;
        GetWindowRect(S->m_hWnd, &w);
        EXPECT_EQ(placed.left, w.left) << "at the window's corner";
        EXPECT_EQ(placed.top, w.top);
    }
    EXPECT_EQ(Frames(Stage.m_BlockPalette), Sequence(0, 6));
    EXPECT_EQ(StageDoc.m_Picked, 0);
    EXPECT_EQ(StageDoc.m_BrushBlocks.At(0).m_Frame, 0);
    EXPECT_EQ(StageDoc.m_bClipHasEntry, 0);
    EXPECT_EQ(StageDoc.m_bModified, 1);
    EXPECT_EQ(StageDoc.m_bCommonModified, 0);

    // Growing the stage palette: entry i inherits from entry i of the common palette.
    Numbered(6, 20);
    // The option list for new stage block entries. Source 1 makes them inherit from the common
    // palette, and Numbered(6, 20) gives that palette 20 entries, so each new number up to 12 has
    // a partner there.
    const int list = cEdPrjOption::ListIndex(kInheritNewStageEntry, kEntryBlock);
    PrjOption.m_InheritSource[list] = 1;
    PrjOption.m_DefInheritCheck[list].Resize(cEdBlock::kInheritFlags, 0);
    PrjOption.m_DefInheritCheck[list].Fill(0);
    // With this one flag set the name is what comes from the source, so new entry 6 must be called
    // "B106", the name of common entry 6.
    PrjOption.m_DefInheritCheck[list].At(0) = 1;  // the name
    {
        ModalScript script;
        AnswerValueInput(script, "12", true);
        Command(S, ID_PALETTE_COUNT);
    }
    ASSERT_EQ(Stage.m_BlockPalette.Size(), 13u);
    // Entries 0 to 5 were there before; the loop covers those the count of 12 added, 6 to 12, each
    // linked to the common entry with its own number.
    for (int i = 6; i <= 12; ++i) {
        EXPECT_EQ(Stage.m_BlockPalette.At(i).m_InheritKind, 1) << i;
        EXPECT_EQ(Stage.m_BlockPalette.At(i).m_InheritIndex, i) << i;
        EXPECT_EQ(Stage.m_BlockPalette.At(i).m_Name, "B" + std::to_string(100 + i)) << i;
    }
    // The common palette: default entries, the common flag.
    {
        ModalScript script;
        AnswerValueInput(script, "3", true);
        Command(CommonPalette_(), ID_PALETTE_COUNT);
    }
    EXPECT_EQ(Frames(CommonPalette.m_Blocks), Sequence(100, 4));
    EXPECT_EQ(StageDoc.m_bCommonModified, 1);

    // A palette that inserts made larger than 999 entries keeps them when the count is confirmed.
    Numbered(1200);
    {
        ModalScript script;
        // 1199 is the highest number of 1200 entries, so this confirms the present size. Nothing
        // may be cut down to 999 here.
        AnswerValueInput(script, "1199", true);
        Command(S, ID_PALETTE_COUNT);
        EXPECT_TRUE(script.Finished());
    }
    EXPECT_EQ(Stage.m_BlockPalette.Size(), 1200u);

    // Cancel changes nothing.
    Numbered(10);
    Pick(S, 8);
    {
        ModalScript script;
        // The text is typed before Cancel is pressed. Had the 2 been taken, three entries would
        // remain and the picked entry 8 would have become 0.
        AnswerValueInput(script, "2", false);
        Command(S, ID_PALETTE_COUNT);
        EXPECT_TRUE(script.Finished());
    }
    EXPECT_EQ(Frames(Stage.m_BlockPalette), Sequence(0, 10));
    EXPECT_EQ(StageDoc.m_Picked, 8);
    EXPECT_EQ(StageDoc.m_bModified, 0);
    EXPECT_TRUE(IsWindowEnabled(S->m_hWnd)) << "the windows are enabled again";
}

// The data move dialog while it is open.
cDataMoveDialog* OpenDataMove(cPaletteWindow* w) {
    // Null until the dialog is visible and has set m_bReady, and null again after it closes, so
    // the steps can use it both to wait for the dialog and to see whether it is still open.
    cDataMoveDialog* d = static_cast<cDataMoveDialog*>(w->m_lpDataMove);
    return d && d->m_hWnd && IsWindowVisible(d->m_hWnd) && d->m_bReady ? d : nullptr;
}

// Steps that fill the dialog and press a button: from, to, destination, operation.
void FillDataMove(ModalScript& script, cPaletteWindow* w, int from, int to, int destination, int operation,
                  int button, std::function<void(cDataMoveDialog*)> look = nullptr) {
    script.stuck = [w] { return OpenDataMove(w) ? OpenDataMove(w)->m_hWnd : nullptr; };
    // Captures by value because the step runs after this function has returned. It is appended to
    // the list, so a caller can add steps that run after the button press.
    script.steps.push_back([=] {
        cDataMoveDialog* d = OpenDataMove(w);
        if (!d) return false;
        SetDlgItemTextA(d->m_hWnd, IDC_DATA_MOVE_FROM, std::to_string(from).c_str());
        SetDlgItemTextA(d->m_hWnd, IDC_DATA_MOVE_TO, std::to_string(to).c_str());
        SetDlgItemTextA(d->m_hWnd, IDC_DATA_MOVE_DEST, std::to_string(destination).c_str());
        HWND combo = GetDlgItem(d->m_hWnd, IDC_DATA_MOVE_OPERATION);
        SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(operation), 0);
        // CB_SETCURSEL does not notify the parent window, so the selection change is sent by hand.
        // Without it the dialog would not react to the new operation as it does to a user's
        // choice.
        SendMessageA(d->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_DATA_MOVE_OPERATION, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(combo));
        // Runs with all the fields filled and the button not yet pressed, the last moment at which
        // the dialog is sure to be open.
        if (look) look(d);
        PostMessageA(d->m_hWnd, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(d->m_hWnd, button)));
        return true;
    });
}

TEST_F(PaletteEntryTest, DataMoveDialogRunsTheRangeOperations) {
    Open();
    cPaletteWindow* S = StagePalette();
    // The dialog as it opens: its texts, the destination greyed for "削除".
    Numbered(10);
    {
        ModalScript script;
        // The step stores what it sees in these locals and the expectations follow after the
        // command. Capturing them by reference works because they outlive the command, which
        // returns only when the dialog has closed.
        bool enabledForMove = false, disabledForDelete = false, enabledAgain = false;
        RECT placed = {0, 0, 0, 0};
        std::string title, items;
        script.stuck = [S] { return OpenDataMove(S) ? OpenDataMove(S)->m_hWnd : nullptr; };
        script.steps = {[&] { return OpenDataMove(S) != nullptr; }, ModalScript::Wait(8), [&] {
            cDataMoveDialog* d = OpenDataMove(S);
            if (!d) return false;
            GetWindowRect(d->m_hWnd, &placed);
            char text[64] = "";
            GetWindowTextA(d->m_hWnd, text, sizeof text);
            title = text;
            HWND combo = GetDlgItem(d->m_hWnd, IDC_DATA_MOVE_OPERATION);
            // The items are joined in list order because the order matters: FillDataMove selects
            // an operation by its index, and below index 2 is the deletion and 0 the move.
            for (int i = 0; i < SendMessageA(combo, CB_GETCOUNT, 0, 0); ++i) {
                SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
                items += std::string(text) + "|";
            }
            HWND dest = GetDlgItem(d->m_hWnd, IDC_DATA_MOVE_DEST);
            enabledForMove = IsWindowEnabled(dest) != 0;
            vxtest::SaveScreenshot(d->m_hWnd, "data_move_dialog");
            SendMessageA(combo, CB_SETCURSEL, 2, 0);
            SendMessageA(d->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_DATA_MOVE_OPERATION, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(combo));
            // The spin control must be disabled along with the field, or the destination could
            // still be changed with the arrows.
            disabledForDelete = !IsWindowEnabled(dest) && !IsWindowEnabled(GetDlgItem(d->m_hWnd, IDC_DATA_MOVE_DEST_SPIN));
            vxtest::SaveScreenshot(d->m_hWnd, "data_move_dialog_delete");
            SendMessageA(combo, CB_SETCURSEL, 0, 0);
            SendMessageA(d->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_DATA_MOVE_OPERATION, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(combo));
            enabledAgain = IsWindowEnabled(dest) != 0;
            PostMessageA(d->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_DIALOG_CANCEL, BN_CLICKED), 0);
            return true;
        }};
        script.Start();
        Command(S, ID_PALETTE_MOVE);
        EXPECT_TRUE(script.Finished());
        EXPECT_EQ(title, "データの移動");
        EXPECT_EQ(items, "移動|コピー＆挿入|削除|");
        EXPECT_TRUE(enabledForMove);
        EXPECT_TRUE(disabledForDelete);
        EXPECT_TRUE(enabledAgain);
        RECT w;
        GetWindowRect(S->m_hWnd, &w);
        EXPECT_EQ(placed.left, w.left);
        EXPECT_EQ(placed.top, w.top);
        EXPECT_EQ(Frames(Stage.m_BlockPalette), Sequence(0, 10)) << "Cancel changes nothing";
        EXPECT_EQ(StageDoc.m_bModified, 0);
        // The pointer must be cleared on closing, since OpenDataMove would otherwise follow it to
        // a dialog that has ended.
        EXPECT_EQ(S->m_lpDataMove, nullptr);
    }

    struct Case {
        const char* what;
        int from, to, destination, operation;
        int picked;
        std::vector<int> expected;
        int pickedAfter;
    };
    // The destination is the old number the range is put before, and the count itself means the
    // end. Moving 2..4 to 8 puts them at 5 to 7, in front of the old 8; moving 3..3 to 4 changes
    // nothing. The range 8..30 is cut to 8..9 and destination 40 to 10, which again leaves the
    // order as it was.
    const Case cases[] = {
        {"2..4 moved to 8", 2, 4, 8, kRangeMove, 3, {0, 1, 5, 6, 7, 2, 3, 4, 8, 9}, 3},
        {"6..8 moved to 2", 6, 8, 2, kRangeMove, 3, {0, 1, 6, 7, 8, 2, 3, 4, 5, 9}, 3},
        {"3..3 moved to 4", 3, 3, 4, kRangeMove, 3, Sequence(0, 10), 3},
        {"2..3 moved to 10", 2, 3, 10, kRangeMove, 3, {0, 1, 4, 5, 6, 7, 8, 9, 2, 3}, 3},
        {"1..2 copied and inserted at 1", 1, 2, 1, kRangeCopyInsert, 3, {0, 1, 2, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 3},
        {"5..9 deleted with 7 picked", 5, 9, 1, kRangeDelete, 7, {0, 1, 2, 3, 4}, 4},
        {"a range past the end is clamped by the edits", 8, 30, 40, kRangeMove, 3, Sequence(0, 10), 3},
    };
    for (const Case& c : cases) {
        Numbered(10);
        Pick(S, c.picked);
        // Fills the clipboard so that the check below can show that a range operation empties it.
        Command(S, ID_PALETTE_COPY);
        ModalScript script;
        FillDataMove(script, S, c.from, c.to, c.destination, c.operation, IDC_DIALOG_OK);
        script.Start();
        Command(S, ID_PALETTE_MOVE);
        EXPECT_TRUE(script.Finished()) << c.what;
        EXPECT_EQ(Frames(Stage.m_BlockPalette), c.expected) << c.what;
        // The picked number stays and the brush takes the record now at that number, unlike a cut
        // and insert, where the pick follows its record. After moving 2..4 to 8, entry 3 is the
        // old 6. When the number falls past the end it becomes the last entry: with 5..9 deleted,
        // 7 turns into 4.
        EXPECT_EQ(StageDoc.m_Picked, c.pickedAfter) << c.what;
        EXPECT_EQ(StageDoc.m_BrushBlocks.At(0).m_Frame, c.expected[static_cast<size_t>(c.pickedAfter)]) << c.what;
        EXPECT_EQ(StageDoc.m_bClipHasEntry, 0) << c.what;
        // Holds also for the rows whose order comes out unchanged: an accepted operation marks the
        // stage in either case.
        EXPECT_EQ(StageDoc.m_bModified, 1) << c.what;
    }

    // Refused ranges: the dialog stays open and nothing changes, until Cancel.
    struct Refusal {
        const char* what;
        int from, to, destination, operation;
    };
    // In the second row the destination 4 lies inside the range 2..6. The third would leave one
    // entry, which the palette does not allow.
    const Refusal refusals[] = {
        {"reversed range", 6, 3, 1, kRangeMove},
        {"move into its own range", 2, 6, 4, kRangeMove},
        {"deleting all but entry 0", 1, 9, 1, kRangeDelete},
    };
    for (const Refusal& r : refusals) {
        Numbered(10);
        ModalScript script;
        bool stillOpen = false;
        FillDataMove(script, S, r.from, r.to, r.destination, r.operation, IDC_DIALOG_OK);
        // Runs after the OK press. It returns true even when the dialog is gone, so that a wrongly
        // accepted range ends the script and shows up as stillOpen being false.
        script.steps.push_back([&] {
            cDataMoveDialog* d = OpenDataMove(S);
            stillOpen = d != nullptr;
            if (d) PostMessageA(d->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_DIALOG_CANCEL, BN_CLICKED), 0);
            return true;
        });
        script.Start();
        Command(S, ID_PALETTE_MOVE);
        EXPECT_TRUE(stillOpen) << r.what;
        EXPECT_EQ(Frames(Stage.m_BlockPalette), Sequence(0, 10)) << r.what;
        EXPECT_EQ(StageDoc.m_bModified, 0) << r.what;
    }
}

// The three numbers show whole up to the four digits of a palette of 1000 entries, and no label
// of the dialog is cut or runs into a field.
TEST_F(PaletteEntryTest, DataMoveNumbersShowWhole) {
    Open();
    cPaletteWindow* S = StagePalette();
    Numbered(1000);
    ModalScript script;
    std::vector<std::string> shown;
    // Holds a text until the last step replaces it, so a script that never gets that far fails the
    // final comparison with a readable reason.
    std::string cut = "the dialog did not open";
    script.stuck = [S] { return OpenDataMove(S) ? OpenDataMove(S)->m_hWnd : nullptr; };
    script.steps = {[&] { return OpenDataMove(S) != nullptr; }, [&] {
        cDataMoveDialog* d = OpenDataMove(S);
        if (!d) return false;
        // With 1000 entries, 999 is the last entry and 1000 the end as a destination, the widest
        // number the dialog has to take.
        SetDlgItemTextA(d->m_hWnd, IDC_DATA_MOVE_FROM, "115");
        SetDlgItemTextA(d->m_hWnd, IDC_DATA_MOVE_TO, "999");
        SetDlgItemTextA(d->m_hWnd, IDC_DATA_MOVE_DEST, "1000");
        return true;
    }, ModalScript::Wait(4), [&] {
        cDataMoveDialog* d = OpenDataMove(S);
        if (!d) return false;
        // Reading the texts back shows that the fields neither shortened nor changed the numbers;
        // whether they are visibly cut is measured separately below.
        for (int id : {IDC_DATA_MOVE_FROM, IDC_DATA_MOVE_TO, IDC_DATA_MOVE_DEST}) {
            char text[16] = "";
            GetDlgItemTextA(d->m_hWnd, id, text, sizeof text);
            shown.push_back(text);
        }
        cut = vxtest::Describe(vxtest::FindCutEdits(d->m_hWnd)) + vxtest::Describe(vxtest::FindCutTexts(d->m_hWnd));
        vxtest::SaveScreenshot(d->m_hWnd, "data_move_dialog_115");
        PostMessageA(d->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_DIALOG_CANCEL, BN_CLICKED), 0);
        return true;
    }};
    script.Start();
    Command(S, ID_PALETTE_MOVE);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(shown, (std::vector<std::string>{"115", "999", "1000"}));
    EXPECT_EQ(cut, "");
}

TEST_F(PaletteEntryTest, PlacedCellShowsTheEntryNowAtItsNumber) {
    Open();
    cPaletteWindow* S = StagePalette();
    Numbered(10);
    // Entries 3 and 4 with two pictures that differ and are not black.
    auto drawn = [](int graphic, cSurface& out) {
        // Drawn on black, so that any other colour in the surface comes from the entry's picture.
        out.Create(32, 32, 32, 0);
        out.Fill(RGB(0, 0, 0));
        DrawBlockCell(out, 0, 0, NumberedBlock(0, graphic), 0);
    };
    std::vector<int> shown;
    // Takes the first two graphics that have more than 100 lit pixels of the 784 inside the cell
    // (28 by 28, the outer two pixels left out) and that differ from each other. Two alike would
    // let the check below pass without the cell having changed.
    for (int g = 1; g < 120 && shown.size() < 2; ++g) {
        cSurface a;
        drawn(g, a);
        int lit = 0;
        for (int y = 2; y < 30; ++y)
            for (int x = 2; x < 30; ++x) lit += SurfacePixel(a, x, y) != RGB(0, 0, 0);
        // The inner comparison reads shown[0], which is valid because the empty case is answered
        // first. It stops at the first pixel that differs.
        if (lit > 100 && (shown.empty() || [&] {
                cSurface b;
                drawn(shown[0], b);
                for (int y = 2; y < 30; ++y)
                    for (int x = 2; x < 30; ++x)
                        if (SurfacePixel(a, x, y) != SurfacePixel(b, x, y)) return true;
                return false;
            }()))
            shown.push_back(g);
    }
    ASSERT_EQ(shown.size(), 2u);
    Stage.m_BlockPalette.At(3).m_Graphic = static_cast<int16_t>(shown[0]);
    Stage.m_BlockPalette.At(4).m_Graphic = static_cast<int16_t>(shown[1]);
    // Cell (1, 1) placed from stage entry 3, inheriting its graphic.
    const int cell = (1 << Stage.m_Shift) + 1;
    // The character and item layers are cleared at this cell so that the block alone is drawn
    // there when the pixels are compared.
    Stage.m_CharaLayer.At(cell) = cEdChara();
    Stage.m_ItemLayer.At(cell) = cEdItem();
    cEdBlock placed = Stage.m_BlockPalette.At(3);
    CheckedVector<uint8_t> flags;
    flags.Resize(cEdBlock::kInheritFlags, 0);
    flags.At(2) = 1;  // the graphic
    // Source kind 2, entry 3: the cell refers to stage entry 3 by number and takes the graphic
    // from whatever record stands there.
    placed.SetInheritSource(2, 3, flags);
    Stage.m_BlockLayer.At(cell) = placed;
    ASSERT_EQ(Stage.m_BlockLayer.At(cell).m_Graphic, Stage.m_BlockPalette.At(3).m_Graphic);
    // Copied by value before the move, as the palette's records change places afterwards.
    const cEdBlock moved = Stage.m_BlockPalette.At(4);  // entry 3 after moving 3..3 behind 4
    ASSERT_NE(moved.m_Graphic, placed.m_Graphic);

    ModalScript script;
    // Destination 5 puts entry 3 in front of the old 5, so the old entry 4 moves down to number 3.
    // The cell keeps its index 3 and must therefore change its picture.
    FillDataMove(script, S, 3, 3, 5, kRangeMove, IDC_DIALOG_OK);
    script.Start();
    Command(S, ID_PALETTE_MOVE);
    ASSERT_EQ(Frames(Stage.m_BlockPalette), (std::vector<int>{0, 1, 2, 4, 3, 5, 6, 7, 8, 9}));
    EXPECT_EQ(Stage.m_BlockLayer.At(cell).m_Graphic, moved.m_Graphic) << "the cell names entry 3, now the old 4";
    EXPECT_EQ(Stage.m_BlockLayer.At(cell).m_InheritIndex, 3);

    // The view shows it: the cell's inside equals the moved entry drawn alone.
    ScrollTo(0, 0);
    cSurface reference;
    ASSERT_TRUE(reference.Create(32, 32, 32, 0));
    reference.Fill(RGB(0, 0, 0));
    DrawBlockCell(reference, 0, 0, moved, 0);
    int differing = 0;
    // With the view scrolled to the origin, cell (1, 1) starts at pixel (32, 32). The two outer
    // pixels on each side are left out of the comparison.
    for (int y = 2; y < 30; ++y)
        for (int x = 2; x < 30; ++x) differing += ViewPixel(32 + x, 32 + y) != SurfacePixel(reference, x, y);
    EXPECT_EQ(differing, 0);
    vxtest::SaveScreenshot(hwnd(), "placed_cell_after_data_move");

    // A deletion leaves the cell's source past the end: it is detached (inherits nothing more).
    cEdBlock last = Stage.m_BlockLayer.At(cell);
    // Entry 9 is the last of ten. Deleting entry 2 leaves 0 to 8, so the cell's number no longer
    // names an entry.
    last.m_InheritIndex = 9;
    Stage.m_BlockLayer.At(cell) = last;
    Pick(S, 2);
    Command(S, ID_PALETTE_DELETE);
    ASSERT_EQ(Stage.m_BlockPalette.Size(), 9u);
    EXPECT_EQ(Stage.m_BlockLayer.At(cell).m_InheritKind, 0);

    // An item deleted from the stage item palette: the cell's obtained item past the end goes.
    cPaletteWindow* items = editor()->m_lpPalettes[kStageItemPalette];
    Stage.m_ItemPalette.Resize(5, Stage.m_ItemPalette.At(0));
    // Gives each entry its own graphic. The palette is changed directly here, so the window is
    // told to refresh before it is clicked.
    for (int i = 1; i < 5; ++i) Stage.m_ItemPalette.At(i).m_Graphic = static_cast<int16_t>(i);
    items->Refresh();
    // Item palette 2 with index 4 names the last of the five stage items. Deleting item 1 leaves 0
    // to 3, and both fields must return to 0, so that no half of the reference remains.
    Stage.m_BlockLayer.At(cell).m_ItemPalette = 2;
    Stage.m_BlockLayer.At(cell).m_ItemIndex = 4;
    Pick(items, 1);
    Command(items, ID_PALETTE_DELETE);
    ASSERT_EQ(Stage.m_ItemPalette.Size(), 4u);
    EXPECT_EQ(Stage.m_BlockLayer.At(cell).m_ItemPalette, 0);
    EXPECT_EQ(Stage.m_BlockLayer.At(cell).m_ItemIndex, 0);
}

TEST_F(PaletteEntryTest, EditCommandOpensThePickedEntrysDataWindowAndEmptiesTheClipboard) {
    Open();
    cPaletteWindow* C = editor()->m_lpPalettes[kStageCharaPalette];
    Stage.m_CharaPalette.Resize(6, Stage.m_CharaPalette.At(0));
    for (int i = 1; i < 6; ++i) Stage.m_CharaPalette.At(i).m_Graphic = static_cast<int16_t>(i);
    C->Refresh();
    // The copied entry 5 is not the one edited, which shows that opening the data window empties
    // the clipboard whichever entry it holds.
    Pick(C, 5);
    Command(C, ID_PALETTE_COPY);
    ASSERT_EQ(StageDoc.m_bClipHasEntry, 1);
    Pick(C, 3);
    Command(C, ID_PALETTE_EDIT);
    // Unlike the count and move commands, this one returns with its window still open, so no
    // script is needed. The assertion also guards the use of the window's handle below.
    ASSERT_NE(C->m_lpDataWindows[kLayerChara], nullptr);
    EXPECT_EQ(StageDoc.m_DataWindowMode, kDataWindowStagePalette);
    // The data window works on the palette's own record, not on a copy, so the palette must not be
    // resized while it is open.
    EXPECT_EQ(StageDoc.m_lpEditChara, &Stage.m_CharaPalette.At(3));
    EXPECT_EQ(StageDoc.m_bClipHasEntry, 0);
    EXPECT_FALSE(StageDoc.m_ClipChara);
    EXPECT_FALSE(IsWindowEnabled(hwnd())) << "the other windows wait for the data window";
    // Closed as the user closes it (the sheet's close box).
    PostMessageA(C->m_lpDataWindows[kLayerChara]->m_hWnd, WM_CLOSE, 0, 0);
    // The close message was only posted, so the queue has to be run before the main window can be
    // enabled again.
    Pump(WindowManager);
    EXPECT_TRUE(IsWindowEnabled(hwnd()));
    EXPECT_EQ(Stage.m_CharaPalette.Size(), 6u);
}

}  // namespace
