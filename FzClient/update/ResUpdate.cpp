/*
 * Runs the resource update as a chain of downloads: the list is fetched, parsed and renamed into
 * place, the files under the run path are compared with it, and those missing or different are
 * fetched one after another. Each download carries a FileDownload that passes its events back to
 * the updater, and a finished file starts the next from inside its own callback. m_nIndex moves on
 * only when a file is in place, and m_nErrorState tells retry() which step to repeat. A delegate
 * call may end in stopUpdate, so live() is asked again before the next one.
 */
#include "FzClient/update/ResUpdate.h"

#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/data/FileUtil.h"
#include "FzClient/http/ConnectionMgr.h"
#include "FzClient/http/HttpDownload.h"
#include "FzClient/update/ResUpdateDelegate.h"
#include "FzCore/base/AppPath.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/base/FileBytes.h"

#include <mutex>
#include <unistd.h>

namespace GEngine {
namespace {

// A downloaded file that does not match the list, or a list that does not read.
constexpr int kTextDamaged = 53373;
constexpr uint64_t kMaxListBytes = 64ull << 20;

std::mutex g_instanceMutex;
std::shared_ptr<ResUpdate> g_instance;

// The side file goes with the data, so the next attempt does not start from what is left of a
// rejected download.
void removeDownload(const std::string& path) {
    ::unlink(path.c_str());
    ::unlink(HttpDownload::sideFilePath(path).c_str());
}

} // namespace

ResUpdate::ResUpdate() : m_config(getRunPath()) {}

ResUpdate::~ResUpdate() { delete m_pDelegate; }

ResUpdate* ResUpdate::getInstance() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (!g_instance) g_instance.reset(new ResUpdate);
    return g_instance.get();
}

bool ResUpdate::hasInstance() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    return g_instance != nullptr;
}

void ResUpdate::stopUpdate() {
    std::shared_ptr<ResUpdate> updater;
    {
        // The instance is taken out under the lock but shut down outside it: a worker callback
        // that calls getInstance or hasInstance would otherwise wait for this lock while the join
        // below waits for that worker.
        std::lock_guard<std::mutex> lock(g_instanceMutex);
        updater.swap(g_instance);
    }
    if (!updater) return;
    updater->m_bStopped = true;
    // Off a worker this joins the workers, and every download (with its hold on
    // the updater) is gone when it returns; on a worker it only closes the
    // connections, and the download being reported lets go of the updater after
    // its callback.
    ConnectionMgr::destroyInstance();
}

void ResUpdate::setDelegate(ResUpdateDelegate* delegate) {
    // Setting the same delegate again must not delete it, or m_pDelegate would point to freed
    // memory.
    if (delegate == m_pDelegate) return;
    delete m_pDelegate;
    m_pDelegate = delegate;
}

void ResUpdate::setServerCode(int version, int source) {
    m_nVersion = version;
    m_nSource = source;
}

void ResUpdate::setConfigUrl(const char* url) {
    if (!url) return;
    m_strConfigUrl = url;
    m_bConfigUrlSet = 1;
}

void ResUpdate::setHightPriorityResUrl(const char* url) {
    if (url && *url) m_strPriorityUrl = url;
}

void ResUpdate::applyProxy(HttpDownload& download) const {
    CAutoLock lock(&CDataPool::s_critSec);
    const CDataPool* pool = CDataPool::peekInstance();
    if (pool && pool->m_bUseProxy) download.setProxy(pool->m_strProxyHost.c_str(), static_cast<int>(pool->m_nProxyPort));
}

void ResUpdate::verifyRes() {
    if (m_pDelegate) validResFile();
}

void ResUpdate::validResFile() {
    m_vecBadRes.clear();
    // The index belongs to the list just emptied, so both are reset together.
    m_nIndex = 0;
    m_config.readConfig();
    for (const tag_res_data& entry : m_config.entries()) {
        std::string target;
        // A path the list must not name is never opened; it stays bad and its
        // download is refused. A digest field that holds no digest makes the
        // file bad as a wrong digest does.
        bool good = ResConfig::resolvePath(m_config.runPath(), entry.strPath, target) &&
                    ResConfig::matchesEntry(target, entry.uSize, entry.strMd5);
        if (good) continue;
        ResDetail bad;
        bad.strPath = entry.strPath;
        getFileNameFromPath(entry.strPath.c_str(), bad.strFileName);
        bad.uSize = entry.uSize;
        bad.strUrl = entry.strUrl;
        bad.strMd5 = entry.strMd5;
        m_vecBadRes.push_back(std::move(bad));
    }
}

