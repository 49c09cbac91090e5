/*
 * Shows one web page through WPE WebKit. Addresses over http and https are fetched by the page
 * loader on worker threads and their bytes handed to the engine; other addresses are loaded by the
 * engine itself. pump() drives this on the main thread: it starts the queued navigation, runs the
 * engine's events, takes answered fetches and checks the time limit. The serial number, the
 * current fetch and the loading flag decide which reports still count. A delegate call may destroy
 * the view, so steps that make one return false when it did.
 */
#include "Platform/web/CWpeWebView.h"

#include "Platform/web/CWpeEngine.h"

#include <wpe/webkit.h>
#include <wpe/fdo.h>
#include <wayland-server.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace GEngine {

namespace {

// Fetches the page loader answered, for the main thread to pick up.
struct Inbox {
    std::mutex lock;
    // The number is the navigation's serial, which drainInbox compares to tell a late answer from
    // the wanted one.
    std::deque<std::pair<uint64_t, tag_page_response>> done;
};

// Shared by the worker and the view, so the flags stay valid for a worker that outlives the view.
struct Fetch {
    std::atomic<bool> cancel{false};
    // Set as the worker's last act, so joining a finished one hardly waits.
    std::atomic<bool> finished{false};
    std::thread worker;
};

struct Navigation {
    tag_web_request request;
    e_WebNavigationType type;
};

// Decides who loads an address: true goes to the page loader, anything else to the engine.
bool isHttp(const std::string& url) {
    return g_ascii_strncasecmp(url.c_str(), "http://", 7) == 0 || g_ascii_strncasecmp(url.c_str(), "https://", 8) == 0;
}

// Takes null, which the engine gives as the address of a view that has loaded nothing.
bool isFile(const char* url) { return url && g_ascii_strncasecmp(url, "file:", 5) == 0; }
bool isFile(const std::string& url) { return isFile(url.c_str()); }

e_WebNavigationType navigationType(WebKitNavigationType type) {
    switch (type) {
    case WEBKIT_NAVIGATION_TYPE_LINK_CLICKED: return WebNavigationLinkClicked;
    case WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED: return WebNavigationFormSubmitted;
    case WEBKIT_NAVIGATION_TYPE_BACK_FORWARD: return WebNavigationBackForward;
    case WEBKIT_NAVIGATION_TYPE_RELOAD: return WebNavigationReload;
    case WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED: return WebNavigationFormResubmitted;
    default: return WebNavigationOther;
    }
}

// Milliseconds from the monotonic clock, cut to 32 bits, so it wraps after about 49 days.
uint32_t eventTime() { return static_cast<uint32_t>(g_get_monotonic_time() / 1000); }

// "text/html; charset=gbk" -> "text/html" and "gbk".
void splitContentType(const std::string& contentType, std::string& mime, std::string& charset) {
    mime = contentType.substr(0, contentType.find(';'));
    mime.erase(std::remove_if(mime.begin(), mime.end(), [](char c) { return g_ascii_isspace(c); }), mime.end());
    if (mime.empty()) mime = "text/html";
    charset.clear();
    const char* at = g_strstr_len(contentType.c_str(), -1, "charset=");
    if (!at) return;
    at += 8;
    while (*at == '"' || *at == '\'' || *at == ' ') ++at;
    while (*at && *at != ';' && *at != '"' && *at != '\'' && !g_ascii_isspace(*at)) charset += *at++;
}

// A key outside the list gives 0, which sendKey drops.
uint32_t keysym(e_WebKey key) {
    switch (key) {
    case WebKeyReturn: return WPE_KEY_Return;
    case WebKeyBackspace: return WPE_KEY_BackSpace;
    case WebKeyDelete: return WPE_KEY_Delete;
    case WebKeyTab: return WPE_KEY_Tab;
    case WebKeyEscape: return WPE_KEY_Escape;
    case WebKeyLeft: return WPE_KEY_Left;
    case WebKeyRight: return WPE_KEY_Right;
    case WebKeyUp: return WPE_KEY_Up;
    case WebKeyDown: return WPE_KEY_Down;
    case WebKeyHome: return WPE_KEY_Home;
    case WebKeyEnd: return WPE_KEY_End;
    case WebKeyPageUp: return WPE_KEY_Page_Up;
    case WebKeyPageDown: return WPE_KEY_Page_Down;
    }
    return 0;
}

uint32_t buttonMask(int button) {
    switch (button) {
    case 1: return wpe_input_pointer_modifier_button1;
    case 2: return wpe_input_pointer_modifier_button2;
    case 3: return wpe_input_pointer_modifier_button3;
    default: return 0;
    }
}

// Script answers wait here by number: the engine may answer after the view
// that asked has gone, and then the answer is dropped.
using ScriptDone = std::function<void(const tag_script_answer&)>;
// The owner is only compared, never followed, so it may point at something already gone.
struct PendingScript {
    const void* owner;
    ScriptDone done;
};
// One table for the views of the process, without a lock, so it is for the main thread only.
std::map<uint64_t, PendingScript>& pendingScripts() {
    static std::map<uint64_t, PendingScript> pending;
    return pending;
}

tag_script_answer scriptAnswer(WebKitWebView* view, GAsyncResult* result) {
    tag_script_answer answer;
    answer.supported = true;
    GError* error = nullptr;
    WebKitJavascriptResult* js = webkit_web_view_run_javascript_finish(view, result, &error);
    if (!js) {
        answer.error = error ? error->message : "the script did not run";
        if (error) g_error_free(error);
        return answer;
    }
    JSCValue* value = webkit_javascript_result_get_js_value(js);
    // A script that ends in undefined or null still counts as ok, with an empty value.
    answer.ok = true;
    if (!jsc_value_is_undefined(value) && !jsc_value_is_null(value)) {
        char* text = jsc_value_to_string(value);
        if (text) answer.value = text;
        g_free(text);
    }
    webkit_javascript_result_unref(js);
    return answer;
}

void onScriptDone(GObject* source, GAsyncResult* result, gpointer data) {
    const uint64_t id = GPOINTER_TO_SIZE(data);
    // Finished before the lookup, so the engine's result is collected and freed even when nobody
    // waits for it any more.
    tag_script_answer answer = scriptAnswer(WEBKIT_WEB_VIEW(source), result);
    auto found = pendingScripts().find(id);
    if (found == pendingScripts().end()) return;
    // Moved out and erased before the call, because the callback may run another script or destroy
    // the view, and both change the table.
    ScriptDone done = std::move(found->second.done);
    pendingScripts().erase(found);
    if (done) done(answer);
}

void runScript(WebKitWebView* view, const void* owner, const std::string& script, ScriptDone done) {
    static uint64_t next = 0;
    const uint64_t id = ++next;
    // Entered before the engine is asked. The engine carries only the number, not a pointer into
    // the view.
    pendingScripts().emplace(id, PendingScript{owner, std::move(done)});
    webkit_web_view_run_javascript(view, script.c_str(), nullptr, onScriptDone, GSIZE_TO_POINTER(id));
}

// Removes the waiting callbacks of one view, so none runs after the view is gone.
void dropScripts(const void* owner) {
    auto& pending = pendingScripts();
    for (auto it = pending.begin(); it != pending.end();) it = it->second.owner == owner ? pending.erase(it) : std::next(it);
}

// The page's width at zoom 1 against the view's, for shrinking wide pages.
const char* const kMeasureWidth =
    "(function(){var d=document.documentElement,b=document.body;"
    "var w=Math.max(d?d.scrollWidth:0,b?b.scrollWidth:0);"
    "return w>0?window.innerWidth/w:1;})()";

} // namespace

