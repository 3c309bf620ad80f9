// Our own profile functions on real files: what a hand-edited file can hold,
// and that a write never leaves a torn or stray file behind. The comparison
// with the system's functions is in the differential test.
#include "settings/ini_file.h"

#include "ini_lines.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The default text doubles as a marker, which lets a missing key (nullopt) be told from an empty
// value (""). A test value must therefore not be "<absent>" itself, and must stay under 256
// characters or the buffer cuts it.
std::optional<std::string> lookup(const std::string& path, const char* section, const char* key) {
    char buffer[256];
    ini_get_string(section, key, "<absent>", buffer, sizeof buffer, path.c_str());
    const std::string text = buffer;
    return text == "<absent>" ? std::nullopt : std::optional<std::string>(text);
}

// Section and key names match without regard to case or surrounding blanks, and the first section
// and first entry of a name win. A value loses its outer blanks first and then one matching pair
// of quotation marks, so blanks inside the quotes stay, and an unpaired or lone mark is kept as
// text. A semicolon does not hide an entry from a caller who asks for the name with the semicolon
// in it.
TEST(IniFile, ReadsWhatAHandEditedFileCanHold) {
    temp_dir_t dir;
    const std::string ini = dir.file("odd.ini");
    write_file(ini, "Stray=before any section\n"
                    "; a comment\n"
                    "  [ Settings ]  \r\n"
                    "\n"
                    "  Spaced  =  some value  \n"
                    "Quoted=\" keeps inner blanks \"\n"
                    "Single='x'\n"
                    "Unpaired=\"x'\n"
                    "Lone=\"\n"
                    "NoEquals\n"
                    "Empty=\n"
                    ";Commented=1\n"
                    "Dup=first\n"
                    "dup=second\n"
                    "Semi=a;b\n"
                    "[Other]\n"
                    "Spaced=other\n"
                    "[SETTINGS]\n"
                    "Later=second section of the same name\n"
                    "Last=no final newline");
    struct read_case {
        const char* section;
        const char* key;
        std::optional<std::string> expected;
    };
    // Later and Last stand under the second [SETTINGS] header, so neither a read of Settings nor
    // one of Other finds them.
    const read_case cases[] = {
        {"Settings", "Spaced", "some value"},
        {"SETTINGS", "spaced", "some value"},
        {" Settings ", " Spaced ", "some value"},
        {"Settings", "Quoted", " keeps inner blanks "},
        {"Settings", "Single", "x"},
        {"Settings", "Unpaired", "\"x'"},
        {"Settings", "Lone", "\""},
        {"Settings", "NoEquals", std::nullopt},
        {"Settings", "Empty", ""},
        {"Settings", ";Commented", "1"},
        {"Settings", "Dup", "first"},
        {"Settings", "Semi", "a;b"},
        {"Settings", "Stray", std::nullopt},
        {"Other", "Spaced", "other"},
        {"Settings", "Later", std::nullopt},
        {"Other", "Last", std::nullopt},
        {"Missing", "Spaced", std::nullopt},
    };
    for (const read_case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(lookup(ini, c.section, c.key), c.expected);
    }
    EXPECT_EQ(lookup(dir.file("missing.ini"), "Settings", "Spaced"), std::nullopt);
}

TEST(IniFile, CutsToTheBufferAndReportsIt) {
    temp_dir_t dir;
    const std::string ini = dir.file("cut.ini");
    write_file(ini, crlf_lines({"[S]", "k=abcdef"}));
    // Filled with a visible character, so that the text compares equal only if the call wrote the
    // terminating null itself.
    char buffer[4] = {'?', '?', '?', '?'};
    // The size counts the terminator but the result does not: four bytes hold "abc" and its null,
    // and 3 is returned. With a size of 1 there is room for the null alone.
    EXPECT_EQ(ini_get_string("S", "k", "", buffer, 4, ini.c_str()), 3u);
    EXPECT_EQ(std::string(buffer), "abc");
    EXPECT_EQ(ini_get_string("S", "k", "", buffer, 1, ini.c_str()), 0u);
    EXPECT_EQ(std::string(buffer), "");
    // The fallback also loses its trailing blanks, so "xy  " gives a length of 2.
    EXPECT_EQ(ini_get_string("S", "none", "xy  ", buffer, 4, ini.c_str()), 2u);
    EXPECT_EQ(std::string(buffer), "xy");
}

// Parsing takes an optional sign and then digits up to the first character that does not fit, with
// 0x starting a hexadecimal number. Text without digits gives 0, but an empty value gives the
// fallback 77. Large numbers wrap modulo 2^32: 99999999999 less 23 times 4294967296 leaves
// 1215752191.
TEST(IniFile, IntsAsTheProfileFunctionsMakeThem) {
    temp_dir_t dir;
    const std::string ini = dir.file("ints.ini");
    struct int_case {
        const char* value;
        std::int32_t expected;
    };
    const int_case cases[] = {
        {"500", 500},       {"-5", -5},
        {" 42 ", 42},       {"12abc", 12},
        {"0x1A", 26},       {"abc", 0},
        {"", 77},           {"\"7\"", 7},
        {"+3", 3},          {"-", 0},
        {"  -12x", -12},    {"99999999999", 1215752191},
        {"4294967295", -1}, {"-2147483649", 2147483647},
    };
    for (const int_case& c : cases) {
        SCOPED_TRACE(c.value);
        write_file(ini, crlf_lines({"[S]", std::string("n=") + c.value}));
        // Compared as a signed 32-bit number, which is how 4294967295 comes out as -1.
        EXPECT_EQ(static_cast<std::int32_t>(ini_get_int("S", "n", 77, ini.c_str())), c.expected);
    }
    EXPECT_EQ(static_cast<std::int32_t>(ini_get_int("S", "none", -3, ini.c_str())), -3);
}