void ResUpdate::startUpdateCfg() {
    if (!live() || !m_bConfigUrlSet) return;
    // The list is fetched beside the one in use and replaces it only once it reads.
    const std::string part = m_config.filePath() + kPartSuffix;
    ::unlink(part.c_str());
    // Deleted here only if the start is refused; after a successful start it may already be
    // running on a worker and is not touched again.
    auto* download = new HttpDownload(DOWN_TYPE_PLAIN);
    download->setSizeLimit(kMaxListBytes);
    download->setDelegate(new FileDownload(shared_from_this(), std::string(), true));
    applyProxy(*download);
    if (!download->startDownload(m_strConfigUrl.c_str(), part.c_str())) {
        m_nErrorState = ERROR_CONFIG;
        delete download;
    }
}

void ResUpdate::startDownloadNextRes() {
    if (!live()) return;
    if (m_nIndex >= m_vecBadRes.size()) {
        // Nothing left to fetch.
        m_pDelegate->allFileDownFinish();
        if (live()) m_pDelegate->updateFinish();
        return;
    }
    ResDetail file = m_vecBadRes[m_nIndex];
    std::string name = file.strFileName;
    m_pDelegate->oneFileStartDown(name, static_cast<int>(file.uSize));
    if (!live()) return;
    std::string target, part;
    // The part name is resolved on its own, since a symbolic link under that name could lead out
    // of the run path even when the target does not.
    if (!ResConfig::resolvePath(m_config.runPath(), file.strPath, target) ||
        !ResConfig::resolvePath(m_config.runPath(), file.strPath + kPartSuffix, part)) {
        fileFailed(file, 0, 0, DOWN_ERROR_FILE);
        return;
    }
    const std::string base = m_strPriorityUrl.empty() ? m_config.baseUrl() : m_strPriorityUrl;
    const std::string url = base + file.strUrl;
    // Without a list URL this is DOWN_TYPE_RESUME for every file; with one, only while
    // m_nErrorState still holds ERROR_FILE.
    const e_down_type mode = m_bConfigUrlSet && m_nErrorState != ERROR_FILE ? DOWN_TYPE_FRESH_RANGE : DOWN_TYPE_RESUME;
    auto* download = new HttpDownload(mode);
    download->setSizeLimit(file.uSize);
    download->setDelegate(new FileDownload(shared_from_this(), file.strFileName, false));
    applyProxy(*download);
    if (!download->startDownload(url.c_str(), part.c_str())) {
        m_nErrorState = ERROR_FILE;
        delete download;
    }
}

void ResUpdate::retry() {
    // The state is read and cleared before the step starts, because a refused start sets it again.
    // Any state but ERROR_CONFIG leads to the file at m_nIndex, which a failure has not moved.
    const bool listFailed = m_nErrorState == ERROR_CONFIG;
    m_nErrorState = ERROR_NONE;
    if (listFailed)
        startUpdateCfg();
    else
        startDownloadNextRes();
}

void ResUpdate::configDownloaded() {
    if (!live()) return;
    const std::string part = m_config.filePath() + kPartSuffix;
    std::string bytes, baseUrl;
    std::vector<tag_res_data> entries;
    // The parse here only proves that the list reads; its results are dropped, and verifyRes loads
    // the list again from its final place.
    if (!readWholeFile(part, bytes, kMaxListBytes) || !ResConfig::parse(bytes, baseUrl, entries)) {
        ::unlink(part.c_str());
        m_nErrorState = ERROR_CONFIG;
        m_pDelegate->getConfigFileFaile(getErrStr(kTextDamaged).c_str());
        return;
    }
    if (!replaceFileWith(part, m_config.filePath())) {
        ::unlink(part.c_str());
        m_nErrorState = ERROR_CONFIG;
        m_pDelegate->getConfigFileFaile(getErrStr(DOWN_ERROR_FILE).c_str());
        return;
    }
    m_pDelegate->configFileFinish();
    if (!live()) return;
    verifyRes();
    // With no bad file only updateFinish is reported, without allFileDownFinish.
    if (!m_vecBadRes.empty())
        startDownloadNextRes();
    else
        m_pDelegate->updateFinish();
}

