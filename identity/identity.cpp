#include "identity/identity.h"

#include "identity/version.h"

// The web host is a build setting; one host serves the home page and the
// update directory.
#ifndef CLOCKMONGER_WEB_HOST
#error "CLOCKMONGER_WEB_HOST must name the web host"
#endif

// Defined in this order in one file, so each may use the ones before it.
const std::string AppName = "Clockmonger";
const std::string AppVersion = std::string("v") + CLOCKMONGER_VERSION_TEXT;
const std::string HomepageUrl =
    std::string("http://") + CLOCKMONGER_WEB_HOST + "/win_programs.php#" + AppName;
const std::string AppTitle = AppName + " " + AppVersion;
const std::string UpdateBaseUrl =
    std::string("http://") + CLOCKMONGER_WEB_HOST + "/" + AppName + "_win64/";
