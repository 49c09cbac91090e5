#pragma once
#include "FzClient/http/IMethodDelegate.h"

#include <string>

class TiXmlElement;

namespace GEngine {

class BaseTaskData;
class TaskSyncDelegate;

// Brings the base task tables up to date from the game server's task page: asks
// for every task newer than the highest ids known and for the current check
// numbers, merges the answer into the data pool's tables and writes them to the
// save folder's "/res/task.dat". A plain GET: no session, no action code, no
// signature.
//
// Started once; from then on it belongs to its HTTP method and is deleted with
// it, and its delegate with it.
class TaskSync : public IMethodDelegate {
public:
    // Longest texts taken from a reply, in GBK bytes with the terminator.
    static constexpr unsigned kNameBytes = 1024;
    static constexpr unsigned kTextBytes = 3072;

    explicit TaskSync(bool unused = false);
    ~TaskSync() override;
    TaskSync(const TaskSync&) = delete;
    TaskSync& operator=(const TaskSync&) = delete;

    // Takes the delegate (a replaced one is deleted).
    void setDelegate(TaskSyncDelegate* delegate);
    void startSync();

    // The task page on the host of the game server of that index.
    static std::string taskPageUrl(int urlId);
    // "M=..&A=..&MC=..&AC=.." from the tables' highest ids and check numbers.
    static std::string buildQuery(const BaseTaskData& tables);
    // Merges a reply into the tables. False, with nothing changed, when the
    // document is not a task page with at least one item.
    static bool mergeReply(BaseTaskData& tables, const TiXmlElement* root);
    // Where the merged tables are written.
    static std::string taskFilePath();

    void didReceiveResponse(const CHttpMethod* method, CHttpURLResponse& response) override;
    void didReceiveData(const CHttpMethod* method, char* data, unsigned int length) override;
    void didFinishLoading(const CHttpMethod* method) override;
    void didFailWithError(const CHttpMethod* method, eHttpError error, const char* text) override;
    void reConnectNotify(CHttpMethod* method) override;

private:
    void finish();

    std::string m_strReply;
    unsigned char m_bGzip = 1;
    TaskSyncDelegate* m_pDelegate = nullptr;
};

} // namespace GEngine
