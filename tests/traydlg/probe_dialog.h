// A tray dialog for in-process tests: runs a test body from its
// initialisation and moves an edit box's text and a check box's state in
// and out like a real dialog of the program.
#pragma once

#include "gui/traydlg/shell_notify.h"
#include "gui/traydlg/tray_dialog.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

inline constexpr UINT probe_template = 200;
inline constexpr int probe_edit_id = 300;
inline constexpr int probe_check_id = 301;

class probe_dialog : public CQuernDlg {
  public:
    explicit probe_dialog(std::function<void(probe_dialog&)> body)
        : CQuernDlg(probe_template, nullptr), m_body(std::move(body)) {
        // Showing a window costs seconds under Wine without a window manager;
        // the tests that are about showing clear this again.
        m_hidden = true;
    }

    CEdit text_edit;
    CButton keep_check;
    std::string text;
    bool keep = false;
    int init_count = 0;

    using CQuernDlg::m_hidden;

  protected:
    void DoDataExchange(CDataExchange* exchange) override {
        CQuernDlg::DoDataExchange(exchange);
        DDX_Control(exchange, probe_edit_id, text_edit);
        DDX_Control(exchange, probe_check_id, keep_check);
    }
    BOOL OnInitDialog() override {
        CQuernDlg::OnInitDialog();
        ++init_count;
        text_edit.SetWindowText(text);
        keep_check.SendMessage(BM_SETCHECK, keep ? BST_CHECKED : BST_UNCHECKED);
        if (m_body) {
            m_body(*this);
        }
        return FALSE;
    }
    void OnOK() override {
        text_edit.GetWindowText(text);
        keep = keep_check.SendMessage(BM_GETCHECK) == BST_CHECKED;
        CQuernDlg::OnOK();
    }

  private:
    std::function<void(probe_dialog&)> m_body;
};

// Records what would go to the shell, answering every call with one result.
struct shell_record {
    DWORD command;
    NOTIFYICONDATAA data;
};

class recorded_shell final : public shell_notifier_t {
  public:
    explicit recorded_shell(BOOL answer = TRUE) : answer_(answer) {
        records().clear();
        set_shell_notifier(this);
    }
    ~recorded_shell() override { set_shell_notifier(nullptr); }
    recorded_shell(const recorded_shell&) = delete;
    recorded_shell& operator=(const recorded_shell&) = delete;

    BOOL notify(DWORD command, PNOTIFYICONDATAA data) override {
        records().push_back({command, *data});
        return answer_;
    }

    static std::vector<shell_record>& records() {
        static std::vector<shell_record> kept;
        return kept;
    }

  private:
    BOOL answer_;
};
