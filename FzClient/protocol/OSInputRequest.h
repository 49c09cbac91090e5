#pragma once
#include "FzClient/data/DataState.h"
#include "FzClient/protocol/IRanchRequest.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace GEngine {

class CDataPool;
class OSInputDelegate;
struct SettingObject;

// The requests of what the player types outside the ranch: registering and
// logging in (own account, guest, store platform, microblog), binding and
// creating game accounts for platform logins, the profile and password,
// messages, the friend search, matches, and the replies of the payment acts.
//
// Made with new. A starter sends the request and hands it to the HTTP client,
// which deletes it (and its delegate) after the reply; a starter that lacks a
// required text sends nothing, deletes the request at once and answers false.
// Either way the caller must not touch the request afterwards.
//
// A successful login stores the player's identity in the data pool, saves the
// account for the login screen (the password only in the credential store, and
// only when it is to be remembered) and hands the server's "Up" to the resource
// updater before the login is reported.
class OSInputRequest : public IRanchRequest {
public:
    // Values of the login keys.
    static constexpr int kClientVersion = 1211;
    static constexpr int kDefaultChannel = 10000;
    static constexpr int kAppStorePlatform = 10002;
    static constexpr int kAppMicroblog = 10003;
    static constexpr int kAppNoNative = 10004;
    // Reply sections a request may ask for (own ranch).
    static constexpr uint32_t kSectionLScene = STT_BIT_LSCENE;
    static constexpr uint32_t kSectionBrd = STT_BIT_BRD;
    static constexpr uint32_t kSectionPack = STT_BIT_PACK;

    // The player found by the last friend search; 0 = none.
    static std::atomic<uint32_t> m_nFriendId;

    OSInputRequest();
    ~OSInputRequest() override;

    // Owned; one set before is deleted.
    OSInputRequest* setDelegate(OSInputDelegate* delegate);
    OSInputDelegate* getDelegate() const { return m_pDelegate; }

    // Reads the server selection from "/res/user.xml" of the run folder into
    // g_urlID, g_gzip and g_encrypt; each login request calls it before it starts.
    static void initServerConfig();
    // The same from a given file. The root element (any name) has the children
    // "url", "gzip" and "encrypt" with decimal texts; a missing or empty child
    // gives 1. A file that cannot be read or has no root changes nothing.
    static void initServerConfig(const std::string& path);

    // Logins and accounts. Texts are UTF-8 as typed; null where a text is optional
    // leaves its key out.
    bool userRegister(const char* usr, const char* pwd, const char* channel, const char* imei, const char* inviteCode);
    // autoLogin and passRem are kept with the saved account; the password is
    // remembered (credential store) only with passRem.
    bool userLogin(const char* usr, const char* pwd, const char* channel, const char* imei, bool autoLogin,
                   bool passRem);
    bool VisitLogin(int uvid, const char* channel, const char* imei);
    bool ndUserLogin(const char* appUin, const char* appSession, const char* channel, const char* imei,
                     const char* imei2);
    bool sinaUserLogin(const char* channel);
    bool bindQvAccount(const char* usr, const char* pwd, const char* appUin, const char* appSession);
    bool bindQvAccountForSina(const char* usr, const char* pwd, bool follow);
    bool createNewQvAccount(const char* appUin, const char* appSession, const char* appNick, const char* channel,
                            const char* imei);
    bool createNewQvAccoutForSina(const char* channel, bool follow);

    // Profile, messages, search and matches.
    bool startSetting(const SettingObject& form);
    bool startFetchUserInfo();
    bool startMyPassword(const char* oldPwd, const char* newPwd);
    bool startLeaveMsg(unsigned farm, const char* msg);
    bool startSendMsgGM(const char* msg);
    bool startBigBrd(const char* msg);
    bool startFindFriend(const char* text, bool byName);
    bool ApplyMatch(unsigned rid);
    bool SupportFriend(unsigned rid, unsigned farm, unsigned num, unsigned type);
    // Visits the player the last search found (and forgets the id): the top
    // frame goes, the waiting view shows and the ranch is loaded through the
    // screens. Nothing without a found player or without the screens; false then.
    static bool startVisitFriend();

    // The reply sections this request parses (own ranch).
    uint32_t getSectionMask() const { return m_nMask; }
    // The second value the update screen is told with verifyNotify.
    int getUpdateCode() const { return m_nUpdateCode; }

    void didFailWithError(const CHttpMethod* method, eHttpError error, const char* text) override;
    void xmlBaseFormatError(const char* text) override;
    void didRequestError(e_error_code code, const char* text) override;
    void didParseXml(TiXmlElement* result, e_act_code act, unsigned int uid, std::string& session) override;

private:
    // Deletes the request for a starter that sends nothing.
    bool refuse();
    bool send();
    // K, T, V, S and C; with keepChannel the channel's number goes to the pool.
    void setLoginKeys(const char* channel, bool keepChannel);
    void setChannel(const char* channel, bool keepChannel);
    // "wname" and "wpwd": the microblog login held in the data pool.
    void setMicroblogKeys();
    // The own stamps of the sections in mask, as stored.
    void stateSet(uint32_t mask);
    // A parameter of this request as the server reads it (decoded).
    std::string paramValue(const char* key) const;
    int appId() const;
    void setIdentity(CDataPool& pool, unsigned int uid);
    void saveAccount(CDataPool& pool, const std::string& name, const std::string& password, uint8_t first,
                     uint8_t second, int system);

    void parseResult(TiXmlElement* result, CDataPool& pool);
    void parseRegister(CDataPool& pool, unsigned int uid);
    void parseLogin(CDataPool& pool, unsigned int uid, const std::string& session, TiXmlElement* root);
    void parseVisitLogin(CDataPool& pool, unsigned int uid, TiXmlElement* root);
    void pareseZADerer(CDataPool& pool, unsigned int uid, TiXmlElement* root);
    void paresBindResult(CDataPool& pool, unsigned int uid, TiXmlElement* root);
    void parseCreateNewAccountResult(CDataPool& pool, unsigned int uid, TiXmlElement* root);
    void parseMyFocusList(CDataPool& pool, const char* text);
    // The update check; reportLogin false after a failure, which was reported already.
    void parseUpdateInfo(TiXmlElement* root, bool reportLogin);
    void parseFetchUserInfo(CDataPool& pool, TiXmlElement* result);
    void parseMyPassword(CDataPool& pool);
    void parseBillInfo(CDataPool& pool, TiXmlElement* result);

    OSInputDelegate* m_pDelegate = nullptr;
    uint32_t m_nMask = 0;
    std::string m_strUser;
    std::string m_strPwd;
    std::string m_strNewPwd;
    uint8_t m_bAutoLogin = 0;
    uint8_t m_bPassRem = 0;
    uint32_t m_nOwnUid = 0;
    int m_nUpdateCode = 10000;
};

} // namespace GEngine
