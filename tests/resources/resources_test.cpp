// The program's compiled resource script as the reader sees it, and the
// reader's behaviour on hand-made and damaged images.
#include "resources.h"
#include "sarv_version.h"
#include "version_block.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

using namespace fw::res;

namespace {

using Bytes = std::vector<unsigned char>;

// Low byte first, as .res files store numbers: 0x1030 becomes 30 10. Higher bits are dropped, so a
// negative int cast to unsigned comes out as 16-bit two's complement; -3 is written as FD FF.
void Put16(Bytes& b, unsigned v)
{
    b.push_back(static_cast<unsigned char>(v & 0xFF));
    b.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}
void Put32(Bytes& b, std::uint32_t v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
// Writes the UTF-16 units unchecked, then the closing NUL. The length is not stored, so this
// doesn't suit string tables, whose strings carry a count instead.
void PutSz(Bytes& b, const std::u16string& s)
{
    for (char16_t c : s) Put16(b, c);
    Put16(b, 0);
}
// Counts from the start of b, so the result is aligned in the image only if b itself begins at a
// multiple of four there. Five bytes grow to eight; an aligned buffer is left as it is.
void Pad4(Bytes& b)
{
    while (b.size() % 4) b.push_back(0);
}
// Overwrites in place and never grows the buffer. at() throws for an offset past the end, so a
// wrong offset in a test table fails loudly instead of writing into foreign memory.
void Set16(Bytes& b, std::size_t at, unsigned v)
{
    b.at(at) = static_cast<unsigned char>(v & 0xFF);
    b.at(at + 1) = static_cast<unsigned char>((v >> 8) & 0xFF);
}
void Set32(Bytes& b, std::size_t at, std::uint32_t v)
{
    Set16(b, at, v & 0xFFFF);
    Set16(b, at + 2, v >> 16);
}

// Writes .res images entry by entry; ends[] records where each entry's
// data ends (before its padding).
struct ResImage {
    Bytes bytes;
    // ends[0] belongs to the empty leading entry, so ends[k] is the end of the k-th real resource.
    std::vector<std::size_t> ends;

    // The format begins with an empty entry of 32 bytes, and Parse refuses an image without it.
    // Adding it here means that every image built with this struct has one.
    ResImage() { Add(0, 0, 0, {}); }

    void Add(int type, int name, std::uint16_t language, const Bytes& data)
    {
        Bytes header;
        // 0xFFFF announces that a number follows where a name could stand. Type and name each take
        // four bytes this way, so the header of a numbered entry is 32 bytes long.
        Put16(header, 0xFFFF);
        Put16(header, static_cast<unsigned>(type));
        Put16(header, 0xFFFF);
        Put16(header, static_cast<unsigned>(name));
        AddWithNames(header, language, data);
    }
    void AddNamed(const std::u16string& type, const std::u16string& name, const Bytes& data)
    {
        Bytes header;
        PutSz(header, type);
        PutSz(header, name);
        AddWithNames(header, 0, data);
    }

private:
    // Takes names by value because it pads them. Padding them on their own works since exactly
    // eight bytes, the two sizes, stand before them in the entry.
    void AddWithNames(Bytes names, std::uint16_t language, const Bytes& data)
    {
        Pad4(names);
        Put32(bytes, static_cast<std::uint32_t>(data.size()));
        // Eight bytes for the two sizes, the padded names, and sixteen for the fields after them.
        // A numbered entry gives 8 + 8 + 16 = 32; "CUSTOM" and "NAME" take 14 + 10 bytes with
        // their NULs, so that header is 48.
        Put32(bytes, static_cast<std::uint32_t>(8 + names.size() + 16));
        bytes.insert(bytes.end(), names.begin(), names.end());
        Put32(bytes, 0);       // data version
        Put16(bytes, 0x1030);  // memory flags
        Put16(bytes, language);
        Put32(bytes, 0);       // version
        Put32(bytes, 0);       // characteristics
        bytes.insert(bytes.end(), data.begin(), data.end());
        // Must come before Pad4: the truncation test needs the exact end of the data to tell a cut
        // in the data from one in the padding. The size written above leaves the padding out as
        // well.
        ends.push_back(bytes.size());
        Pad4(bytes);
    }
};

const ResourceFile& Program() { return ProgramResources(); }

// The release's version as the build has it (debian/changelog), and the
// texts the script gives it in: "1, 0, 0, 1" and "Sarv Version 1.0".
const std::uint16_t kVersion[4] = {SARV_VERSION_NUMBERS};

std::string VersionText()
{
    std::string text;
    // The separator goes in front of every number but the first, which is the one that meets an
    // empty text.
    for (std::uint16_t n : kVersion) text += (text.empty() ? "" : ", ") + std::to_string(n);
    return text;
}

std::string AboutVersionText()
{
    return "Sarv Version " + std::to_string(kVersion[0]) + "." + std::to_string(kVersion[1]);
}

// Returns a copy, so callers can cut or overwrite it without touching the shared program
// resources. A missing resource comes back as no bytes at all, the same as an empty one.
Bytes Data(int type, int name)
{
    const Bytes* d = Program().FindData(type, name);
    return d ? *d : Bytes();
}

std::vector<int> IconImageIds()
{
    Bytes group = Data(TypeGroupIcon, 128);
    std::vector<int> ids;
    // After six bytes of group header come entries of 14 bytes, with the image's id in the last
    // two, low byte first. For two images the ids are at offsets 18 and 32. An incomplete entry at
    // the end is skipped, and a missing group gives no ids.
    for (std::size_t at = 6; at + 14 <= group.size(); at += 14) ids.push_back(group[at + 12] | (group[at + 13] << 8));
    return ids;
}

// The program's resources written out again, with one of them changed.
struct Key {
    // The default key {0, 0} matches none of the resources written by ProgramImage, so it stands
    // for "change nothing".
    int type, name;
};
ResImage ProgramImage(Key changed = {0, 0}, const std::function<void(Bytes&)>& change = nullptr)
{
    std::vector<Key> keys;
    // The icon images come first, so the entry right after the 32 bytes of the leading one is an
    // icon. The tests that damage the second header work on that entry.
    for (int id : IconImageIds()) keys.push_back({TypeIcon, id});
    // These are names within a type. Strings are stored in blocks of 16, and block 7 holds the ids
    // 96 to 111.
    keys.insert(keys.end(), {{TypeGroupIcon, 128}, {TypeDialog, 102}, {TypeDialog, 129}, {TypeDialog, 100},
                             {TypeString, 7}, {TypeVersion, 1}});
    ResImage img;
    for (Key k : keys) {
        Bytes d = Data(k.type, k.name);
        // The change is applied before Add measures the data. A shortened resource thus gets a
        // matching size in its entry, the image as a whole still parses, and the damage is left
        // for the resource's own decoder to find.
        if (k.type == changed.type && k.name == changed.name && change) change(d);
        img.Add(k.type, k.name, k.type == TypeIcon || k.type == TypeGroupIcon ? 0x0419 : 0x0409, d);
    }
    return img;
}

ResourceFile Parsed(const Bytes& b)
{
    ResourceFile f;
    // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value.
    // After a failed parse the file is still returned, and the caller's next checks run on it.
    EXPECT_TRUE(f.Parse(b.data(), b.size()));
    return f;
}

// Whether the resource that key names can still be had from the file.
bool Decodes(const ResourceFile& f, Key k)
{
    if (k.type == TypeDialog) {
        DialogTemplate t;
        return f.FindDialog(k.name, t);
    }
    // A single image can't be asked for by itself, so damage to one image and damage to the group
    // are both judged by whether icon 128 as a whole can be had.
    if (k.type == TypeIcon || k.type == TypeGroupIcon) {
        std::vector<IconImage> images;
        return f.FindIcon(128, images);
    }
    // The key names a block, but the reader looks up single strings. String 101 stands for block
    // 7, since 101 / 16 + 1 = 7.
    if (k.type == TypeString) {
        std::string s;
        return f.FindString(101, s);
    }
    VersionInfo v;
    return FindVersion(f, v);
}

std::size_t CodePoints(const std::string& s)
{
    std::size_t n = 0;
    // Continuation bytes in UTF-8 have the form 10xxxxxx and are not counted, so "Ок" is four
    // bytes but two code points.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

struct ControlRow {
    int id;
    const char* className;
    const char* text;   // nullptr: the wording is free (credit line)
    int x, y, cx, cy;
    std::uint32_t style;
};

void ExpectControls(const DialogTemplate& t, const std::vector<ControlRow>& rows)
{
    // The sizes must agree before the loop indexes both lists. A mismatch leaves this function
    // only, and the test that called it goes on.
    ASSERT_EQ(t.controls.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("control " + std::to_string(i + 1));
        const ControlTemplate& c = t.controls[i];
        const ControlRow& r = rows[i];
        EXPECT_EQ(c.id, r.id);
        EXPECT_EQ(c.className, r.className);
        if (r.text) {
            EXPECT_EQ(c.text, r.text);
        } else {
            // Free wording must still be there: an empty credit line fails.
            EXPECT_FALSE(c.text.empty());
        }
        EXPECT_EQ(c.x, r.x);
        EXPECT_EQ(c.y, r.y);
        EXPECT_EQ(c.cx, r.cx);
        EXPECT_EQ(c.cy, r.cy);
        EXPECT_EQ(c.style, r.style) << std::hex << c.style;
        EXPECT_EQ(c.exStyle, 0u);
        EXPECT_EQ(c.helpId, 0u);
    }
}

// ---------------------------------------------------------------------------
// The program's resource script

TEST(ProgramResources, MainWindowTemplate)
{
    DialogTemplate t;
    ASSERT_TRUE(Program().FindDialog(102, t));
    EXPECT_TRUE(t.extended);
    EXPECT_EQ(t.language, 0x0419);
    EXPECT_EQ(t.style, 0x90C800C0u);
    EXPECT_EQ(t.exStyle, 0x00040000u);
    EXPECT_EQ(t.x, 0);
    EXPECT_EQ(t.y, 0);
    EXPECT_EQ(t.cx, 427);
    EXPECT_EQ(t.cy, 305);
    EXPECT_EQ(t.menu, "");
    EXPECT_EQ(t.windowClass, "");
    EXPECT_EQ(t.caption, "Визуализатор алгоритма Сарва");
    EXPECT_EQ(t.pointSize, 8);
    EXPECT_EQ(t.typeface, "MS Sans Serif");
    EXPECT_EQ(t.weight, 0);
    EXPECT_FALSE(t.italic);
    EXPECT_EQ(t.charset, 1);
    // Rows are compared by position, so the order of the controls in the template is checked too.
    // That order is also the tab order, which decides where the focus goes when a button disables
    // itself.
    ExpectControls(t, {
        {1, "Button", "Выход", 370, 16, 50, 14, 0x50010001},
        {-1, "Static", nullptr, 295, 294, 126, 8, 0x50020000},
        {-1, "Button", "Управление визуализацией", 81, 7, 128, 28, 0x50000007},
        {1000, "Edit", "", 221, 18, 40, 12, 0x50810080},
        {1001, "Button", "<<", 87, 18, 32, 12, 0x50010000},
        {1002, "Button", "Авто", 127, 18, 32, 12, 0x50010000},
        {1003, "Button", ">>", 169, 18, 32, 12, 0x50010000},
        {-1, "Button", "Задержка", 215, 7, 92, 28, 0x50000007},
        {1004, "Button", "Ок", 269, 18, 32, 12, 0x50010000},
        {1005, "Button", "Помощь", 313, 16, 50, 14, 0x50010000},
        {-1, "Button", "Загрузить граф", 7, 7, 67, 28, 0x50000007},
        {1006, "Button", "Открыть", 14, 18, 52, 12, 0x50010000},
        {1007, "Static", "", 7, 39, 413, 253, 0x50001006},
    });
}

TEST(ProgramResources, AboutBoxTemplate)
{
    DialogTemplate t;
    ASSERT_TRUE(Program().FindDialog(100, t));
    EXPECT_EQ(t.language, 0x0409);
    EXPECT_EQ(t.style, 0x80C800C0u);
    EXPECT_EQ(t.exStyle, 0u);
    EXPECT_EQ(t.x, 0);
    EXPECT_EQ(t.y, 0);
    EXPECT_EQ(t.cx, 235);
    EXPECT_EQ(t.cy, 55);
    EXPECT_EQ(t.caption, "About Sarv");
    EXPECT_EQ(t.pointSize, 8);
    EXPECT_EQ(t.typeface, "MS Sans Serif");
    // Guards the direct access to controls[0] below, which comes before ExpectControls checks the
    // count itself.
    ASSERT_EQ(t.controls.size(), 4u);
    // This control names its icon by number, so the number is in textOrdinal and the text stays
    // empty. ControlRow has no field for that, hence the separate check.
    EXPECT_EQ(t.controls[0].textOrdinal, 128);   // the program icon
    EXPECT_EQ(t.controls[0].text, "");
    // ControlRow keeps only a pointer, so the string needs an owner that outlives the comparison.
    const std::string version = AboutVersionText();
    ExpectControls(t, {
        {-1, "Static", "", 11, 17, 20, 20, 0x50000003},
        {-1, "Static", version.c_str(), 40, 10, 119, 8, 0x50020080},
        {-1, "Static", nullptr, 40, 25, 119, 8, 0x50020000},
        {1, "Button", "OK", 178, 7, 50, 14, 0x50030001},
    });
}

TEST(ProgramResources, HelpDialogTemplate)
{
    DialogTemplate t;
    ASSERT_TRUE(Program().FindDialog(129, t));
    EXPECT_EQ(t.language, 0x0419);
    EXPECT_EQ(t.style, 0x80C800C0u);
    EXPECT_EQ(t.cx, 220);
    EXPECT_EQ(t.cy, 63);
    EXPECT_EQ(t.caption, " О программе");
    EXPECT_EQ(t.pointSize, 8);
    EXPECT_EQ(t.typeface, "MS Sans Serif");
    ExpectControls(t, {
        {1, "Button", "OK", 163, 19, 50, 14, 0x50010001},
        {-1, "Static",
         "Эта программа визуализирует алгоритм Сарва по построению минимального стягивающего каркаса для графа.",
         17, 13, 132, 36, 0x50020000},
        {-1, "Static", nullptr, 86, 48, 127, 8, 0x50020000},
    });
}

// A credit line must stay on its one line: at 6 pixels per 4 dialog units
// its static is cx * 1.5 pixels wide, and an ordinary 9-pixel UI font needs
// well under 7 pixels per character on average.
TEST(ProgramResources, CreditLinesFitTheirControls)
{
    // The control index counts from 0: {102, 1} is the second control of the main window, the one
    // whose text ExpectControls leaves free.
    struct Row {
        int dialog;
        std::size_t control;
    } rows[] = {{102, 1}, {100, 2}, {129, 2}};
    for (const Row& r : rows) {
        DialogTemplate t;
        ASSERT_TRUE(Program().FindDialog(r.dialog, t));
        ASSERT_LT(r.control, t.controls.size());
        const ControlTemplate& c = t.controls[r.control];
        SCOPED_TRACE("dialog " + std::to_string(r.dialog) + ": " + c.text);
        EXPECT_EQ(c.cy, 8);
        // A width of 126 units gives 126 * 6 / 4 = 189 pixels, room for 27 characters at 7 pixels.
        // Code points are counted because a Cyrillic letter takes two bytes in UTF-8, and counting
        // bytes would halve the room.
        EXPECT_LE(CodePoints(c.text) * 7, static_cast<std::size_t>(c.cx * 6 / 4));
    }
}

TEST(ProgramResources, AboutString)
{
    std::string s;
    ASSERT_TRUE(Program().FindString(101, s));
    EXPECT_EQ(s, "&About Sarv...");
    // Neighbours in the same block of 16 are empty, other blocks missing.
    for (int id : {96, 100, 102, 111, 0, 5000, -1, 70000}) {
        SCOPED_TRACE(id);
        std::string other = "unchanged";
        EXPECT_FALSE(Program().FindString(id, other));
        // A lookup that fails must leave the caller's string alone.
        EXPECT_EQ(other, "unchanged");
    }
}

TEST(ProgramResources, IconImages)
{
    std::vector<IconImage> images;
    ASSERT_TRUE(Program().FindIcon(128, images));
    ASSERT_EQ(images.size(), 2u);
    const std::uint32_t clear = 0x00000000, white = 0xFFFFFFFF, grey = 0xFF808080, silver = 0xFFC0C0C0,
                        red = 0xFFFF0000;
    struct Pixel {
        int x, y;
    };
    struct Row {
        int size;
        std::vector<Pixel> pixels;
    } rows[] = {
        // Cut corners, the tile's border and inside; vertex A in the tree
        // with its red rim, vertex B outside with a grey one; tree edge D-C.
        {32, {{0, 0}, {31, 31}, {1, 1}, {0, 5}, {16, 4}, {16, 1}, {27, 13}, {27, 10}, {15, 26}}},
        {16, {{0, 0}, {15, 0}, {6, 9}, {15, 8}, {8, 2}, {8, 1}, {13, 6}, {13, 5}, {7, 13}}},
    };
    // Shared by both sizes: the k-th pixel of either row has the k-th colour here. The two lists
    // of pixels have to keep the same nine places in the same order.
    const std::uint32_t expected[] = {clear, clear, white, grey, silver, red, silver, grey, red};
    for (std::size_t i = 0; i < 2; ++i) {
        const IconImage& img = images[i];
        SCOPED_TRACE(rows[i].size);
        EXPECT_EQ(img.width, rows[i].size);
        EXPECT_EQ(img.height, rows[i].size);
        EXPECT_EQ(img.bitCount, 4);
        ASSERT_EQ(img.argb.size(), static_cast<std::size_t>(img.width * img.height));
        for (std::size_t k = 0; k < rows[i].pixels.size(); ++k) {
            const Pixel& p = rows[i].pixels[k];
            // argb holds the rows from the top down, although the image data stores them from the
            // bottom up.
            EXPECT_EQ(img.argb[p.y * img.width + p.x], expected[k]) << "at " << p.x << "," << p.y;
        }
    }
}

TEST(ProgramResources, VersionBlock)
{
    VersionInfo v;
    ASSERT_TRUE(FindVersion(Program(), v));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(v.fileVersion[i], kVersion[i]);
        EXPECT_EQ(v.productVersion[i], kVersion[i]);
    }
    EXPECT_EQ(v.fileOS, 0x4u);     // 32-bit Windows
    EXPECT_EQ(v.fileType, 0x1u);   // application
    EXPECT_EQ(v.blockName, "040904B0");
    const std::string version = VersionText();
    // The pairs are compared in order, so moving a string in the script fails as well. A nullptr
    // means that the text is free but must not be empty.
    const std::pair<std::string, const char*> strings[] = {
        {"CompanyName", ""},
        {"FileDescription", "Sarv Application"},
        {"FileVersion", version.c_str()},
        {"InternalName", "Sarv"},
        {"LegalCopyright", nullptr},
        {"LegalTrademarks", ""},
        {"OriginalFilename", "Sarv.EXE"},
        {"ProductName", "Sarv Application"},
        {"ProductVersion", version.c_str()},
    };
    ASSERT_EQ(v.strings.size(), std::size(strings));
    for (std::size_t i = 0; i < std::size(strings); ++i) {
        EXPECT_EQ(v.strings[i].first, strings[i].first);
        if (strings[i].second) {
            EXPECT_EQ(v.strings[i].second, strings[i].second);
        } else {
            EXPECT_FALSE(v.strings[i].second.empty());
        }
    }
    ASSERT_EQ(v.translations.size(), 1u);
    // The same pair as in the block's name, "040904B0", written in decimal: 0x0409 is 1033 and
    // 0x04B0 is 1200. The two places in the script have to be changed together.
    EXPECT_EQ(v.translations[0], std::make_pair(std::uint16_t(1033), std::uint16_t(1200)));
}

// ---------------------------------------------------------------------------
// Hand-made resources: the forms the resource script does not produce

TEST(HandMadeResources, PlainDialogWithNumberedMenuNamedClassesAndCreationData)
{
    Bytes d;
    // With this style no font fields follow the title. The reader has to go straight on to the
    // controls, and reports point size 0 and no typeface.
    Put32(d, 0x80C80000);   // no font
    Put32(d, 0x00000200);
    Put16(d, 3);
    for (int v : {1, 2, 100, 50}) Put16(d, static_cast<unsigned>(v));
    // Menu, class and title can each be a number or a text. 0xFFFF marks a number, which the
    // reader gives as "#5"; the class after it is an ordinary text.
    Put16(d, 0xFFFF);
    Put16(d, 5);            // menu 5
    PutSz(d, u"MyDialogClass");
    PutSz(d, u"Title");
    struct Item {
        std::uint16_t id;
        std::u16string cls;
        Bytes extra;
    } items[] = {
        {0xE146, u"BUTTON", {1, 2, 3, 4, 5}},
        {0xFFFF, u"SysListView32", {}},
        {7, u"scrollbar", {}},
    };
    for (const Item& it : items) {
        // Each control starts at a multiple of four counted from the start of the dialog. The
        // first one is also preceded by texts of varying length, so it needs this as much as the
        // others.
        Pad4(d);
        Put32(d, 0x50010000);
        Put32(d, 0);
        for (int v : {-3, 4, 30, 10}) Put16(d, static_cast<unsigned>(v));
        Put16(d, it.id);
        PutSz(d, it.cls);
        PutSz(d, u"x");
        // The count covers just the bytes after it: 5 for the first item and 0 for the rest.
        Put16(d, static_cast<unsigned>(it.extra.size()));
        d.insert(d.end(), it.extra.begin(), it.extra.end());
    }
    ResImage img;
    img.Add(TypeDialog, 7, 0x0409, d);
    ResourceFile f = Parsed(img.bytes);
    DialogTemplate t;
    ASSERT_TRUE(f.FindDialog(7, t));
    EXPECT_FALSE(t.extended);
    EXPECT_EQ(t.style, 0x80C80000u);
    EXPECT_EQ(t.exStyle, 0x200u);
    EXPECT_EQ(t.menu, "#5");
    EXPECT_EQ(t.windowClass, "MyDialogClass");
    EXPECT_EQ(t.caption, "Title");
    EXPECT_EQ(t.pointSize, 0);
    EXPECT_EQ(t.typeface, "");
    ASSERT_EQ(t.controls.size(), 3u);
    EXPECT_EQ(t.controls[0].id, 0xE146);   // a large id stays positive
    EXPECT_EQ(t.controls[0].className, "Button");
    EXPECT_EQ(t.controls[0].x, -3);
    EXPECT_EQ(t.controls[1].id, -1);
    EXPECT_EQ(t.controls[1].className, "SysListView32");
    EXPECT_EQ(t.controls[2].id, 7);
    EXPECT_EQ(t.controls[2].className, "ScrollBar");
    EXPECT_EQ(t.controls[2].text, "x");
}

TEST(HandMadeResources, StringsConvertToUtf8)
{
    Bytes block;
    // The literal is split after \xD800 because a hex escape takes in every hex digit that
    // follows, and the "a" is one. The last string is built with its length, 4, or the constructor
    // would stop at the first NUL.
    const std::u16string strings[] = {u"", u"\xD800" u"a", u"\U0001F600", u"Окно",
                                      std::u16string(u"ab\0\0", 4)};   // ids 0..4
    for (std::size_t i = 0; i < 16; ++i) {
        std::u16string s = i < std::size(strings) ? strings[i] : u"";
        // The length counts UTF-16 units, not characters, so the emoji is stored with length 2.
        // All 16 places are written, as a block always has them, with 0 for the empty ones.
        Put16(block, static_cast<unsigned>(s.size()));
        for (char16_t c : s) Put16(block, c);
    }
    ResImage img;
    img.Add(TypeString, 1, 0x0409, block);
    img.AddNamed(u"CUSTOM", u"NAME", {1, 2, 3});
    ResourceFile f = Parsed(img.bytes);
    // The named entry is counted beside the numbered one, while the empty leading entry is not.
    EXPECT_EQ(f.Count(), 2u);
    const std::pair<int, const char*> rows[] = {
        {1, "\xEF\xBF\xBD" "a"},   // a lone surrogate
        {2, "\xF0\x9F\x98\x80"},   // a pair
        {3, "Окно"},
        {4, "ab"},                 // NULs counted in the length
    };
    for (const auto& r : rows) {
        std::string s;
        EXPECT_TRUE(f.FindString(r.first, s)) << r.first;
        EXPECT_EQ(s, r.second) << r.first;
    }
    std::string s;
    // An empty string can't be told from a missing one: both are reported as not found.
    EXPECT_FALSE(f.FindString(0, s));
}

// Builds one icon image: w x h, the given bit depth, the pixel value at
// (x, y) a palette index or 0xAARRGGBB, the mask set at (0, 0) only.
Bytes Dib(int w, int h, int bpp, const std::vector<std::uint32_t>& palette,
          const std::function<std::uint32_t(int, int)>& value)
{
    Bytes b;
    // Rows are rounded up to whole groups of 32 bits. Three pixels of 24 bits are 72 bits, so (72
    // + 31) / 32 * 4 = 12 bytes. The mask has one bit for each pixel whatever the depth of the
    // colours.
    const int stride = (w * bpp + 31) / 32 * 4, maskStride = (w + 31) / 32 * 4;
    Put32(b, 40);
    Put32(b, static_cast<std::uint32_t>(w));
    // The height in an icon's header covers the colour rows and the mask rows together, hence
    // twice the real one.
    Put32(b, static_cast<std::uint32_t>(2 * h));
    Put16(b, 1);
    Put16(b, static_cast<unsigned>(bpp));
    for (int i = 0; i < 4; ++i) Put32(b, 0);   // compression, size, resolution
    Put32(b, static_cast<std::uint32_t>(palette.size()));
    Put32(b, 0);
    for (std::uint32_t c : palette) Put32(b, c);
    // Rows are stored from the bottom up, in the colour part and in the mask alike.
    for (int y = h - 1; y >= 0; --y) {
        Bytes row(static_cast<std::size_t>(stride), 0);
        for (int x = 0; x < w; ++x) {
            std::uint32_t v = value(x, y);
            if (bpp <= 8) {
                int perByte = 8 / bpp;
                // The leftmost pixel takes the highest bits of its byte. At 4 bits, x = 0 is
                // shifted by 4 and x = 1 by 0; at 1 bit, x = 2 is shifted by 5.
                row[x / perByte] |= static_cast<unsigned char>(v << ((perByte - 1 - x % perByte) * bpp));
            } else {
                // Low byte first turns 0xAARRGGBB into blue, green, red, alpha. At 24 bits the
                // loop ends before the alpha byte.
                for (int k = 0; k < bpp / 8; ++k) row[x * (bpp / 8) + k] = static_cast<unsigned char>(v >> (8 * k));
            }
        }
        b.insert(b.end(), row.begin(), row.end());
    }
    for (int y = h - 1; y >= 0; --y) {
        Bytes row(static_cast<std::size_t>(maskStride), 0);
        // The highest bit of the first byte is the pixel at x = 0. Since y = 0 is written last, it
        // lands in the final row of the data.
        if (y == 0) row[0] = 0x80;
        b.insert(b.end(), row.begin(), row.end());
    }
    return b;
}

Bytes Group(const std::vector<int>& imageIds)
{
    Bytes g;
    Put16(g, 0);
    Put16(g, 1);
    Put16(g, static_cast<unsigned>(imageIds.size()));
    for (int id : imageIds) {
        // Size and colour depth stay zero in the group entry, so the width and depth the tests
        // expect can only have come from the image's own header.
        for (int i = 0; i < 12; ++i) g.push_back(0);
        Put16(g, static_cast<unsigned>(id));
    }
    return g;
}

TEST(HandMadeResources, IconBitDepths)
{
    const std::vector<std::uint32_t> palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    struct Row {
        const char* name;
        int bpp;
        bool alpha;   // 32 bits: whether the alpha channel is used
    } rows[] = {{"1 bit", 1, false}, {"4 bits", 4, false}, {"8 bits", 8, false},
                {"24 bits", 24, false}, {"32 bits with alpha", 32, true}, {"32 bits without alpha", 32, false}};
    const int w = 3, h = 2;   // rows need padding at every depth
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        int colours = r.bpp == 1 ? 2 : 4;
        // Neighbours differ in both directions, so swapped rows or columns show. With four colours
        // the first row is 0, 1, 2 and the second 2, 3, 0.
        auto index = [&](int x, int y) { return static_cast<std::uint32_t>((x + 2 * y) % colours); };
        auto value = [&](int x, int y) -> std::uint32_t {
            if (r.bpp <= 8) return index(x, y);
            std::uint32_t rgb = palette[index(x, y)] | 0x000080;
            // The alpha runs from 0x40 to 0x42, so it is neither zero nor full in any pixel and
            // differs by column. Without it the top byte is zero everywhere, from which the reader
            // has to conclude that the channel isn't used.
            return r.alpha ? (rgb | (static_cast<std::uint32_t>(0x40 + x) << 24)) : rgb;
        };
        ResImage img;
        img.Add(TypeIcon, 1, 0, Dib(w, h, r.bpp, r.bpp <= 8 ? std::vector<std::uint32_t>(palette.begin(), palette.begin() + colours)
                                                             : std::vector<std::uint32_t>{}, value));
        img.Add(TypeGroupIcon, 9, 0, Group({1}));
        ResourceFile f = Parsed(img.bytes);
        std::vector<IconImage> images;
        ASSERT_TRUE(f.FindIcon(9, images));
        ASSERT_EQ(images.size(), 1u);
        EXPECT_EQ(images[0].bitCount, r.bpp);
        ASSERT_EQ(images[0].argb.size(), static_cast<std::size_t>(w * h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::uint32_t want = r.bpp <= 8 ? 0xFF000000u | palette[index(x, y)]
                                                : r.alpha ? value(x, y) : 0xFF000000u | value(x, y);
                // When the alpha channel is used the mask is ignored, so pixel (0, 0) keeps its
                // value 0x40000080. In the other rows the mask makes it fully transparent, while
                // the rest of the pixels get alpha 0xFF.
                if (x == 0 && y == 0 && !r.alpha) want = 0;   // masked
                EXPECT_EQ(images[0].argb[y * w + x], want) << "at " << x << "," << y;
            }
    }
}

TEST(HandMadeResources, CompressedIconImagesAreSkipped)
{
    const Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13};
    ResImage img;
    img.Add(TypeIcon, 1, 0, png);
    img.Add(TypeIcon, 2, 0, Dib(2, 2, 4, std::vector<std::uint32_t>(16, 0xFFFFFF), [](int, int) { return 0u; }));
    // Group 9 still yields the image that can be read. Group 10 has nothing else to offer, so the
    // whole icon counts as not found.
    img.Add(TypeGroupIcon, 9, 0, Group({1, 2}));
    img.Add(TypeGroupIcon, 10, 0, Group({1}));
    ResourceFile f = Parsed(img.bytes);
    std::vector<IconImage> images;
    ASSERT_TRUE(f.FindIcon(9, images));
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].width, 2);
    EXPECT_FALSE(f.FindIcon(10, images));
}

