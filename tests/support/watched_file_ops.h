// The platform's file operations, set for as long as the object lives, for a
// test that watches or alters one step: a derived class overrides that step
// and calls the base's for the real work.
#pragma once

#include "basics/file_ops.h"

#include <string>
#include <string_view>

class watched_file_ops_t : public file_ops_t {
  public:
    watched_file_ops_t() { set_file_ops(this); }
    ~watched_file_ops_t() override { set_file_ops(nullptr); }
    watched_file_ops_t(const watched_file_ops_t&) = delete;
    watched_file_ops_t& operator=(const watched_file_ops_t&) = delete;

    bool read(const std::string& path, std::string& text) override {
        return real().read(path, text);
    }
    copy_creation create_copy(const std::string& copy, const std::string& target,
                              bool with_contents) override {
        return real().create_copy(copy, target, with_contents);
    }
    open_file_t open_copy(const std::string& copy, bool emptied) override {
        return real().open_copy(copy, emptied);
    }
    bool write(open_file_t file, std::string_view bytes) override {
        return real().write(file, bytes);
    }
    bool flush(open_file_t file) override { return real().flush(file); }
    bool close(open_file_t file) override { return real().close(file); }
    bool replace(const std::string& copy, const std::string& target) override {
        return real().replace(copy, target);
    }
    bool remove_copy(const std::string& copy) override { return real().remove_copy(copy); }

  private:
    static file_ops_t& real() { return platform_file_ops(); }
};
