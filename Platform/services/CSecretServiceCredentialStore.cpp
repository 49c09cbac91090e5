#include "Platform/services/CSecretServiceCredentialStore.h"

#include "FzCore/base/CSettings.h"

#include <libsecret/secret.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <sys/stat.h>

namespace GEngine {
namespace {

constexpr const char* kContentType = "application/octet-stream";
// How long a cancelled call may take to wind down before it is left behind.
constexpr int kGraceMs = 1000;

const SecretSchema* passwordSchema() {
    static const SecretSchema schema = [] {
        SecretSchema s;
        std::memset(&s, 0, sizeof s);
        s.name = CSecretServiceCredentialStore::kSchemaName;
        s.flags = SECRET_SCHEMA_NONE;
        s.attributes[0].name = "kind";
        s.attributes[0].type = SECRET_SCHEMA_ATTRIBUTE_INTEGER;
        s.attributes[1].name = "account";
        s.attributes[1].type = SECRET_SCHEMA_ATTRIBUTE_STRING;
        return s;
    }();
    return &schema;
}

// An asynchronous call's end, shared by the waiting caller and the callback: a
// caller that gave up leaves it to the callback, which may come in a later call.
struct Pending {
    int refs = 2;
    GAsyncResult* result = nullptr;
};

void release(Pending* p) {
    if (--p->refs > 0) return;
    if (p->result) g_object_unref(p->result);
    delete p;
}

void onReady(GObject*, GAsyncResult* result, gpointer data) {
    auto* p = static_cast<Pending*>(data);
    p->result = G_ASYNC_RESULT(g_object_ref(result));
    release(p);
}

gboolean onDeadline(gpointer cancellable) {
    g_cancellable_cancel(static_cast<GCancellable*>(cancellable));
    return G_SOURCE_REMOVE;
}

gboolean onGiveUp(gpointer flag) {
    *static_cast<bool*>(flag) = true;
    return G_SOURCE_REMOVE;
}

GSource* attachTimeout(GMainContext* ctx, int ms, GSourceFunc fn, gpointer data) {
    GSource* s = g_timeout_source_new(static_cast<guint>(ms > 0 ? ms : 0));
    g_source_set_callback(s, fn, data, nullptr);
    g_source_attach(s, ctx);
    return s;
}

void dropSource(GSource* s) {
    g_source_destroy(s);
    g_source_unref(s);
}

GHashTable* attributesFor(int system, const std::string& user) {
    GHashTable* t = g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free);
    g_hash_table_insert(t, g_strdup("kind"), g_strdup(std::to_string(system).c_str()));
    g_hash_table_insert(t, g_strdup("account"), g_strdup(CSecretServiceCredentialStore::accountAttribute(user).c_str()));
    return t;
}

// The reason for a log line: the error's text, or that the time ran out.
std::string reasonOf(GError* error, const char* what, int timeoutMs) {
    std::string why = what;
    if (!error || g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
        why += ": no answer within " + std::to_string(timeoutMs) + " ms";
    } else {
        why += ": ";
        why += error->message;
    }
    if (error) g_error_free(error);
    return why;
}

} // namespace

struct CSecretServiceCredentialStore::Impl {
    using Start = std::function<void(GCancellable*, GAsyncReadyCallback, gpointer)>;

    explicit Impl(const Options& o) : options(o), context(g_main_context_new()) {}

    ~Impl() {
        g_main_context_push_thread_default(context);
        if (service) g_object_unref(service);
        // The connection is the process's; others may still hold it, so it is
        // let go, not closed.
        if (connection) g_object_unref(connection);
        // What the proxies left to do on their way out (nothing waits for it).
        while (g_main_context_iteration(context, FALSE)) {
        }
        g_main_context_pop_thread_default(context);
        g_main_context_unref(context);
    }

    // Runs one asynchronous call on the store's context until it ends or its time
    // is up (it is then cancelled, and left behind when it does not end soon
    // after). The result, or null when it was left behind.
    GAsyncResult* run(int timeoutMs, const Start& start) {
        auto* pending = new Pending;
        GCancellable* cancellable = g_cancellable_new();
        bool givenUp = false;
        g_main_context_push_thread_default(context);
        start(cancellable, onReady, pending);
        GSource* deadline = attachTimeout(context, timeoutMs, onDeadline, cancellable);
        GSource* last = attachTimeout(context, timeoutMs + kGraceMs, onGiveUp, &givenUp);
        while (!pending->result && !givenUp) g_main_context_iteration(context, TRUE);
        dropSource(deadline);
        dropSource(last);
        g_main_context_pop_thread_default(context);
        g_object_unref(cancellable);
        GAsyncResult* result = pending->result;
        pending->result = nullptr;
        release(pending);
        return result;
    }

