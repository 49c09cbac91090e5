#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "AccessPlat/CResourceMove.h"
#include "AccessPlat/SinaCenter.h"

namespace GEngine {

class CPlistValue;
class IStorePlatformKit;
class NDDataCenter;
class ISystemProxy;
class IUrlLoader;

// One platform the chooser offers.
struct PlatInfo {
    std::string platName;
    int platId = 0;
};

// The shell's build and account-system settings: the platform type (mirrored
// into the data pool), whether the player may choose it, the platforms offered,
// the channel id, the pack type, and the first-run copy of the resources. The
// settings come from property lists in the read-only bundle and from saved
// copies under documentPath() + "/Tillora", which count only while their
// "version" equals the shipped plat.plist's.
//
// Main thread only, except the copy and the probe, which run on workers and
// hand their results back through the post function they are given.
class PlatCenter {
public:
    static constexpr int kPackTypeBundle = 101;
    static constexpr int kPackTypeCaches = 102;
    // The saved settings' folder below documentPath().
    static constexpr const char* kSaveFolder = "Tillora";

    using Post = std::function<void(std::function<void()>)>;

    // The read-only bundle and the writable per-user folder.
    struct Folders {
        std::string bundle;
        std::string caches;
    };

    // Reads the pack type, chooses the save path, reads the access settings,
    // the platform list and the channel id, in this order.
    explicit PlatCenter(Folders folders);
    ~PlatCenter();
    PlatCenter(const PlatCenter&) = delete;
    PlatCenter& operator=(const PlatCenter&) = delete;

    // The one centre of the process, on the bundle and caches folders of the
    // settings (getBundlePath, getCachesPath); made on first use.
    static PlatCenter& shareCenter();
    // Ends it (a copy still running is waited for); the next shareCenter makes a new one.
    static void destroyShareCenter();

    const std::string& bondlePath() const { return m_folders.bundle; }
    // Pack type 102: the caches folder; otherwise the bundle.
    const std::string& documentPath() const;
    const std::string& savePath() const { return m_savePath; }
    int packType() const { return m_packType; }
    // The channel id of "channel.plist"; empty (and hasChannelId false) without one.
    const std::string& channelId() const { return m_channelId; }
    bool hasChannelId() const { return m_hasChannelId; }

    // Platform types outside 10000 to 10005 are taken as 10000 (none chosen).
    int platType() const { return m_platType; }
    // Stores the type and hands it to the data pool (made when needed) under the game lock.
    void setPlatType(int type);
    bool multiPlatEnable() const { return m_multiPlatEnable; }
    void setMultiPlatEnable(bool enable) { m_multiPlatEnable = enable; }
    std::vector<PlatInfo>& platInfoArr() { return m_platInfoArr; }
    const std::vector<PlatInfo>& platInfoArr() const { return m_platInfoArr; }
    int firstBootPlat() const { return m_firstBootPlat; }
    void setFirstBootPlat(int type) { m_firstBootPlat = type; }
    // The shipped plat.plist's "version"; hasPlatPlistVersion false without one.
    const std::string& platPlistVersion() const { return m_version; }
    bool hasPlatPlistVersion() const { return m_hasVersion; }

    // Save the access settings and the platform list (atomically); false when
    // the folder or the file cannot be written.
    bool writeAccessInfo();
    bool writePlatInfo();

    SinaCenter& getSinaData();
    // The store platform's centre, made on first use from the settings
    // (CSettings::instance(), or none) on the kit set before, else on the local
    // stand-in kit at platform_base_url.
    NDDataCenter& getNDDataCenter();
    // The kit the centre is made on; only before its first use.
    void setStorePlatformKit(std::shared_ptr<IStorePlatformKit> kit);

    // The first-run copy, for pack type 102 only (others: nothing to do, ok);
    // made again when the shipped plat.plist's version is not the one the copy
    // there was made for. Runs on the calling thread.
    CResourceMove::Result moveFarmResourceFile();
    // The same on a worker; done gets the result through post. A call while a
    // copy runs waits for that copy's result instead of starting another.
    void moveFarmResourceFileAsync(Post post, std::function<void(const CResourceMove::Result&)> done);
    bool isResMoved() const;

    // Hands the system proxy for the game server's host to the data pool (or
    // clears it), then probes the server's root address through loader; done
    // gets whether a whole reply came (any status), on the main thread.
    void netReachableTest(IUrlLoader& loader, const ISystemProxy& proxy, std::function<void(bool)> done);
    // The root address the probe asks: the current game server's scheme, host and port, and "/".
    static std::string serverRootUrl();

private:
    void readPackType();
    void selectSavePath();
    void readAccess();
    void readPlatInfo();
    void readChannelId();
    // The version compared with the saved files' := the shipped file's.
    void readShippedVersion(const char* name);
    // The saved dictionary when it exists and carries the version, else the shipped one.
    bool chooseSettings(const char* name, CPlistValue& out) const;
    bool writeSaved(const char* name, const CPlistValue& dict);
    void joinCopyWorker();

    Folders m_folders;
    int m_packType = kPackTypeCaches;
    std::string m_savePath;
    std::string m_channelId;
    bool m_hasChannelId = false;
    bool m_multiPlatEnable = false;
    int m_platType = 10000;
    std::vector<PlatInfo> m_platInfoArr;
    int m_firstBootPlat = 10001;
    std::string m_version;
    bool m_hasVersion = false;
    std::unique_ptr<SinaCenter> m_sinaData;
    // The centre goes before the kit it talks to.
    std::shared_ptr<IStorePlatformKit> m_platformKit;
    std::unique_ptr<NDDataCenter> m_ndDataCenter;

    std::mutex m_copyMutex;
    std::thread m_copyWorker;
    bool m_copyRunning = false;
    std::vector<std::pair<Post, std::function<void(const CResourceMove::Result&)>>> m_copyWaiters;
};

} // namespace GEngine
