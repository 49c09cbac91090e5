#pragma once
#include <string>

namespace devserver {

class DevServer;

// The web top-up page the client opens from the payment chooser: under path
// ("/wap/") any page answers with an HTML page that names the account in its
// query's N (the login name, percent-decoded, HTML-escaped). No payment happens
// on it.
class PayPage {
public:
    static constexpr const char* kDefaultPath = "/wap/";
    // The page's HTML for a login name.
    static std::string html(const std::string& loginName);
    static void install(DevServer& server, const std::string& path = kDefaultPath);
};

} // namespace devserver
