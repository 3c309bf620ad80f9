// The program's identity strings, built during static initialisation before
// anything else runs.
#pragma once

#include <string>

extern const std::string AppName;
extern const std::string AppVersion;
extern const std::string HomepageUrl;
extern const std::string AppTitle;
extern const std::string UpdateBaseUrl;
