// Shift-JIS path texts: separators, extensions, relative paths and numbered copies.
#include "common/core/sjis_path.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

// "ソ" is 0x83 0x5C and "表" 0x95 0x5C in code page 932: their second byte is a backslash.
const std::string kSo = "\x83\x5C";
// The characters are joined with + and not written inside longer literals because a hex escape
// takes in every hex digit after it: \x5C followed by "ft" in one literal would be read as \x5Cf.
const std::string kHyo = "\x95\x5C";
const std::string kNo = "\x83\x6D";  // "ノ", trail byte 0x6D

// Both edges of each range count: 0x80, 0xA0 and 0xFD to 0xFF are not lead bytes, nor are the
// single-byte katakana 0xA1 to 0xDF between the ranges. The counter is an int since an unsigned
// char would wrap from 255 to 0 and the loop would not end.
TEST(SjisPath, LeadByteRangeIsCodePage932) {
    for (int c = 0; c < 256; ++c) {
        bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
        EXPECT_EQ(IsSjisLeadByte(static_cast<unsigned char>(c)), lead) << c;
    }
}

// The path has to be walked from its start, as a 0x5C alone does not tell whether it is a
// separator. In "data\表\ソ.stg4" the bytes after the first separator are 95 5C 5C 83 5C: the first
// 5C belongs to 表, the second separates, the third belongs to ソ. A plain search for the last
// backslash would leave ".stg4".
TEST(SjisPath, StripDirectoryNeverCutsInsideADoubleByteCharacter) {
    struct Case {
        std::string path, name;
    } cases[] = {
        {kSo + kSo + ".bmp", kSo + kSo + ".bmp"},                         // no separator at all
        {"bmp\\" + kSo + "ft.bmp", kSo + "ft.bmp"},                       // separator before ソ
        {"data\\" + kHyo + "\\" + kSo + ".stg4", kSo + ".stg4"},          // folder 表, file ソ
        {kHyo + "\\a.txt", "a.txt"},                                      // folder name ends in 0x5C
        {"a\\b\\c", "c"},
        {"a/b", "b"},
        {"noseparator", "noseparator"},
        {"trailing\\", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        std::string s = c.path;
        StripDirectory(s);
        EXPECT_EQ(s, c.name) << c.path;
        // The array form cuts in place too, so each case is copied into a buffer of its own and
        // must give the same name as the string form.
        char buffer[kPathBufferSize];
        std::strcpy(buffer, c.path.c_str());
        StripDirectory(buffer);
        EXPECT_EQ(std::string(buffer), c.name) << c.path;
    }
}

// The dot that counts is the last one after the last separator, so "..\x.y\name" has no extension.
// The return value tells whether there is a dot, not whether text follows it: "name." gives 1 with
// an empty extension.
TEST(SjisPath, ExtensionsOfTheFileNameOnly) {
    struct Case {
        std::string path;
        int hasExt;
        std::string ext, replacedD, removed;
    } cases[] = {
        {"a.b.c", 1, "c", "a.b.d", "a.b"},
        {"noext", 0, "", "noext", "noext"},
        {".\\data\\stg4\\Default", 0, "", ".\\data\\stg4\\Default", ".\\data\\stg4\\Default"},
        {"..\\x.y\\name", 0, "", "..\\x.y\\name", "..\\x.y\\name"},
        {"data\\" + kSo + ".bmp", 1, "bmp", "data\\" + kSo + ".d", "data\\" + kSo},
        {"data\\stg4\\Default.stg4_***", 1, "stg4_***", "data\\stg4\\Default.d", "data\\stg4\\Default"},
        {"name.", 1, "", "name.d", "name"},
        {kNo + kSo + "\\file.txt", 1, "txt", kNo + kSo + "\\file.d", kNo + kSo + "\\file"},
    };
    for (const Case& c : cases) {
        // RemoveExtension edits its argument, so it starts from the path; ext and out start empty,
        // so that nothing from an earlier case can pass for a result.
        std::string ext, out, removed = c.path;
        EXPECT_EQ(GetExtension(ext, c.path), c.hasExt) << c.path;
        EXPECT_EQ(ext, c.ext) << c.path;
        // Without an extension the result is 0, yet out still receives the path unchanged and no
        // extension is added.
        EXPECT_EQ(ReplaceExtension(out, c.path, "d"), c.hasExt) << c.path;
        EXPECT_EQ(out, c.replacedD) << c.path;
        EXPECT_EQ(RemoveExtension(removed), c.hasExt) << c.path;
        EXPECT_EQ(removed, c.removed) << c.path;

        char buffer[kPathBufferSize];
        EXPECT_EQ(ReplaceExtension(buffer, c.path.c_str(), "d"), c.hasExt);
        EXPECT_EQ(std::string(buffer), c.replacedD);
    }
    std::string out;
    // A null extension takes the dot away as well.
    EXPECT_EQ(ReplaceExtension(out, "dir\\file.tmp", nullptr), 1);
    EXPECT_EQ(out, "dir\\file");
}

TEST(SjisPath, HasExtensionComparesCaseSensitively) {
    EXPECT_TRUE(HasExtension("Sample.bmp", "bmp"));
    EXPECT_FALSE(HasExtension("Sample.BMP", "bmp"));
    EXPECT_FALSE(HasExtension("Sample", "bmp"));
    // The dot belongs to the folder, so the file itself has no extension.
    EXPECT_FALSE(HasExtension("x.bmp\\Sample", "bmp"));
    EXPECT_TRUE(HasExtension(("bgm\\" + kSo + ".ogg").c_str(), "ogg"));
}

TEST(SjisPath, ArrayFormsNeverWritePastTheBuffer) {
    // The path is 252 characters long; with the new extension it would be 250 + 14 = 264, and the
    // terminator comes on top.
    std::string longPath(250, 'a');
    longPath += ".e";
    char buffer[kPathBufferSize];
    std::strcpy(buffer, "untouched");
    // 250 + ".longextension" does not fit 260 bytes: nothing is written.
    EXPECT_EQ(ReplaceExtension(buffer, longPath.c_str(), "longextension"), 0);
    EXPECT_STREQ(buffer, "untouched");
    // Three characters and the terminator fit: "abc" just does, "long" does not. The array starts
    // uninitialized, so the empty text after the failure must have been written by GetExtension,
    // whereas ReplaceExtension leaves its buffer alone.
    char small[4];
    EXPECT_EQ(GetExtension(small, "file.long", sizeof small), 0);
    EXPECT_STREQ(small, "");
    EXPECT_EQ(GetExtension(small, "file.abc", sizeof small), 1);
    EXPECT_STREQ(small, "abc");
}

// A drive letter or a leading backslash is enough to make a path not relative, even "c:x", which
// Windows resolves against the current folder of that drive. The empty path counts as relative.
TEST(SjisPath, RelativeAndAbsolute) {
    struct Case {
        const char* path;
        bool relative;
    } cases[] = {
        {"data\\a.dat", true}, {".\\data", true},   {"..\\up", true},  {"", true},
        {"C:\\x", false},      {"c:x", false},      {"\\root", false}, {"\\\\server\\share\\f", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsRelativePath(c.path), c.relative) << c.path;
}

// Each folder level not shared gives one "..\": C:\x.bmp shares only the drive with
// C:\Games\ソ\Maker, hence three, while a path under C:\Games\表 shares Games too, hence two. With
// no common drive or share the call fails.
TEST(SjisPath, MakeRelativeToTheProgramFolder) {
    const std::string folder = "C:\\Games\\" + kSo + "\\Maker";
    struct Case {
        std::string path;
        bool ok;
        std::string result;
    } cases[] = {
        {folder + "\\data\\stg4\\a.stg4_511", true, ".\\data\\stg4\\a.stg4_511"},
        {folder + "\\Editor.exe", true, ".\\Editor.exe"},
        {"c:\\games\\" + kSo + "\\maker\\bmp\\b.bmp", true, ".\\bmp\\b.bmp"},  // letters ignore case
        {"C:\\Games\\" + kSo + "\\Other\\x.bmp", true, "..\\Other\\x.bmp"},
        {"C:\\Games\\" + kHyo + "\\x.bmp", true, "..\\..\\" + kHyo + "\\x.bmp"},  // ソ is not 表
        {"C:\\x.bmp", true, "..\\..\\..\\x.bmp"},
        {"D:\\Games\\x.bmp", false, ""},                                        // another drive
        {"\\\\server\\share\\x.bmp", false, ""},
    };
    for (const Case& c : cases) {
        std::string p = c.path;
        EXPECT_EQ(MakeRelativeTo(folder, p), c.ok) << c.path;
        // On failure the path must keep its old text.
        EXPECT_EQ(p, c.ok ? c.result : c.path) << c.path;
    }
    // The root folder already ends in its separator, which must be neither doubled nor taken for a
    // further level.
    std::string atRoot = "C:\\a.txt";
    EXPECT_TRUE(MakeRelativeTo("C:\\", atRoot));
    EXPECT_EQ(atRoot, ".\\a.txt");
    std::string unc = "\\\\srv\\share\\d\\f.txt";
    EXPECT_TRUE(MakeRelativeTo("\\\\SRV\\share\\d", unc));
    EXPECT_EQ(unc, ".\\f.txt");
}

// One file named twice: letters without regard to case, either separator; the second byte of a
// double-byte character is never folded, though it may look like a letter or a separator.
TEST(SjisPath, SamePathTextMatchesNamesAsTheSystemDoes) {
    // 0x41 and 0x61 differ just as 'A' and 'a' do, so folding case byte by byte would make these
    // two different characters equal.
    const std::string kA = "\x83\x41";       // "ア": its second byte is 'A'
    const std::string kAlower = "\x83\x61";  // "ャ": its second byte is 'a'
    struct Case {
        std::string a, b;
        bool same;
    } cases[] = {
        {"data\\PrjOption.dat", "DATA/prjoption.DAT", true},
        {"data\\PrjOption.dat", "data\\PrjOption.dat.bad", false},
        {"data\\" + kSo + "\\a", "data/" + kSo + "/A", true},
        {"data\\" + kSo + "x", "data\\\x83/x", false},  // ソ's second byte is '\\', not a separator
        {"d\\" + kA, "d\\" + kAlower, false},             // nor is a second byte 'A' a letter
        {"", "", true},
        {"a", "ab", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SamePathText(c.a, c.b), c.same) << c.a << " / " << c.b;
        // The answer must not depend on the order of the two paths.
        EXPECT_EQ(SamePathText(c.b, c.a), c.same) << c.b << " / " << c.a;
    }
}

TEST(SjisPath, NewestNumberedCopyIsTheHighestSuffix) {
    std::set<std::string> files;
    // The set is captured by reference, so the files assigned further down are seen by the same
    // lambda, and no real file is needed.
    auto exists = [&files](const std::string& p) { return files.count(p) > 0; };
    std::string out = "before";
    EXPECT_EQ(FindNewestNumbered(out, "data\\stg4\\Default.stg4_***", "stg4", exists), 0);
    EXPECT_EQ(out, "before");
    // The extension of the given path is replaced by "stg4_" and a three-digit number: 120 wins
    // over 007, and 999 does not count because it belongs to another name.
    files = {"data\\stg4\\Default.stg4_007", "data\\stg4\\Default.stg4_120", "data\\stg4\\Other.stg4_999"};
    EXPECT_EQ(FindNewestNumbered(out, "data\\stg4\\Default.stg4_***", "stg4", exists), 1);
    EXPECT_EQ(out, "data\\stg4\\Default.stg4_120");
    // Number 000 is a valid copy too, and the given path may have another extension than the one
    // searched for.
    files = {"d\\" + kSo + ".dat_000"};
    EXPECT_EQ(FindNewestNumbered(out, "d\\" + kSo + ".x", "dat", exists), 1);
    EXPECT_EQ(out, "d\\" + kSo + ".dat_000");
}

TEST(SjisPath, JoinPathAddsOneSeparator) {
    EXPECT_EQ(JoinPath("C:\\dir", "a.bmp"), "C:\\dir\\a.bmp");
    EXPECT_EQ(JoinPath("C:\\", "a.bmp"), "C:\\a.bmp");
    // A folder that ends in ソ does not end in a separator.
    EXPECT_EQ(JoinPath("C:\\" + kSo, "a.bmp"), "C:\\" + kSo + "\\a.bmp");
    // An empty folder adds no separator, since a leading one would turn the relative name into a
    // path from the root.
    EXPECT_EQ(JoinPath("", "a.bmp"), "a.bmp");
}

}  // namespace
