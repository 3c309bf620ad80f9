// The resources of the real Clockmonger.exe: dialog templates, tray menu,
// icon group, version record (from the project version) and manifest.
#include <windows.h>

#include <gtest/gtest.h>

#include "identity/version.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// A path that starts with a slash comes from a Unix-like host, where Wine maps the root directory
// to drive Z: "/build/a.exe" becomes "Z:/build/a.exe". Other paths are used as they are.
std::string exe_path() {
    std::string path = CLOCKMONGER_EXE;
    if (!path.empty() && path[0] == '/') {
        path = "Z:" + path;
    }
    return path;
}

class ProgramResources : public testing::Test {
  protected:
    void SetUp() override {
        // Mapped as data, the program's resources can be read without running its code or loading
        // the DLLs it imports.
        module = ::LoadLibraryExA(exe_path().c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(module, nullptr) << exe_path();
    }
    void TearDown() override {
        // TearDown also runs after the assertion in SetUp has failed, when there is no module to
        // free.
        if (module != nullptr) {
            ::FreeLibrary(module);
        }
    }
    // Finds a resource by its integer id and returns a copy of its bytes, or an empty vector if
    // there is none. Callers notice the empty case through their size checks or through
    // template_reader, whose first read then throws.
    std::vector<unsigned char> resource(LPCSTR type, int id) const {
        HRSRC found = ::FindResourceA(module, MAKEINTRESOURCEA(id), type);
        if (found == nullptr) {
            return {};
        }
        auto* bytes =
            static_cast<const unsigned char*>(::LockResource(::LoadResource(module, found)));
        return {bytes, bytes + ::SizeofResource(module, found)};
    }
    HMODULE module = nullptr;
};

// Reads an extended dialog template.
class template_reader {
  public:
    // Only a reference is kept, so the vector has to outlive the reader.
    explicit template_reader(const std::vector<unsigned char>& bytes) : m_bytes(bytes) {}
    WORD word() {
        WORD value = 0;
        std::memcpy(&value, &m_bytes.at(m_at), 2);
        m_at += 2;
        return value;
    }
    // The low word is stored first. The two reads are separate statements because the operands of
    // | have no fixed order of evaluation. The words 0x00C8 and 0x80CA give 0x80CA00C8.
    DWORD dword() {
        DWORD value = word();
        return value | (static_cast<DWORD>(word()) << 16);
    }
    short coordinate() { return static_cast<short>(word()); }
    // A text, or an ordinal written as "#n"; empty for none.
    std::string text_or_ordinal() {
        // The first word decides the form: 0 means nothing follows, 0xFFFF means one more word
        // holds an ordinal, and anything else is already the first character of a null-terminated
        // text. So 0xFFFF, 0x0080 reads as "#128".
        WORD first = word();
        if (first == 0) {
            return "";
        }
        if (first == 0xFFFF) {
            std::string ordinal = "#";
            ordinal += std::to_string(word());
            return ordinal;
        }
        // Each 16-bit character is cut down to one char, which keeps ASCII texts intact; the
        // expected texts are all ASCII.
        std::string text(1, static_cast<char>(first));
        for (WORD c = word(); c != 0; c = word()) {
            text += static_cast<char>(c);
        }
        return text;
    }
    // Rounds the position up to a multiple of 4, counted from the start of the resource: 45
    // becomes 48, and 48 stays 48.
    void align() { m_at = (m_at + 3) & ~size_t{3}; }
    void skip(size_t count) { m_at += count; }

