#pragma once
#include "tools/devserver/lib/AccountRecords.h"
#include "tools/devserver/lib/ResultCodes.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace devserver {

class DevServer;
class PayActs;
class Scenario;
struct RecordedRequest;
struct Reply;

// The login, account, profile, message, search, match and payment acts (1000 to
// 1103, 1202 to 1205, 2006, 2008, 3001 to 3004, 3106, 3305, 3430, 3712, 3713)
// over a small player book. Logins hand out a fresh session and session key;
// the other acts want the UID, Session and SKey of a login and answer 10003
// otherwise. Failures carry the codes below and a Dscp text.
class AccountActs {
public:
    static constexpr int kCodeNoSuchUser = devserver::kCodeNoSuchUser;
    static constexpr int kCodeWrongPassword = devserver::kCodeWrongPassword;
    static constexpr int kCodeNameTaken = devserver::kCodeNameTaken;
    static constexpr int kCodeNameNotAllowed = devserver::kCodeNameNotAllowed;
    static constexpr int kCodeMissingField = devserver::kCodeMissingField;
    // Registered players get ids from here up; guests below 20000.
    static constexpr uint32_t kFirstPlayerId = devserver::kFirstPlayerId;
    static constexpr uint32_t kFirstGuestId = devserver::kFirstGuestId;

    AccountActs();

    // Adds (or replaces) a player; uid 0 takes the next free id. Returns the id.
    uint32_t addUser(const std::string& name, const std::string& password, uint32_t uid = 0);
    // A guest never gets this id (a ranch of the scenario holds it).
    void reserveGuestId(uint32_t uid);
    // A copy of the player; false when there is none of that name.
    bool user(const std::string& name, DevUser& out) const;
    bool userById(uint32_t uid, DevUser& out) const;
    // A copy of the player whose login the request's UID, Session and SKey are.
    bool caller(const RecordedRequest& request, DevUser& out) const;
    // Sets one profile value of a player ("Nick", ...).
    void setProfile(uint32_t uid, const std::string& key, const std::string& value);
    // Links a store-platform account (AppUin) or a microblog name to a player.
    void linkPlatform(const std::string& appUin, const std::string& name);
    void linkMicroblog(const std::string& wname, const std::string& wpwd, const std::string& name);
    // A user the microblog service knows; until linked, his login is refused
    // as not bound (54004).
    void addMicroblogUser(const std::string& wname, const std::string& wpwd);
    // Told (inside the act) when a player's nickname changed.
    using NickListener = std::function<void(uint32_t uid, const std::string& nick)>;
    void setNickListener(NickListener listener);
    // The microblog ids the microblog user follows ("appfri").
    void setFollowed(const std::string& wname, const std::string& ids);
    void setUpdateOffer(const UpdateOffer& offer);
    void clearUpdateOffer();
    using BillItem = devserver::BillItem;
    void setBillItems(const std::vector<BillItem>& items);
    // Act 1202 goes to pay (the receipt upload) once set.
    void setPayActs(std::shared_ptr<PayActs> pay);
    // Messages the acts 2006, 2008 and 3305 received, as "<act> <text>".
    std::vector<std::string> messages() const;

    // Registers the acts with the server; the server's handlers share this
    // book, so a test can look at it while the server runs.
    void install(DevServer& server);

private:
    struct Book;  // an AccountBook that answers
    std::shared_ptr<Book> m_book;
};

// The acts above for a scenario with an "Accounts" section (without one they are
// left to the scenario's own Act entries). New guests get ids no Ranch of the
// scenario holds. The section lists the players and the update offer:
//   <Accounts>
//     <User name="..." pwd="..." uid="20001" nick="..."/>
//     <Update version="10000" source="20030" url="..." baseUrl="..." md5="..."/>
//     <Link name="..." appUin="..."/>  <Link name="..." wname="..." wpwd="..."/>
//   </Accounts>
// Microblog users the scenario's Microblog section lists and no Link names are
// not bound to a game account. Act 1202 goes to pay (the receipt upload) when given.
// The acts installed (sharing the server's book), or null without the section.
std::shared_ptr<AccountActs> installAccountActs(DevServer& server, const Scenario& scenario, std::shared_ptr<PayActs> pay = nullptr,
                        AccountActs::NickListener nickChanged = AccountActs::NickListener());

} // namespace devserver
