// The texts of a window's items as the screen shows them: a label, check box, button, group box
// title or a combo box's shown row that its item cuts off, or a label whose text runs into another
// item. Measured with the item's own font, so it holds for the font the dialog really got.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace vxtest {

struct CutText {
    int id;
    std::string text;
    std::string why;
};

namespace detail {

inline std::string ClassOf(HWND hwnd) {
    char name[64] = "";
    GetClassNameA(hwnd, name, sizeof name);
    return name;
}

inline std::string TextOf(HWND hwnd) {
    char text[1024] = "";
    GetWindowTextA(hwnd, text, sizeof text);
    return text;
}

// The size the text takes in the item's font, wrapped at `width` when wrap is set.
inline SIZE Measure(HWND hwnd, const std::string& text, int width, bool wrap, bool prefix) {
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(hwnd, WM_GETFONT, 0, 0)));
    RECT r = {0, 0, wrap ? width : 0, 0};
    UINT flags = DT_CALCRECT | DT_EXPANDTABS | (wrap ? DT_WORDBREAK : DT_SINGLELINE) | (prefix ? 0 : DT_NOPREFIX);
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, flags);
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

inline RECT ChildRect(HWND parent, HWND child) {
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

}  // namespace detail

// Every cut or crowded text among the visible items of `dialog` (its direct children).
inline std::vector<CutText> FindCutTexts(HWND dialog) {
    using namespace detail;
    std::vector<HWND> items;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (IsWindowVisible(c)) items.push_back(c);
    std::vector<CutText> cut;
    // The box a check box or radio button draws (12 pixels and one at 96 dpi, whatever the fonts)
    // and its gap before the text. The menu's check mark size follows the menu font instead.
    HDC screen = GetDC(nullptr);
    const int check = MulDiv(12, GetDeviceCaps(screen, LOGPIXELSX), 96) + 1 + 4;
    ReleaseDC(nullptr, screen);
    for (HWND item : items) {
        const std::string cls = ClassOf(item);
        const LONG style = GetWindowLongA(item, GWL_STYLE);
        const int id = GetDlgCtrlID(item);
        RECT rc;
        GetClientRect(item, &rc);
        const int w = rc.right, h = rc.bottom;
        auto report = [&](const std::string& text, const std::string& why) { cut.push_back({id, text, why}); };
        if (cls == "Static") {
            const LONG type = style & SS_TYPEMASK;
            if (type > SS_RIGHT && type != SS_LEFTNOWORDWRAP) continue;
            const std::string text = TextOf(item);
            if (text.empty()) continue;
            const bool wrap = type != SS_LEFTNOWORDWRAP;
            const SIZE s = Measure(item, text, w, wrap, !(style & SS_NOPREFIX));
            if (s.cx > w || s.cy > h) {
                report(text, "cut by its label");
                continue;
            }
            // A left-aligned one-line label: the text's own extent must stay clear of the others.
            if (type != SS_LEFT && type != SS_LEFTNOWORDWRAP) continue;
            const SIZE line = Measure(item, text, 0, false, !(style & SS_NOPREFIX));
            if (line.cx > w) continue;  // wrapped: it fills its box
            RECT own = ChildRect(dialog, item);
            own.right = own.left + line.cx + 3;  // a gap before the next item
            for (HWND other : items) {
                if (other == item) continue;
                const std::string oc = ClassOf(other);
                if (oc == "Static" || (oc == "Button" && (GetWindowLongA(other, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX))
                    continue;
                RECT o = ChildRect(dialog, other), x;
                if (IntersectRect(&x, &own, &o)) {
                    report(text, "runs into item " + std::to_string(GetDlgCtrlID(other)));
                    break;
                }
            }
        } else if (cls == "Button") {
            const LONG type = style & BS_TYPEMASK;
            const std::string text = TextOf(item);
            if (text.empty() || (style & (BS_BITMAP | BS_ICON))) continue;
            if (text.size() > 2 && text.compare(text.size() - 2, 2, "--") == 0) continue;  // a leader of dashes runs to the edge
            const bool multi = (style & BS_MULTILINE) != 0;
            if (type == BS_GROUPBOX) {
                if (Measure(item, text, 0, false, true).cx + 12 > w) report(text, "cut by its group box");
            } else if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE ||
                       type == BS_AUTO3STATE || type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) {
                if (style & BS_PUSHLIKE) continue;
                const SIZE s = Measure(item, text, w - check, multi, true);
                if (s.cx > w - check || s.cy > h)
                    report(text, "cut by its check box (" + std::to_string(s.cx) + " x " + std::to_string(s.cy) + " in " +
                                     std::to_string(w - check) + " x " + std::to_string(h) + " pixels)");
            } else if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) {
                const SIZE s = Measure(item, text, w - 6, multi, true);
                if (s.cx > w - 6 || s.cy > h - 4) report(text, "cut by its button");
            }
        } else if (cls == "ComboBox") {
            const LRESULT sel = SendMessageA(item, CB_GETCURSEL, 0, 0);
            if (sel < 0) continue;
            char text[1024] = "";
            if (SendMessageA(item, CB_GETLBTEXTLEN, static_cast<WPARAM>(sel), 0) >= static_cast<LRESULT>(sizeof text))
                continue;
            SendMessageA(item, CB_GETLBTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(text));
            COMBOBOXINFO info = {};
            info.cbSize = sizeof info;
            if (!GetComboBoxInfo(item, &info)) continue;
            const int room = info.rcItem.right - info.rcItem.left;
            if (Measure(item, text, 0, false, false).cx > room) report(text, "cut by its combo box");
        }
    }
    return cut;
}

// Every visible one-line edit of `dialog` whose text is wider than the room the edit gives it
// (its formatting rectangle): the start or the end of the text is out of sight.
inline std::vector<CutText> FindCutEdits(HWND dialog) {
    using namespace detail;
    std::vector<CutText> cut;
    for (HWND item = GetWindow(dialog, GW_CHILD); item; item = GetWindow(item, GW_HWNDNEXT)) {
        if (!IsWindowVisible(item) || ClassOf(item) != "Edit" || (GetWindowLongA(item, GWL_STYLE) & ES_MULTILINE))
            continue;
        const std::string text = TextOf(item);
        if (text.empty()) continue;
        RECT room = {};
        SendMessageA(item, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
        const int width = Measure(item, text, 0, false, false).cx, roomWidth = room.right - room.left;
        if (width > roomWidth)
            cut.push_back({GetDlgCtrlID(item), text,
                           "cut by its edit (" + std::to_string(width) + " > " + std::to_string(roomWidth) + " pixels)"});
    }
    return cut;
}

inline std::string Describe(const std::vector<CutText>& cut) {
    std::string out;
    for (const CutText& c : cut) out += "  item " + std::to_string(c.id) + " \"" + c.text + "\": " + c.why + "\n";
    return out;
}

}  // namespace vxtest