void ResUpdate::fileDownloading(const std::string& name, int length, int written, int total) {
    if (!live()) return;
    std::string shown = name;
    m_pDelegate->oneFileDowning(shown, length, written, total);
}

void ResUpdate::fileDownloaded(const std::string& name) {
    if (!live() || m_nIndex >= m_vecBadRes.size()) return;
    // The file is taken from m_nIndex, as only one download runs at a time; name serves for
    // display alone.
    const ResDetail file = m_vecBadRes[m_nIndex];
    std::string target;
    uint64_t size = 0;
    if (!ResConfig::resolvePath(m_config.runPath(), file.strPath, target)) {
        fileFailed(file, 0, 0, DOWN_ERROR_FILE);
        return;
    }
    const std::string part = target + kPartSuffix;
    // Only a file that is what the list says goes in place.
    if (!ResConfig::matchesEntry(part, file.uSize, file.strMd5, &size)) {
        removeDownload(part);
        fileFailed(file, static_cast<int>(size), static_cast<int>(file.uSize), kTextDamaged);
        return;
    }
    if (!replaceFileWith(part, target)) {
        removeDownload(part);
        fileFailed(file, static_cast<int>(size), static_cast<int>(file.uSize), DOWN_ERROR_FILE);
        return;
    }
    // With three bad files the index goes from 0 to 3, and 3 >= 3 ends the update. A failure above
    // returns before this line, so retry() fetches the same file.
    ++m_nIndex;
    std::string shown = name;
    m_pDelegate->oneFileDownFinish(shown);
    if (!live()) return;
    if (m_nIndex >= m_vecBadRes.size()) {
        m_pDelegate->allFileDownFinish();
        if (live()) m_pDelegate->updateFinish();
    } else {
        // Runs inside the finished download's callback, so that download still exists while the
        // next one starts.
        startDownloadNextRes();
    }
}

// The part file is left where it is, unlike one that fails the check in fileDownloaded.
void ResUpdate::downloadFailed(bool isConfig, const std::string& name, int written, int total, e_down_error error) {
    // More bytes than the download states are not the file it stands for.
    const int textId = error == DOWN_ERROR_TOO_LARGE ? kTextDamaged : error;
    if (isConfig) {
        m_nErrorState = ERROR_CONFIG;
        if (live()) m_pDelegate->getConfigFileFaile(getErrStr(textId).c_str());
        return;
    }
    ResDetail file;
    file.strFileName = name;
    fileFailed(file, written, total, textId);
}

void ResUpdate::fileFailed(const ResDetail& file, int written, int total, int textId) {
    m_nErrorState = ERROR_FILE;
    if (!live()) return;
    std::string shown = file.strFileName;
    const std::string text = getErrStr(textId);
    // A progress report of length 0 gives the delegate the final counts before the failure itself
    // is reported.
    m_pDelegate->oneFileDowning(shown, 0, written, total);
    if (live()) m_pDelegate->oneFileDownFaile(shown, text.c_str());
}

FileDownload::FileDownload(std::shared_ptr<ResUpdate> owner, std::string name, bool isConfig)
    : m_owner(std::move(owner)), m_strName(std::move(name)), m_bConfig(isConfig ? 1 : 0) {}

FileDownload::~FileDownload() = default;

void FileDownload::didDownloading(int length, int written, int total) {
    if (!m_bConfig) m_owner->fileDownloading(m_strName, length, written, total);
}

// The total is ignored, because the updater judges the written file itself: the list by parsing
// it, a resource file by its size and digest.
void FileDownload::didFinishDownload(int) {
    if (m_bConfig)
        m_owner->configDownloaded();
    else
        m_owner->fileDownloaded(m_strName);
}

void FileDownload::didFaildDownload(int written, int total, e_down_error error) {
    m_owner->downloadFailed(m_bConfig != 0, m_strName, written, total, error);
}

} // namespace GEngine
