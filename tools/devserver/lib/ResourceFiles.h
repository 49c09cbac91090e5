#pragma once
#include "tools/devserver/lib/Reply.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace devserver {

class DevServer;
struct RecordedRequest;

// Files the server hands out over plain GET, as a web server would: the
// resource list and the resources it names. Whole files get 200; a request
// with "Range: bytes=N-" or "bytes=N-M" gets 206 with that part, one that
// starts past the end 416; a missing file 404. Safe to change from a test while
// the server runs.
class ResourceFiles {
public:
    // One file of a resource list: where the client keeps it, and the URL part
    // under the list's base URL that fetches it.
    struct ListEntry {
        std::string clientPath;  // below the client's run path, "/res/..."
        std::string urlPart;
        std::string bytes;       // what the client must end up with
    };

    ResourceFiles();

    // Serves path (the URL path, "/files/a.bin").
    void put(const std::string& path, std::string bytes);
    void remove(const std::string& path);
    bool has(const std::string& path) const;
    // The next request for path gets the head and only the first bytes of what
    // it asked for, then the connection closes.
    void dropNextAfter(const std::string& path, size_t bytes);
    // The next count requests for path are answered with status and no file
    // (a server that fails for a while).
    void failNext(const std::string& path, int count, int status = 500);

    // Answers every request whose path starts with prefix from these files.
    void serve(DevServer& server, const std::string& prefix);
    Reply replyFor(const RecordedRequest& request);

    // A resource list for entries, with their sizes and digests, fetched from
    // baseUrl; empty when an entry does not fit the list format.
    static std::string buildList(const std::string& baseUrl, const std::vector<ListEntry>& entries);

private:
    struct State {
        std::mutex mutex;
        std::map<std::string, std::shared_ptr<const std::string>> files;
        std::map<std::string, size_t> drops;
        std::map<std::string, std::pair<int, int>> failures;  // count left, status
    };
    std::shared_ptr<State> m_state;
};

} // namespace devserver
