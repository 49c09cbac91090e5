// demobundle: writes the demo ranch's resource folder (the bundle the run command
// plays) from the generators of tools/demobundle/lib.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/demobundle/lib/BundleStamp.h"
#include "tools/demobundle/lib/DemoBundle.h"

// Exits with 0 on success, 1 when stamping or writing fails with its reason on stderr, and 2 when
// the command line can't be used. Stamping is a separate run because it takes a folder whose
// resources already exist.
int main(int argc, char** argv) {
    // After the resources and the fonts: the bundle's version over all of them.
    if (argc == 3 && std::strcmp(argv[1], "--stamp") == 0) {
        std::string version, error;
        if (!demobundle::stampBundle(argv[2], &version, &error)) {
            std::fprintf(stderr, "demobundle: %s\n", error.c_str());
            return 1;
        }
        std::printf("demobundle: %s is version %s\n", argv[2], version.c_str());
        return 0;
    }
    demobundle::DemoBundleOptions options;
    std::string folder;
    // Whatever fits no branch clears the folder and ends the loop, so the one check for an empty
    // folder covers both a missing folder and a bad argument. A second folder, an unknown option,
    // a trailing --font without its file and --stamp with the wrong number of arguments all end up
    // at the usage text.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--font") == 0 && i + 1 < argc)
            options.fontPath = argv[++i];
        else if (std::strcmp(argv[i], "--no-fonts") == 0)
            options.withFonts = false;
        else if (argv[i][0] != '-' && folder.empty())
            folder = argv[i];
        else {
            folder.clear();
            break;
        }
    }
    if (folder.empty()) {
        std::fprintf(stderr, "usage: demobundle FOLDER [--font FILE.ttc] [--no-fonts]\n"
                             "       demobundle --stamp FOLDER\n"
                             "  --no-fonts  leave out res/font.dat (respack font writes it)\n"
                             "  --stamp     write FOLDER/plat.plist with the version of FOLDER/res\n");
        return 2;
    }
    std::string error;
    if (!demobundle::writeDemoBundle(options, folder, &error)) {
        std::fprintf(stderr, "demobundle: %s\n", error.c_str());
        return 1;
    }
    std::printf("demobundle: wrote %s\n", folder.c_str());
    return 0;
}