// What the backend's callbacks reach; it outlives the view's object when the
// engine keeps its page a little longer, and then only hands buffers back.
struct BackendLink {
    // Null once the view is destroyed; the backend's callbacks test it before touching the view.
    CWpeWebView::Impl* owner = nullptr;
    wpe_view_backend_exportable_fdo* exportable = nullptr;
};

struct CWpeWebView::Impl {
    std::shared_ptr<IPageLoader> loader;
    std::shared_ptr<CWpeEngine> engine;
    BackendLink* link = nullptr;
    WebKitWebView* view = nullptr;
    IWebView* self = nullptr;
    IWebViewDelegate* delegate = nullptr;
    // Expires with the view: a delegate call that destroyed it is noticed.
    std::shared_ptr<int> life = std::make_shared<int>(0);

    // Size in device pixels. The engine is given these divided by scale, so 750 at scale 2 is a
    // page 375 wide.
    int width = 0;
    int height = 0;
    float scale = 1.0f;
    bool fit = false;

    // The last frame as RGBA, rows packed without padding.
    std::vector<uint8_t> pixels;
    int frameWidth = 0;
    int frameHeight = 0;
    bool dirty = false;
    std::function<void()> redraw;

    uint32_t buttons = 0;

    std::chrono::milliseconds timeLimit = CWpeWebView::kLoadTimeLimit;
    std::chrono::steady_clock::time_point deadline;

