#pragma once
#include "tools/devserver/lib/Reply.h"

#include <map>
#include <string>
#include <vector>

namespace devserver {

class DevServer;
class Scenario;
struct RecordedRequest;

// A stand-in for the microblog service's login check on the same loopback
// server: "<path>account/verify_credentials.xml" with HTTP Basic
// authentication and the application key as "source". From a scenario section
//   <Microblog path="/microblog/" key="1234567890">
//     <User name="..." password="..." id="5123456789012" screen_name="..." .../>
//   </Microblog>
// A known name and password get the user's profile; anything else gets the
// service's error form (a "hash" with an "error" text) and 401 or 403. The
// credentials are never logged (the server logs the path and status only).
struct MicroblogService {
    struct User {
        std::string name;
        std::string password;
        std::vector<std::pair<std::string, std::string>> profile;  // element name, text
    };
    static constexpr const char* kDefaultPath = "/microblog/";

    std::string path = kDefaultPath;
    std::string key;
    std::vector<User> users;

    static MicroblogService fromScenario(const Scenario& scenario);
    std::string verifyPath() const { return path + "account/verify_credentials.xml"; }
    Reply verify(const RecordedRequest& request) const;
};

// Standard Base64 (with or without padding) to bytes; false on a stray byte.
bool base64Decode(const std::string& text, std::string& out);

void installMicroblogService(DevServer& server, const Scenario& scenario);

} // namespace devserver
