// Sanitizer settings compiled into every test program, so a suite run by hand
// behaves as it does under CTest.
extern "C" {

// Allocations Mesa, LLVM, fontconfig, D-Bus (opened by SDL) and the web engine
// keep for the life of the process.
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
           "leak:libfontconfig\n"
           "leak:libdbus-1\n"
           "leak:libWPEWebKit-1.1.so\n";
}

// intercept_tls_get_addr=0: GCC 12's runtime takes a dynamic TLS block (Mesa's, as
// dlopen'ed drivers have) for an old glibc's when the block happens to sit at a
// certain offset in its page, and the leak check at exit then reads a range that
// does not exist and dies ("Tracer caught signal 11") after the tests passed. Our
// own code uses no dynamic TLS, so leaving those blocks out loses no leak of ours.
const char* __asan_default_options() { return "detect_leaks=1:strict_string_checks=1:intercept_tls_get_addr=0"; }
const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
const char* __tsan_default_options() { return "halt_on_error=1:second_deadlock_stack=1"; }

// cpp-httplib (the local game server's HTTP side) is a prebuilt library: its
// function-local statics are checked with an inline load TSan cannot see, so the
// first use on one worker and a later use on another look like a race inside
// the library. Only reports whose access comes straight from its own code are
// dropped; the server's and the client's code stay checked.
// The memcpy and memcmp it makes are checked on its behalf, so those are dropped
// too when the library itself calls them.
// GLib, GIO, GObject and libsecret (the credential store's way to the Secret
// Service) are prebuilt as well, and their locks are futexes TSan does not see:
// work handed to GLib's own threads (the D-Bus worker, its task pool) looks
// unsynchronised. Only reports from inside those libraries are dropped.
// The web engine (WPE WebKit, prebuilt) hands work between its own threads with
// locks of its own that TSan sees only in part; only reports from inside it are
// dropped.
// Mesa's software rasteriser (a prebuilt driver) draws on threads of its own and
// hands work to them with its own futex-based primitives, which TSan cannot see:
// a mutex it destroys on the frame thread after its worker locked it looks
// raced. Only reports with the driver on a stack are dropped.
// Pango (the shell's text layout, prebuilt) loads fontconfig's font list on a
// GLib thread of its own and hands it over through GLib's futex locks, unseen by
// TSan: its release looks like one of a mutex never locked and fontconfig's
// reads there look raced. Only reports from inside Pango and fontconfig are
// dropped.
const char* __tsan_default_suppressions() {
    return "race:libcpp-httplib.so\n"
           "called_from_lib:libcpp-httplib.so\n"
           "race:libglib-2.0.so\n"
           "race:libgio-2.0.so\n"
           "race:libgobject-2.0.so\n"
           "race:libsecret-1.so\n"
           "called_from_lib:libglib-2.0.so\n"
           "called_from_lib:libgio-2.0.so\n"
           "called_from_lib:libgobject-2.0.so\n"
           "called_from_lib:libsecret-1.so\n"
           "race:swrast_dri.so\n"
           "race:libWPEWebKit-1.1.so\n"
           "called_from_lib:libWPEWebKit-1.1.so\n"
           "mutex:libpango-1.0.so\n"
           "race:libpango-1.0.so\n"
           "race:libpangoft2-1.0.so\n"
           "race:libfontconfig.so\n";
}

}