    // One slot: a later request replaces one that has not started. pump() starts it, so asking for
    // a load never calls the delegate on the spot.
    std::optional<Navigation> queued;
    // Goes up with each navigation begun, which makes answers to earlier fetches recognisable as
    // stale.
    uint64_t serial = 0;
    std::shared_ptr<Inbox> inbox = std::make_shared<Inbox>();
    // Workers not yet joined, including those whose page is no longer wanted.
    std::vector<std::shared_ptr<Fetch>> fetches;
    std::shared_ptr<Fetch> fetch;  // the one whose page is wanted
    tag_web_request fetchRequest;
    // True from begin() until the load finishes, fails or is dropped. It is cleared before the
    // delegate hears of the end, so each load is reported as ended at most once.
    bool loading = false;
    // Who started what the engine loads: a fetched page shown (its start was
    // told with the fetch), an address this view handed over, or the engine
    // going somewhere by itself (a page redirect, a script, a form post).
    enum class Origin { None, Fetched, Issued, Engine };
    // Set just before the engine is asked to load, and moved to origin when the engine reports the
    // start.
    Origin pending = Origin::None;
    Origin origin = Origin::None;
    bool passNext = false;  // the engine's next plain navigation is one this view issued
    // What reload() repeats.
    std::optional<tag_web_request> last;

    wpe_view_backend* backend() const {
        return link ? wpe_view_backend_exportable_fdo_get_view_backend(link->exportable) : nullptr;
    }

    // Calls the delegate; false when that destroyed the view.
    template <class F>
    bool tell(F&& call) {
        // Without a delegate nothing can have destroyed the view, so this counts as alive.
        if (!delegate) return true;
        // A local weak pointer, because after the call this object may be freed and only locals
        // can be read.
        std::weak_ptr<int> alive = life;
        call(*delegate);
        return !alive.expired();
    }

    // Returns whether the view survived; the delegate's answer goes into allowed, which is true
    // when there is no delegate.
    bool ask(const std::string& url, e_WebNavigationType type, bool& allowed) {
        allowed = true;
        return tell([&](IWebViewDelegate& d) { allowed = d.shouldStartLoad(*self, url, type); });
    }

    // Only raises the flag and forgets the job. The worker stops in its own time and is joined by
    // reapFetches.
    void cancelFetch() {
        if (fetch) fetch->cancel = true;
        fetch.reset();
    }

    // A load starts; a fetched page shown in the engine goes on in the same one.
    void begin() {
        loading = true;
        deadline = std::chrono::steady_clock::now() + timeLimit;
    }

    // Drops the load under way; nothing is told about it.
    void abandon() {
        // The flags are cleared before the engine is stopped, so the failure it reports for the
        // stopped load finds loading false and is ignored. A late answer from the worker is
        // dropped because fetch is null.
        cancelFetch();
        loading = false;
        passNext = false;
        pending = Origin::None;
        if (view) webkit_web_view_stop_loading(view);
    }

    // False when telling the failure destroyed the view.
    bool checkDeadline() {
        if (!loading || std::chrono::steady_clock::now() < deadline) return true;
        // The load is dropped first, since the delegate may start another one or destroy the view.
        abandon();
        return tell([&](IWebViewDelegate& d) { d.didFailLoad(*self, "the page did not load in time"); });
    }

    bool startFetch(const tag_web_request& request) {
        cancelFetch();
        auto job = std::make_shared<Fetch>();
        // Set before the engine is stopped: while fetch is set, onLoadFailed and onLoadChanged
        // keep the old page's end to themselves.
        fetch = job;
        fetchRequest = request;
        ++serial;
        begin();
        // The old page stops loading; what it says about that is not ours to tell.
        if (view) webkit_web_view_stop_loading(view);
        // With no engine the start and the failure are both told, so the delegate sees the same
        // sequence as for any failed load.
        if (!view) {
            return tell([&](IWebViewDelegate& d) { d.didStartLoad(*self); }) && failFetch("the web engine is not running");
        }
        // The worker gets copies and shared pointers and nothing of the view itself, so it can run
        // on after the view is destroyed.
        job->worker = std::thread([loader = loader, request, job, inbox = inbox, serial = serial] {
            tag_page_response response = loader->fetch(request, job->cancel);
            {
                std::lock_guard<std::mutex> hold(inbox->lock);
                inbox->done.emplace_back(serial, std::move(response));
            }
            job->finished = true;
        });
        // Stored before the delegate is told, so a destructor run from that call still finds the
        // thread and joins or detaches it.
        fetches.push_back(job);
        return tell([&](IWebViewDelegate& d) { d.didStartLoad(*self); });
    }

    bool failFetch(const std::string& error) {
        // State is settled before the call, so the delegate may ask for a new load from inside it.
        fetch.reset();
        loading = false;
        return tell([&](IWebViewDelegate& d) { d.didFailLoad(*self, error); });
    }

    // The start is not told here: onLoadChanged tells it when the engine reports the load, seeing
    // it marked as Issued.
    void loadInEngine(const std::string& url) {
        cancelFetch();
        ++serial;
        begin();
        // The delegate was already asked about this address, so onDecidePolicy lets the engine's
        // matching request through once.
        passNext = true;
        pending = Origin::Issued;
        last = tag_web_request{url, {}};
        webkit_web_view_load_uri(view, url.c_str());
    }

