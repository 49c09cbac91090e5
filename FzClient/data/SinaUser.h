#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace GEngine {

// Profile of the logged-in microblog user, filled by the microblog requests. The
// login name and password are kept for the running session only.
class SinaUser {
public:
    SinaUser() = default;
    ~SinaUser();

    // Whether the user follows that microblog id (from the login reply's list).
    bool isMyFocusFrid(long long id) const;
    void addFocusId(long long id) { m_vecFocusIds.push_back(id); }
    void clearFocusIds() { m_vecFocusIds.clear(); }
    const std::vector<long long>& focusIds() const { return m_vecFocusIds; }

    // Forgets the session and the profile (the password is overwritten first).
    void clear();

    std::string strUserName;
    std::string strPassword;

    long long id = 0;
    std::string name;
    std::string screen_name;
    std::string province;
    std::string city;
    std::string location;
    std::string description;
    std::string url;
    std::string profile_image_url;
    std::string domain;
    std::string gender;
    int32_t followers_count = 0;
    int32_t friends_count = 0;
    int32_t statuses_count = 0;
    int32_t favourites_count = 0;
    std::string created_at;
    bool following = false;
    bool allow_all_act_msg = false;
    bool geo_enabled = false;
    bool verified = false;

private:
    std::vector<long long> m_vecFocusIds;
};

} // namespace GEngine
