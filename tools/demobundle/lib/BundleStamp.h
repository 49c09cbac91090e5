#pragma once
#include <string>

namespace demobundle {

// The bundle's version, stamped by the build after everything below
// folder + "/res" is written: "demo-" and 16 hex digits of a hash over every
// file's relative path, size and bytes, so a rebuild that changes any resource
// gives a new version and one that changes nothing keeps it. It is written as
// the shipped plat.plist's "version", the version the first-run copy and the
// saved settings are checked against; the rest of a plat.plist the bundle has
// stays, and a bundle without one gets "DefBoot" 10001 and no platforms.
bool stampBundle(const std::string& folder, std::string* version, std::string* error);

// The version of the files below res, or empty (with error) when one cannot be read.
std::string resourceVersion(const std::string& res, std::string* error);

} // namespace demobundle
