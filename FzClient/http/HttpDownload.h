#pragma once
#include "FzClient/http/DownloadDelegate.h"
#include "FzClient/http/IMethodDelegate.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace GEngine {

// How a download treats what is already on disk.
enum e_down_type {
    DOWN_TYPE_PLAIN = 1,       // written from scratch, no range asked (also any other value)
    DOWN_TYPE_RESUME = 2,      // continue from the count kept in the side file
    DOWN_TYPE_FRESH_RANGE = 3, // side file dropped, written from scratch with a range from 0
};

// Fetches one file over GET straight into a file on disk. In modes 2 and 3 the
// count of bytes written is kept in a side file (the target path + ".tmp", 4
// bytes little-endian) when a download fails, so the next one can resume.
class HttpDownload : public IMethodDelegate {
public:
    explicit HttpDownload(e_down_type type);
    ~HttpDownload() override;

    // Slowest transfer a download with a stated size is given time for, on top
    // of the settings' deadline.
    static constexpr int64_t kSlowestBytesPerSecond = 4096;

    // Owned; deleted with the download.
    void setDelegate(DownloadDelegate* delegate);
    // The size the file may reach, as its list or request states it; without
    // one the request's reply cap is the bound. A reply that says it is larger
    // fails at once, a body that grows past it fails when it does; either way
    // (also past the reply cap) the target and its side file are removed and
    // the delegate is told DOWN_ERROR_TOO_LARGE. Set before startDownload.
    void setSizeLimit(uint64_t bytes) {
        m_nSizeLimit = bytes;
        m_bSizeLimit = true;
    }
    void setProxy(const char* host, int port);
    // 1 when the request was queued: the download then belongs to its HTTP
    // method. 0 when the target cannot be opened (the delegate was told 52401):
    // the caller deletes the download.
    int startDownload(const char* url, const char* path);
    bool availStatusCode() const { return m_nStatus == 200 || m_nStatus == 206; }

    static std::string sideFilePath(const std::string& target) { return target + ".tmp"; }
    // The count kept in a side file; 0 when it is missing or not 4 bytes.
    static int readSideFile(const std::string& target);

    void didReceiveResponse(const CHttpMethod* method, CHttpURLResponse& response) override;
    void didReceiveData(const CHttpMethod* method, char* data, unsigned int length) override;
    void didFinishLoading(const CHttpMethod* method) override;
    void didFailWithError(const CHttpMethod* method, eHttpError error, const char* text) override;
    void reConnectNotify(CHttpMethod* method) override;

private:
    bool openTarget(const char* mode);
    void closeTarget();
    int64_t targetLength();
    void writeSideFile();
    void deleteSideFile();
    bool keepsSideFile() const { return m_type == DOWN_TYPE_RESUME || m_type == DOWN_TYPE_FRESH_RANGE; }
    void fail(e_down_error error);
    // Whether a file of this many bytes passes the bound; marks the download
    // too large when it does.
    bool passesLimit(int64_t bytes);
    // Removes what a too-large download wrote and reports it.
    void failTooLarge();

    int64_t m_nWritten = 0;
    int64_t m_nTotal = 0;
    int m_nStatus = 0;
    FILE* m_pFile = nullptr;
    DownloadDelegate* m_pDelegate = nullptr;
    e_down_type m_type;
    std::string m_strPath;
    std::string m_strProxyHost;
    int m_nProxyPort = 0;
    unsigned char m_bProxy = 0;
    // Per attempt: the offset the request's range asked for (-1: no range), and
    // whether the reply's bytes go into the file.
    int64_t m_nRangeStart = -1;
    bool m_bAccepting = false;
    // A 416 that says the file is already whole.
    bool m_bAlreadyWhole = false;
    bool m_bWriteError = false;
    uint64_t m_nSizeLimit = 0;
    bool m_bSizeLimit = false;
    bool m_bTooLarge = false;
    // Reported once: after a failure nothing more is said.
    bool m_bReported = false;
};

} // namespace GEngine
