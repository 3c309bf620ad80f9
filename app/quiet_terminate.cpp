// What the program does on an exception no one catches: end at once. The
// runtime's default handler would first write the exception's demangled name
// to a standard error stream a windowed program does not have, and its
// demangler alone is a tenth of the executable.
#include <cstdlib>

namespace __gnu_cxx {

[[noreturn]] void __verbose_terminate_handler() {
    std::abort();
}

} // namespace __gnu_cxx
