/*
 * Saves the body of an HTTP GET to a file and can continue a partial file through a Range request.
 * startDownload opens the target and hands itself to a method, whose callbacks then drive the
 * work: a response decides whether body bytes are accepted, data writes them, and finish or
 * failure closes the file and reports the end. m_nWritten ties these steps together: it is the
 * offset a resume asks for, and a 206 is taken only when it starts exactly there. A side file can
 * keep that count between runs; if it disagrees with the target's real length, the download
 * restarts from zero.
 */
#include "FzClient/http/HttpDownload.h"

#include "FzClient/http/CGetMethod.h"
#include "FzClient/http/CHttpURLResponse.h"
#include "FzCore/base/CByteReader.h"
#include "FzCore/base/CByteWriter.h"
#include "FzCore/base/FileBytes.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace GEngine {
namespace {

// Digits only; false for anything else or a value past 63 bits.
bool parseCount(const std::string& text, int64_t& out) {
    // Eighteen digits at most, so the sum below cannot overflow an int64_t, nor can the sum of two
    // parsed values.
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    out = 0;
    for (char c : text) out = out * 10 + (c - '0');
    return true;
}

std::string trimmed(const char* text) {
    std::string s = text ? text : "";
    size_t b = s.find_first_not_of(" \t");
    size_t e = s.find_last_not_of(" \t");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// "bytes A-B/T" or "bytes */T"; start and total are -1 where the field says "*".
bool parseContentRange(const char* value, int64_t& start, int64_t& total) {
    std::string s = trimmed(value);
    if (s.compare(0, 6, "bytes ") != 0) return false;
    s = trimmed(s.c_str() + 6);
    size_t slash = s.find('/');
    if (slash == std::string::npos) return false;
    std::string range = s.substr(0, slash), whole = s.substr(slash + 1);
    total = -1;
    if (whole != "*" && !parseCount(whole, total)) return false;
    start = -1;
    if (range == "*") return true;
    size_t dash = range.find('-');
    int64_t end = 0;
    // "bytes 500-999/1000" gives start 500 and total 1000. start may already be set when the end
    // turns out bad, so callers must look at the result first.
    return dash != std::string::npos && parseCount(range.substr(0, dash), start) &&
           parseCount(range.substr(dash + 1), end) && end >= start;
}

// The offset of a "bytes=N-" request header, or -1.
int64_t rangeStartOf(const CHttpMethod* method) {
    const char* value = method ? method->valueRequestHeader("Range") : nullptr;
    if (!value) return -1;
    std::string s = value;
    if (s.compare(0, 6, "bytes=") != 0 || s.empty() || s.back() != '-') return -1;
    int64_t start = -1;
    // "bytes=500-" has 10 characters: 6 of prefix and one dash leave 3, "500". A bare "bytes=-"
    // leaves an empty text, which parseCount refuses.
    return parseCount(s.substr(6, s.size() - 7), start) ? start : -1;
}

int clampInt(int64_t v) { return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v); }

std::string rangeFrom(int64_t offset) { return "bytes=" + std::to_string(offset) + "-"; }

// Creates every missing folder above path.
void makeParentFolders(const std::string& path) {
    // The search starts at index 1 so that the root slash does not yield an empty folder name.
    // "/a/b/f" makes "/a" and "/a/b"; the last part is the file itself. A failure is not returned,
    // but shows when openTarget cannot open the file.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        std::string folder = path.substr(0, slash);
        if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) return;
    }
}

} // namespace

HttpDownload::HttpDownload(e_down_type type) : m_type(type) {}

HttpDownload::~HttpDownload() {
    closeTarget();
    delete m_pDelegate;
}

void HttpDownload::setDelegate(DownloadDelegate* delegate) {
    if (delegate == m_pDelegate) return;
    // The delegate is owned here: replacing it deletes the old one, and the destructor deletes the
    // last. The check above keeps setting the same pointer again from destroying it.
    delete m_pDelegate;
    m_pDelegate = delegate;
}

void HttpDownload::setProxy(const char* host, int port) {
    if (!host) return;
    m_bProxy = 1;
    m_strProxyHost = host;
    m_nProxyPort = port;
}

int HttpDownload::readSideFile(const std::string& target) {
    std::string bytes;
    // A missing, wrongly sized or non-positive record counts as 0, which matches only an empty
    // target, so a non-empty file without a usable record is started over.
    if (!readWholeFile(sideFilePath(target), bytes, 64) || bytes.size() != 4) return 0;
    CByteReader reader(bytes);
    int32_t count = reader.i32le();
    return reader.ok() && count > 0 ? count : 0;
}

void HttpDownload::writeSideFile() {
    CByteWriter writer;
    writer.i32le(static_cast<int32_t>(clampInt(m_nWritten)));
    writeFileAtomic(sideFilePath(m_strPath), writer.data());
}

void HttpDownload::deleteSideFile() { ::unlink(sideFilePath(m_strPath).c_str()); }

