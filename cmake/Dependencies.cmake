# System libraries, all from Debian packages (deps/debian-packages.txt).
set(THREADS_PREFER_PTHREAD_FLAG ON)
find_package(Threads REQUIRED)
find_package(PNG REQUIRED)
find_package(ZLIB REQUIRED)
find_package(Freetype REQUIRED)
find_package(Fontconfig REQUIRED)
find_package(LibXml2 REQUIRED)
find_package(GTest REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(X11 REQUIRED)

find_library(GLES1_LIBRARY NAMES GLESv1_CM REQUIRED)
find_library(EGL_LIBRARY NAMES EGL REQUIRED)
add_library(tillora::gles INTERFACE IMPORTED)
target_link_libraries(tillora::gles INTERFACE ${GLES1_LIBRARY})
add_library(tillora::egl INTERFACE IMPORTED)
target_link_libraries(tillora::egl INTERFACE ${EGL_LIBRARY})

find_path(TINYXML_INCLUDE_DIR tinyxml.h REQUIRED)
find_library(TINYXML_LIBRARY NAMES tinyxml REQUIRED)
add_library(tillora::tinyxml INTERFACE IMPORTED)
target_include_directories(tillora::tinyxml INTERFACE ${TINYXML_INCLUDE_DIR})
# Debian's libtinyxml is built with STL support; headers must agree.
target_compile_definitions(tillora::tinyxml INTERFACE TIXML_USE_STL)
target_link_libraries(tillora::tinyxml INTERFACE ${TINYXML_LIBRARY})

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
# The local game server (tools/devserver); Debian builds cpp-httplib as a library
# with OpenSSL, zlib and brotli support, and its header must see the same flags.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
find_package(OpenSSL REQUIRED)
# The protected store for remembered passwords (the Secret Service, through libsecret).
pkg_check_modules(LIBSECRET REQUIRED IMPORTED_TARGET libsecret-1)
# The shell toolkit's drawing and text layout (cairo, pango through pangocairo).
pkg_check_modules(PANGOCAIRO REQUIRED IMPORTED_TARGET pangocairo cairo)
find_package(benchmark QUIET)
# The shell's web pages: WPE WebKit drawn into shared memory, pages fetched with libcurl.
pkg_check_modules(WPEWEBKIT REQUIRED IMPORTED_TARGET wpe-webkit-1.1 wpebackend-fdo-1.0 wayland-server)
find_package(CURL REQUIRED)