    bool go(const tag_web_request& request) {
        // Without an engine every address takes the fetch path, which reports the failure.
        if (isHttp(request.url) || !view) return startFetch(request);
        loadInEngine(request.url);
        return true;
    }

    void show(const tag_page_response& response) {
        std::string mime, charset;
        splitContentType(response.contentType, mime, charset);
        // The address after redirects, so that relative links on the page resolve against where it
        // really came from.
        const std::string address = response.url.empty() ? fetchRequest.url : response.url;
        last = tag_web_request{address, fetchRequest.headers};
        passNext = true;
        pending = Origin::Fetched;
        // Copies the body, so the response may go away while the engine still reads.
        GBytes* bytes = g_bytes_new(response.body.data(), response.body.size());
        // Without a charset in the header the page's own meta tag decides (""),
        // and UTF-8 where it has none.
        webkit_web_view_load_bytes(view, bytes, mime.c_str(), charset.c_str(), address.c_str());
        g_bytes_unref(bytes);
    }

    // Each step returns false when a delegate call destroyed the view.
    bool runQueued() {
        // A delegate can queue another load from inside ask() or go(). The loop follows such
        // chains for at most 16 steps; what is left waits for the next pass.
        for (int guard = 0; queued && guard < 16; ++guard) {
            Navigation next = std::move(*queued);
            // Emptied before the delegate is asked, so a request it queues meanwhile is not wiped
            // out.
            queued.reset();
            bool allowed = true;
            if (!ask(next.request.url, next.type, allowed)) return false;
            if (allowed && !go(next.request)) return false;
        }
        return true;
    }

    bool drainInbox() {
        std::deque<std::pair<uint64_t, tag_page_response>> done;
        {
            std::lock_guard<std::mutex> hold(inbox->lock);
            // Swapped out so that the lock is not held while the delegate runs, and workers can
            // still deliver.
            done.swap(inbox->done);
        }
        for (auto& [id, response] : done) {
            if (id != serial || !fetch) continue;  // a later navigation took its place
            if (!response.ok) {
                if (!failFetch(response.error)) return false;
                continue;
            }
            // Cleared before the page is shown, because onLoadChanged ignores a finish while a
            // fetch is set.
            fetch.reset();
            show(response);
        }
        return true;
    }

    // A std::thread must be joined before it is destroyed, and only finished workers are joined
    // here, so the main thread does not wait on a network transfer.
    void reapFetches() {
        for (auto it = fetches.begin(); it != fetches.end();) {
            if ((*it)->finished) {
                (*it)->worker.join();
                it = fetches.erase(it);
            } else {
                ++it;
            }
        }
    }

    void applyFit() {
        if (!view) return;
        // Back to full size first: the script measures the width at zoom 1, and an earlier shrink
        // would distort the ratio.
        webkit_web_view_set_zoom_level(view, 1.0);
        if (!fit) return;
        WebKitWebView* page = view;
        // Asked under this view's name, so dropScripts removes the callback with the view and page
        // is not used after that.
        runScript(view, this, kMeasureWidth, [page](const tag_script_answer& answer) {
            if (!answer.ok) return;
            const double ratio = g_ascii_strtod(answer.value.c_str(), nullptr);
            // A 400 wide window and a 980 wide page give 0.408, so the page is shrunk to fit.
            // Pages that already fit are not enlarged, and the zoom stops at 0.1.
            if (ratio > 0.0 && ratio < 1.0) webkit_web_view_set_zoom_level(page, std::max(ratio, 0.1));
        });
    }

    // At scale 2 a touch at x 300 reaches the page at 150. The event also carries the buttons
    // held, so callers update that mask before sending.
    void sendPointer(wpe_input_pointer_event_type type, int x, int y, uint32_t button, uint32_t state) {
        if (!backend()) return;
        // The engine takes CSS pixels.
        wpe_input_pointer_event event{type, eventTime(), static_cast<int>(x / scale), static_cast<int>(y / scale),
                                      button, state, buttons};
        wpe_view_backend_dispatch_pointer_event(backend(), &event);
    }

    void sendKey(uint32_t code, bool pressed) {
        if (!backend() || !code) return;
        wpe_input_keyboard_event event{eventTime(), code, 0, pressed, 0};
        wpe_view_backend_dispatch_keyboard_event(backend(), &event);
    }

    void resize() {
        if (!backend()) return;
        wpe_view_backend_dispatch_set_device_scale_factor(backend(), scale);
        wpe_view_backend_dispatch_set_size(backend(), static_cast<uint32_t>(width / scale),
                                           static_cast<uint32_t>(height / scale));
    }