bool HttpDownload::openTarget(const char* mode) {
    closeTarget();
    makeParentFolders(m_strPath);
    m_pFile = std::fopen(m_strPath.c_str(), mode);
    return m_pFile != nullptr;
}

void HttpDownload::closeTarget() {
    if (m_pFile) {
        // Buffered bytes may reach the disk only at the close, so a full disk can first show here.
        // That is why didFinishLoading closes before it judges success.
        if (std::fclose(m_pFile) != 0) m_bWriteError = true;
        m_pFile = nullptr;
    }
}

int64_t HttpDownload::targetLength() {
    if (!m_pFile) return m_nWritten;
    // Without the flush, bytes still in the stdio buffer would be missing from the size fstat
    // gives.
    std::fflush(m_pFile);
    struct stat st {};
    if (fstat(fileno(m_pFile), &st) != 0) return m_nWritten;
    return static_cast<int64_t>(st.st_size);
}

int HttpDownload::startDownload(const char* url, const char* path) {
    if (!url || !path) return 0;
    m_strPath = path;
    // Append mode keeps the bytes a resume continues from and puts each write at the end; "wb"
    // empties the file.
    if (!openTarget(m_type == DOWN_TYPE_RESUME ? "a+b" : "wb")) {
        if (m_pDelegate) m_pDelegate->didFaildDownload(0, 0, DOWN_ERROR_FILE);
        return 0;
    }
    auto* method = new CGetMethod(url);
    if (m_bProxy) method->setProxy(m_strProxyHost.c_str(), static_cast<unsigned>(m_nProxyPort));
    if (m_bSizeLimit) {
        // The stated size replaces the reply cap (which has no 0: an empty file
        // is held to its size here, byte by byte); the deadline gets time for the
        // whole file at the slowest rate on top.
        method->setMaxBodyBytes(std::max<uint64_t>(m_nSizeLimit, 1));
        const uint64_t extraSeconds = m_nSizeLimit / kSlowestBytesPerSecond;
        // The extra seconds are capped at INT_MAX before the multiplication, so the product fits
        // 64 bits; clampInt then brings the sum back into int range.
        method->setRequestDeadlineMs(clampInt(int64_t{method->requestDeadlineMs()} +
                                              static_cast<int64_t>(std::min<uint64_t>(extraSeconds, INT_MAX) * 1000)));
    }
    if (m_type == DOWN_TYPE_RESUME) {
        int64_t kept = readSideFile(m_strPath);
        // With 700 recorded and 700 on disk the request asks for "bytes=700-"; with 900 on disk
        // the file is emptied and it asks for "bytes=0-".
        m_nWritten = targetLength();
        // A side file that does not match the target cannot be trusted: start over.
        if (kept != m_nWritten) {
            if (!openTarget("wb")) {
                delete method;
                if (m_pDelegate) m_pDelegate->didFaildDownload(0, 0, DOWN_ERROR_FILE);
                return 0;
            }
            m_nWritten = 0;
        }
        method->addRequestHeader("Range", rangeFrom(m_nWritten).c_str());
    } else if (m_type == DOWN_TYPE_FRESH_RANGE) {
        closeTarget();
        deleteSideFile();
        if (!openTarget("wb")) {
            delete method;
            if (m_pDelegate) m_pDelegate->didFaildDownload(0, 0, DOWN_ERROR_FILE);
            return 0;
        }
        method->addRequestHeader("Range", rangeFrom(0).c_str());
    }
    method->executeMethod(this); // from here on the method owns this download
    return 1;
}

void HttpDownload::fail(e_down_error error) {
    // The first outcome wins: a bad status reported from the response is not reported again when
    // the method finishes.
    if (m_bReported) return;
    m_bReported = true;
    if (m_pDelegate) m_pDelegate->didFaildDownload(clampInt(m_nWritten), clampInt(m_nTotal), error);
}

bool HttpDownload::passesLimit(int64_t bytes) {
    // A negative count means the server gave none, and passes. A count equal to the limit passes
    // too; one byte more sets m_bTooLarge, which later callbacks act on.
    if (!m_bSizeLimit || bytes < 0 || static_cast<uint64_t>(bytes) <= m_nSizeLimit) return true;
    m_bTooLarge = true;
    return false;
}

// May run twice, once when the excess is seen and again when the method ends. The second pass
// changes nothing: the file is closed, the unlinks find nothing and fail stays silent.
void HttpDownload::failTooLarge() {
    m_bTooLarge = true;
    m_bAccepting = false;
    closeTarget();
    // What came is not the file the download stands for: nothing of it stays to
    // be resumed from.
    ::unlink(m_strPath.c_str());
    deleteSideFile();
    fail(DOWN_ERROR_TOO_LARGE);
}