// ---------------------------------------------------------------------------
// Damaged images

TEST(DamagedResources, MalformedImagesAreRefused)
{
    const Bytes good = ProgramImage().bytes;
    ASSERT_TRUE(Parsed(good).Count() > 0);
    auto withSecondHeader = [&](std::size_t at, std::uint32_t v) {
        Bytes b = good;
        // The leading entry takes up 32 bytes, so offset 32 is where the first real entry begins:
        // its data size at 0 and its header size at 4.
        Set32(b, 32 + at, v);
        return b;
    };
    Bytes noMarker(good.begin() + 32, good.end());
    Bytes markerWithData = good;
    Set32(markerWithData, 0, 4);
    Bytes unterminatedName = good;
    // The header is declared 32 bytes long and everything in it after the two sizes becomes 'A'.
    // There is neither a 0xFFFF nor a NUL, so reading the name runs up to the end of the header
    // and has to stop there.
    Set32(unterminatedName, 32 + 4, 32);
    for (std::size_t i = 32 + 8; i < 32 + 32; ++i) unterminatedName[i] = 'A';
    const struct {
        const char* name;
        Bytes bytes;
    } rows[] = {
        {"empty", {}},
        {"a few bytes", Bytes(good.begin(), good.begin() + 7)},
        {"no leading empty entry", noMarker},
        {"leading entry with data", markerWithData},
        {"header size beyond the end", withSecondHeader(4, 0xFFFFFFFF)},
        {"data size beyond the end", withSecondHeader(0, 0xFFFFFFF0)},
        {"header size too small", withSecondHeader(4, 4)},
        {"header too small for its fields", withSecondHeader(4, 20)},
        {"name without its NUL", unterminatedName},
        {"garbage", Bytes(64, 0xFF)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ResourceFile f;
        // Filled with a good image first, so that the check for zero entries shows that a failed
        // Parse clears the file and does not merely leave it as it was.
        ASSERT_TRUE(f.Parse(good.data(), good.size()));
        std::string error;
        EXPECT_FALSE(f.Parse(r.bytes.data(), r.bytes.size(), &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(f.Count(), 0u);   // nothing of the earlier image is left
    }
    ResourceFile f;
    // The error argument may be left out, and a null buffer of size 0 is refused like any other
    // empty image.
    EXPECT_FALSE(f.Parse(nullptr, 0));
}

// Cut anywhere, an image parses only when the cut falls at the end of an
// entry (or in the padding after it); then it holds the entries before.
TEST(DamagedResources, TruncatedImages)
{
    const ResImage img = ProgramImage();
    for (std::size_t n = 0; n < img.bytes.size(); ++n) {
        std::size_t whole = 0;
        bool atBoundary = false;
        for (std::size_t k = 0; k < img.ends.size(); ++k) {
            // k counts the real entries because ends[0] is the leading one. A cut at 32 therefore
            // parses and holds 0 resources, while a cut at 0 is refused.
            if (img.ends[k] <= n) whole = k;
            // Rounds the end up to the next multiple of four. For data ending at 45, the cuts 45
            // to 48 are all accepted.
            if (n >= img.ends[k] && n <= ((img.ends[k] + 3) & ~std::size_t(3))) atBoundary = true;
        }
        ResourceFile f;
        bool ok = f.Parse(img.bytes.data(), n);
        ASSERT_EQ(ok, atBoundary) << "cut at " << n;
        if (ok) {
            EXPECT_EQ(f.Count(), whole) << "cut at " << n;
        }
    }
}

// Each resource's own data cut short at every length: its decoder refuses it.
TEST(DamagedResources, TruncatedResourceData)
{
    std::vector<Key> keys = {{TypeDialog, 102}, {TypeDialog, 100}, {TypeDialog, 129}, {TypeGroupIcon, 128},
                             {TypeVersion, 1}};
    for (int id : IconImageIds()) keys.push_back({TypeIcon, id});
    for (Key k : keys) {
        const std::size_t size = Data(k.type, k.name).size();
        // An empty resource would make the loop below run zero times and pass without testing
        // anything.
        ASSERT_GT(size, 0u);
        for (std::size_t n = 0; n < size; ++n) {
            ResourceFile f = Parsed(ProgramImage(k, [n](Bytes& d) { d.resize(n); }).bytes);
            ASSERT_FALSE(Decodes(f, k)) << "type " << k.type << " name " << k.name << " cut to " << n;
        }
        // The counterpart to the cuts: the undamaged image must decode, or the refusals above
        // would prove nothing.
        EXPECT_TRUE(Decodes(Parsed(ProgramImage().bytes), k));
    }
    // String 101 is the sixth of its block: it survives only cuts after it.
    const std::size_t end101 = 5 * 2 + 2 + 2 * std::strlen("&About Sarv...");
    for (std::size_t n = 0; n <= Data(TypeString, 7).size(); ++n) {
        ResourceFile f = Parsed(ProgramImage({TypeString, 7}, [n](Bytes& d) { d.resize(n); }).bytes);
        EXPECT_EQ(Decodes(f, {TypeString, 7}), n >= end101) << "cut to " << n;
    }
}

// Absurd counts, sizes and lengths written over the program's own resources.
TEST(DamagedResources, AbsurdFieldsAreRefused)
{
    const int firstImage = IconImageIds().at(0);
    // These build the change functions for the table. The captures are by value because the
    // parameters are gone by the time the function runs.
    auto at16 = [](std::size_t at, unsigned v) { return [=](Bytes& d) { Set16(d, at, v); }; };
    auto at32 = [](std::size_t at, std::uint32_t v) { return [=](Bytes& d) { Set32(d, at, v); }; };
    auto last16 = [](unsigned v) { return [=](Bytes& d) { Set16(d, d.size() - 2, v); }; };
    // Offsets count from the start of the resource's data. In a group, 6 + 12 is the id of the
    // first image. In the version block the fixed info starts at 40 and is 52 bytes long, so 40 +
    // 52 is its first child. In an icon the height covers image and mask, so 63 can't be halved.
    const struct {
        const char* name;
        Key key;
        std::function<void(Bytes&)> change;
    } rows[] = {
        {"extended dialog with 65535 controls", {TypeDialog, 102}, at16(16, 0xFFFF)},
        {"control creation data past the end", {TypeDialog, 102}, last16(0xFFFF)},
        {"plain dialog with 65535 controls", {TypeDialog, 100}, at16(8, 0xFFFF)},
        {"icon header size huge", {TypeIcon, firstImage}, at32(0, 0xFFFFFFFF)},
        {"icon header size too small", {TypeIcon, firstImage}, at32(0, 12)},
        {"icon width huge", {TypeIcon, firstImage}, at32(4, 0x7FFFFFFF)},
        {"icon width negative", {TypeIcon, firstImage}, at32(4, 0xFFFFFFE0)},
        {"icon width zero", {TypeIcon, firstImage}, at32(4, 0)},
        {"icon height odd", {TypeIcon, firstImage}, at32(8, 63)},
        {"icon height huge", {TypeIcon, firstImage}, at32(8, 0x7FFFFFFE)},
        {"icon height negative", {TypeIcon, firstImage}, at32(8, 0xFFFFFFC0)},
        {"icon with two planes", {TypeIcon, firstImage}, at16(12, 2)},
        {"icon with 5 bits per pixel", {TypeIcon, firstImage}, at16(14, 5)},
        {"icon with 16 bits per pixel", {TypeIcon, firstImage}, at16(14, 16)},
        {"icon compressed", {TypeIcon, firstImage}, at32(16, 1)},
        {"icon with 17 of 16 colours", {TypeIcon, firstImage}, at32(32, 17)},
        {"icon with more bits than data", {TypeIcon, firstImage}, at16(14, 8)},
        {"group not of icons", {TypeGroupIcon, 128}, at16(2, 2)},
        {"group reserved field set", {TypeGroupIcon, 128}, at16(0, 1)},
        {"group with 65535 images", {TypeGroupIcon, 128}, at16(4, 0xFFFF)},
        {"group with no images", {TypeGroupIcon, 128}, at16(4, 0)},
        {"group naming a missing image", {TypeGroupIcon, 128}, at16(6 + 12, 999)},
        {"string length past the block", {TypeString, 7}, at16(0, 0xFFFF)},
        {"version longer than its data", {TypeVersion, 1}, at16(0, 0xFFFF)},
        {"version node shorter than its header", {TypeVersion, 1}, at16(0, 4)},
        {"version fixed info too short", {TypeVersion, 1}, at16(2, 51)},
        {"version fixed info past the node", {TypeVersion, 1}, at16(2, 0xFFFF)},
        {"version fixed info signature", {TypeVersion, 1}, at32(40, 0)},
        {"version child longer than its parent", {TypeVersion, 1}, at16(40 + 52, 0xFFFF)},
        {"version child shorter than its header", {TypeVersion, 1}, at16(40 + 52, 2)},
        {"version with another key", {TypeVersion, 1}, at16(6, 'X')},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Parsed also expects the image as a whole to be accepted, so the refusal has to come from
        // the decoder of the damaged resource.
        EXPECT_FALSE(Decodes(Parsed(ProgramImage(r.key, r.change).bytes), r.key));
    }
}

// Random damage, under the sanitizers: whatever decodes is consistent.
TEST(DamagedResources, RandomDamage)
{
    const Bytes good = ProgramImage().bytes;
    // A fixed seed makes every run damage the same bytes, so a failing round can be repeated. It
    // must not be 0, since the shifts and xors below would then yield 0 for ever.
    std::uint32_t state = 12345;
    auto next = [&] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    int parsed = 0;
    for (int round = 0; round < 3000; ++round) {
        Bytes b = good;
        int flips = 1 + next() % 4;
        for (int i = 0; i < flips; ++i) {
            std::size_t at = next() % b.size();
            // One draw in three writes 0xFF, which makes huge counts and lengths far more frequent
            // than evenly spread bytes would. A draw can also hit the value already there and
            // change nothing.
            b[at] = static_cast<unsigned char>(next() % 3 == 0 ? 0xFF : next());
        }
        ResourceFile f;
        // Refusing a damaged image is a good outcome. The checks below are for images that still
        // parse, and there too a lookup may fail.
        if (!f.Parse(b.data(), b.size())) continue;
        ++parsed;
        for (int id : {100, 102, 129}) {
            DialogTemplate t;
            if (f.FindDialog(id, t)) {
                // Ties the number of controls to the size of the image at 24 bytes apiece, so a
                // damaged count can't make the reader invent controls.
                EXPECT_LE(t.controls.size() * 24, b.size());
            }
        }
        std::vector<IconImage> images;
        if (f.FindIcon(128, images))
            for (const IconImage& img : images) {
                EXPECT_TRUE(img.width >= 1 && img.width <= 256 && img.height >= 1 && img.height <= 256);
                EXPECT_EQ(img.argb.size(), static_cast<std::size_t>(img.width * img.height));
            }
        std::string s;
        if (f.FindString(101, s)) {
            // A UTF-16 unit of two bytes becomes at most three bytes of UTF-8, so even the longest
            // string that fits in the image stays under twice its size.
            EXPECT_LE(s.size(), b.size() * 2);
        }
        VersionInfo v;
        if (FindVersion(f, v)) {
            EXPECT_LE(v.strings.size() * 6, b.size());
        }
    }
    // Without this the loop could pass with every image refused and nothing decoded.
    EXPECT_GT(parsed, 1000);   // most damage lands in data, not in headers
}

}  // namespace

// ---------------------------------------------------------------------------
// The program's languages

namespace {

// The conversions of a printf format in order ("%d%d%s"): a translation must
// take the same arguments as the text it stands for.
std::string Conversions(const std::string& format)
{
    std::string out;
    // Two characters are taken at each '%', so "Шаг %d из %d" gives "%d%d". Skipping the second
    // one keeps "%%" together as one item, and stopping one short of the end leaves out a lone '%'
    // there.
    for (std::size_t i = 0; i + 1 < format.size(); ++i)
        if (format[i] == '%') {
            out += format.substr(i, 2);
            ++i;
        }
    return out;
}

ResourceFile InLanguage(std::uint16_t language)
{
    // A copy, because SetLanguage on the shared file would change what the other tests read.
    ResourceFile f = Program();
    f.SetLanguage(language);
    return f;
}

}  // namespace

TEST(ProgramLanguages, RussianFirstThenEnglish)
{
    EXPECT_EQ(Program().BaseLanguage(), kLanguageRussian);
    EXPECT_EQ(Program().Languages(), (std::vector<std::uint16_t>{kLanguageRussian, kLanguageEnglishUS}));
}

// A text missing in English would reach the user in Russian: every string
// and dialog of Russian has its own English one, with the same arguments.
TEST(ProgramLanguages, EveryRussianTextHasAnEnglishOne)
{
    const ResourceFile ru = InLanguage(kLanguageRussian), en = InLanguage(kLanguageEnglishUS);
    EXPECT_EQ(Program().DialogIds(kLanguageEnglishUS), (std::vector<int>{100, 102, 129}));
    for (int id : Program().DialogIds(kLanguageRussian)) {
        SCOPED_TRACE("dialog " + std::to_string(id));
        const std::vector<int> english = Program().DialogIds(kLanguageEnglishUS);
        EXPECT_NE(std::find(english.begin(), english.end(), id), english.end());
    }
    const std::vector<int> russian = Program().StringIds(kLanguageRussian);
    // Compared as whole lists, so a string that exists only in English fails just like one that is
    // missing there.
    EXPECT_EQ(Program().StringIds(kLanguageEnglishUS), russian);
    // Two empty lists would be equal too; the lower bound makes sure that there are strings to
    // compare.
    EXPECT_GE(russian.size(), 15u);
    for (int id : russian) {
        SCOPED_TRACE("string " + std::to_string(id));
        std::string r, e;
        ASSERT_TRUE(ru.FindString(id, r));
        ASSERT_TRUE(en.FindString(id, e));
        // Order counts as well as number: a translation that swaps "%d" and "%s" would make the
        // formatting code read its arguments wrongly.
        EXPECT_EQ(Conversions(e), Conversions(r));
    }
}

// The English main window and help dialog are the Russian ones with other
// words: the same controls in the same places, so the graph area's pixels
// are the same.
TEST(ProgramLanguages, EnglishDialogsKeepEveryRectangle)
{
    const ResourceFile ru = InLanguage(kLanguageRussian), en = InLanguage(kLanguageEnglishUS);
    // The About box, 100, is left out because it has the same caption in both languages, and the
    // check that captions differ would fail for it.
    for (int id : {102, 129}) {
        SCOPED_TRACE("dialog " + std::to_string(id));
        DialogTemplate r, e;
        ASSERT_TRUE(ru.FindDialog(id, r));
        ASSERT_TRUE(en.FindDialog(id, e));
        EXPECT_EQ(r.language, kLanguageRussian);
        EXPECT_EQ(e.language, kLanguageEnglishUS);
        EXPECT_NE(e.caption, r.caption);
        EXPECT_EQ(std::make_tuple(e.style, e.exStyle, e.x, e.y, e.cx, e.cy, e.pointSize, e.typeface),
                  std::make_tuple(r.style, r.exStyle, r.x, r.y, r.cx, r.cy, r.pointSize, r.typeface));
        ASSERT_EQ(e.controls.size(), r.controls.size());
        for (std::size_t i = 0; i < r.controls.size(); ++i) {
            const ControlTemplate &rc = r.controls[i], &ec = e.controls[i];
            SCOPED_TRACE(rc.text + " / " + ec.text);
            // Everything but the text is compared, position by position. A translated label
            // therefore has to fit the rectangle of the Russian one.
            EXPECT_EQ(std::make_tuple(ec.id, ec.className, ec.style, ec.x, ec.y, ec.cx, ec.cy),
                      std::make_tuple(rc.id, rc.className, rc.style, rc.x, rc.y, rc.cx, rc.cy));
            // No Cyrillic left behind.
            EXPECT_EQ(ec.text.find("\xD0"), std::string::npos);
            EXPECT_EQ(ec.text.find("\xD1"), std::string::npos);
        }
    }
    DialogTemplate main;
    ASSERT_TRUE(en.FindDialog(102, main));
    std::vector<std::string> texts;
    for (const ControlTemplate& c : main.controls) texts.push_back(c.text);
    EXPECT_EQ(main.caption, "Sarv algorithm visualizer");
    EXPECT_EQ(texts, (std::vector<std::string>{"Exit", "Sarv developers, 2026", "Visualization", "", "<<", "Auto",
                                               ">>", "Delay", "OK", "Help", "Load graph", "Open", ""}));
    // The About box is English in both languages.
    DialogTemplate about;
    // Asked for in Russian on purpose: the lookup has to succeed there and still give the English
    // caption.
    ASSERT_TRUE(ru.FindDialog(100, about));
    EXPECT_EQ(about.caption, "About Sarv");
    std::string s;
    ASSERT_TRUE(en.FindString(200, s));
    EXPECT_EQ(s, "Input error!");
    ASSERT_TRUE(ru.FindString(200, s));
    EXPECT_EQ(s, "Ошибка ввода!");
}
