#pragma once
#include "FzClient/http/DownloadDelegate.h"
#include "FzClient/update/ResConfig.h"
#include "FzClient/update/ResDetail.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace GEngine {

class HttpDownload;
class ResUpdateDelegate;

// What an update fetches first.
enum e_update_step {
    UPDATE_STEP_CONFIG = 1, // a new resource list, then the files it names that do not match
    UPDATE_STEP_FILES = 2,  // only the files that do not match the list held
};

// Brings the resource files under the run path in line with the resource list:
// fetches a new list when the server names one, then every file that is missing
// or does not match, one at a time, and reports each step to the update
// screen's delegate. Fetched files are written beside their target, checked
// against the list's size and digest and only then put in place.
//
// One per process. The screen drives it from its own thread; download events
// arrive on HTTP workers. Apart from stopUpdate, the screen calls in only while
// no download is running (before the first, after a failure).
class ResUpdate : public std::enable_shared_from_this<ResUpdate> {
public:
    // The server's "nothing to do", "update required" and "update offered".
    static constexpr int kSourceCurrent = 10000;
    static constexpr int kSourceRequired = 20030;
    static constexpr int kSourceOffered = 20040;
    // Files are fetched into this name beside the target.
    static constexpr const char* kPartSuffix = ".part";

    // Made on the first call (with the run path of that moment).
    static ResUpdate* getInstance();
    static bool hasInstance();
    // Ends the update: stops the HTTP client so that no download event arrives
    // any more, and deletes the updater with its delegate. Safe from any thread;
    // from inside a download callback the HTTP workers are not joined there and
    // the updater goes once that callback has returned.
    static void stopUpdate();

    ~ResUpdate();
    ResUpdate(const ResUpdate&) = delete;
    ResUpdate& operator=(const ResUpdate&) = delete;

    // Owned; a delegate set before is deleted.
    void setDelegate(ResUpdateDelegate* delegate);
    ResUpdateDelegate* getDelegate() const { return m_pDelegate; }
    // The login reply's version and source codes.
    void setServerCode(int version, int source);
    void setUpdateStep(e_update_step step) { m_eStep = step; }
    // The list URL; also marks it as set. Null: nothing.
    void setConfigUrl(const char* url);
    // Replaces the list's base URL for file downloads. Null or empty: nothing.
    void setHightPriorityResUrl(const char* url);
    std::vector<ResDetail>& getVecBadRes() { return m_vecBadRes; }
    int getCfgValidCode() const { return m_nSource; }
    int getServerVersion() const { return m_nVersion; }
    e_update_step getUpdateStep() const { return m_eStep; }
    int getErrorState() const { return m_nErrorState; }
    size_t getCurrentIndex() const { return m_nIndex; }
    const ResConfig& getConfig() const { return m_config; }

    // With a delegate: rebuilds the list of files that are missing or do not
    // match (validResFile).
    void verifyRes();
    // With a delegate and a list URL: fetches the resource list.
    void startUpdateCfg();
    // Fetches the file at the current index of the bad-file list.
    void startDownloadNextRes();
    // After a failure: repeats the failed step.
    void retry();

    // Download events, from FileDownload.
    void configDownloaded();
    void fileDownloading(const std::string& name, int length, int written, int total);
    void fileDownloaded(const std::string& name);
    void downloadFailed(bool isConfig, const std::string& name, int written, int total, e_down_error error);

private:
    enum { ERROR_NONE = -1, ERROR_CONFIG = 1, ERROR_FILE = 3 };

    ResUpdate();
    void validResFile();
    // Whether delegate calls may still be made.
    bool live() const { return m_pDelegate && !m_bStopped.load(); }
    void fileFailed(const ResDetail& file, int written, int total, int textId);
    void applyProxy(HttpDownload& download) const;

    ResConfig m_config;
    ResUpdateDelegate* m_pDelegate = nullptr;
    std::string m_strConfigUrl;
    unsigned char m_bConfigUrlSet = 0;
    std::vector<ResDetail> m_vecBadRes;
    size_t m_nIndex = 0;
    int m_nErrorState = ERROR_NONE;
    int m_nVersion = 0;
    int m_nSource = kSourceCurrent;
    e_update_step m_eStep = UPDATE_STEP_FILES;
    std::string m_strPriorityUrl;
    std::atomic<bool> m_bStopped{false};
};

// The download delegate the resource update gives each download: the resource
// list or one file. It keeps its updater alive until the download is gone, so
// an update stopped from inside a download callback is deleted only after that
// callback has returned.
class FileDownload : public DownloadDelegate {
public:
    // An empty name is the resource list.
    FileDownload(std::shared_ptr<ResUpdate> owner, std::string name, bool isConfig);
    ~FileDownload() override;

    void didDownloading(int length, int written, int total) override;
    void didFinishDownload(int total) override;
    void didFaildDownload(int written, int total, e_down_error error) override;

    const std::string& name() const { return m_strName; }
    bool isConfig() const { return m_bConfig != 0; }

private:
    std::shared_ptr<ResUpdate> m_owner;
    std::string m_strName;
    unsigned char m_bConfig;
};

} // namespace GEngine