    void takeFrame(wl_shm_buffer* buffer) {
        // Reading the engine's shared memory has to stay between this and the matching end call.
        wl_shm_buffer_begin_access(buffer);
        const int w = wl_shm_buffer_get_width(buffer);
        const int h = wl_shm_buffer_get_height(buffer);
        const int stride = wl_shm_buffer_get_stride(buffer);
        const uint32_t format = wl_shm_buffer_get_format(buffer);
        const auto* src = static_cast<const uint8_t*>(wl_shm_buffer_get_data(buffer));
        const bool opaque = format == WL_SHM_FORMAT_XRGB8888;
        // A frame in another format or without data is passed over, and the last good picture
        // stays.
        if (src && w > 0 && h > 0 && (opaque || format == WL_SHM_FORMAT_ARGB8888)) {
            pixels.resize(static_cast<size_t>(w) * h * 4);
            for (int y = 0; y < h; ++y) {
                // Source rows are stride bytes apart and may be padded; the copy is packed.
                const uint8_t* row = src + static_cast<size_t>(y) * stride;
                uint8_t* out = pixels.data() + static_cast<size_t>(y) * w * 4;
                for (int x = 0; x < w; ++x, row += 4, out += 4) {
                    // Little-endian ARGB words: blue, green, red, alpha in memory.
                    out[0] = row[2];
                    out[1] = row[1];
                    out[2] = row[0];
                    // The fourth byte of an XRGB pixel has no defined value, so it is replaced
                    // with full alpha.
                    out[3] = opaque ? 255 : row[3];
                }
            }
            frameWidth = w;
            frameHeight = h;
            dirty = true;
        }
        wl_shm_buffer_end_access(buffer);
    }

    // Copies the frame, gives the buffer back and reports the frame complete, which lets the
    // engine draw the next one. The last two happen even when the view is gone. The redraw
    // callback comes last, when the buffer is no longer needed.
    static void onShmBuffer(void* data, wpe_fdo_shm_exported_buffer* exported) {
        auto* link = static_cast<BackendLink*>(data);
        Impl* owner = link->owner;
        if (owner) owner->takeFrame(wpe_fdo_shm_exported_buffer_get_shm_buffer(exported));
        wpe_view_backend_exportable_fdo_dispatch_release_shm_exported_buffer(link->exportable, exported);
        wpe_view_backend_exportable_fdo_dispatch_frame_complete(link->exportable);
        if (owner && owner->dirty && owner->redraw) owner->redraw();
    }

    // Runs when the engine lets go of its backend, which can be after the view's destruction. The
    // link and the exportable are freed here and not in the destructor.
    static void onBackendGone(void* data) {
        auto* link = static_cast<BackendLink*>(data);
        wpe_view_backend_exportable_fdo_destroy(link->exportable);
        delete link;
    }