    // run, then finish on the result when the call ended in time. finish's
    // value, or none when it was left behind; answered tells which.
    template <class T, class Finish>
    T call(int timeoutMs, const Start& start, T none, Finish finish, bool* answered = nullptr) {
        GAsyncResult* r = run(timeoutMs, start);
        if (answered) *answered = r != nullptr;
        if (!r) return none;
        T out = finish(r);
        g_object_unref(r);
        return out;
    }

    Options options;
    GMainContext* context;
    GDBusConnection* connection = nullptr;
    SecretService* service = nullptr;
    std::mutex mutex;
};

CSecretServiceCredentialStore::CSecretServiceCredentialStore(std::unique_ptr<Impl> impl) : m(std::move(impl)) {}

CSecretServiceCredentialStore::~CSecretServiceCredentialStore() = default;

std::string CSecretServiceCredentialStore::sessionBusAddress() {
    const char* env = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (env && *env) return env;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return "";
    const std::string path = std::string(runtime) + "/bus";
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode)) return "";
    gchar* escaped = g_dbus_address_escape_value(path.c_str());
    std::string address = std::string("unix:path=") + escaped;
    g_free(escaped);
    return address;
}

std::string CSecretServiceCredentialStore::accountAttribute(const std::string& user) {
    std::string out;
    const char* p = user.data();
    const char* const end = p + user.size();
    while (p < end) {
        const unsigned char c = static_cast<unsigned char>(*p);
        const gunichar ch = c == '%' || c == 0 ? static_cast<gunichar>(-1) : g_utf8_get_char_validated(p, end - p);
        if (ch == static_cast<gunichar>(-1) || ch == static_cast<gunichar>(-2)) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
            ++p;
            continue;
        }
        const char* next = g_utf8_next_char(p);
        out.append(p, next);
        p = next;
    }
    return out;
}

std::unique_ptr<CSecretServiceCredentialStore> CSecretServiceCredentialStore::open(const Options& options,
                                                                                   std::string* why) {
    auto fail = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return std::unique_ptr<CSecretServiceCredentialStore>();
    };
    // Checked first: with no bus named, GLib would try to start one.
    const std::string address = sessionBusAddress();
    if (address.empty()) return fail("no session bus");

    auto impl = std::make_unique<Impl>(options);
    Impl& m = *impl;
    const int limit = options.connectTimeoutMs;
    GError* error = nullptr;

    // The bus is tried on a connection of the store's own first: the process's
    // shared connection, once it has failed, fails for everyone who holds it.
    GDBusConnection* probe = m.call(
        limit,
        [&address](GCancellable* c, GAsyncReadyCallback cb, gpointer d) {
            const auto flags = static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                                 G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION);
            g_dbus_connection_new_for_address(address.c_str(), flags, nullptr, c, cb, d);
        },
        static_cast<GDBusConnection*>(nullptr),
        [&](GAsyncResult* r) { return g_dbus_connection_new_for_address_finish(r, &error); });
    if (!probe) return fail(reasonOf(error, "the session bus", limit));
    m.call(
        limit, [probe](GCancellable* c, GAsyncReadyCallback cb, gpointer d) { g_dbus_connection_close(probe, c, cb, d); },
        FALSE, [probe](GAsyncResult* r) { return g_dbus_connection_close_finish(probe, r, nullptr); });
    g_object_unref(probe);

    // libsecret's proxies live on the process's session bus connection. It is
    // made here, within the time allowed, and is told not to end the process
    // when the bus goes away (its default).
    m.connection = m.call(
        limit, [](GCancellable* c, GAsyncReadyCallback cb, gpointer d) { g_bus_get(G_BUS_TYPE_SESSION, c, cb, d); },
        static_cast<GDBusConnection*>(nullptr), [&](GAsyncResult* r) { return g_bus_get_finish(r, &error); });
    if (!m.connection) return fail(reasonOf(error, "the session bus", limit));
    g_dbus_connection_set_exit_on_close(m.connection, FALSE);

    // The service's proxy, with its transfer session open.
    m.service = m.call(
        limit,
        [](GCancellable* c, GAsyncReadyCallback cb, gpointer d) {
            secret_service_open(SECRET_TYPE_SERVICE, nullptr, SECRET_SERVICE_OPEN_SESSION, c, cb, d);
        },
        static_cast<SecretService*>(nullptr), [&](GAsyncResult* r) { return secret_service_open_finish(r, &error); });
    if (!m.service) return fail(reasonOf(error, "the Secret Service", limit));

    bool answered = false;
    SecretCollection* collection = m.call(
        limit,
        [&m](GCancellable* c, GAsyncReadyCallback cb, gpointer d) {
            secret_collection_for_alias(m.service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, c, cb, d);
        },
        static_cast<SecretCollection*>(nullptr),
        [&](GAsyncResult* r) { return secret_collection_for_alias_finish(r, &error); }, &answered);
    if (!collection) {
        if (answered && !error) return fail("the Secret Service has no default collection");
        return fail(reasonOf(error, "the Secret Service's default collection", limit));
    }
    bool usable = !secret_collection_get_locked(collection);
    if (!usable) {
        GList one{};
        one.data = collection;
        const gint unlocked = m.call(
            options.unlockTimeoutMs,
            [&](GCancellable* c, GAsyncReadyCallback cb, gpointer d) { secret_service_unlock(m.service, &one, c, cb, d); },
            0,
            [&](GAsyncResult* r) {
                GList* objects = nullptr;
                const gint n = secret_service_unlock_finish(m.service, r, &objects, &error);
                g_list_free_full(objects, g_object_unref);
                return n;
            },
            &answered);
        usable = unlocked > 0;
    }
    g_object_unref(collection);
    if (!usable) {
        if (answered && !error) return fail("the Secret Service's default collection is locked and was not unlocked");
        return fail(reasonOf(error, "unlocking the Secret Service's default collection", options.unlockTimeoutMs));
    }
    return std::unique_ptr<CSecretServiceCredentialStore>(new CSecretServiceCredentialStore(std::move(impl)));
}