struct edit_case {
    const char* what;
    // No value means the file does not exist, whereas an empty string is an existing file of zero
    // length; in after, no value means that none may be created.
    std::optional<std::string> before;
    const char* section;
    const char* key;
    const char* value; // null deletes
    std::optional<std::string> after;
};

// An edited line is rewritten as name=value with the file's own spelling and line end, so "  B = 2
// " set through "b" becomes "B=two" and keeps its LF. A new line ends in CR LF even among LF lines
// and goes after the section's last line that is not blank. Deleting takes only the first of two
// duplicates, which leaves the second one for later reads to find.
TEST(IniFile, EditsOnlyTheLineConcerned) {
    const edit_case cases[] = {
        {"new file", std::nullopt, "S", "k", "v", crlf_lines({"[S]", "k=v"})},
        {"deleting in a missing file creates none", std::nullopt, "S", "k", nullptr, std::nullopt},
        {"existing key keeps its place, its name and its line end", "[S]\na=1\n  B = 2 \nc=3", "s",
         "b", "two", "[S]\na=1\nB=two\nc=3"},
        {"new key after the last line of the section, before blank lines",
         "[S]\n; about S\na=1\n\n  \n[T]\nb=2\n", "S", "new", "v",
         "[S]\n; about S\na=1\nnew=v\r\n\n  \n[T]\nb=2\n"},
        {"new key after a trailing comment", "[S]\na=1\n;tail\n[T]\n", "S", "b", "2",
         "[S]\na=1\n;tail\nb=2\r\n[T]\n"},
        {"new key in an empty last section without final newline", "[S]", "S", "k", "v",
         "[S]\r\nk=v\r\n"},
        {"new section after a last line without newline", "[S]\na=1", "T", "k", "v",
         "[S]\na=1\r\n[T]\r\nk=v\r\n"},
        {"delete removes the first of duplicate keys", "[S]\r\nk=1\r\nK=2\r\n", "S", "k", nullptr,
         "[S]\r\nK=2\r\n"},
        {"delete of a missing key changes nothing", "[S]\r\n  odd = line \r\n", "S", "z", nullptr,
         "[S]\r\n  odd = line \r\n"},
        {"delete of the last key leaves the section", "[S]\r\nk=1\r\n[T]\r\n", "S", "k", nullptr,
         "[S]\r\n[T]\r\n"},
        {"only the first section of a name", "[S]\na=1\n[s]\nb=2\n", "S", "b", "3",
         "[S]\na=1\nb=3\r\n[s]\nb=2\n"},
        {"a line without '=' is replaced", "[S]\nk\n", "S", "k", "v", "[S]\nk=v\n"},
        {"value written as given", "", "S", "k", " \"q\" ", crlf_lines({"[S]", "k= \"q\" "})},
    };
    for (const edit_case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, since the entry count below would also see files left by an
        // earlier one.
        temp_dir_t dir;
        const std::string ini = dir.file("edit.ini");
        if (c.before) {
            write_file(ini, *c.before);
        }
        // Success is expected even where there is nothing to delete, with the file missing or the
        // key absent.
        EXPECT_TRUE(ini_write_string(c.section, c.key, c.value, ini.c_str()));
        ASSERT_EQ(std::filesystem::exists(ini), c.after.has_value());
        if (c.after) {
            EXPECT_EQ(read_file(ini), *c.after);
        }
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                                std::filesystem::directory_iterator()),
                  c.after ? 1 : 0)
            << "no temporary file is left beside the file";
    }
}

TEST(IniFile, AWriteThatCannotBeMadeLeavesEverythingAsItWas) {
    temp_dir_t dir;
    const std::string folder_as_file = dir.file("folder.ini");
    // A folder occupies the target path, so the write cannot put a file there and has to report
    // failure without disturbing the folder.
    std::filesystem::create_directory(folder_as_file);
    EXPECT_FALSE(ini_write_string("S", "k", "v", folder_as_file.c_str()));
    EXPECT_TRUE(std::filesystem::is_directory(folder_as_file));

    const std::string in_missing_folder = dir.file("no/such/folder.ini");
    EXPECT_FALSE(ini_write_string("S", "k", "v", in_missing_folder.c_str()));
    // Checks the topmost missing folder, because a write that created parent folders would leave
    // it behind even when it failed later.
    EXPECT_FALSE(std::filesystem::exists(dir.file("no")));
}

} // namespace
