/*
 * Builds the bundle in memory first and then writes it to disk. writeDemoBundle creates the
 * BundleWriter, buildDemoBundle passes it through the add functions in turn, and write runs only
 * when all of them have succeeded. A failed build therefore never reaches the folder.
 */
#include "tools/demobundle/lib/DemoBundle.h"

#include "tools/demobundle/lib/DemoModels.h"
#include "tools/demobundle/lib/FaqPage.h"
#include "tools/demobundle/lib/DemoPictures.h"
#include "tools/demobundle/lib/DemoTables.h"
#include "tools/demobundle/lib/LoginAssets.h"
#include "tools/respack/lib/BundleWriter.h"
#include "tools/respack/lib/CFontGenerator.h"
#include "tools/respack/lib/FontData.h"
#include "tools/respack/lib/TextPainter.h"

namespace demobundle {

namespace {

bool fonts(const DemoBundleOptions& options, respack::BundleWriter& out, std::string* error) {
    respack::CFontGenerator generator;
    if (!generator.open(options.fontPath, options.faceIndex, error)) return false;
    std::vector<respack::GlyphSet> sets;
    for (const respack::FontGenSpec& spec : respack::CFontGenerator::gameSets()) {
        respack::GlyphSet set;
        if (!generator.generate(spec, set, error)) return false;
        sets.push_back(std::move(set));
    }
    // font.dat is added only once every set has been generated; a failure leaves it out.
    out.addFile("res/font.dat", respack::buildFontData(sets));
    return true;
}

} // namespace

bool buildDemoBundle(const DemoBundleOptions& options, respack::BundleWriter& out, std::string* error) {
    // An empty fontPath selects the default font. resolved carries that choice on, so the labels
    // and the bitmap fonts use one file.
    const std::string font = options.fontPath.empty() ? respack::CFontGenerator::defaultFontPath() : options.fontPath;
    respack::TextPainter text;
    // The font is opened even when withFonts is false, because addPictures draws with it.
    if (!text.open(font, options.faceIndex, error)) return false;
    DemoBundleOptions resolved = options;
    resolved.fontPath = font;
    if (!addTables(out, error) || !addModels(out, error)) return false;
    addPictures(out, text);
    addFaqPage(out);
    addLoginFiles(out);
    return !options.withFonts || fonts(resolved, out, error);
}

bool writeDemoBundle(const DemoBundleOptions& options, const std::string& folder, std::string* error) {
    respack::BundleWriter out;
    return buildDemoBundle(options, out, error) && out.write(folder, error);
}

} // namespace demobundle
