/*
 * Builds the login screen's files in memory and adds them to the bundle by path: two property
 * lists that configure the account platforms, and the background, check box and delete pictures as
 * PNG. Every helper returns the finished bytes as a string, and addLoginFiles is the one place
 * that names the paths. Nothing here draws text, so no font is needed.
 */
#include "tools/demobundle/lib/LoginAssets.h"

#include <string>
#include <utility>
#include <vector>

#include "tools/respack/lib/BundleWriter.h"
#include "tools/respack/lib/Canvas.h"

namespace demobundle {

namespace {

// The body lands inside the top-level dict unchanged, so it must already be well-formed key and
// value pairs with any special characters escaped.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n" +
           body + "</dict>\n</plist>\n";
}

// Each platform becomes a dict of name and number in the BootItem array. DefBoot, 10001, is the
// number of the first entry and the same as AccessPlat in access.plist; keep the three in step.
std::string platList() {
    const std::vector<std::pair<int, const char*>> platforms = {
        {10001, "游戏账号"}, {10002, "91平台(本地)"}, {10003, "微博(本地)"}, {10005, "App Store账号"}};
    std::string items;
    for (const auto& p : platforms)
        items += "    <dict>\n      <key>PlatName</key>\n      <string>" + std::string(p.second) +
                 "</string>\n      <key>PlatType</key>\n      <integer>" + std::to_string(p.first) +
                 "</integer>\n    </dict>\n";
    return plist("  <key>version</key>\n  <string>1</string>\n  <key>DefBoot</key>\n  <integer>10001</integer>\n"
                 "  <key>BootItem</key>\n  <array>\n" +
                 items + "  </array>\n");
}

// These pictures are stored as plain files under a path, not as numbered pictures of a package, so
// they are encoded to PNG bytes here.
std::string png(const respack::Canvas& c) { return respack::encodePng(c.png(true)); }

// The remember-password box, empty or ticked.
std::string checkBox(bool ticked) {
    respack::Canvas c(24, 24);
    c.fillRoundRect(1, 1, 22, 22, 4, respack::rgba(255, 255, 255));
    c.strokeRoundRect(1, 1, 22, 22, 4, 2, respack::rgba(70, 110, 60));
    if (ticked) {
        // The tick is made of 3 x 3 squares: the short arm steps from (5, 11) to (10, 16), where
        // the long arm starts and climbs 1.2 per pixel to (18, 6.4).
        for (int i = 0; i < 6; ++i) c.fillRect(5 + i, 11 + i, 3, 3, respack::rgba(40, 140, 40));
        for (int i = 0; i < 9; ++i) c.fillRect(10 + i, 16 - i * 1.2f, 3, 3, respack::rgba(40, 140, 40));
    }
    return png(c);
}

std::string deleteButton() {
    respack::Canvas c(26, 26);
    c.fillCircle(13, 13, 12, respack::rgba(200, 50, 40));
    c.fillRect(6, 11, 14, 4, respack::rgba(255, 255, 255));
    return png(c);
}

// The screen's ground: grass under a pale sky.
std::string background() {
    respack::Canvas c(480, 320);
    // Only green changes, and only with y: 222 at the top edge falling towards 192 at the bottom.
    c.fillRect(0, 0, 480, 320, [](float, float y) {
        const int g = static_cast<int>(222 - y / 320.0f * 30);
        return respack::rgba(156, g, 145);
    });
    return png(c);
}

} // namespace

void addLoginFiles(respack::BundleWriter& out) {
    out.addFile("access.plist", plist("  <key>version</key>\n  <string>1</string>\n  <key>AccessPlat</key>\n"
                                      "  <integer>10001</integer>\n  <key>MulitPlatEnable</key>\n  <true/>\n"));
    out.addFile("plat.plist", platList());
    out.addFile("login_res/bg.png", background());
    out.addFile("login_res/btnChecked.png", checkBox(true));
    out.addFile("login_res/btnUnChecked.png", checkBox(false));
    out.addFile("login_res/del.png", deleteButton());
}

} // namespace demobundle