    // Routes what the page wants to open. This view's own loads pass straight through; otherwise
    // the delegate is asked, and then the address goes to the page loader, opens in this view, or
    // stays with the engine. Each path answers the decision and returns TRUE, so the engine adds
    // no handling of its own.
    static gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType kind,
                                   gpointer data) {
        Impl* m = static_cast<Impl*>(data);
        if (kind == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
            // Nothing is downloaded: what the engine cannot show is dropped.
            auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
            if (webkit_response_policy_decision_is_mime_type_supported(response))
                webkit_policy_decision_use(decision);
            else
                webkit_policy_decision_ignore(decision);
            return TRUE;
        }
        const bool newWindow = kind == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION;
        WebKitNavigationAction* action =
            webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        WebKitURIRequest* request = webkit_navigation_action_get_request(action);
        const char* uri = webkit_uri_request_get_uri(request);
        const std::string url = uri ? uri : "";
        const e_WebNavigationType type = navigationType(webkit_navigation_action_get_navigation_type(action));
        const bool gesture = webkit_navigation_action_is_user_gesture(action);
        const char* method = webkit_uri_request_get_http_method(request);
        // Only a GET can be handed to the loader, since the request made below carries just the
        // address; a form post stays with the engine.
        const bool get = !method || g_ascii_strcasecmp(method, "GET") == 0;

        // The extra conditions keep a link clicked in the meantime from using up the pass meant
        // for this view's own load.
        if (!newWindow && m->passNext && !gesture && type == WebNavigationOther) {
            m->passNext = false;
            webkit_policy_decision_use(decision);
            return TRUE;
        }
        // Held because the delegate may destroy the view, and the decision still has to be
        // answered afterwards.
        g_object_ref(decision);
        bool allowed = true;
        const bool alive = m->ask(url, type, allowed);
        // When the view is gone nothing of m may be read, and this branch touches only the
        // decision.
        if (!alive || !allowed) {
            webkit_policy_decision_ignore(decision);
        } else if (isHttp(url) && get && (newWindow || type != WebNavigationOther || gesture)) {
            // The player's own navigations of the page come through the loader.
            webkit_policy_decision_ignore(decision);
            m->startFetch(tag_web_request{url, {}});
        } else if (newWindow) {
            // No second window: the page opens here. Handed over by this view the
            // address would pass the engine's rule that a web page cannot open a
            // local file, so only a local page may open another.
            webkit_policy_decision_ignore(decision);
            if (m->view && isFile(url) && isFile(webkit_web_view_get_uri(m->view))) m->loadInEngine(url);
        } else {
            // Frames, page redirects, script navigations and form posts.
            webkit_policy_decision_use(decision);
        }
        g_object_unref(decision);
        return TRUE;
    }

    static void onLoadChanged(WebKitWebView* page, WebKitLoadEvent event, gpointer data) {
        Impl* m = static_cast<Impl*>(data);
        switch (event) {
        case WEBKIT_LOAD_STARTED:
            // With nothing pending, the engine started this load by itself.
            m->origin = m->pending == Origin::None ? Origin::Engine : m->pending;
            m->pending = Origin::None;
            m->passNext = false;
            // startFetch already told the start and set the deadline, and both go on for the
            // fetched page.
            if (m->origin == Origin::Fetched) return;
            if (m->origin == Origin::Engine) {
                // The page went elsewhere on its own, so a fetch still running is no longer
                // wanted, and the new load gets a full time limit.
                m->cancelFetch();
                ++m->serial;
                m->begin();
            }
            m->tell([m](IWebViewDelegate& d) { d.didStartLoad(*m->self); });
            return;
        case WEBKIT_LOAD_COMMITTED:
            // Only for the engine's own navigations; for the others show() and loadInEngine()
            // already recorded the request, with its headers where it had some.
            if (const char* uri = webkit_web_view_get_uri(page); uri && m->origin == Origin::Engine)
                m->last = tag_web_request{uri, {}};
            return;
        case WEBKIT_LOAD_FINISHED:
            // A fetch of ours is taking the old page's place.
            if (m->fetch || !m->loading) return;
            m->loading = false;
            // Before the delegate is told, because that call may destroy the view.
            m->applyFit();
            m->tell([m](IWebViewDelegate& d) { d.didFinishLoad(*m->self); });
            return;
        default:
            return;
        }
    }

    static gboolean onLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* failingUri, GError* error, gpointer data) {
        Impl* m = static_cast<Impl*>(data);
        // A fetch of ours took the old page's place, or nothing is loading.
        if (m->fetch || !m->loading) return TRUE;
        m->loading = false;
        std::string message = error && error->message ? error->message : "the page did not load";
        // The address is replaced in the message, so the delegate gets a text that does not repeat
        // it.
        if (failingUri && *failingUri) {
            for (size_t at; (at = message.find(failingUri)) != std::string::npos;)
                message.replace(at, std::strlen(failingUri), "the page");
        }
        m->tell([m, &message](IWebViewDelegate& d) { d.didFailLoad(*m->self, message); });
        // TRUE: the engine shows no error page of its own, the old picture stays.
        return TRUE;
    }

    static void onProcessGone(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer data) {
        Impl* m = static_cast<Impl*>(data);
        // A process that ends while the page is idle is not reported, and neither is one whose
        // page a fetch is about to replace.
        if (!m->loading || m->fetch) return;
        m->loading = false;
        m->tell([m](IWebViewDelegate& d) { d.didFailLoad(*m->self, "the page's process ended"); });
    }

    static gboolean onScriptDialog(WebKitWebView*, WebKitScriptDialog*, gpointer) {
        // Page alerts have no window here: answered at once with their default.
        return TRUE;
    }
};

// When the engine, the loader or the backend is not there, the constructor returns early and view
// stays null. The object remains usable: engineReady() is false, input is ignored and loads report
// a failure.
CWpeWebView::CWpeWebView(std::shared_ptr<IPageLoader> loader, int width, int height, float deviceScale)
    : m(std::make_unique<Impl>()) {
    m->self = this;
    m->loader = std::move(loader);
    m->width = std::max(width, 1);
    m->height = std::max(height, 1);
    // A scale outside 0.25 to 4 becomes 1, which also keeps the divisions by scale sound.
    m->scale = deviceScale >= 0.25f && deviceScale <= 4.0f ? deviceScale : 1.0f;
    m->engine = CWpeEngine::shared();
    if (!m->engine || !m->loader) return;

    static const wpe_view_backend_exportable_fdo_client client = {nullptr, nullptr, &Impl::onShmBuffer, nullptr,
                                                                  nullptr};
    // A raw pointer, because the engine's backend takes it over below and onBackendGone deletes
    // it. Until then a failure has to delete it here.
    auto* link = new BackendLink;
    link->owner = m.get();
    link->exportable = wpe_view_backend_exportable_fdo_create(&client, link, static_cast<uint32_t>(m->width / m->scale),
                                                              static_cast<uint32_t>(m->height / m->scale));
    if (!link->exportable) {
        delete link;
        return;
    }
    m->link = link;
    WebKitWebViewBackend* backend =
        webkit_web_view_backend_new(wpe_view_backend_exportable_fdo_get_view_backend(link->exportable),
                                    &Impl::onBackendGone, link);
    m->view = WEBKIT_WEB_VIEW(
        g_object_new(WEBKIT_TYPE_WEB_VIEW, "backend", backend, "web-context", m->engine->context(), nullptr));
    webkit_settings_set_default_charset(webkit_web_view_get_settings(m->view), "UTF-8");
    // Without these states the engine treats the page as hidden and may hold back its drawing.
    wpe_view_backend_add_activity_state(m->backend(), wpe_view_activity_state_visible |
                                                          wpe_view_activity_state_focused |
                                                          wpe_view_activity_state_in_window);
    m->resize();
    // The handlers get a raw pointer to Impl, so the destructor has to disconnect them.
    g_signal_connect(m->view, "decide-policy", G_CALLBACK(&Impl::onDecidePolicy), m.get());
    g_signal_connect(m->view, "load-changed", G_CALLBACK(&Impl::onLoadChanged), m.get());
    g_signal_connect(m->view, "load-failed", G_CALLBACK(&Impl::onLoadFailed), m.get());
    g_signal_connect(m->view, "web-process-terminated", G_CALLBACK(&Impl::onProcessGone), m.get());
    g_signal_connect(m->view, "script-dialog", G_CALLBACK(&Impl::onScriptDialog), m.get());
}

