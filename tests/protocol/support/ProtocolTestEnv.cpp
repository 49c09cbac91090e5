/*
 * Gives a protocol test the parts of the client it needs: language texts, a data pool, the UI
 * manager with a recording toast, a message box and a waiting view. run() starts a ProbeRequest
 * and blocks until that request has been destroyed, so the reply has been dealt with by the time a
 * test looks at the result. What the request saw goes into a shared RequestProbe, which outlives
 * it and guards its fields with a mutex. UI state is read under the data pool's lock instead. The
 * constructor and destructor set the same global protocol settings, so one test's changes do not
 * reach the next.
 */
#include "tests/protocol/support/ProtocolTestEnv.h"

#include "FzClient/ExitCode.h"
#include "FzClient/ClientScreens.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/protocol/CRanchStateMgr.h"
#include "FzClient/protocol/IRewardAnimator.h"
#include "FzClient/protocol/ServerConfig.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/ui/CBlinkView.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CFrame.h"
#include "FzCore/ui/CMessageBox.h"
#include "FzCore/ui/CStatic.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CToastViewBase.h"
#include "FzCore/ui/CUIManager.h"
#include "FzCore/ui/CUIMouseListener.h"
#include "tests/support/HttpClientReset.h"
#include "tests/support/UiTestEnv.h"

#include <tinyxml.h>


using namespace GEngine;

