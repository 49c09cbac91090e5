#pragma once

namespace respack {
class BundleWriter;
} // namespace respack

// The login screen's settings and pictures: access.plist (several platforms
// allowed), plat.plist (the game's own accounts first, the local store
// platform, the local microblog, the app store's accounts) and login_res/.
namespace demobundle {

void addLoginFiles(respack::BundleWriter& out);

} // namespace demobundle
