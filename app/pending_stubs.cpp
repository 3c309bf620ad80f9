// Stand-ins for the settings, timers and update check, which are built
// elsewhere; this file and pending/ go when those arrive. The settings keep
// enough of the INI behaviour for the program to start and stop.
#include "settings/app_settings.h"
#include "timers/timer_control.h"
#include "timers/win32_timer_platform.h"
#include "update/update_check.h"

#include <windows.h>

#include <array>

AppSettings app_settings;

namespace {

const char* const section = "Settings";

std::string read_key(const AppSettings& settings, const std::string& key, bool& found) {
    std::array<char, 4096> buffer{};
    ::GetPrivateProfileStringA(section, key.c_str(), "\x01", buffer.data(),
                               static_cast<DWORD>(buffer.size()), settings.ini_path.c_str());
    found = std::string(buffer.data()) != "\x01";
    return found ? buffer.data() : "";
}

void load_list(const AppSettings& settings, const std::string& name,
               std::vector<std::string>& list) {
    bool found = false;
    std::vector<std::string> loaded;
    for (int i = 1;; ++i) {
        std::string value = read_key(settings, name + std::to_string(i), found);
        if (!found) {
            break;
        }
        loaded.push_back(value);
    }
    if (!loaded.empty()) {
        list = loaded;
    }
}

void write_key(const AppSettings& settings, const std::string& key, const std::string& value) {
    ::WritePrivateProfileStringA(section, key.c_str(), value.c_str(), settings.ini_path.c_str());
}

void save_list(const AppSettings& settings, const std::string& name,
               const std::vector<std::string>& list) {
    for (size_t i = 0; i < list.size(); ++i) {
        write_key(settings, name + std::to_string(i + 1), list[i]);
    }
    bool found = true;
    for (size_t i = list.size() + 1; found; ++i) {
        std::string key = name + std::to_string(i);
        read_key(settings, key, found);
        if (found) {
            ::WritePrivateProfileStringA(section, key.c_str(), nullptr, settings.ini_path.c_str());
        }
    }
}

} // namespace

bool AppSettings::load() {
    bool found = false;
    std::string check = read_key(*this, "CheckForUpdatesAtStartup", found);
    if (found) {
        check_for_updates_at_startup = check == "true" || check == "1" || check == "yes";
    }
    load_list(*this, "TimerName", timer_names);
    load_list(*this, "TimerTime", timer_times);
    load_list(*this, "TimerMsg", timer_msgs);
    load_list(*this, "TimerProgram", timer_programs);
    timer_times.resize(timer_names.size());
    timer_msgs.resize(timer_names.size());
    timer_programs.resize(timer_names.size());
    return true;
}

bool AppSettings::save() {
    write_key(*this, "CheckForUpdatesAtStartup", check_for_updates_at_startup ? "true" : "false");
    write_key(*this, "MainWindowHeight", std::to_string(main_window_height));
    write_key(*this, "MainWindowWidth", std::to_string(main_window_width));
    save_list(*this, "TimerMsg", timer_msgs);
    save_list(*this, "TimerName", timer_names);
    save_list(*this, "TimerProgram", timer_programs);
    save_list(*this, "TimerTime", timer_times);
    return true;
}

void run_update_check(bool) {}
void reload_timers() {
    app_settings.load();
}
void on_system_resumed() {}
void install_win32_timer_platform(HWND, timer_notice_fn) {}
