#pragma once

namespace respack {
class BundleWriter;
}

namespace demobundle {

// The help page the FAQ screen shows from the bundle: "login_res/index.html".
void addFaqPage(respack::BundleWriter& out);

} // namespace demobundle
