// The access letters ("&X" in a caption) of the editor's resources: no letter stands twice in one
// level of a menu or in one dialog. Under Wine a letter given twice runs the first of its items at
// once, so the other can never be chosen by its letter and the first runs when it was meant.
// Every menu and every dialog template compiled into the program is read back from the resources.
#include <windows.h>

#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace {

std::string Narrow(const std::wstring& text) {
    if (text.empty()) return "";
    const int n = WideCharToMultiByte(932, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(932, 0, text.c_str(), static_cast<int>(text.size()), &out[0], n, nullptr, nullptr);
    return out;
}

// The access letter of a caption, upper-cased: the character after a lone '&' ("&&" shows an
// ampersand); 0 when the caption has none.
wchar_t AccessLetter(const std::wstring& caption) {
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != L'&') continue;
        if (caption[i + 1] == L'&') {
            ++i;
            continue;
        }
        const wchar_t letter = caption[i + 1];
        return letter >= L'a' && letter <= L'z' ? static_cast<wchar_t>(letter - L'a' + L'A') : letter;
    }
    return 0;
}

// The captions of one menu level or one dialog, by letter; every letter with more than one
// caption is a clash, described as "<where>: &X in "a", "b"".
class LetterTable {
public:
    explicit LetterTable(std::string where) : m_Where(std::move(where)) {}
    // Non-zero when the caption has a letter.
    int Add(const std::wstring& caption) {
        const wchar_t letter = AccessLetter(caption);
        if (letter) m_Captions[letter].push_back(Narrow(caption));
        return letter ? 1 : 0;
    }
    void Clashes(std::vector<std::string>* out) const {
        for (const auto& entry : m_Captions) {
            if (entry.second.size() < 2) continue;
            std::string line = m_Where + ": &" + Narrow(std::wstring(1, entry.first)) + " in";
            for (const std::string& caption : entry.second) line += " \"" + caption + "\"";
            out->push_back(line);
        }
    }

private:
    std::string m_Where;
    std::map<wchar_t, std::vector<std::string>> m_Captions;
};

std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += "  " + line + "\n";
    return out;
}

std::vector<int> ResourceIds(LPCSTR type) {
    std::vector<int> ids;
    EnumResourceNamesA(
        GetModuleHandleA(nullptr), type,
        [](HMODULE, LPCSTR, LPSTR name, LONG_PTR param) -> BOOL {
            if (IS_INTRESOURCE(name))
                reinterpret_cast<std::vector<int>*>(param)->push_back(static_cast<int>(reinterpret_cast<ULONG_PTR>(name)));
            return TRUE;
        },
        reinterpret_cast<LONG_PTR>(&ids));
    return ids;
}

// --- menus ----------------------------------------------------------------------------------------

std::wstring MenuCaption(HMENU menu, int position) {
    wchar_t text[512] = L"";
    GetMenuStringW(menu, static_cast<UINT>(position), text, 512, MF_BYPOSITION);
    return text;
}

// One level of a menu, then each of its submenus.
// Returns the number of captions with a letter.
int CheckMenuLevel(HMENU menu, const std::string& where, std::vector<std::string>* clashes) {
    LetterTable letters(where);
    int withLetter = 0;
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        const std::wstring caption = MenuCaption(menu, i);
        withLetter += letters.Add(caption);
        if (HMENU sub = GetSubMenu(menu, i)) withLetter += CheckMenuLevel(sub, where + " > " + Narrow(caption), clashes);
    }
    letters.Clashes(clashes);
    return withLetter;
}

// --- dialog templates -------------------------------------------------------------------------------

// Reads a DLGTEMPLATEEX: its style and, for each item, its window class and caption.
class DialogTemplate {
public:
    struct Item {
        std::wstring cls;  // a system class by its name ("Button", "Static", ...)
        WORD atom = 0;     // or by its atom
        DWORD style = 0;
        std::wstring caption;
    };

    bool Read(const BYTE* data, size_t size) {
        m_p = data;
        m_End = data + size;
        WORD version = 0, signature = 0, items = 0;
        DWORD help = 0, exStyle = 0;
        if (!Get(&version) || !Get(&signature) || version != 1 || signature != 0xFFFF) return false;
        if (!Get(&help) || !Get(&exStyle) || !Get(&m_Style) || !Get(&items) || !Skip(8)) return false;
        std::wstring ignored;
        WORD atom = 0;
        if (!NameOrAtom(&ignored, &atom) || !NameOrAtom(&ignored, &atom) || !NameOrAtom(&m_Caption, &atom)) return false;
        if (m_Style & (DS_SETFONT | DS_SHELLFONT)) {
            if (!Skip(6) || !String(&ignored)) return false;  // size, weight, italic, charset, face
        }
        for (WORD i = 0; i < items; ++i) {
            Item item;
            DWORD itemHelp = 0, itemExStyle = 0, id = 0;
            WORD extra = 0;
            if (!Align() || !Get(&itemHelp) || !Get(&itemExStyle) || !Get(&item.style) || !Skip(8) || !Get(&id) ||
                !NameOrAtom(&item.cls, &item.atom) || !NameOrAtom(&item.caption, &atom) || !Get(&extra) || !Skip(extra))
                return false;
            m_Items.push_back(item);
        }
        return true;
    }
    DWORD Style() const { return m_Style; }
    const std::wstring& Caption() const { return m_Caption; }
    const std::vector<Item>& Items() const { return m_Items; }

private:
    template <class T>
    bool Get(T* out) {
        if (static_cast<size_t>(m_End - m_p) < sizeof(T)) return false;
        memcpy(out, m_p, sizeof(T));
        m_p += sizeof(T);
        return true;
    }
    bool Skip(size_t n) {
        if (static_cast<size_t>(m_End - m_p) < n) return false;
        m_p += n;
        return true;
    }
    bool Align() {
        const size_t misaligned = reinterpret_cast<ULONG_PTR>(m_p) & 3;
        return Skip(misaligned ? 4 - misaligned : 0);
    }
    bool String(std::wstring* out) {
        out->clear();
        for (WORD c = 0;;) {
            if (!Get(&c)) return false;
            if (!c) return true;
            out->push_back(static_cast<wchar_t>(c));
        }
    }
    // A string, or 0xFFFF and an ordinal (the atom of a system class, a resource id).
    bool NameOrAtom(std::wstring* name, WORD* atom) {
        name->clear();
        *atom = 0;
        WORD first = 0;
        if (!Get(&first)) return false;
        if (first == 0xFFFF) return Get(atom);
        if (!first) return true;
        name->push_back(static_cast<wchar_t>(first));
        std::wstring rest;
        if (!String(&rest)) return false;
        *name += rest;
        return true;
    }

