/*
 * Works out the platform type, boot list and channel from property lists, and offers the platform
 * objects, the resource copy and a reachability test built on them. The constructor's reads depend
 * on each other: the pack type picks the folder for saved settings, the access settings decide
 * whether several platforms are allowed, and the platform list then sets the type if they are.
 * Saved settings replace the shipped ones only while their versions agree. The resource copy may
 * run on a worker thread, whose state m_copyMutex guards.
 */
#include "AccessPlat/PlatCenter.h"

#include "AccessPlat/NDDataCenter.h"
#include "FzCore/base/CSettings.h"
#include "Platform/services/IStorePlatformKit.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

#include "FzClient/data/ActSystemType.h"
#include "FzCore/base/CAutoLock.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/http/CUrl.h"
#include "FzClient/protocol/ServerConfig.h"
#include "FzCore/base/AppPath.h"
#include "FzCore/base/CPlistReader.h"
#include "FzCore/base/CPlistValue.h"
#include "FzCore/base/CPlistWriter.h"
#include "Platform/services/ISystemProxy.h"
#include "Platform/services/IUrlLoader.h"

namespace GEngine {
namespace {

constexpr const char* kAccessFile = "access.plist";
constexpr const char* kPlatFile = "plat.plist";

bool readDict(const std::string& path, CPlistValue& out) {
    CPlistReader reader;
    return reader.dictionaryWithContentsOfFile(path, out);
}

// The "version" string of a dictionary; false when it has none.
bool versionOf(const CPlistValue& dict, std::string& out) {
    const CPlistValue* v = dict.objectForKey("version");
    if (!v || v->getType() != CPlistValue::PLIST_STRING) return false;
    out = v->text();
    return true;
}

// Numbers from a file or caller outside the enum's range become ACT_SYS_NONE, which makes the cast
// in setPlatType valid.
int knownPlatType(int type) { return type >= ACT_SYS_NONE && type <= ACT_SYS_APP_STORE ? type : ACT_SYS_NONE; }

std::mutex g_shareMutex;
std::unique_ptr<PlatCenter> g_share;

} // namespace

PlatCenter::PlatCenter(Folders folders) : m_folders(std::move(folders)) {
    readPackType();
    selectSavePath();
    readAccess();
    readPlatInfo();
    readChannelId();
}

// The worker uses this object, and destroying a std::thread that is still joinable would terminate
// the process.
PlatCenter::~PlatCenter() { joinCopyWorker(); }

PlatCenter& PlatCenter::shareCenter() {
    // The lock covers making and taking the pointer, not the use of the returned reference, which
    // must not outlive destroyShareCenter.
    std::lock_guard<std::mutex> lock(g_shareMutex);
    if (!g_share) g_share.reset(new PlatCenter(Folders{getBundlePath(), getCachesPath()}));
    return *g_share;
}

void PlatCenter::destroyShareCenter() {
    // Declared outside the locked block so that the object dies after the lock is released: its
    // destructor may wait for a running copy, and shareCenter should not be blocked meanwhile.
    std::unique_ptr<PlatCenter> gone;
    {
        std::lock_guard<std::mutex> lock(g_shareMutex);
        gone = std::move(g_share);
    }
}

const std::string& PlatCenter::documentPath() const {
    return m_packType == kPackTypeCaches ? m_folders.caches : m_folders.bundle;
}

void PlatCenter::readPackType() {
    CPlistValue dict;
    // A missing file and a missing key differ: without the file the pack type is caches, without
    // "PackType" in it the type is 0.
    if (!readDict(m_folders.bundle + "/packType.plist", dict)) {
        m_packType = kPackTypeCaches;
        return;
    }
    const CPlistValue* type = dict.objectForKey("PackType");
    m_packType = type ? type->intValue() : 0;
}

void PlatCenter::selectSavePath() { m_savePath = m_packType == kPackTypeBundle ? m_folders.bundle : documentPath(); }

bool PlatCenter::chooseSettings(const char* name, CPlistValue& out) const {
    CPlistValue saved;
    std::string savedVersion;
    // With "1.1" shipped, a copy saved under "1.0" is passed over and the shipped file is read, so
    // an update discards older saved settings. If the shipped file has no version, saved ones are
    // not used at all.
    if (readDict(documentPath() + "/" + kSaveFolder + "/" + name, saved) && versionOf(saved, savedVersion) &&
        m_hasVersion && savedVersion == m_version) {
        out = std::move(saved);
        return true;
    }
    return readDict(m_folders.bundle + "/" + name, out);
}

// Overwrites the shared m_version, so it must run before chooseSettings for the same file. The
// last call is for plat.plist, and that version is the one the resource copy is recorded under.
void PlatCenter::readShippedVersion(const char* name) {
    CPlistValue shipped;
    m_hasVersion = readDict(m_folders.bundle + "/" + name, shipped) && versionOf(shipped, m_version);
    // versionOf leaves its output alone on failure, so the previous file's version would otherwise
    // remain.
    if (!m_hasVersion) m_version.clear();
}

void PlatCenter::readAccess() {
    readShippedVersion(kAccessFile);
    CPlistValue dict;
    // With no readable settings several platforms are allowed, and readPlatInfo then replaces this
    // ACT_SYS_NONE with the first boot platform.
    if (!chooseSettings(kAccessFile, dict)) {
        m_platType = ACT_SYS_NONE;
        m_multiPlatEnable = true;
        return;
    }
    // The key's spelling is part of the file format: writeAccessInfo writes the same one. A
    // missing key means false.
    const CPlistValue* multi = dict.objectForKey("MulitPlatEnable");
    m_multiPlatEnable = multi && multi->boolValue();
    const CPlistValue* access = dict.objectForKey("AccessPlat");
    m_platType = m_multiPlatEnable ? ACT_SYS_OWN : knownPlatType(access ? access->intValue() : 0);
}

void PlatCenter::readPlatInfo() {
    readShippedVersion(kPlatFile);
    CPlistValue dict;
    // A failed read is not fatal: DefBoot falls back to ACT_SYS_OWN, as it does for a stored 0,
    // and the list stays empty.
    chooseSettings(kPlatFile, dict);
    const CPlistValue* defBoot = dict.objectForKey("DefBoot");
    m_firstBootPlat = defBoot && defBoot->intValue() != 0 ? defBoot->intValue() : ACT_SYS_OWN;
    m_platInfoArr.clear();
    if (const CPlistValue* items = dict.objectForKey("BootItem")) {
        for (const CPlistValue& item : items->elements()) {
            // Anything but a dictionary is skipped; an entry without a name or type is kept with
            // PlatInfo's defaults for it.
            if (!item.isDict()) continue;
            PlatInfo info;
            if (const CPlistValue* name = item.objectForKey("PlatName")) info.platName = name->text();
            if (const CPlistValue* type = item.objectForKey("PlatType")) info.platId = type->intValue();
            m_platInfoArr.push_back(std::move(info));
        }
    }
    if (m_multiPlatEnable) setPlatType(m_firstBootPlat);
}

void PlatCenter::readChannelId() {
    CPlistValue dict;
    // The flag separates a channel key that is present but empty from one that is missing or not a
    // string.
    m_hasChannelId = false;
    m_channelId.clear();
    if (!readDict(m_folders.bundle + "/channel.plist", dict)) return;
    const CPlistValue* key = dict.objectForKey("Key");
    if (!key || key->getType() != CPlistValue::PLIST_STRING) return;
    m_channelId = key->text();
    m_hasChannelId = true;
}

void PlatCenter::setPlatType(int type) {
    m_platType = knownPlatType(type);
    // The data pool is shared, so it is changed under its own lock.
    CAutoLock lock(&CDataPool::s_critSec);
    CDataPool::getInsance()->setActType(static_cast<e_act_sysyem_type>(m_platType));
}

bool PlatCenter::writeSaved(const char* name, const CPlistValue& dict) {
    // The caches folder is there on the phone from the start; here it is made on first use.
    if (m_packType == kPackTypeCaches) {
        std::error_code ec;
        std::filesystem::create_directories(m_folders.caches, ec);
    }
    const std::string folder = documentPath() + "/" + kSaveFolder;
    struct stat st {};
    // mkdir makes one level only, which is why the parent folder is created before.
    if (::stat(folder.c_str(), &st) != 0 && ::mkdir(folder.c_str(), 0755) != 0) return false;
    CPlistWriter writer;
    return writer.writeToFile(folder + "/" + name, dict);
}

bool PlatCenter::writeAccessInfo() {
    CPlistValue dict(CPlistValue::PLIST_DICT);
    // The version goes in so that chooseSettings can accept the file on the next start; without it
    // the saved file would be ignored.
    if (m_hasVersion) dict.addEntry("version", CPlistValue::string(m_version));
    dict.addEntry("AccessPlat", CPlistValue::integer(m_platType));
    dict.addEntry("MulitPlatEnable", CPlistValue::boolean(m_multiPlatEnable));
    return writeSaved(kAccessFile, dict);
}

bool PlatCenter::writePlatInfo() {
    CPlistValue dict(CPlistValue::PLIST_DICT);
    if (m_hasVersion) dict.addEntry("version", CPlistValue::string(m_version));
    dict.addEntry("DefBoot", CPlistValue::integer(m_firstBootPlat));
    // Keys and nesting must match what readPlatInfo looks up, or the saved list would come back
    // empty.
    CPlistValue items(CPlistValue::PLIST_ARRAY);
    for (const PlatInfo& info : m_platInfoArr) {
        CPlistValue item(CPlistValue::PLIST_DICT);
        item.addEntry("PlatName", CPlistValue::string(info.platName));
        item.addEntry("PlatType", CPlistValue::integer(info.platId));
        items.addElement(std::move(item));
    }
    dict.addEntry("BootItem", std::move(items));
    return writeSaved(kPlatFile, dict);
}

SinaCenter& PlatCenter::getSinaData() {
    if (!m_sinaData) m_sinaData.reset(new SinaCenter());
    return *m_sinaData;
}

NDDataCenter& PlatCenter::getNDDataCenter() {
    if (!m_ndDataCenter) {
        CSettings none;
        // Without a settings instance an empty local one stands in; it lives only for this call,
        // so nothing made here may keep a reference to it.
        const CSettings& settings = CSettings::instance() ? *CSettings::instance() : none;
        // A kit given earlier through setStorePlatformKit wins. m_platformKit owns the kit that
        // the centre refers to.
        if (!m_platformKit) m_platformKit = NDDataCenter::makeLocalKit(settings);
        std::string problem;
        m_ndDataCenter = NDDataCenter::fromSettings(settings, *m_platformKit, &problem);
        if (!problem.empty()) std::fprintf(stderr, "tillora: store platform: %s\n", problem.c_str());
    }
    return *m_ndDataCenter;
}

void PlatCenter::setStorePlatformKit(std::shared_ptr<IStorePlatformKit> kit) {
    // Ignored once the centre exists: it holds a plain reference to the current kit, and replacing
    // the pointer could destroy that kit under it.
    if (!m_ndDataCenter) m_platformKit = std::move(kit);
}

bool PlatCenter::isResMoved() const { return CResourceMove::isResMoved(m_folders.caches, m_version); }

CResourceMove::Result PlatCenter::moveFarmResourceFile() {
    // Other pack types read from the bundle, so this reports success with copied false and no
    // files.
    if (m_packType != kPackTypeCaches) {
        CResourceMove::Result nothing;
        nothing.ok = true;
        return nothing;
    }
    return CResourceMove::move(m_folders.bundle, m_folders.caches, m_version);
}

void PlatCenter::moveFarmResourceFileAsync(Post post, std::function<void(const CResourceMove::Result&)> done) {
    std::lock_guard<std::mutex> lock(m_copyMutex);
    // Requests made during a copy share its result. Queueing and the running test happen under one
    // lock, and the worker takes the list and clears m_copyRunning under the same lock, so a
    // request either joins this run or starts the next; none is lost.
    m_copyWaiters.emplace_back(std::move(post), std::move(done));
    if (m_copyRunning) return;
    m_copyRunning = true;
    // The worker before ended, or it would still be running.
    if (m_copyWorker.joinable()) m_copyWorker.join();
    m_copyWorker = std::thread([this] {
        const CResourceMove::Result result = moveFarmResourceFile();
        std::vector<std::pair<Post, std::function<void(const CResourceMove::Result&)>>> waiters;
        {
            std::lock_guard<std::mutex> lock(m_copyMutex);
            waiters.swap(m_copyWaiters);
            m_copyRunning = false;
        }
        // Posting happens on the worker thread, without the lock; where done runs is up to each
        // caller's Post. Each task carries its own copy of the result.
        for (auto& waiter : waiters)
            if (waiter.first && waiter.second) waiter.first([done = std::move(waiter.second), result] { done(result); });
    });
}

void PlatCenter::joinCopyWorker() {
    std::thread worker;
    {
        std::lock_guard<std::mutex> lock(m_copyMutex);
        // Moved out under the lock but joined after it: the worker needs m_copyMutex to finish, so
        // waiting with it held would deadlock.
        worker = std::move(m_copyWorker);
    }
    if (worker.joinable()) worker.join();
}

std::string PlatCenter::serverRootUrl() {
    const CUrl base(ServerConfig::baseUrl(g_urlID.load()));
    std::string root = "http://" + base.getHost();
    // Port 80 is the default for http and is left out; another, such as 8081, is appended as
    // ":8081".
    if (base.getPort() != 80) root += ":" + std::to_string(base.getPort());
    return root + "/";
}

void PlatCenter::netReachableTest(IUrlLoader& loader, const ISystemProxy& proxy, std::function<void(bool)> done) {
    tag_url_request request;
    request.url = serverRootUrl();
    const CUrl url(request.url);
    const bool useProxy = proxy.proxyFor(url.getHost(), request.proxyHost, request.proxyPort);
    {
        CAutoLock lock(&CDataPool::s_critSec);
        CDataPool* pool = CDataPool::getInsance();
        // Cleared first, so that a proxy from an earlier test does not stay when none applies now.
        // The block ends before load, so the pool's lock is not held during the request.
        pool->clearProxy();
        if (useProxy) pool->setProxy(request.proxyHost.c_str(), request.proxyPort);
    }
    loader.load(request, [done = std::move(done)](const tag_url_result& result) {
        if (done) done(result.ok);
    });
}

} // namespace GEngine
