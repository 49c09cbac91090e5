#pragma once

namespace GEngine {

// Language-text ids handed to didFaildDownload: 52301 to 52307 for HTTP client
// failures 1 to 7 (52300 + eHttpError), and these two; any other HTTP client
// failure as its bare code.
enum e_down_error {
    DOWN_ERROR_TOO_LARGE = 8,  // bare: the file passed the size its download states
    DOWN_ERROR_HTTP_BASE = 52300,
    DOWN_ERROR_STATUS = 52400, // a status other than 200 or 206
    DOWN_ERROR_FILE = 52401,   // the target cannot be opened or written
};

// What an HttpDownload reports, on the HTTP worker thread.
class DownloadDelegate {
public:
    // length bytes were written; written in all; total is the whole size (0 when
    // the server did not say).
    virtual void didDownloading(int length, int written, int total) { (void)length, (void)written, (void)total; }
    // The file is complete.
    virtual void didFinishDownload(int total) { (void)total; }
    // The download failed; error is a language-text id.
    virtual void didFaildDownload(int written, int total, e_down_error error) { (void)written, (void)total, (void)error; }
    virtual ~DownloadDelegate() = default;
};

} // namespace GEngine
