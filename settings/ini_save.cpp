#include "settings/ini_save.h"

namespace {

class no_faults_t final : public save_faults_t {
  public:
    bool fails(save_step) override { return false; }
};

save_faults_t* replaced = nullptr;

} // namespace

save_faults_t& save_faults() {
    static no_faults_t none;
    return replaced != nullptr ? *replaced : none;
}

void set_save_faults(save_faults_t* replacement) {
    replaced = replacement;
}