bool CSecretServiceCredentialStore::savePassword(int system, const std::string& user, const std::string& password) {
    std::lock_guard<std::mutex> lock(m->mutex);
    GHashTable* attributes = attributesFor(system, user);
    // libsecret keeps the copy in memory it wipes on release.
    SecretValue* value = secret_value_new(password.data(), static_cast<gssize>(password.size()), kContentType);
    const std::string label = "Tillora password: " + accountAttribute(user) + " (" + std::to_string(system) + ")";
    const bool ok = m->call(
        m->options.callTimeoutMs,
        [&](GCancellable* c, GAsyncReadyCallback cb, gpointer d) {
            secret_service_store(m->service, passwordSchema(), attributes, SECRET_COLLECTION_DEFAULT, label.c_str(),
                                 value, c, cb, d);
        },
        false, [this](GAsyncResult* r) { return secret_service_store_finish(m->service, r, nullptr) != FALSE; });
    secret_value_unref(value);
    g_hash_table_unref(attributes);
    return ok;
}

bool CSecretServiceCredentialStore::loadPassword(int system, const std::string& user, std::string& password) {
    std::lock_guard<std::mutex> lock(m->mutex);
    wipeSecret(password);
    GHashTable* attributes = attributesFor(system, user);
    SecretValue* value = m->call(
        m->options.callTimeoutMs,
        [&](GCancellable* c, GAsyncReadyCallback cb, gpointer d) {
            secret_service_lookup(m->service, passwordSchema(), attributes, c, cb, d);
        },
        static_cast<SecretValue*>(nullptr),
        [this](GAsyncResult* r) { return secret_service_lookup_finish(m->service, r, nullptr); });
    g_hash_table_unref(attributes);
    if (!value) return false;
    gsize size = 0;
    const gchar* bytes = secret_value_get(value, &size);
    password.assign(bytes, size);
    secret_value_unref(value);
    return true;
}

bool CSecretServiceCredentialStore::erasePassword(int system, const std::string& user) {
    std::lock_guard<std::mutex> lock(m->mutex);
    GHashTable* attributes = attributesFor(system, user);
    const bool ok = m->call(
        m->options.callTimeoutMs,
        [&](GCancellable* c, GAsyncReadyCallback cb, gpointer d) {
            secret_service_clear(m->service, passwordSchema(), attributes, c, cb, d);
        },
        false,
        [this](GAsyncResult* r) {
            // False without an error: there was nothing to erase.
            GError* error = nullptr;
            secret_service_clear_finish(m->service, r, &error);
            const bool none = error == nullptr;
            g_clear_error(&error);
            return none;
        });
    g_hash_table_unref(attributes);
    return ok;
}

} // namespace GEngine
