#pragma once
// What tests see of HTTP methods and downloads: every callback in order, with
// bounded waits for the last one.
#include "FzClient/http/CHttpMethod.h"
#include "FzClient/http/CHttpURLResponse.h"
#include "FzClient/http/DownloadDelegate.h"
#include "FzClient/http/IMethodDelegate.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace httptest {

const auto kLongWait = std::chrono::seconds(30);

// Outlives the delegates that report into it.
class Recorder {
public:
    void add(const std::string& event) {
        std::lock_guard<std::mutex> l(m_mutex);
        m_events.push_back(event);
        m_cv.notify_all();
    }
    void body(const char* data, unsigned n) {
        std::lock_guard<std::mutex> l(m_mutex);
        m_body.append(data, n);
    }
    void clearBody() {
        std::lock_guard<std::mutex> l(m_mutex);
        m_body.clear();
    }
    void field(const std::string& name, const char* value) {
        std::lock_guard<std::mutex> l(m_mutex);
        m_fields.push_back(name + "=" + (value ? value : "(none)"));
    }
    void gone() {
        std::lock_guard<std::mutex> l(m_mutex);
        ++m_gone;
        m_cv.notify_all();
    }
    // Until the delegate has been deleted (after its last callback).
    bool waitGone(int n = 1, std::chrono::milliseconds limit = kLongWait) {
        std::unique_lock<std::mutex> l(m_mutex);
        return m_cv.wait_for(l, limit, [&] { return m_gone >= n; });
    }
    bool waitEvent(const std::string& prefix, std::chrono::milliseconds limit = kLongWait) {
        std::unique_lock<std::mutex> l(m_mutex);
        return m_cv.wait_for(l, limit, [&] {
            for (const auto& e : m_events)
                if (e.compare(0, prefix.size(), prefix) == 0) return true;
            return false;
        });
    }
    std::vector<std::string> events() {
        std::lock_guard<std::mutex> l(m_mutex);
        return m_events;
    }
    std::string bodyText() {
        std::lock_guard<std::mutex> l(m_mutex);
        return m_body;
    }
    std::vector<std::string> fields() {
        std::lock_guard<std::mutex> l(m_mutex);
        return m_fields;
    }
    int count(const std::string& prefix) {
        std::lock_guard<std::mutex> l(m_mutex);
        int n = 0;
        for (const auto& e : m_events) n += e.compare(0, prefix.size(), prefix) == 0;
        return n;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::vector<std::string> m_events;
    std::vector<std::string> m_fields;
    std::string m_body;
    int m_gone = 0;
};

// Reports every callback of one method as "will", "response 200", "data",
// "finish", "fail 6 read exp", "reconnect"; keeps the body of the last attempt
// and the reply fields named in watch.
class RecordingDelegate : public GEngine::IMethodDelegate {
public:
    explicit RecordingDelegate(Recorder& r, std::vector<std::string> watch = {"x-conn"})
        : m_r(r), m_watch(std::move(watch)) {}
    ~RecordingDelegate() override {
        if (onGone) onGone();
        m_r.gone();
    }

    std::function<void(RecordingDelegate&)> onFinish;
    // Run as the delegate is released, after its last callback.
    std::function<void()> onGone;
    std::function<void(RecordingDelegate&)> onFail;
    std::function<void(RecordingDelegate&)> onReconnect;

    void willSendData(GEngine::CHttpMethod*) override { m_r.add("will"); }
    void didReceiveResponse(const GEngine::CHttpMethod*, GEngine::CHttpURLResponse& response) override {
        m_r.add("response " + std::to_string(response.getStatusCode()));
        for (const auto& name : m_watch) m_r.field(name, response.valueForHeader(name.c_str()));
    }
    void didReceiveData(const GEngine::CHttpMethod*, char* data, unsigned int length) override { m_r.body(data, length); }
    void didFinishLoading(const GEngine::CHttpMethod*) override {
        m_r.add("finish");
        if (onFinish) onFinish(*this);
    }
    void didFailWithError(const GEngine::CHttpMethod*, GEngine::eHttpError error, const char* text) override {
        m_r.add("fail " + std::to_string(error) + " " + (text ? text : "(null)"));
        if (onFail) onFail(*this);
    }
    void reConnectNotify(GEngine::CHttpMethod*) override {
        m_r.add("reconnect");
        m_r.clearBody();
        if (onReconnect) onReconnect(*this);
    }

private:
    Recorder& m_r;
    std::vector<std::string> m_watch;
};

// Reports a download as "progress", "done <total>" or "failed <written> <total> <error>".
class RecordingDownload : public GEngine::DownloadDelegate {
public:
    explicit RecordingDownload(Recorder& r) : m_r(r) {}
    ~RecordingDownload() override { m_r.gone(); }
    void didDownloading(int length, int written, int total) override {
        m_r.add("progress " + std::to_string(length) + " " + std::to_string(written) + " " + std::to_string(total));
    }
    void didFinishDownload(int total) override { m_r.add("done " + std::to_string(total)); }
    void didFaildDownload(int written, int total, GEngine::e_down_error error) override {
        m_r.add("failed " + std::to_string(written) + " " + std::to_string(total) + " " + std::to_string(error));
    }

private:
    Recorder& m_r;
};

// Events without the "progress" lines.
inline std::vector<std::string> outcome(Recorder& r) {
    std::vector<std::string> out;
    for (const auto& e : r.events())
        if (e.compare(0, 8, "progress") != 0) out.push_back(e);
    return out;
}

// A GET with short time-outs and the given reconnect budget.
inline GEngine::CHttpMethod* quickGet(const std::string& url, int budget = 2, int receiveMs = 5000) {
    auto* m = new GEngine::CHttpMethod(GEngine::METHOD_GET, GEngine::CUrl(url), GEngine::HTTP_VERSION_1_1);
    m->setTimeOutMs(5000, receiveMs);
    m->setReconnectTimes(budget);
    return m;
}

} // namespace httptest