    const BYTE* m_p = nullptr;
    const BYTE* m_End = nullptr;
    DWORD m_Style = 0;
    std::wstring m_Caption;
    std::vector<Item> m_Items;
};

// The caption of an item is an access key: buttons of every kind but owner-drawn ones, and labels
// that show text and let '&' mark a letter. Edits, lists and combos take no letter of their own.
bool CaptionIsAccessKey(const DialogTemplate::Item& item) {
    const bool button = item.atom == 0x0080 || lstrcmpiW(item.cls.c_str(), L"Button") == 0;
    const bool label = item.atom == 0x0082 || lstrcmpiW(item.cls.c_str(), L"Static") == 0;
    if (button) return (item.style & BS_TYPEMASK) != BS_OWNERDRAW;
    if (!label || (item.style & SS_NOPREFIX)) return false;
    const DWORD type = item.style & SS_TYPEMASK;
    return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP;
}

// The captions of the buttons a property sheet adds around its pages (OK, キャンセル, 適用, ヘルプ),
// as this system draws them: a page shares their letters.
std::vector<std::wstring> SheetButtonCaptions() {
    // A page of one static item, made in memory.
    struct {
        DLGTEMPLATE dialog;
        WORD menu, cls, title;
    } page = {{WS_CHILD | WS_CAPTION | DS_CONTROL, 0, 0, 0, 0, 100, 50}, 0, 0, 0};
    PROPSHEETPAGEA psp = {};
    psp.dwSize = sizeof psp;
    psp.dwFlags = PSP_DLGINDIRECT;
    psp.pResource = &page.dialog;
    psp.pfnDlgProc = [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; };
    HPROPSHEETPAGE pages[] = {CreatePropertySheetPageA(&psp)};
    PROPSHEETHEADERA header = {};
    header.dwSize = sizeof header;
    header.dwFlags = PSH_MODELESS;
    header.hInstance = GetModuleHandleA(nullptr);
    header.pszCaption = "letters";
    header.nPages = 1;
    header.phpage = pages;
    HWND sheet = reinterpret_cast<HWND>(PropertySheetA(&header));
    std::vector<std::wstring> captions;
    if (!sheet) return captions;
    for (int id : {IDOK, IDCANCEL, 0x3021 /* 適用 */, IDHELP}) {
        wchar_t text[128] = L"";
        if (HWND button = GetDlgItem(sheet, id)) GetWindowTextW(button, text, 128);
        if (text[0]) captions.push_back(text);
    }
    DestroyWindow(sheet);
    return captions;
}

TEST(AccessLetters, NoLetterTwiceInOneMenuLevel) {
    const std::vector<int> ids = ResourceIds(RT_MENU);
    ASSERT_GE(ids.size(), 4u) << "the main window's, the palettes' and the world map's menus and popups";
    std::vector<std::string> clashes;
    int withLetter = 0;
    for (int id : ids) {
        HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id));
        ASSERT_NE(menu, nullptr) << "menu " << id;
        withLetter += CheckMenuLevel(menu, "menu " + std::to_string(id), &clashes);
        DestroyMenu(menu);
    }
    EXPECT_GE(withLetter, 40) << "the menu bars' captions carry their letters";
    EXPECT_TRUE(clashes.empty()) << "letters given twice:\n" << Join(clashes);
}

TEST(AccessLetters, NoLetterTwiceInOneDialog) {
    InitCommonControls();
    const std::vector<std::wstring> sheetButtons = SheetButtonCaptions();
    ASSERT_FALSE(sheetButtons.empty()) << "a property sheet's own buttons";
    const std::vector<int> ids = ResourceIds(RT_DIALOG);
    ASSERT_GT(ids.size(), 50u);
    std::vector<std::string> clashes;
    for (int id : ids) {
        HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(id), RT_DIALOG);
        HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
        const BYTE* data = loaded ? static_cast<const BYTE*>(LockResource(loaded)) : nullptr;
        DialogTemplate dialog;
        ASSERT_TRUE(data && dialog.Read(data, SizeofResource(nullptr, found))) << "dialog " << id << " reads back";
        LetterTable letters("dialog " + std::to_string(id) + " \"" + Narrow(dialog.Caption()) + "\"");
        for (const DialogTemplate::Item& item : dialog.Items())
            if (CaptionIsAccessKey(item)) letters.Add(item.caption);
        // A page (a child dialog) shows inside a sheet, beside the sheet's own buttons.
        if (dialog.Style() & WS_CHILD)
            for (const std::wstring& caption : sheetButtons) letters.Add(caption);
        letters.Clashes(&clashes);
    }
    EXPECT_TRUE(clashes.empty()) << "letters given twice:\n" << Join(clashes);
}

}  // namespace
