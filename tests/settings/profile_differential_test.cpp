// Runs one table of profile operations through the system's profile functions
// and through our own, from the same starting files, and compares what they
// read and what they leave in the file. Built for Windows only; CTest runs it
// under Wine.
//
// Where Wine is known to differ from Windows we follow Windows. Windows edits
// an INI file in place: it changes only the line concerned and leaves blank
// lines, blanks around names and values, LF line ends and a missing final
// newline as they were. Wine instead rewrites the whole file in its own form
// on every write that changes something: blank lines dropped, blanks trimmed
// around names, '=' and values, section headers trimmed, every line ended with
// CR LF. For files already in that form (every file our own save writes from
// scratch, and the keys it adds) the two agree byte for byte. For the other
// files the cases below are marked wine_rewrites_layout and compared in that
// form, so the keys, values and their order must still agree. Wine also drops
// the blanks before a value it writes, where Windows writes the value as
// given; a value with blanks around it is therefore only written in the
// marked cases (reading trims the blanks either way).
#include "basics/text.h"
#include "settings/cfg_base.h"
#include "settings/ini_file.h"
#include "settings/ini_text.h"

#include "ini_lines.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <sstream>
#include <vector>

namespace {

enum class op_kind { read, read_small, read_int, probe, write, remove };

struct op_t {
    op_kind kind;
    const char* section;
    const char* key;
    const char* text = ""; // the default of a read, the value of a write
    int number = 0;        // the default of an integer read
};

op_t read(const char* section, const char* key, const char* default_text = "<default>") {
    return {op_kind::read, section, key, default_text};
}
op_t read_small(const char* section, const char* key) {
    return {op_kind::read_small, section, key, "<default>"};
}
op_t read_int(const char* section, const char* key, int default_value = 77) {
    return {op_kind::read_int, section, key, "", default_value};
}
op_t probe(const char* section, const char* key) {
    return {op_kind::probe, section, key, "cfg_base_t_DUMMY"};
}
op_t write(const char* section, const char* key, const char* value) {
    return {op_kind::write, section, key, value};
}
op_t remove(const char* section, const char* key) {
    return {op_kind::remove, section, key, nullptr};
}

struct diff_case {
    const char* what;
    std::optional<std::string> start;
    std::vector<op_t> ops;
    bool wine_rewrites_layout = false;
};

// The layout Wine gives a file when it rewrites it.
std::string wine_layout(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    std::string result;
    while (std::getline(lines, line)) {
        line = trim(line);
        if (line.empty()) {
            continue;
        }
        const size_t close = line.find(']');
        const size_t equals = line.find('=');
        if (line.front() == '[' && close != std::string::npos) {
            std::string header = "[";
            header += trim(line.substr(1, close - 1));
            header += ']';
            line = header;
        } else if (line.front() != ';' && equals != std::string::npos) {
            std::string entry = trim(line.substr(0, equals));
            entry += '=';
            entry += trim(line.substr(equals + 1));
            line = entry;
        }
        result += line;
        result += "\r\n";
    }
    return result;
}

std::string describe(const op_t& op) {
    static const char* const names[] = {"read",  "read_small", "read_int",
                                        "probe", "write",      "remove"};
    return std::string(names[static_cast<int>(op.kind)]) + " [" + op.section + "] " + op.key +
           (op.kind == op_kind::write ? std::string(" = ") + op.text : std::string());
}

// What one side makes of one operation: the text read and the count or
// integer returned.
struct outcome {
    std::string text;
    std::uint32_t result = 0;
    bool operator==(const outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const outcome& o) {
    return out << '"' << o.text << "\" / " << o.result;
}

std::uint32_t buffer_size(op_kind kind) {
    switch (kind) {
    case op_kind::read_small:
        return 5;
    case op_kind::probe:
        return 256; // as the presence probe uses
    default:
        return 512;
    }
}

outcome apply_system(const op_t& op, const std::string& path) {
    char buffer[512] = {};
    outcome result;
    switch (op.kind) {
    case op_kind::read:
    case op_kind::read_small:
    case op_kind::probe:
        result.result = GetPrivateProfileStringA(op.section, op.key, op.text, buffer,
                                                 buffer_size(op.kind), path.c_str());
        result.text = buffer;
        break;
    case op_kind::read_int:
        result.result = GetPrivateProfileIntA(op.section, op.key, op.number, path.c_str());
        break;
    case op_kind::write:
    case op_kind::remove:
        WritePrivateProfileStringA(op.section, op.key, op.text, path.c_str());
        break;
    }
    return result;
}

outcome apply_ours(const op_t& op, const std::string& path) {
    char buffer[512] = {};
    outcome result;
    switch (op.kind) {
    case op_kind::read:
    case op_kind::read_small:
    case op_kind::probe:
        result.result =
            ini_get_string(op.section, op.key, op.text, buffer, buffer_size(op.kind), path.c_str());
        result.text = buffer;
        break;
    case op_kind::read_int:
        result.result = ini_get_int(op.section, op.key, op.number, path.c_str());
        break;
    case op_kind::write:
    case op_kind::remove:
        ini_write_string(op.section, op.key, op.text, path.c_str());
        break;
    }
    return result;
}

const std::string app_file = crlf_lines({
    "[Settings]",
    "CheckForUpdatesAtStartup=true",
    "MainWindowHeight=300",
    "MainWindowWidth=500",
    "TimerMsg1=Tea is ready",
    "TimerName1=Tea",
    "TimerProgram1=",
    "TimerTime1=3m",
});

const std::string odd_file = "Stray=before any section\n"
                             "; a comment before the first section\n"
                             "  [ Settings ]  \r\n"
                             "\n"
                             "  Spaced  =  some value  \r\n"
                             "Quoted=\" keeps inner blanks \"\n"
                             "Single='x'\n"
                             "Unpaired=\"x'\n"
                             "Empty=\n"
                             "; Commented=1\n"
                             "Dup=first\n"
                             "dup=second\n"
                             "\t\n"
                             "[Other]\n"
                             "Spaced=other\n"
                             "[SETTINGS]\n"
                             "Later=in the second section of the same name\n"
                             "Last=no final newline";

const std::string long_value(600, 'v');

TEST(ProfileDifferential, OurFunctionsMatchTheSystemsOnTheSameOperations) {
    const diff_case cases[] = {
        {"no file",
         std::nullopt,
         {read("Settings", "TimerName1"), probe("Settings", "TimerName1"),
          read_int("Settings", "MainWindowWidth", 500), remove("Settings", "TimerName1"),
          read("Settings", "TimerName1", "trailing blanks  "),
          write("Settings", "CheckForUpdatesAtStartup", "true"),
          write("Settings", "MainWindowHeight", "300"), write("Settings", "TimerName1", ""),
          probe("Settings", "TimerName1"), read("Settings", "TimerName1")}},
        {"the program's own file",
         app_file,
         {read("Settings", "TimerMsg1"),
          read("settings", "timername1"),
          probe("Settings", "TimerProgram1"),
          probe("Settings", "TimerName2"),
          read_int("Settings", "MainWindowHeight"),
          write("Settings", "TimerName1", "Coffee"),
          write("Settings", "TimerMsg2", "second"),
          write("Settings", "TimerName2", "Two"),
          write("SETTINGS", "timertime1", "5m"),
          remove("Settings", "TimerMsg1"),
          remove("Settings", "TimerMsg9"),
          write("Settings", "TimerMsg1", "back at the end"),
          write("Settings", "TimerName2", "Two"),
          write("Other", "Key", "in a new section"),
          write("Settings", "Long", long_value.c_str()),
          read("Settings", "Long"),
          read_small("Settings", "Long"),
          write("Settings", "Quoted", "\"q\""),
          read("Settings", "Quoted"),
          write("Settings", "Sentinel", "cfg_base_t_DUMMY"),
          probe("Settings", "Sentinel")}},
        {"settings between other sections",
         crlf_lines({"[Before]", "a=1", "[Settings]", "TimerName1=x", "[After]", "b=2"}),
         {write("Settings", "TimerName2", "y"), write("After", "c", "3"),
          write("Before", "TimerName1", "not ours"), remove("Settings", "TimerName1"),
          remove("Settings", "TimerName2"), read("Settings", "TimerName1"),
          write("Settings", "TimerName1", "z"), read("Before", "TimerName1")}},
        {"empty file", std::string(), {write("Settings", "k", "v"), read("Settings", "k")}},
        {"integers",
         crlf_lines({"[S]", "n1=-5", "n2= 42 ", "n3=12abc", "n4=0x1A", "n5=abc", "n6=", "n7=\"7\"",
                     "n8=99999999999", "n9=+3", "n10=-", "n11=  -12x", "n12=4294967295",
                     "n13=-2147483649", "n14=2147483647"}),
         {read_int("S", "n1"), read_int("S", "n2"), read_int("S", "n3"), read_int("S", "n4"),
          read_int("S", "n5"), read_int("S", "n6"), read_int("S", "n7"), read_int("S", "n8"),
          read_int("S", "n9"), read_int("S", "n10"), read_int("S", "n11"), read_int("S", "n12"),
          read_int("S", "n13"), read_int("S", "n14"), read_int("S", "none", -9),
          read_int("T", "n1", 3)}},
        {"a hand-edited file, reads only",
         odd_file,
         {read("Settings", "Spaced"), read(" settings ", " SPACED "), read("Settings", "Quoted"),
          read("Settings", "Single"), read("Settings", "Unpaired"), read("Settings", "Empty"),
          probe("Settings", "Empty"), read("Settings", "; Commented"), read("Settings", "Dup"),
          read("Settings", "Stray"), read("Other", "Spaced"), read("Settings", "Later"),
          read("Other", "Last"), remove("Settings", "Missing"), remove("Missing", "Spaced")}},
        {"a hand-edited file, edited",
         odd_file,
         {write("Settings", "Spaced", "changed"), write("Settings", "New", "added"),
          remove("Settings", "dup"), read("Settings", "Dup"), write("Other", "Last", "set"),
          write("Settings", "Later", "first section"), read("Settings", "Later"),
          write("Third", "k", "v")},
         true},
        {"LF line ends without a final newline",
         "[Settings]\nTimerName1=a\nTimerName2=b",
         {read("Settings", "TimerName2"), write("Settings", "TimerName3", "  c  "),
          read("Settings", "TimerName3"), remove("Settings", "TimerName1")},
         true},
        {"blank lines at the end of the section",
         "[Settings]\r\nTimerName1=a\r\n\r\n\r\n[Other]\r\nx=1\r\n",
         {write("Settings", "TimerName2", "b"), read("Settings", "TimerName2")},
         true},
    };

    for (const diff_case& c : cases) {
        SCOPED_TRACE(c.what);
        temp_dir_t dir;
        const std::string system_file = dir.file("system.ini");
        const std::string our_file = dir.file("ours.ini");
        if (c.start) {
            write_file(system_file, *c.start);
            write_file(our_file, *c.start);
        }
        for (const op_t& op : c.ops) {
            SCOPED_TRACE(describe(op));
            EXPECT_EQ(apply_ours(op, our_file), apply_system(op, system_file));
            ASSERT_EQ(std::filesystem::exists(our_file), std::filesystem::exists(system_file));
            if (c.wine_rewrites_layout) {
                EXPECT_EQ(wine_layout(read_file(our_file)), wine_layout(read_file(system_file)));
            } else {
                EXPECT_EQ(read_file(our_file), read_file(system_file));
            }
        }
    }
}

// A load reads the whole section from the file's bytes with our own reader:
// what it finds must be what the system's call per key finds.
TEST(ProfileDifferential, OneSectionReadFindsWhatACallPerKeyFinds) {
    const std::string odd_keys = crlf_lines({
        "[Settings]",
        "TimerName1=\"quoted\"",
        "TimerName2='single'",
        "TimerName3=\"",
        "TimerName4=  padded  ",
        "TimerName5",
        "TimerName5=hidden by the bare name before it",
        "TimerName6=",
        "TimerName12=",
        "TimerName12",
        "TimerName7=cfg_base_t_DUMMY",
        "timername8=lower",
        "TimerName8=upper, second",
        "TimerName9=a=b=c",
        "TimerName10=" + long_value,
        "[Settings]",
        "TimerName11=in a second section",
    });
    const std::string missing_section = crlf_lines({"[Other]", "TimerName1=x"});
    const char* const keys[] = {
        "Stray",       "Spaced",     "Quoted",      "Single",
        "Unpaired",    "Empty",      "Dup",         "Later",
        "Last",        "TimerName1", "TimerName2",  "TimerName3",
        "TimerName4",  "TimerName5", "TimerName6",  "TimerName7",
        "TimerName8",  "TimerName9", "TimerName10", "TimerName11",
        "TimerName12", "TimerMsg1",  "; Commented", "CheckForUpdatesAtStartup"};
    for (const std::string* start : {&app_file, &odd_file, &odd_keys, &missing_section}) {
        SCOPED_TRACE(*start);
        temp_dir_t dir;
        const std::string path = dir.file("section.ini");
        write_file(path, *start);

        const section_values_t values =
            ini_text::section_values(*start, "Settings").value_or(section_values_t{});
        for (const char* key : keys) {
            SCOPED_TRACE(key);
            char buffer[1024] = {};
            GetPrivateProfileStringA("Settings", key, "<absent>", buffer, sizeof buffer,
                                     path.c_str());
            const std::optional<std::string_view> found = values.find(to_lower(key));
            EXPECT_EQ(found ? std::string(*found) : std::string("<absent>"), std::string(buffer));
        }
    }
}

// The framework's reads of one key (the primitives and key_exists) decode the
// file as the load does: on the same files they find what the system's
// functions find, through a buffer large enough for every value.
TEST(ProfileDifferential, TheFrameworksReadsOfOneKeyFindWhatTheSystemsFind) {
    const std::string integers =
        crlf_lines({"[Settings]", "n1=-5", "n2= 42 ", "n3=12abc", "n4=0x1A", "n5=", "n6=abc",
                    "Flag= TRUE ", "Off=yes", "Sentinel=cfg_base_t_DUMMY"});
    // Wine reads past a UTF-8 byte-order mark, as the load does.
    const std::string marked = "\xEF\xBB\xBF" + app_file;
    const char* const keys[] = {"CheckForUpdatesAtStartup",
                                "MainWindowHeight",
                                "TimerName1",
                                "TimerProgram1",
                                "Spaced",
                                "Quoted",
                                "Empty",
                                "Dup",
                                "Later",
                                "Stray",
                                "; Commented",
                                "n1",
                                "n2",
                                "n3",
                                "n4",
                                "n5",
                                "n6",
                                "Flag",
                                "Off",
                                "Sentinel",
                                "Missing"};
    for (const std::string* start : {&app_file, &odd_file, &integers, &marked}) {
        SCOPED_TRACE(*start);
        temp_dir_t dir;
        const std::string path = dir.file("keys.ini");
        write_file(path, *start);
        const cfg_base_t settings(path);
        for (const char* key : keys) {
            SCOPED_TRACE(key);
            char buffer[1024] = {};
            GetPrivateProfileStringA("Settings", key, "<default>", buffer, sizeof buffer,
                                     path.c_str());
            EXPECT_EQ(read_string("Settings", key, "<default>", path), std::string(buffer));

            GetPrivateProfileStringA("Settings", key, "1", buffer, sizeof buffer, path.c_str());
            EXPECT_EQ(read_bool("Settings", key, true, path), is_1_or_true(buffer));

            EXPECT_EQ(::read_int("Settings", key, 77, path),
                      static_cast<std::int32_t>(
                          GetPrivateProfileIntA("Settings", key, 77, path.c_str())));

            char probe[256] = {};
            GetPrivateProfileStringA("Settings", key, "cfg_base_t_DUMMY", probe, sizeof probe,
                                     path.c_str());
            EXPECT_EQ(settings.key_exists("Settings", key),
                      std::string(probe) != "cfg_base_t_DUMMY");
        }
        EXPECT_EQ(read_file(path), *start) << "reading writes nothing";
    }
}

} // namespace
