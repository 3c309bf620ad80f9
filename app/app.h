// The application object: makes sure only one program runs per settings
// file, runs the hidden main dialog and saves the settings when it has ended.
#pragma once

#include "gui/minimfc/minimfc.h"

class CClockmongerApp : public CWinApp {
  public:
    CClockmongerApp() = default;
    ~CClockmongerApp() override = default;

    BOOL InitInstance() override;

    DECLARE_MESSAGE_MAP()
};

extern CClockmongerApp theApp;