CWpeWebView::~CWpeWebView() {
    // First, so that a tell() further up the stack finds the view gone once this returns.
    m->life.reset();
    m->cancelFetch();
    // Workers still fetching finish on their own; nothing here waits for them.
    for (auto& job : m->fetches) {
        job->cancel = true;
        // A finished worker is joined at once; one still fetching is detached and keeps alive what
        // it needs through its own shared pointers.
        if (job->finished)
            job->worker.join();
        else
            job->worker.detach();
    }
    dropScripts(m.get());
    if (m->view) {
        // The page lives on until the idle call below, so its signals must stop reaching the Impl
        // that is freed now.
        g_signal_handlers_disconnect_by_data(m->view, m.get());
        // Frames that still arrive are then only handed back.
        m->link->owner = nullptr;
        // Released once the engine is out of whatever call of its own asked the
        // delegate that dropped this view.
        g_idle_add_full(G_PRIORITY_DEFAULT, [](gpointer page) -> gboolean {
            g_object_unref(page);
            return G_SOURCE_REMOVE;
        }, m->view, nullptr);
    }
}

bool CWpeWebView::engineReady() const { return m->view != nullptr; }

void CWpeWebView::setLoadTimeLimit(std::chrono::milliseconds limit) { m->timeLimit = limit; }

void CWpeWebView::setDelegate(IWebViewDelegate* delegate) { m->delegate = delegate; }

void CWpeWebView::loadRequest(const tag_web_request& request) { m->queued = Navigation{request, WebNavigationOther}; }

// Takes a file address as it is. A path is made absolute first, against the current directory,
// because the conversion to an address refuses relative paths.
void CWpeWebView::loadFile(const std::string& pathOrFileUrl) {
    if (g_ascii_strncasecmp(pathOrFileUrl.c_str(), "file:", 5) == 0) {
        loadRequest(tag_web_request{pathOrFileUrl, {}});
        return;
    }
    char* absolute = g_canonicalize_filename(pathOrFileUrl.c_str(), nullptr);
    char* uri = g_filename_to_uri(absolute, nullptr, nullptr);
    loadRequest(tag_web_request{uri ? uri : "file:///", {}});
    g_free(uri);
    g_free(absolute);
}

void CWpeWebView::reload() {
    // During a fetch the wanted page is repeated, not the old one still on show. With nothing
    // loaded yet, reload does nothing.
    if (m->fetch) {
        m->queued = Navigation{m->fetchRequest, WebNavigationReload};
    } else if (m->last) {
        m->queued = Navigation{*m->last, WebNavigationReload};
    }
}

void CWpeWebView::stopLoading() {
    // A request still waiting is dropped too, or the next pump() would start it.
    m->queued.reset();
    m->abandon();
}

std::string CWpeWebView::url() const {
    // While a fetch runs this is the address on its way, although the old page is still shown.
    if (m->fetch) return m->fetchRequest.url;
    if (m->view)
        if (const char* uri = webkit_web_view_get_uri(m->view)) return uri;
    return "";
}

bool CWpeWebView::isLoading() const { return m->loading; }

// Without an engine the callback runs inside this call; otherwise it runs later, from the main
// loop, and not at all if the view is destroyed first.
void CWpeWebView::evaluateScript(const std::string& script, std::function<void(const tag_script_answer&)> done) {
    if (!m->view) {
        tag_script_answer answer;
        answer.supported = true;
        answer.error = "the web engine is not running";
        if (done) done(answer);
        return;
    }
    runScript(m->view, m.get(), script, std::move(done));
}