namespace tillora::test {
namespace {

// A toast that keeps every text it was shown with.
class RecordingToast : public CToastViewBase {
public:
    explicit RecordingToast(std::shared_ptr<std::vector<std::string>> shown) : m_shown(std::move(shown)) {}
    // A copy shares the list of shown texts, so the test sees a text whichever copy of the toast
    // is shown.
    CNode* Copy() override { return finishCopy(new RecordingToast(m_shown)); }
    void setText(const std::string& text) override { m_text = text; }
    void setDuration(int ms) override { m_duration = ms; }
    // Records at show time, not in setText(): a text that is set but not shown leaves no trace,
    // and one shown twice is listed twice.
    void show() override { m_shown->push_back(m_text); }
    void hide() override {}

private:
    std::shared_ptr<std::vector<std::string>> m_shown;
    std::string m_text;
    int m_duration = 0;
};

} // namespace

// Keeps the values of the latest parse and counts how many there were. It does not end the wait:
// waitDone() goes on until finished() is called.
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

// The condition is tested under the mutex before sleeping, so a request that finished before this
// call is not missed. Returns false when the limit passes first.
bool RequestProbe::waitDone(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(m_mutex);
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

// The destructor is the signal that the request is over, whether or not a reply was parsed. Its
// body runs before the members and the base class go, so the reply buffer can still be measured
// here.
ProbeRequest::~ProbeRequest() { m_probe->finished(replyBuffer().size()); }

void ProbeRequest::didParseXml(TiXmlElement* result, e_act_code, unsigned int uid, std::string& session) {
    TiXmlPrinter printer;
    // Without indents and line breaks the result prints as one line, which tests can compare as a
    // plain string. A null result is recorded as an empty string and still counts as a parse.
    printer.SetIndent("");
    printer.SetLineBreak("");
    if (result) result->Accept(&printer);
    m_probe->parsed(printer.Str(), uid, session);
    if (onParse) onParse(result, *this);
}

// The texts that the handling of a reply may look up. Those with placeholders let a test read the
// arguments back: task text "abc" with level 7 comes out as "abc|7".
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

ProtocolTestEnv::ProtocolTestEnv(const TestLanguage::Texts& extraTexts, const std::set<unsigned>& without)
    : m_folders(false), m_language([&] {
          TestLanguage::Texts texts;
          // `without` filters the standard texts and not `extraTexts`: an id named in both is
          // dropped from the first group and still added from the second.
          for (const auto& text : envelopeTexts())
              if (!without.count(text.first)) texts.push_back(text);
          texts.insert(texts.end(), extraTexts.begin(), extraTexts.end());
          return texts;
      }()),
      m_toasts(std::make_shared<std::vector<std::string>>()) {
    g_urlID = 1;
    g_gzip = 1;
    g_encrypt = 0;
    ExitCode::s_RetCode = 0;
    NavigateAction::clearFrameQueue();
    // Held to the end of the constructor, so the data pool and the UI are set up as one step for
    // other threads that take this lock.
    CAutoLock lock(&CDataPool::s_critSec);
    installClientScreens();
    CDataPool::getInsance();
    m_ui = makeUiSingletons();
    m_ui->addToastView(new RecordingToast(m_toasts));
    m_box = new CMessageBox(CMessageBox::STYLE_POSITIVE);
    m_box->setVisible(false);
    m_ui->addMessageBox(m_box);
    m_waiting = new CFrame();
    // The blink view is a child of the frame, so showing or hiding the frame is enough and
    // waitingShown() has one flag to read.
    m_waiting->addChild(new CBlinkView(), 0, 0, true);
    m_waiting->setVisible(false);
    m_ui->addWaitingView(m_waiting);
}

ProtocolTestEnv::~ProtocolTestEnv() {
    // Every successful reply hands its times to the state pollers, which start on
    // the first: they stop first, as the client's own shut-down stops them.
    CRanchStateMgr::destroyInstance();
    // Workers next: they may still be handling a reply that touches the UI.
    shutDownHttpClient();
    setRewardAnimator(nullptr);
    {
        // Taken only after the pollers and the workers have stopped. Held across those shut-downs,
        // it would block a thread that needs it to finish, and the shut-down would wait for that
        // thread.
        CAutoLock lock(&CDataPool::s_critSec);
        NavigateAction::clearFrameQueue();
        dropUiSingletons();
        CDataPool::destroy();
    }
    g_urlID = 1;
    g_gzip = 1;
    g_encrypt = 0;
    ExitCode::s_RetCode = 0;
}

bool ProtocolTestEnv::run(e_act_code act, const std::function<void(ProbeRequest&)>& fill,
                          std::shared_ptr<RequestProbe>* probeOut) {
    // The probe is shared between this call, the request and the caller. After a time-out the
    // request may still be running and will report to it later, so it must not live on this stack.
    auto probe = std::make_shared<RequestProbe>();
    if (probeOut) *probeOut = probe;
    auto* request = new ProbeRequest(act, probe);
    if (fill) fill(*request);
    // From here on the request must not be touched: its destructor is what ends the wait below,
    // and it may run on another thread at once.
    request->startRequest();
    return probe->waitDone();
}

std::vector<std::string> ProtocolTestEnv::toasts() {
    CAutoLock lock(&CDataPool::s_critSec);
    // Returns a copy made under the lock, so the caller can go through it while later toasts are
    // added.
    return *m_toasts;
}

bool ProtocolTestEnv::waitingShown() {
    CAutoLock lock(&CDataPool::s_critSec);
    return m_waiting->isVisible();
}

bool ProtocolTestEnv::messageBoxShown() {
    CAutoLock lock(&CDataPool::s_critSec);
    return m_box->isVisible();
}

std::string ProtocolTestEnv::messageBoxTitle() {
    CAutoLock lock(&CDataPool::s_critSec);
    // A box without a title view and a box with an empty title both give an empty string.
    return m_box->getTitleView() ? m_box->getTitleView()->getCaption() : std::string();
}

std::string ProtocolTestEnv::messageBoxText() {
    CAutoLock lock(&CDataPool::s_critSec);
    return m_box->getContentView() ? m_box->getContentView()->getText() : std::string();
}

// Calls the button's listener directly, with no hit test, so the click also goes through while the
// box is hidden. Without a button or a listener nothing happens. The handler runs on the calling
// thread with the data pool's lock held.
void ProtocolTestEnv::clickMessageBoxButton() {
    CAutoLock lock(&CDataPool::s_critSec);
    CButton* button = m_box->getPositiveButton();
    CUIMouseListener* listener = button ? button->getMouseListener() : nullptr;
    if (listener) listener->mouseClicked(CUIMouseEvent(0, button, 0, 0));
}

} // namespace tillora::test