void HttpDownload::didReceiveResponse(const CHttpMethod* method, CHttpURLResponse& response) {
    m_nStatus = response.getStatusCode();
    m_nRangeStart = rangeStartOf(method);
    m_bAccepting = false;
    if (m_bReported) return;
    int64_t start = -1, total = -1, length = -1;
    const char* contentRange = response.valueForHeader("content-range");
    bool haveRange = contentRange && parseContentRange(contentRange, start, total);
    const char* contentLength = response.valueForHeader("content-length");
    if (contentLength && !parseCount(trimmed(contentLength), length)) length = -1;

    if (m_nStatus == 200) {
        m_nTotal = haveRange && total >= 0 ? total : length >= 0 ? length : 0;
        if (!passesLimit(length) || !passesLimit(m_nTotal)) {
            failTooLarge();
            return;
        }
        // A whole file, also when a range was asked: what is on disk goes.
        if (m_nWritten > 0 || targetLength() > 0) {
            // Reopening empties the file; otherwise the full body would be appended to the part
            // kept for a resume.
            if (!openTarget("wb")) {
                m_bWriteError = true;
                fail(DOWN_ERROR_FILE);
                return;
            }
            m_nWritten = 0;
        }
        m_bAccepting = true;
        return;
    }
    if (m_nStatus == 206) {
        // The part must continue the file exactly where it ends.
        if (!haveRange || start < 0 || start != m_nWritten) {
            fail(DOWN_ERROR_STATUS);
            return;
        }
        m_nTotal = total >= 0 ? total : 0;
        // A part without a stated total is checked by where it would end: start 500 plus length
        // 600 is 1100, over a limit of 1000.
        if (!passesLimit(total) || (length >= 0 && !passesLimit(start + length))) {
            failTooLarge();
            return;
        }
        m_bAccepting = true;
        return;
    }
    if (m_nStatus == 416 && haveRange && start < 0 && total >= 0 && m_nRangeStart >= 0 && total == m_nWritten &&
        m_nRangeStart == m_nWritten) {
        // Nothing left to fetch: the file on disk is already whole.
        m_nTotal = total;
        m_bAlreadyWhole = true;
        return;
    }
    fail(DOWN_ERROR_STATUS);
}

void HttpDownload::didReceiveData(const CHttpMethod*, char* data, unsigned int length) {
    if (!m_bAccepting || m_bReported || !m_pFile) return;
    // Checked before the write, so a piece that would cross the limit is dropped whole.
    if (!passesLimit(m_nWritten + static_cast<int64_t>(length))) {
        failTooLarge();
        return;
    }
    if (std::fwrite(data, 1, length, m_pFile) != length) {
        // Only noted here; didFinishLoading turns it into the file error once the method ends.
        m_bWriteError = true;
        m_bAccepting = false;
        return;
    }
    m_nWritten += length;
    if (m_pDelegate) m_pDelegate->didDownloading(static_cast<int>(length), clampInt(m_nWritten), clampInt(m_nTotal));
}

// Takes the offset from the file, not the running count, since a failed write may have left part
// of a piece. With 300 bytes on disk the retry asks for "bytes=300-", and a 200 reply instead
// empties the file.
void HttpDownload::reConnectNotify(CHttpMethod* method) {
    // The next attempt continues the file as it stands.
    m_nWritten = targetLength();
    m_bAccepting = false;
    m_nStatus = 0;
    if (method) method->setRequestHeader("Range", rangeFrom(m_nWritten).c_str());
}

void HttpDownload::didFinishLoading(const CHttpMethod*) {
    if (m_bTooLarge) {
        failTooLarge();
        return;
    }
    closeTarget();
    bool whole = m_bAlreadyWhole || (availStatusCode() && m_bAccepting);
    // A total of 0 means unknown, so any length is accepted then; otherwise the count must match
    // exactly.
    bool complete = whole && !m_bWriteError && (m_nTotal <= 0 || m_nWritten == m_nTotal);
    if (complete && !m_bReported) {
        if (keepsSideFile()) deleteSideFile();
        m_bReported = true;
        if (m_pDelegate) m_pDelegate->didFinishDownload(clampInt(m_nTotal));
        return;
    }
    // Not whole: keep the count so a resume starts from what is really on disk.
    if (keepsSideFile()) writeSideFile();
    // A write error outranks the rest. An accepted body that ended short, say 700 of 1000 bytes,
    // is reported as a read error, and a reply that was never accepted as a status error.
    if (m_bWriteError)
        fail(DOWN_ERROR_FILE);
    else if (whole)
        fail(static_cast<e_down_error>(DOWN_ERROR_HTTP_BASE + HTTP_ERROR_READ));
    else
        fail(DOWN_ERROR_STATUS);
}

void HttpDownload::didFailWithError(const CHttpMethod*, eHttpError error, const char*) {
    if (m_bTooLarge || error == HTTP_ERROR_TOO_LARGE) {
        failTooLarge();
        return;
    }
    closeTarget();
    if (keepsSideFile()) writeSideFile();
    // Error 3 becomes 52303; a code outside 1 to 7 is passed on unchanged.
    int code = error >= 1 && error <= 7 ? DOWN_ERROR_HTTP_BASE + error : static_cast<int>(error);
    fail(static_cast<e_down_error>(code));
}

} // namespace GEngine
