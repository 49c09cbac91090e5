/*
 * Fetches task updates from the server and folds them into the shared task tables. startSync
 * builds the query from the pool's tables and hands this object to a GET; the callbacks then
 * collect the body in m_strReply, and didFinishLoading parses, merges and saves it. The game lock
 * guards the tables both when the query is built and when the reply is merged. Success and failure
 * both end in finish, so the delegate learns that the sync is over, not that it worked.
 */
#include "FzClient/protocol/TaskSync.h"

#include "FzClient/data/BaseTaskData.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/FileUtil.h"
#include "FzClient/data/TextCodec.h"
#include "FzClient/data/XmlRead.h"
#include "FzClient/http/CGetMethod.h"
#include "FzClient/http/CUrl.h"
#include "FzClient/protocol/OwnedDelegate.h"
#include "FzClient/protocol/ServerConfig.h"
#include "FzClient/protocol/TaskSyncDelegate.h"
#include "FzCore/base/AppPath.h"
#include "FzCore/base/CAutoLock.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <tinyxml.h>

namespace GEngine {
namespace {

// The task page beside each game server's entry page.
const char* const kTaskPaths[ServerConfig::kUrlCount] = {
    "/up.task.php", "/up.task.php", "/tillora/up.task.php", "/up.task.php", "/up.task.php", "/up.task.php",
};

// Replaces out with the attribute converted to GBK when the attribute is there
// and converts; a text that is not UTF-8 keeps the old value.
void takeText(const TiXmlElement* item, const char* name, unsigned bytes, std::string& out) {
    const char* text = item->Attribute(name);
    if (!text) return;
    std::unique_ptr<char[]> buffer(new char[bytes]);
    // The conversion goes to a separate buffer, so a failure halfway cannot damage the old text.
    if (utf8ToGbk(text, buffer.get(), bytes) < 0) return;
    out = buffer.get();
}

} // namespace

TaskSync::TaskSync(bool) {}

TaskSync::~TaskSync() { delete m_pDelegate; }

void TaskSync::setDelegate(TaskSyncDelegate* delegate) {
    replaceOwnedDelegate(m_pDelegate, delegate);
}

std::string TaskSync::taskPageUrl(int urlId) {
    // Corrected before anything else, because the index picks both the server and the entry of
    // kTaskPaths. Port 80 is left out below, while a port of 8080 adds ":8080" before the path.
    if (urlId < 0 || urlId >= ServerConfig::kUrlCount) urlId = ServerConfig::kFallbackUrl;
    const CUrl base(ServerConfig::baseUrl(urlId));
    std::string url = "http://" + base.getHost();
    if (base.getPort() != 80) url += ":" + std::to_string(base.getPort());
    return url + kTaskPaths[urlId];
}

std::string TaskSync::buildQuery(const BaseTaskData& tables) {
    // Two tables share the M number and the higher id counts: main 120 and other 340 send M=340.
    const int mainId = std::max(tables.getMaxId(TASK_TYPE_MAIN), tables.getMaxId(TASK_TYPE_OTHER));
    // Check numbers are sent as signed ints, so 4294967295 goes out as MC=-1; mergeReply casts a
    // reply's number back the same way.
    return "M=" + std::to_string(mainId) + "&A=" + std::to_string(tables.getMaxId(TASK_TYPE_SPECIAL)) +
           "&MC=" + std::to_string(static_cast<int>(tables.MCheck)) +
           "&AC=" + std::to_string(static_cast<int>(tables.ACheck));
}

std::string TaskSync::taskFilePath() { return getSavePath() + "/res/task.dat"; }

void TaskSync::startSync() {
    std::string query;
    bool useProxy = false;
    std::string proxyHost;
    unsigned proxyPort = 0;
    {
        // Everything needed from the pool is copied in this block, so the lock is free again
        // before the request is built and started.
        CDataPool* pool = CDataPool::getInsance();
        CAutoLock lock(&CDataPool::s_critSec);
        query = buildQuery(pool->m_baseTaskData);
        useProxy = pool->m_bUseProxy;
        proxyHost = pool->m_strProxyHost;
        proxyPort = pool->m_nProxyPort;
    }
    auto* method = new CGetMethod(taskPageUrl(g_urlID.load()) + "?" + query);
    if (useProxy) method->setProxy(proxyHost.c_str(), proxyPort);
    m_bGzip = g_gzip.load() ? 1 : 0;
    if (m_bGzip) method->addRequestHeader("Accept-Encoding", "gzip,deflate");
    // The method owns this object from here on, so it must live on the heap, and no member is
    // touched after the call.
    method->executeMethod(this);
}

bool TaskSync::mergeReply(BaseTaskData& tables, const TiXmlElement* root) {
    // A reply without items also ends here: its check numbers are not taken and didFinishLoading
    // writes no file.
    if (!root || std::strcmp(root->Value(), "Task") != 0 || !root->FirstChildElement("Item")) return false;
    // Without an MCheck element the stored number is used and the table stays. With 3 stored, a 4
    // empties the main table before the items below refill it; ACheck does the same for the
    // special table.
    const uint32_t mainCheck =
        static_cast<uint32_t>(getElementInt(root, "MCheck", static_cast<int>(tables.MCheck)));
    const uint32_t activityCheck =
        static_cast<uint32_t>(getElementInt(root, "ACheck", static_cast<int>(tables.ACheck)));
    // A new check number means the server's table was rebuilt: ours goes first.
    if (mainCheck != tables.MCheck) tables.clearTable(TASK_TYPE_MAIN);
    if (activityCheck != tables.ACheck) tables.clearTable(TASK_TYPE_SPECIAL);
    tables.MCheck = mainCheck;
    tables.ACheck = activityCheck;

    for (const TiXmlElement* item = root->FirstChildElement("Item"); item; item = item->NextSiblingElement("Item")) {
        const int id = getAtrributeInt(item, "Id", -1);
        // An item without an id would land in the activity table as id 4294967295
        // and take over its highest id.
        if (id == -1) continue;
        const uint32_t uid = static_cast<uint32_t>(id);
        const uint32_t type = static_cast<uint32_t>(getAtrributeInt(item, "Type", -1));
        const e_task_type table = BaseTaskData::tableOf(uid, type);
        // Raised for known tasks too, since the highest id is what the next buildQuery sends.
        tables.raiseMaxId(table, uid);
        // A known task is updated in place, and takeText leaves the texts its item does not carry
        // as they were.
        tag_base_task* task = tables.valueBaseTaskById(uid, table);
        if (!task) {
            task = new tag_base_task;
            task->Id = uid;
            task->Type = type;
            // addBaseTask is given no table, so Id and Type are filled in before the call.
            tables.addBaseTask(task);
        }
        task->Id = uid;
        task->Type = type;
        takeText(item, "Name", kNameBytes, task->Name);
        takeText(item, "Target", kTextBytes, task->Target);
        takeText(item, "Award", kTextBytes, task->Award);
        takeText(item, "Dscp", kTextBytes, task->Dscp);
        takeText(item, "Title", kTextBytes, task->Title);
    }
    tables.sortAllBaseData();
    return true;
}

void TaskSync::didReceiveResponse(const CHttpMethod*, CHttpURLResponse&) {}

void TaskSync::didReceiveData(const CHttpMethod*, char* data, unsigned int length) {
    if (data && length) m_strReply.append(data, length);
}

// A reconnect starts the body over; without the clear, the part already received would stand in
// front of the new one and spoil the XML.
void TaskSync::reConnectNotify(CHttpMethod*) { m_strReply.clear(); }

void TaskSync::didFinishLoading(const CHttpMethod*) {
    TiXmlDocument doc;
    doc.Parse(m_strReply.c_str(), nullptr, TIXML_ENCODING_UTF8);
    // A parse error becomes a null root, which mergeReply answers with false; the tables and the
    // file stay as they are, and finish still runs.
    const TiXmlElement* root = doc.Error() ? nullptr : doc.RootElement();
    CDataPool* pool = CDataPool::getInsance();
    CAutoLock lock(&CDataPool::s_critSec);
    if (mergeReply(pool->m_baseTaskData, root)) {
        const std::string path = taskFilePath();
        // The save folder's "res" may not exist yet on a first start.
        const std::string folder = path.substr(0, path.rfind('/'));
        if (!isDirExists(folder.c_str())) createDir(folder.c_str());
        pool->m_baseTaskData.writeTaskBin(path.c_str());
    }
    finish();
}

void TaskSync::didFailWithError(const CHttpMethod*, eHttpError, const char*) {
    CAutoLock lock(&CDataPool::s_critSec);
    finish();
}

// Both callers hold the game lock, so didSynFinish runs under it.
void TaskSync::finish() {
    if (m_pDelegate) m_pDelegate->didSynFinish();
}

} // namespace GEngine
