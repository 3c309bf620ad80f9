// The platform's file operations with one step failing, as a full disk, a
// denied access or a kill at that moment would; every other step happens on
// the real files. Set for as long as it lives.
#pragma once

#include "basics/file_ops.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

// The steps of reading and replacing a whole file, in the order a save
// takes them.
enum class file_step { read, copy, write, flush, replace };

class failing_file_ops_t final : public file_ops_t {
  public:
    // at_failure runs as the step fails (a test that plays a kill ends the
    // process there).
    explicit failing_file_ops_t(file_step failing, std::function<void()> at_failure = {})
        : failing_(failing), at_failure_(std::move(at_failure)) {
        set_file_ops(this);
    }
    ~failing_file_ops_t() override { set_file_ops(nullptr); }
    failing_file_ops_t(const failing_file_ops_t&) = delete;
    failing_file_ops_t& operator=(const failing_file_ops_t&) = delete;

    bool read(const std::string& path, std::string& text) override {
        if (fails(file_step::read)) {
            text.clear();
            return false;
        }
        return real().read(path, text);
    }
    copy_creation create_copy(const std::string& copy, const std::string& target,
                              bool with_contents) override {
        return fails(file_step::copy) ? copy_creation::failed
                                      : real().create_copy(copy, target, with_contents);
    }
    open_file_t open_copy(const std::string& copy, bool emptied) override {
        return real().open_copy(copy, emptied);
    }
    bool write(open_file_t file, std::string_view bytes) override {
        return !fails(file_step::write) && real().write(file, bytes);
    }
    bool flush(open_file_t file) override { return !fails(file_step::flush) && real().flush(file); }
    bool close(open_file_t file) override { return real().close(file); }
    bool replace(const std::string& copy, const std::string& target) override {
        return !fails(file_step::replace) && real().replace(copy, target);
    }
    bool remove_copy(const std::string& copy) override { return real().remove_copy(copy); }

    // Whether the step fails, running at_failure when it does.
    bool fails(file_step step) {
        if (step != failing_) {
            return false;
        }
        if (at_failure_) {
            at_failure_();
        }
        return true;
    }

  private:
    static file_ops_t& real() { return platform_file_ops(); }

    file_step failing_;
    std::function<void()> at_failure_;
};
