/*
 * Runs single requests against the local game server and reports what came back. run() gives a
 * ProbeRequest a shared RequestProbe and blocks on it; the request copies the parsed reply into
 * the probe, and its destructor signals the end. The environment around it builds the client world
 * from a text table and resets the server selection both before and after.
 */
#include "tests/support/ProtocolTestEnv.h"

#include "FzClient/data/CDataPool.h"

#include "tests/support/HttpClientReset.h"

#include <tinyxml.h>

using namespace GEngine;

namespace tillora::test {

// A second parse overwrites the values of the first; only the count shows that there were two.
void RequestProbe::parsed(const std::string& resultXml, unsigned int uid, const std::string& session) {
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_parsed;
    m_resultXml = resultXml;
    m_uid = uid;
    m_session = session;
}

void RequestProbe::finished(size_t bufferBytes) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_done = true;
    m_bufferBytes = bufferBytes;
    m_cv.notify_all();
}

bool RequestProbe::waitDone(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(m_mutex);
    // The condition is tested before waiting, so a request that finished earlier returns at once,
    // and a stray wake-up does not end the wait.
    return m_cv.wait_for(lock, limit, [&] { return m_done; });
}

int RequestProbe::parseCount() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_parsed;
}

std::string RequestProbe::resultXml() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_resultXml;
}

unsigned int RequestProbe::uid() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_uid;
}

std::string RequestProbe::session() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_session;
}

size_t RequestProbe::bufferBytes() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bufferBytes;
}

ProbeRequest::ProbeRequest(e_act_code act, std::shared_ptr<RequestProbe> probe)
    : IRanchRequest(act), m_probe(std::move(probe)) {}

ProbeRequest::~ProbeRequest() {
    // Must come before finished(), which wakes the test thread that may read this flag at once.
    // The shared pointer keeps the probe alive here even when the test has stopped waiting.
    m_probe->releasedUnderGameLock(GEngine::CDataPool::s_critSec.isHeldByCurrentThread());
    m_probe->finished(replyBuffer().size());
}

void ProbeRequest::didParseXml(TiXmlElement* result, e_act_code, unsigned int uid, std::string& session) {
    TiXmlPrinter printer;
    // No indent and no line breaks put the XML on one line for plain string comparison. A null
    // result is still counted as a parse, with empty text.
    printer.SetIndent("");
    printer.SetLineBreak("");
    if (result) result->Accept(&printer);
    m_probe->parsed(printer.Str(), uid, session);
    // Runs after the recording, so changes it makes to the tree do not show in resultXml().
    if (onParse) onParse(result, *this);
}

TestLanguage::Texts ProtocolTestEnv::envelopeTexts() {
    return {
        {51008, "%s"},  // network failure, with the error's text
        {52301, ""}, {52302, ""}, {52303, ""}, {52304, ""}, {52305, ""}, {52306, ""}, {52307, ""}, {52308, ""},
        {53373, ""},  // malformed reply
        {53324, ""},  // lost-session box: title, text, button
        {52403, ""}, {52404, ""}, {53360, ""},
        {10003, ""},
        {53118, ""},        // level up
        {53318, "%s|%d"},   // task text with its level
        {53372, "%d"},      // task level not reached
    };
}

ProtocolTestEnv::ProtocolTestEnv(const TestLanguage::Texts& extraTexts, const std::set<unsigned>& without) {
    resetServerSelection();
    ClientWorld::Options options;
    options.resources = false;
    options.manualClock = false;
    options.scene = false;
    options.commonViews = true;
    // The exclusion applies to the envelope's texts only; an id given in extraTexts is added even
    // if it is listed in without.
    for (const auto& text : envelopeTexts())
        if (!without.count(text.first)) options.texts.push_back(text);
    options.texts.insert(options.texts.end(), extraTexts.begin(), extraTexts.end());
    m_world = std::make_unique<ClientWorld>(options);
}

ProtocolTestEnv::~ProtocolTestEnv() {
    // Workers may still be handling a reply that touches the UI.
    stopReplies();
    // Reset by hand because members are destroyed after this body, and the world has to be gone
    // before the server selection is reset.
    m_world.reset();
    resetServerSelection();
}

bool ProtocolTestEnv::run(e_act_code act, const std::function<void(ProbeRequest&)>& fill,
                          std::shared_ptr<RequestProbe>* probeOut) {
    auto probe = std::make_shared<RequestProbe>();
    // Handed out before the start, so the caller has the probe even when run() returns false.
    if (probeOut) *probeOut = probe;
    // Nothing here deletes the request: its destruction is the very event waitDone() waits for, so
    // it must not be touched after startRequest().
    auto* request = new ProbeRequest(act, probe);
    if (fill) fill(*request);
    request->startRequest();
    return probe->waitDone();
}

} // namespace tillora::test