  private:
    const std::vector<unsigned char>& m_bytes;
    size_t m_at = 0;
};

struct control {
    DWORD style, ex_style;
    short x, y, cx, cy;
    int id;
    std::string window_class, text;
};

struct dialog_template {
    DWORD style = 0, ex_style = 0;
    short cx = 0, cy = 0;
    std::string caption, font;
    WORD point_size = 0;
    std::vector<control> controls;
};

// A template may name a standard window class by ordinal or by text, in any case. Both forms are
// brought to one spelling for the comparisons; any other class is returned unchanged.
std::string class_of(const std::string& raw) {
    if (raw == "#128" || _stricmp(raw.c_str(), "button") == 0)
        return "Button";
    if (raw == "#129" || _stricmp(raw.c_str(), "edit") == 0)
        return "Edit";
    if (raw == "#130" || _stricmp(raw.c_str(), "static") == 0)
        return "Static";
    if (raw == "#133" || _stricmp(raw.c_str(), "combobox") == 0)
        return "ComboBox";
    return raw;
}

// The fields have no fixed offsets once the first text is reached, so each one must be read in its
// stored order, even those whose value is dropped.
dialog_template read_dialog(const std::vector<unsigned char>& bytes) {
    dialog_template d;
    template_reader r(bytes);
    EXPECT_EQ(r.word(), 1);      // version
    EXPECT_EQ(r.word(), 0xFFFF); // extended template
    r.dword();                   // help id
    d.ex_style = r.dword();
    d.style = r.dword();
    WORD count = r.word();
    // The dialog's own x and y, read only to reach its size.
    r.coordinate();
    r.coordinate();
    d.cx = r.coordinate();
    d.cy = r.coordinate();
    r.text_or_ordinal(); // menu
    r.text_or_ordinal(); // class
    d.caption = r.text_or_ordinal();
    // The font fields exist only with this style bit. Without it the controls follow the caption
    // directly, and reading a font here would shift everything after it.
    if (d.style & DS_SETFONT) {
        d.point_size = r.word();
        // The weight, then one byte each for italic and character set, stand between the point
        // size and the font name.
        r.word();
        r.skip(2);
        d.font = r.text_or_ordinal();
    }
    for (WORD i = 0; i < count; ++i) {
        // Each control starts on a 4-byte boundary, while the texts before it may end on any even
        // offset.
        r.align();
        control c{};
        r.dword();
        c.ex_style = r.dword();
        c.style = r.dword();
        c.x = r.coordinate();
        c.y = r.coordinate();
        c.cx = r.coordinate();
        c.cy = r.coordinate();
        // Only the low word counts, taken as signed, so a label's id comes out as -1 whether it is
        // stored as 0xFFFF or 0xFFFFFFFF.
        c.id = static_cast<int>(static_cast<short>(r.dword() & 0xFFFF));
        c.window_class = class_of(r.text_or_ordinal());
        c.text = r.text_or_ordinal();
        // A control ends with the byte count of its creation data. The count is read first, then
        // that many bytes are passed over; 0 moves no further.
        r.skip(r.word());
        d.controls.push_back(c);
    }
    return d;
}

TEST_F(ProgramResources, TheMainDialogIsTheNeverShownTemplate102) {
    dialog_template d = read_dialog(resource(MAKEINTRESOURCEA(5), 102));
    // This value includes the DS_SETFONT bit, 0x40; without it read_dialog would leave the font
    // empty and the point size 0.
    EXPECT_EQ(d.style, 0x80CA00C8u);
    EXPECT_EQ(d.style & WS_VISIBLE, 0u);
    EXPECT_EQ(d.cx, 319);
    EXPECT_EQ(d.cy, 203);
    EXPECT_EQ(d.caption, "Clockmonger");
    EXPECT_EQ(d.font, "MS Shell Dlg");
    EXPECT_EQ(d.point_size, 8);
    ASSERT_EQ(d.controls.size(), 3u);
    EXPECT_EQ(d.controls[0].id, IDOK);
    // The low four bits of a button's style hold its kind as a number, not as separate flags, so
    // they are masked out and compared whole.
    EXPECT_EQ(d.controls[0].style & 0xF, static_cast<DWORD>(BS_DEFPUSHBUTTON));
    EXPECT_EQ(d.controls[1].id, IDCANCEL);
    EXPECT_EQ(d.controls[2].window_class, "Static");
}

TEST_F(ProgramResources, TheNewTimerDialogIsTemplate130) {
    dialog_template d = read_dialog(resource(MAKEINTRESOURCEA(5), 130));
    EXPECT_EQ(d.style, static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME |
                                          DS_SETFONT | DS_FIXEDSYS));
    EXPECT_EQ(d.cx, 187);
    EXPECT_EQ(d.cy, 130);
    EXPECT_EQ(d.caption, "New timer");
    EXPECT_EQ(d.font, "MS Shell Dlg");
    EXPECT_EQ(d.point_size, 8);
    struct expected_control {
        const char* window_class;
        int id;
        short x, y, cx, cy;
        const char* text;
        bool tab_stop;
    };
    // Listed in template order, which is also the order in which Tab moves through the controls.
    // The checks after the loop use positions in this list, so moving a row means changing those
    // indexes too.
    const expected_control expected[] = {
        // Its height is the drop-down list's room; the field is as high as
        // the edit boxes.
        {"ComboBox", 1000, 7, 16, 113, 120, "", true},
        {"Edit", 1002, 7, 42, 113, 12, "", true},
        {"Edit", 1001, 7, 68, 173, 12, "", true},
        {"Edit", 1004, 7, 95, 173, 12, "", true},
        {"Button", 1003, 7, 113, 104, 10, "Save this timer", true},
        {"Button", IDOK, 130, 7, 50, 14, "OK", true},
        {"Button", IDCANCEL, 130, 24, 50, 14, "Cancel", true},
        {"Static", -1, 7, 7, 113, 8, "In how long? e.g. 4m30s", false},
        {"Static", -1, 7, 59, 113, 8, "Message", false},
        {"Static", -1, 7, 33, 113, 8, "Name", false},
        {"Static", -1, 7, 86, 173, 8, "Run program when triggered (optional)", false},
    };
    // Stops the test on a different count, because the loop uses one index for both lists.
    ASSERT_EQ(d.controls.size(), std::size(expected));
    for (size_t i = 0; i < d.controls.size(); ++i) {
        const control& c = d.controls[i];
        const expected_control& e = expected[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(c.window_class, e.window_class);
        EXPECT_EQ(c.id, e.id);
        EXPECT_EQ(c.x, e.x);
        EXPECT_EQ(c.y, e.y);
        EXPECT_EQ(c.cx, e.cx);
        EXPECT_EQ(c.cy, e.cy);
        EXPECT_EQ(c.text, e.text);
        EXPECT_EQ((c.style & WS_TABSTOP) != 0, e.tab_stop);
        EXPECT_NE(c.style & WS_VISIBLE, 0u);
        if (c.window_class == std::string("Edit")) {
            // Lets the user type more than fits in the width of the box; the text scrolls
            // sideways.
            EXPECT_NE(c.style & ES_AUTOHSCROLL, 0u);
            EXPECT_EQ(c.style & ES_MULTILINE, 0u);
            EXPECT_NE(c.ex_style & WS_EX_CLIENTEDGE, 0u);
        }
    }
    // The recent times drop down from a field the user types into.
    EXPECT_EQ(d.controls[0].style & 0x3, static_cast<DWORD>(CBS_DROPDOWN));
    EXPECT_NE(d.controls[0].style & CBS_AUTOHSCROLL, 0u);
    // Positions 4, 5 and 6 are the check box, OK and Cancel.
    EXPECT_EQ(d.controls[4].style & 0xF, static_cast<DWORD>(BS_AUTOCHECKBOX));
    EXPECT_EQ(d.controls[5].style & 0xF, static_cast<DWORD>(BS_DEFPUSHBUTTON));
    EXPECT_EQ(d.controls[6].style & 0xF, static_cast<DWORD>(BS_PUSHBUTTON));
}

TEST_F(ProgramResources, TheTrayMenuIsMenu129) {
    HMENU menu = ::LoadMenuA(module, MAKEINTRESOURCEA(129));
    ASSERT_NE(menu, nullptr);
    char text[128] = {};
    ::GetMenuStringA(menu, 0, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "Main...");
    // The resource is a menu bar with "Main..." at position 0; the commands are in the popup
    // beneath it.
    HMENU popup = ::GetSubMenu(menu, 0);
    struct item {
        UINT id;
        const char* text;
    };
    // In display order. A null text marks a separator, for which the id is not compared.
    const item expected[] = {
        {32787, "Clockmonger..."},
        {0, nullptr},
        {32781, "Check for updates"},
        {32789, "Start with Windows"},
        {0, nullptr},
        {32785, "Edit Clockmonger.ini"},
        {32779, "Reload config"},
        {32788, "Manage timers..."},
        {32790, "Countdown window"},
        {0, nullptr},
        {32774, "Timers"},
        {32776, "New timer"},
        {32791, "Stopwatch"},
        {0, nullptr},
        {32775, "Exit"},
    };
    ASSERT_EQ(::GetMenuItemCount(popup), static_cast<int>(std::size(expected)));
    for (int i = 0; i < ::GetMenuItemCount(popup); ++i) {
        SCOPED_TRACE(i);
        // Filled in anew for each item, because GetMenuItemInfoA overwrites cch with the length of
        // the text it found, and the next call needs the full buffer size again.
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING | MIIM_SUBMENU;
        char item_text[128] = {};
        info.dwTypeData = item_text;
        info.cch = sizeof item_text;
        ASSERT_TRUE(::GetMenuItemInfoA(popup, static_cast<UINT>(i), TRUE, &info));
        // Even "Timers" is a plain item in the resource, with no submenu of its own.
        EXPECT_EQ(info.hSubMenu, nullptr);
        if (expected[i].text == nullptr) {
            EXPECT_NE(info.fType & MFT_SEPARATOR, 0u);
        } else {
            EXPECT_EQ(info.wID, expected[i].id);
            EXPECT_STREQ(item_text, expected[i].text);
        }
    }
    ::DestroyMenu(menu);
}

// Every size the shell asks for at 100% to 200% scale, and the large one
// for Explorer, each drawn for its size in 32-bit colour with an alpha
// channel: partly covered edge pixels are what keep a small image smooth.
TEST_F(ProgramResources, TheIconGroupHoldsEverySizeIn32BitColourWithAlpha) {
    std::vector<unsigned char> group = resource(MAKEINTRESOURCEA(14), 131);
    ASSERT_GE(group.size(), 6u);
    // The group starts with 6 bytes, the last two being the image count, low byte first. Entries
    // of 14 bytes follow, so six images make 6 + 14 * 6 = 90 bytes.
    WORD count = static_cast<WORD>(group[4] | group[5] << 8);
    ASSERT_EQ(group.size(), 6u + 14u * count);
    std::vector<int> sizes;
    for (WORD i = 0; i < count; ++i) {
        const unsigned char* entry = group.data() + 6 + 14 * i;
        // Width and height are single bytes, which can't hold 256, so 0 stands for it.
        int size = entry[0] == 0 ? 256 : entry[0];
        SCOPED_TRACE(size);
        sizes.push_back(size);
        EXPECT_EQ(entry[0], entry[1]);
        EXPECT_EQ(entry[6] | entry[7] << 8, 32) << "bits per pixel";
        // The last two bytes of an entry are the id of the image, which is a resource of its own.
        std::vector<unsigned char> image =
            resource(MAKEINTRESOURCEA(3), entry[12] | entry[13] << 8);
        // Covers the 40 bytes of a bitmap header as well as the PNG fields, read up to offset 25.
        ASSERT_GT(image.size(), 40u);
        // An image is stored either as a PNG file, known by its signature, or as a bitmap without
        // a file header.
        if (image[0] == 0x89 && image[1] == 'P') {
            // A PNG image: its header names RGBA (colour type 6) at 8 bits.
            EXPECT_EQ(image[16] << 24 | image[17] << 16 | image[18] << 8 | image[19], size);
            EXPECT_EQ(image[24], 8);
            EXPECT_EQ(image[25], 6);
            continue;
        }
        BITMAPINFOHEADER header;
        std::memcpy(&header, image.data(), sizeof header);
        EXPECT_EQ(header.biWidth, size);
        // The height in an icon's bitmap header counts the colour rows and the mask rows together,
        // so a 16-pixel image says 32.
        EXPECT_EQ(header.biHeight, 2 * size);
        EXPECT_EQ(header.biBitCount, 32);
        // Room for the header and 4 bytes per pixel: 40 + 4 * 16 * 16 = 1064 for size 16. The mask
        // comes after that and is not looked at.
        ASSERT_GE(image.size(), sizeof header + 4u * size * size);
        bool partly_covered = false;
        // Alpha is the fourth byte of each pixel, so the scan starts 3 bytes past the header and
        // moves by 4. For size 16 it goes from offset 43 to 1063. One value strictly between 0 and
        // 255 is enough.
        for (size_t at = sizeof header + 3; at < sizeof header + 4u * size * size; at += 4) {
            partly_covered = partly_covered || (image[at] > 0 && image[at] < 255);
        }
        EXPECT_TRUE(partly_covered) << "no pixel is partly transparent";
    }
    // Compared as a list, so the order of the images in the group is checked along with their
    // sizes.
    EXPECT_EQ(sizes, (std::vector<int>{16, 20, 24, 32, 48, 256}));
}

// Looks up one string in the block for US English (0409) and Unicode (04b0). The pointer found
// lies inside copy, so the text is made into a string before copy is destroyed. "(missing)" tells
// an absent entry from an empty one.
std::string version_value(const std::vector<unsigned char>& record, const char* name) {
    std::vector<unsigned char> copy = record;
    char* value = nullptr;
    UINT length = 0;
    std::string path = std::string("\\StringFileInfo\\040904b0\\") + name;
    if (!::VerQueryValueA(copy.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) ||
        value == nullptr) {
        return "(missing)";
    }
    return value;
}

TEST_F(ProgramResources, TheVersionRecordAndManifestNameTheProgram) {
    std::string exe = exe_path();
    DWORD size = ::GetFileVersionInfoSizeA(exe.c_str(), nullptr);
    // A size of 0 means the record could not be found or read.
    ASSERT_GT(size, 0u);
    std::vector<unsigned char> record(size);
    ASSERT_TRUE(::GetFileVersionInfoA(exe.c_str(), 0, size, record.data()));
    const std::pair<const char*, const char*> expected[] = {
        {"FileDescription", "Clockmonger Timer Program"},
        {"FileVersion", CLOCKMONGER_VERSION_QUAD},
        {"ProductVersion", CLOCKMONGER_VERSION_TEXT},
        {"ProductName", "Clockmonger"},
        {"InternalName", "Clockmonger.exe"},
        {"OriginalFilename", "Clockmonger.exe"},
    };
    for (const auto& [name, value] : expected) {
        EXPECT_EQ(version_value(record, name), value) << name;
    }
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The path "\\" asks for the fixed part of the record. The pointer it gives points into
    // record, which has to stay alive while fixed is used.
    ASSERT_TRUE(::VerQueryValueA(record.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    // The major number is in the high word and the minor in the low one: 2.5 would be 0x00020005.
    // The other half holds the last two parts of the version, both expected to be 0.
    EXPECT_EQ(fixed->dwFileVersionMS,
              static_cast<DWORD>(CLOCKMONGER_VERSION_MAJOR << 16 | CLOCKMONGER_VERSION_MINOR));
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);

    // Id 1 is where Windows looks for the manifest of an executable.
    std::vector<unsigned char> manifest_bytes = resource(MAKEINTRESOURCEA(24), 1);
    std::string manifest(manifest_bytes.begin(), manifest_bytes.end());
    for (const char* part :
         {"level=\"asInvoker\"", "uiAccess=\"false\"", "name=\"Microsoft.Windows.Common-Controls\"",
          "version=\"6.0.0.0\"", "processorArchitecture=\"amd64\"",
          // Per-monitor DPI awareness: the newer setting, and the older one
          // systems before Windows 10 1607 read instead.
          ">PerMonitorV2, PerMonitor</dpiAwareness>", ">true/pm</dpiAware>",
          // UTF-8 as the process's code page (Windows 10 1903 and later).
          "<activeCodePage xmlns=\"http://schemas.microsoft.com/SMI/2019/WindowsSettings\">"
          "UTF-8</activeCodePage>"}) {
        // A plain text search, not an XML parse, so quotes and spacing in the manifest must match
        // these parts exactly.
        EXPECT_NE(manifest.find(part), std::string::npos) << part;
    }
}

} // namespace
