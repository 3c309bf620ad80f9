/*
 * Holds one pointer, not owned, that redirects file_ops() until reset to null.
 */
#include "basics/file_ops.h"

namespace {

file_ops_t* replaced = nullptr;

} // namespace

file_ops_t& file_ops() {
    return replaced != nullptr ? *replaced : platform_file_ops();
}

void set_file_ops(file_ops_t* replacement) {
    replaced = replacement;
}
