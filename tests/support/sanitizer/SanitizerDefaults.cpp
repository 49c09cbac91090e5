// Sanitizer settings compiled into every test program, so a suite run by hand
// behaves as it does under CTest.
extern "C" {

// Allocations Mesa, LLVM and fontconfig keep for the life of the process.
const char* __lsan_default_suppressions() {
    return "leak:libEGL_mesa\n"
           "leak:libEGL.so\n"
           "leak:libGLESv1_CM\n"
           "leak:libgallium\n"
           "leak:libglapi\n"
           "leak:libLLVM\n"
           "leak:swrast_dri\n"
           "leak:kms_swrast_dri\n"
           "leak:libdrm\n"
           "leak:libfontconfig\n";
}

// The local game server runs on Debian's prebuilt cpp-httplib, which is not
// built for ThreadSanitizer: the string copies and compares it makes through the
// C library look unordered to TSan although the library orders them itself.
// Only accesses made inside that library are left out; our handlers it calls
// are still checked.
const char* __tsan_default_suppressions() { return "called_from_lib:libcpp-httplib.so\n"; }

const char* __asan_default_options() { return "detect_leaks=1:strict_string_checks=1"; }
const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
const char* __tsan_default_options() { return "halt_on_error=1:second_deadlock_stack=1"; }

}
