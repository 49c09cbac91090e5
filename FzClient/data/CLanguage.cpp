/*
 * Holds the one shared text table and builds the game's messages from it. The table is loaded
 * completely before its pointer is published, so getInstance needs the lock only while none
 * exists. getErrStr looks an id up and supplies a substitute when it is missing; the toast, reward
 * and time texts go through it, directly or by way of getFmtStr. Replacing or destroying the table
 * deletes the old one, which ends all text pointers taken from it.
 */
#include "FzClient/data/CLanguage.h"

#include "FzClient/data/CfgPack.h"
#include "FzClient/data/IErrorPresenter.h"
#include "FzClient/data/XmlRead.h"
#include "FzCore/base/CMissingAssets.h"
#include "FzCore/base/ITimeSource.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>

namespace GEngine {

namespace {

std::atomic<CLanguage*> s_instance{nullptr};
std::mutex s_instanceLock;
std::mutex s_localTimeLock;

// Fixed-text fallback shown for an id that the table lacks.
std::string unknownText(int id) { return "unknown action " + std::to_string(id) + "."; }

} // namespace

CLanguage* CLanguage::getInstance() {
    // Acquire pairs with the release store below: a thread that sees the pointer also sees the
    // filled map.
    if (CLanguage* t = s_instance.load(std::memory_order_acquire)) return t;
    std::lock_guard<std::mutex> lock(s_instanceLock);
    // Another thread may have made the table while this one waited for the lock.
    if (CLanguage* t = s_instance.load(std::memory_order_relaxed)) return t;
    auto* table = new CLanguage;
    // The result is not checked: after a failed load an empty table is published and stays until
    // createInstance or destroyInstance is called.
    table->LoadLanguageConfig(getCfgPackPath());
    s_instance.store(table, std::memory_order_release);
    return table;
}

CLanguage* CLanguage::createInstance(const std::string& packPath) {
    auto* table = new CLanguage;
    table->LoadLanguageConfig(packPath);
    std::lock_guard<std::mutex> lock(s_instanceLock);
    // No thread may still be using the old table or its texts at this point.
    delete s_instance.exchange(table, std::memory_order_acq_rel);
    return table;
}

void CLanguage::destroyInstance() {
    std::lock_guard<std::mutex> lock(s_instanceLock);
    delete s_instance.exchange(nullptr, std::memory_order_acq_rel);
}

CLanguage::~CLanguage() {
    m_texts.clear();
    CLanguage* self = this;
    // Clears the shared pointer only if it still names this table. It takes no lock because
    // createInstance and destroyInstance delete while holding s_instanceLock, and locking again
    // would deadlock.
    s_instance.compare_exchange_strong(self, nullptr);
}

bool CLanguage::LoadLanguageConfig(const std::string& packPath) {
    TiXmlDocument doc;
    if (!parseCfgXml(doc, packPath, "lanchs.xml")) return false;
    loadXmlLanguage(doc.FirstChildElement("Language"));
    return true;
}

void CLanguage::loadXmlLanguage(const TiXmlElement* root) {
    if (!root) return;
    for (const TiXmlElement* item = root->FirstChildElement("Item"); item; item = item->NextSiblingElement("Item")) {
        const char* id = item->Attribute("id");
        const char* text = item->Attribute("dsp");
        if (!id || !text) continue;
        // The id gets the same cast to unsigned as in getErrStr, so negative ids match as well.
        m_texts.emplace(static_cast<unsigned>(textToInt(id)), text);
    }
}

const char* CLanguage::valueLanguageById(unsigned id) const {
    auto it = m_texts.find(id);
    return it == m_texts.end() ? nullptr : it->second.c_str();
}

std::string getErrStr(int id, bool* found) {
    const char* text = CLanguage::getInstance()->valueLanguageById(static_cast<unsigned>(id));
    if (found) *found = text != nullptr;
    if (!text) CMissingAssets::noteText(id);
    return text ? std::string(text) : unknownText(id);
}

void showErrCode(int id) {
    if (IErrorPresenter* p = getErrorPresenter()) p->showToast(getErrStr(id), -1, false);
}

void showLevelErr(int id, int value) {
    if (IErrorPresenter* p = getErrorPresenter()) p->showToast(getFmtStr(id, value), -1, false);
}

int makeDscpStr(std::string& out, int tenths, int first, int second, const char* prefix, const char* suffix) {
    out.clear();
    if (prefix) out += prefix;
    // The value is split into whole and tenth: 25 passes 2 and 5.
    if (tenths > 0) out += getFmtStr(53303, tenths / 10, tenths % 10);
    if (first > 0) out += getFmtStr(53320, first);
    if (second > 0) out += getFmtStr(53322, second);
    if (suffix) out += suffix;
    return out.empty() ? 0 : 1;
}

int makeDscpStr(char* buf, size_t bufSize, int tenths, int first, int second, const char* prefix,
                const char* suffix) {
    if (!buf || bufSize == 0) return 0;
    std::string text;
    makeDscpStr(text, tenths, first, second, prefix, suffix);
    const auto* s = reinterpret_cast<const unsigned char*>(text.c_str());
    size_t keep = 0;
    while (keep < text.size()) {
        // A lead byte 0x81 to 0xFE followed by a byte from 0x40 up counts as one two-byte
        // character. Reading keep + 1 stays in bounds, since at the last byte it meets the
        // terminator of c_str.
        const size_t n = s[keep] >= 0x81 && s[keep] <= 0xFE && s[keep + 1] >= 0x40 ? 2 : 1;
        // One byte is reserved for the terminator. With bufSize 4 and one ASCII letter before two
        // GBK characters, keep goes 1, 3 and stops, as 5 exceeds 3.
        if (keep + n > bufSize - 1) break;
        keep += n;
    }
    std::memcpy(buf, text.data(), keep);
    buf[keep] = '\0';
    return keep ? 1 : 0;
}

std::string utctime2str(long t) {
    const time_t now = static_cast<time_t>(getTimeSource()->wallMs() / 1000);
    const time_t when = static_cast<time_t>(t);
    struct tm day {};
    struct tm at {};
    long long midnight = 0;
    {
        // mktime re-reads the zone under a lock of the C library that the thread
        // checker cannot see; one lock of ours keeps the zone work in order.
        std::lock_guard<std::mutex> lock(s_localTimeLock);
        localtime_r(&now, &day);
        day.tm_hour = day.tm_min = day.tm_sec = 0;
        // Lets mktime work out whether summer time holds at midnight; the value copied from the
        // present moment could be an hour off on a changeover day.
        day.tm_isdst = -1;
        midnight = static_cast<long long>(mktime(&day));
        localtime_r(&when, &at);
    }
    const long long v = t;
    // Each window includes its start and excludes its end, so midnight itself is today and one
    // second earlier is yesterday. Times from tomorrow on match no window and get the full date.
    if (v >= midnight && v < midnight + 86400) return getFmtStr(51046, at.tm_hour, at.tm_min);
    if (v >= midnight - 86400 && v < midnight) return getFmtStr(51047, at.tm_hour, at.tm_min);
    if (v >= midnight - 172800 && v < midnight - 86400) return getFmtStr(51048, at.tm_hour, at.tm_min);
    return getFmtStr(51049, at.tm_mon + 1, at.tm_mday, at.tm_hour, at.tm_min);
}

std::string utc2str(const char* text) {
    return utctime2str(text ? std::strtol(text, nullptr, 0) : 0);
}

} // namespace GEngine
