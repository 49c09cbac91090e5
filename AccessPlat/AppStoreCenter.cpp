/*
 * Carries paid store transactions to the game server, one record at a time. updatedTransactions
 * sorts the store's updates; a completed one is queued with its tier in m_waiting, and startNext
 * makes the front entry the record in progress and saves it. startSynReceipt posts that record,
 * onReply judges the answer, and syncWhenFailed or syncWhenSuccess then repeats the upload, gives
 * up, or closes the record and moves on. m_hasRecord and m_attempt are read together: a record
 * with no attempt is one that was given up.
 */
#include "AccessPlat/AppStoreCenter.h"

#include "FzClient/CGetRanchInfoDelegate.h"
#include "FzClient/data/CCrypter.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/protocol/RanchInfoRequest.h"
#include "FzClient/protocol/ServerConfig.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/ui/CUIManager.h"
#include "FzClient/http/ZBase64.h"
#include "FzCore/base/CSettings.h"
#include "FzCore/base/FileBytes.h"
#include "Platform/services/IUrlLoader.h"

#include <tinyxml.h>

#include <cstdio>
#include <ctime>
#include <random>
#include <sstream>

namespace GEngine {
namespace {

const char* const kTitle = "提示";
const char* const kOk = "确定";
const char* const kTipStore = "正在请求iTunes";
const char* const kTipSync = "正在同步充值信息";
const char* const kRetry = "重新同步";
const char* const kCancel = "取消";
const char* const kGiveUp = "和服务器同步Qv豆失败,您可以到个人信息界面向GM反馈,也可以重新开始同步";
const char* const kNoPayments = "您禁止了程序内支付功能，请先开启该功能";
// The pending file: a first line naming its form, then one value a line.
const char* const kPendingMagic = "tillora-pending-pay 1";
const char* const kPayKeySetting = "app_pay_key";
const char* const kVersionSetting = "bundle_version";

// The integer of "/Tillora/Result/Pay/Status"; false when the document or the node is missing.
bool payStatus(const std::string& body, int& status) {
    TiXmlDocument doc;
    doc.Parse(body.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (doc.Error()) return false;
    const TiXmlElement* e = doc.RootElement();
    if (!e || e->ValueStr() != "Tillora") return false;
    for (const char* name : {"Result", "Pay", "Status"}) {
        e = e->FirstChildElement(name);
        if (!e) return false;
    }
    const char* text = e->GetText();
    if (!text) return false;
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    // Text without digits, or with anything after them, is refused: "1x" stops at the x and gives
    // false, which onReply treats like a status other than 1.
    if (end == text || *end != '\0') return false;
    status = static_cast<int>(v);
    return true;
}

} // namespace

AppStoreCenter::Config AppStoreCenter::settingsConfig() {
    Config config;
    config.indexUrl = ServerConfig::baseUrl(g_urlID.load());
    config.version = "1.0";
    if (const CSettings* settings = CSettings::instance()) {
        config.payKey = settings->get(kPayKeySetting);
        config.receiptKey = settings->get(CSettings::kReceiptKey);
        config.version = settings->get(kVersionSetting, config.version);
    }
    // Reads the login at each call, under the pool's lock, so an upload repeated after a new login
    // carries the session of that moment. Without a pool a default login is used.
    config.login = [] {
        CAutoLock lock(&CDataPool::s_critSec);
        CDataPool* pool = CDataPool::peekInstance();
        return pool ? pool->getLoginInfo() : tag_login_info();
    };
    config.refreshRanch = &AppStoreCenter::refreshOwnRanch;
    return config;
}

void AppStoreCenter::refreshOwnRanch() {
    CAutoLock lock(&CDataPool::s_critSec);
    CDataPool* pool = CDataPool::peekInstance();
    if (!pool) return;
    auto* request = new RanchInfoRequest(pool->getLoginUserId(), RANCH_UPDATE_CHANGES, WHOSE_OWN_RANCH);
    request->setDelegate(new CGetRanchInfoDelegate(false));
    if (CUIManager* ui = CUIManager::peekInstance()) ui->showWaitingView(true);
    request->startRequest(STT_BIT_LSCENE);
}

AppStoreCenter::AppStoreCenter(IStoreKit& store, IUrlLoader& loader, Config config, Ui ui)
    : m_store(store), m_loader(loader), m_config(std::move(config)), m_ui(std::move(ui)),
      m_alive(std::make_shared<char>(0)) {
    // startNext and startSynReceipt call newSerial without testing it, so it must not stay empty.
    if (!m_config.newSerial) m_config.newSerial = &AppStoreCenter::makeOrderSerial;
}

AppStoreCenter::~AppStoreCenter() {
    // The observer goes first so that no store update reaches a dying centre, then the running
    // upload is cancelled so that its result is dropped.
    m_store.setObserver(nullptr);
    if (m_attempt) m_loader.cancel(m_attempt);
    wipeSecret(m_config.payKey);
    wipeSecret(m_config.receiptKey);
}

float AppStoreCenter::cacluteAppDollar(int tier) { return static_cast<float>(tier) - 0.01f; }

int AppStoreCenter::cacluteAppQvBean(int tier) { return tier * kBeansPerTier; }

std::string AppStoreCenter::tierRow(int tier) {
    char text[64];
    std::snprintf(text, sizeof text, "%0.2f$兑换%d个Qv豆", cacluteAppDollar(tier), cacluteAppQvBean(tier));
    return text;
}

std::string AppStoreCenter::purchaseDate(int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    char text[40];
    // tm_year counts from 1900 and tm_mon from 0, so May 2011 arrives as 111 and 4 and prints as
    // 2011-05.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d-%02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

// The tier element holds the price, not the tier number: tier 3 gives 2.99 there and 3 * 70 = 210
// in qvbean. The receipt may be arbitrary bytes, so it is written as Base64.
std::string AppStoreCenter::payRecord(const tag_store_transaction& t, int tier) {
    std::string receipt;
    ZBase64::Encode(reinterpret_cast<const unsigned char*>(t.receipt.data()), t.receipt.size(), receipt);
    char tierText[32];
    std::snprintf(tierText, sizeof tierText, "%0.2f", cacluteAppDollar(tier));
    std::ostringstream out;
    out << "<Pay><quantity>" << t.quantity << "</quantity><productId>" << t.productId << "</productId><tier>"
        << tierText << "</tier><qvbean>" << cacluteAppQvBean(tier) << "</qvbean><receipt><![CDATA[" << receipt
        << "]]></receipt><transactionId>" << t.transactionId << "</transactionId><purchaseDate>"
        << purchaseDate(t.date) << "</purchaseDate></Pay>";
    return out.str();
}

std::string AppStoreCenter::versionValue(const std::string& version) {
    std::string out;
    for (char c : version)
        if (c != '.') out += c;
    return out;
}

std::string AppStoreCenter::storeErrorMessage(int code) {
    switch (code) {
    case STORE_ERROR_UNKNOWN:
        return "对不起，连接Itunes失败！";
    case STORE_ERROR_CLIENT_INVALID:
        return "对不起，客户端无法发出请求！";
    case STORE_ERROR_PAYMENT_CANCELLED:
        return std::string();
    case STORE_ERROR_PAYMENT_INVALID:
        return "对不起，购买标识无效！";
    case STORE_ERROR_PAYMENT_NOT_ALLOWED:
        return "对不起，您的设备不允许提交支付！";
    default:
        return "对不起，连接Itunes失败!";
    }
}

std::string AppStoreCenter::makeOrderSerial() {
    std::random_device device;
    unsigned char bytes[16];
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(device() & 0xFF);
    // A byte 6 of 0x3C becomes 0x4C, so the 13th digit is 4; a byte 8 of 0xF7 becomes 0xB7, so the
    // 17th digit is 8, 9, A or B.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static const char* const hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char b : bytes) {
        out += hex[b >> 4];
        out += hex[b & 0x0F];
    }
    return out;
}

std::string AppStoreCenter::orderBody(const std::string& record, const std::string& receiptKey,
                                      IRandomSource* random) {
    // An empty result is the failure signal: startNext stores it, and startSynReceipt then gives
    // up instead of posting.
    if (receiptKey.size() != 16) return std::string();
    const int len = static_cast<int>(record.size());
    // The cipher's output buffer holds twice the input, as the server's peer sizes it.
    std::vector<unsigned char> out(static_cast<size_t>(len) * 2 + 16);
    const int n = CCrypter::Encrypt(reinterpret_cast<const unsigned char*>(record.data()), 0, len,
                                    reinterpret_cast<const unsigned char*>(receiptKey.data()), out.data(),
                                    static_cast<int>(out.size()), random);
    if (n < 0) return std::string();
    std::string text;
    // Encodes the n bytes the cipher reported, not the whole buffer, which for a 100-byte record
    // is 216 bytes long.
    ZBase64::Encode(out.data(), static_cast<unsigned long>(n), text);
    return "AppOrderData=" + text;
}

// Built anew for each attempt from the current login and m_strAppPayGuid, so startSynReceipt makes
// sure of the serial before calling it.
std::string AppStoreCenter::uploadUrl() const {
    const tag_login_info login = m_config.login ? m_config.login() : tag_login_info();
    std::ostringstream url;
    url << m_config.indexUrl << "?Act=" << kActPay << "&AppID=" << kAppId << "&AppOrderSN=" << m_strAppPayGuid
        << "&AppPayKey=" << m_config.payKey << "&Session=" << login.strSession << "&SKey=" << login.strSessionKey
        << "&UID=" << login.uUserID << "&Version=" << versionValue(m_config.version);
    return url.str();
}

void AppStoreCenter::showWait(const std::string& tip) {
    if (m_ui.showWait) m_ui.showWait(tip);
}

void AppStoreCenter::hideWait() {
    if (m_ui.hideWait) m_ui.hideWait();
}

void AppStoreCenter::attach() {
    // The saved record is loaded before the observer is set: with m_transactionId filled,
    // completeTransaction recognises the same transaction when the store hands it over and starts
    // no second upload. If a record is already in progress the file is not read, since that would
    // overwrite its fields.
    if (!m_hasRecord && readPending()) {
        showWait(kTipSync);
        startSynReceipt();
    }
    m_store.setObserver(this);
}

void AppStoreCenter::stratPayment(const std::string& productId, int quantity, int tier) {
    if (!m_store.canMakePayments()) {
        if (m_ui.alert) m_ui.alert(kTitle, kNoPayments, {kOk}, nullptr);
        return;
    }
    showWait(kTipStore);
    m_nCurSelTier = tier;
    // Noted before addPayment, so that tierOf finds the tier even if the store reports back during
    // that call.
    m_started.emplace_back(productId, tier);
    m_store.addPayment(productId, quantity);
}

void AppStoreCenter::updatedTransactions(const std::vector<tag_store_transaction>& transactions) {
    for (const tag_store_transaction& t : transactions) {
        switch (t.state) {
        case STORE_TX_PURCHASED:
            completeTransaction(t);
            break;
        case STORE_TX_FAILED:
            failedTransaction(t);
            break;
        case STORE_TX_RESTORED:
            restoreTransaction(t);
            break;
        case STORE_TX_PURCHASING:
        default:
            break;
        }
    }
}

void AppStoreCenter::completeTransaction(const tag_store_transaction& t) {
    // The store hands unfinished transactions again on attach: one already in
    // progress or waiting is not taken twice.
    if (t.transactionId == m_transactionId) return;
    for (const auto& w : m_waiting)
        if (w.first.transactionId == t.transactionId) return;
    if (auto d = m_delegate.lock()) d->purchaseCompleteTransaction(t);
    // tierOf uses up the matching entry of m_started, so it must run after the duplicate checks;
    // otherwise a repeated transaction could take the tier of another purchase of that product. A
    // purchase completed during an upload waits here until syncWhenSuccess or a later completion
    // calls startNext.
    m_waiting.emplace_back(t, tierOf(t));
    // A record the player gave up on ("取消") makes way: its transaction stays
    // open in the store, which hands it over again at the next start.
    if (!m_hasRecord || m_attempt == 0) startNext();
}

// Matches by product, oldest first: after starts (gold, 1), (silver, 2), (gold, 3), the first call
// for gold gives 1 and the next gives 3. A miss is -1, so a started tier of 0 still counts as
// found.
int AppStoreCenter::takeStarted(const std::string& productId) {
    for (auto it = m_started.begin(); it != m_started.end(); ++it) {
        if (it->first != productId) continue;
        const int tier = it->second;
        m_started.erase(it);
        return tier;
    }
    return -1;
}

int AppStoreCenter::tierOf(const tag_store_transaction& t) {
    const int started = takeStarted(t.productId);
    if (started >= 0) return started;
    const int tier = m_config.productTier ? m_config.productTier(t.productId) : 0;
    // An unknown product is still recorded and uploaded, with tier 0 and therefore 0 beans.
    if (tier <= 0)
        std::fprintf(stderr, "AppStoreCenter: product \"%s\" is not one this build sells; its beans are not known\n",
                     t.productId.c_str());
    return tier > 0 ? tier : 0;
}

void AppStoreCenter::startNext() {
    if (m_waiting.empty()) return;
    const tag_store_transaction t = m_waiting.front().first;
    const int tier = m_waiting.front().second;
    m_waiting.pop_front();
    m_hasRecord = true;
    m_strPayInfo = payRecord(t, tier);
    m_orderBody = orderBody(m_strPayInfo, m_config.receiptKey, m_config.random);
    m_transactionId = t.transactionId;
    m_tierOfRecord = tier;
    // Each purchase gets its own serial here; retries keep it, because startSynReceipt makes one
    // only when it is empty.
    m_strAppPayGuid = m_config.newSerial();
    m_nAppStoreReceiptSynedNum = 0;
    // Kept before the upload, and the store transaction left open, until the server confirms.
    if (!m_config.pendingPath.empty() && !writePending())
        std::fprintf(stderr, "AppStoreCenter: the purchase awaiting upload could not be saved\n");
    showWait(kTipSync);
    startSynReceipt();
}

void AppStoreCenter::failedTransaction(const tag_store_transaction& t) {
    // The returned tier is not needed, but the entry must go, or the next purchase of the same
    // product would be given this older tier.
    takeStarted(t.productId);
    const std::string message = storeErrorMessage(t.errorCode);
    if (!message.empty())
        if (auto d = m_delegate.lock()) d->pruchaseFailedTranscation(t, message);
    m_store.finishTransaction(t.transactionId);
    hideWait();
}

void AppStoreCenter::restoreTransaction(const tag_store_transaction& t) {
    hideWait();
    if (auto d = m_delegate.lock()) d->purchaseRestoreTransaction(t);
    m_store.finishTransaction(t.transactionId);
}

void AppStoreCenter::startSynReceipt() {
    if (!m_hasRecord) return;
    showWait(kTipSync);
    if (m_orderBody.empty()) {
        // No receipt key of the right size: no attempt can succeed.
        std::fprintf(stderr, "AppStoreCenter: the receipt key setting is missing or not 16 bytes\n");
        // syncWhenFailed raises this 4 to 5, above the limit, so the give-up alert comes up
        // without another round.
        m_nAppStoreReceiptSynedNum = kMaxFailedAttempts;
        return syncWhenFailed();
    }
    // Keeps one upload at a time: a call during a running attempt replaces it, and the old id no
    // longer matches in onReply.
    if (m_attempt) m_loader.cancel(m_attempt);
    if (m_strAppPayGuid.empty()) m_strAppPayGuid = m_config.newSerial();
    tag_url_request request;
    request.method = "POST";
    request.url = uploadUrl();
    request.headers.emplace_back("Accept-Encoding", "gzip,deflate");
    request.body = m_orderBody;
    std::weak_ptr<char> alive = m_alive;
    // The id is known only once load returns; a result cannot arrive before
    // that, since it comes through the main queue.
    auto id = std::make_shared<uint64_t>(0);
    *id = m_loader.load(request, [this, alive, id](const tag_url_result& r) {
        if (alive.expired()) return;
        onReply(*id, r);
    });
    m_attempt = *id;
    ++m_attemptsSent;
    // The address carries the pay key and the session; it can be wiped only now that load has read
    // it.
    wipeSecret(request.url);
}

void AppStoreCenter::onReply(uint64_t attempt, const tag_url_result& result) {
    // A reply of an abandoned attempt never counts for the current one.
    if (attempt == 0 || attempt != m_attempt || result.attempt != attempt) return;
    // Cleared before the outcome is handled, so a retry does not cancel an attempt that has
    // already ended, and completeTransaction can see that none is running.
    m_attempt = 0;
    if (!result.ok || result.status != 200) return syncWhenFailed();
    int status = 0;
    if (payStatus(result.body, status) && status == 1) return syncWhenSuccess();
    // The server answered but did not confirm. The count becomes 5 here and 6 in syncWhenFailed,
    // past the limit, so this gives up at once, while transport errors and other HTTP codes are
    // retried.
    m_nAppStoreReceiptSynedNum = kMaxFailedAttempts + 1;
    syncWhenFailed();
}

void AppStoreCenter::syncWhenFailed() {
    // Starting from 0, the first four failures bring the count to 1 through 4 and post again; the
    // fifth makes it 5 and gives up.
    ++m_nAppStoreReceiptSynedNum;
    if (m_nAppStoreReceiptSynedNum <= kMaxFailedAttempts) return startSynReceipt();
    // Back to 0 so that a retry gets a full round again. The record, its serial and the pending
    // file stay, so the retry posts the same order.
    m_nAppStoreReceiptSynedNum = 0;
    hideWait();
    if (auto d = m_delegate.lock()) d->syncReceiptResult(false);
    if (!m_ui.alert) return;
    std::weak_ptr<char> alive = m_alive;
    // The button index follows this list: 0 is kRetry, and any other index leaves the record given
    // up.
    m_ui.alert(kTitle, kGiveUp, {kRetry, kCancel}, [this, alive](int button) {
        if (alive.expired()) return;
        if (button == 0) {
            showWait(kTipSync);
            startSynReceipt();
        } else {
            hideWait();
        }
    });
}

void AppStoreCenter::syncWhenSuccess() {
    const int tier = m_tierOfRecord;
    const std::string transactionId = m_transactionId;
    hideWait();
    removePending();
    m_store.finishTransaction(transactionId);
    m_strAppPayGuid.clear();
    // The record is cleared before the delegate and the alert are called, so a callback that looks
    // at the centre finds none in progress.
    m_hasRecord = false;
    m_strPayInfo.clear();
    m_orderBody.clear();
    m_transactionId.clear();
    m_nAppStoreReceiptSynedNum = 0;
    auto d = m_delegate.lock();
    if (d) d->syncReceiptResult(true);
    // The balance lives in the game's state: ask for it only while a game client runs.
    if (d && m_config.refreshRanch && (!m_config.clientExists || m_config.clientExists())) m_config.refreshRanch();
    if (m_ui.alert) {
        char text[160];
        std::snprintf(text, sizeof text, "成功充值%d个Qv豆，请稍候查询你的Qv豆数量", cacluteAppQvBean(tier));
        m_ui.alert(kTitle, text, {kOk}, nullptr);
    }
    // Must come last, since it fills the fields cleared above.
    startNext();
}

bool AppStoreCenter::writePending() const {
    // readPending takes these lines by position, so a changed order or an added value needs a new
    // magic line, or files already saved would be misread.
    std::string text = std::string(kPendingMagic) + "\n" + m_strAppPayGuid + "\n" + m_transactionId + "\n" +
                       std::to_string(m_tierOfRecord) + "\n" + m_orderBody + "\n";
    return writeFileAtomic(m_config.pendingPath, text, 0600);
}

bool AppStoreCenter::readPending() {
    if (m_config.pendingPath.empty()) return false;
    std::string text;
    if (!readWholeFile(m_config.pendingPath, text, 1u << 20)) return false;
    std::istringstream in(text);
    std::string magic, serial, id, tier, body;
    // All five lines must be present, with serial and id filled and the body starting with its
    // field name; a file saved with an empty order body is therefore refused. Members are set only
    // after these checks, so a refused file leaves the centre unchanged.
    if (!std::getline(in, magic) || magic != kPendingMagic || !std::getline(in, serial) || !std::getline(in, id) ||
        !std::getline(in, tier) || !std::getline(in, body) || serial.empty() || id.empty() ||
        body.rfind("AppOrderData=", 0) != 0) {
        std::fprintf(stderr, "AppStoreCenter: the saved purchase awaiting upload is unreadable; left as it is\n");
        return false;
    }
    char* end = nullptr;
    const long t = std::strtol(tier.c_str(), &end, 10);
    m_strAppPayGuid = serial;
    m_transactionId = id;
    // A tier that is not a whole number becomes 0. This affects just the bean count in the success
    // alert, since the body already holds the enciphered record.
    m_tierOfRecord = (end && *end == '\0') ? static_cast<int>(t) : 0;
    m_orderBody = body;
    // The plain record is not kept: what was saved is what goes out.
    m_hasRecord = true;
    m_strPayInfo.clear();
    m_nAppStoreReceiptSynedNum = 0;
    return true;
}

void AppStoreCenter::removePending() const {
    if (!m_config.pendingPath.empty()) std::remove(m_config.pendingPath.c_str());
}

} // namespace GEngine