void CWpeWebView::setScalesPageToFit(bool fit) {
    if (fit == m->fit) return;
    m->fit = fit;
    m->applyFit();
}

void CWpeWebView::setSize(int width, int height, float deviceScale) {
    m->width = std::max(width, 1);
    m->height = std::max(height, 1);
    // A scale out of range keeps the present one, where the constructor would take 1.
    if (deviceScale >= 0.25f && deviceScale <= 4.0f) m->scale = deviceScale;
    m->resize();
    // The shrink depends on the window's width, so it is measured again.
    if (m->fit) m->applyFit();
}

int CWpeWebView::width() const { return m->width; }
int CWpeWebView::height() const { return m->height; }
bool CWpeWebView::needsRedraw() const { return m->dirty; }
void CWpeWebView::setRedrawCallback(std::function<void()> redraw) { m->redraw = std::move(redraw); }

// Copies the part the frame and the target share and paints the rest white: a 300 wide frame in a
// 400 wide target leaves 100 white pixels per row. The redraw mark is cleared only when a picture
// was delivered.
bool CWpeWebView::copyPixels(uint8_t* rgba, int stride, int w, int h) {
    if (!rgba || w <= 0 || h <= 0 || stride < w * 4 || m->pixels.empty()) return false;
    const int cw = std::min(w, m->frameWidth);
    const int ch = std::min(h, m->frameHeight);
    for (int y = 0; y < h; ++y) {
        uint8_t* out = rgba + static_cast<size_t>(y) * stride;
        int from = 0;
        if (y < ch) {
            std::memcpy(out, m->pixels.data() + static_cast<size_t>(y) * m->frameWidth * 4, static_cast<size_t>(cw) * 4);
            from = cw;
        }
        std::memset(out + static_cast<size_t>(from) * 4, 255, static_cast<size_t>(w - from) * 4);
    }
    m->dirty = false;
    return true;
}

void CWpeWebView::pointerDown(int x, int y, int button) {
    // Moves the pointer there first, so the page sees it arrive before the press. The button joins
    // the mask only after that, so this motion is not taken for a drag.
    m->sendPointer(wpe_input_pointer_event_type_motion, x, y, 0, 0);
    m->buttons |= buttonMask(button);
    m->sendPointer(wpe_input_pointer_event_type_button, x, y, static_cast<uint32_t>(button), 1);
}

void CWpeWebView::pointerMove(int x, int y) { m->sendPointer(wpe_input_pointer_event_type_motion, x, y, 0, 0); }

void CWpeWebView::pointerUp(int x, int y, int button) {
    // Cleared before the event, so the release no longer counts its own button as held.
    m->buttons &= ~buttonMask(button);
    m->sendPointer(wpe_input_pointer_event_type_button, x, y, static_cast<uint32_t>(button), 0);
}

void CWpeWebView::wheel(int x, int y, int dx, int dy) {
    if (!m->backend()) return;
    wpe_input_axis_2d_event event{};
    event.base.type =
        static_cast<wpe_input_axis_event_type>(wpe_input_axis_event_type_mask_2d | wpe_input_axis_event_type_motion_smooth);
    event.base.time = eventTime();
    event.base.x = static_cast<int>(x / m->scale);
    event.base.y = static_cast<int>(y / m->scale);
    // The engine's axes point the other way: positive moves the view up and left.
    event.x_axis = -dx;
    event.y_axis = -dy;
    wpe_view_backend_dispatch_axis_event(m->backend(), &event.base);
}

void CWpeWebView::key(e_WebKey key, bool pressed) { m->sendKey(keysym(key), pressed); }

void CWpeWebView::typeText(const std::string& utf8) {
    // Committed text goes in as an input method would put it, Chinese included.
    if (!m->view || utf8.empty() || !g_utf8_validate(utf8.data(), static_cast<gssize>(utf8.size()), nullptr)) return;
    webkit_web_view_execute_editing_command_with_argument(m->view, "InsertText", utf8.c_str());
}

// Call it regularly on the main thread; loads, script answers and frames move only while the main
// loop runs. After each step that can reach the delegate it checks that the view still exists,
// because the next step would read freed memory.
void CWpeWebView::pump() {
    std::weak_ptr<int> alive = m->life;
    Impl* impl = m.get();
    if (!impl->runQueued()) return;
    // Takes events without waiting, at most 256 a pass, so a busy page cannot hold the shell up.
    // The main context is the default one, so other views' events run here too.
    for (int i = 0; i < 256 && g_main_context_iteration(nullptr, FALSE); ++i)
        if (alive.expired()) return;
    // After the events and before the time limit, so a failed fetch that has already answered is
    // reported with its own error.
    if (!impl->drainInbox()) return;
    impl->reapFetches();
    // A load the delegate asked for while it was being told something.
    if (impl->queued && !impl->runQueued()) return;
    impl->checkDeadline();
}

} // namespace GEngine
