/*
 * Runs a private D-Bus session bus and a gnome-keyring-daemon on it, and queries that daemon over
 * the bus. startBus writes the configuration, waits until the socket answers and only then sets
 * m_address, whose being non-empty tells the other methods that the bus is up. startKeyring
 * depends on that address and waits until the daemon owns the Secret Service's name. Both it and
 * countItems use one connection, opened on first need and kept until destruction. Failures of the
 * two start methods leave their reason in m_error.
 */
#include "tests/support/SecretServiceSession.h"

#include <gio/gio.h>

#include <chrono>
#include <csignal>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace tillora::test {
namespace {

constexpr auto kStartLimit = std::chrono::seconds(15);

// Gives the full path, or an empty string when the program is not found. ServerProcess needs a
// path because it uses execve, which does not search PATH.
std::string program(const char* name) {
    gchar* found = g_find_program_in_path(name);
    std::string path = found ? found : "";
    g_free(found);
    return path;
}

// Tries a real connection, since the socket file can exist before the daemon listens on it.
bool socketAnswers(const std::string& path) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // The path needs room for its terminating zero, which the zeroed addr supplies after the copy.
    // A longer path can never connect, so startBus would end with its time-out error.
    if (path.size() >= sizeof addr.sun_path) {
        ::close(fd);
        return false;
    }
    path.copy(addr.sun_path, path.size());
    const bool up = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return up;
}

} // namespace

SecretServiceSession::SecretServiceSession() = default;

SecretServiceSession::~SecretServiceSession() {
    // The users of the bus go first: this connection, then the keyring daemon, and the bus itself
    // last.
    if (m_connection) {
        g_dbus_connection_close_sync(m_connection, nullptr, nullptr);
        g_object_unref(m_connection);
    }
    stopKeyring();
    m_bus.stop();
}

bool SecretServiceSession::startBus() {
    const std::string daemon = program("dbus-daemon");
    if (daemon.empty()) {
        m_error = "dbus-daemon is not installed (deps/debian-packages.txt lists it)";
        return false;
    }
    const std::string socket = m_dir.file("bus");
    // A session bus that lets everything through and starts no service by itself.
    const std::string config = m_dir.write("bus.conf",
                                           "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                                           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                                           "<busconfig>\n"
                                           "  <type>session</type>\n"
                                           "  <listen>unix:path=" + socket + "</listen>\n"
                                           "  <auth>EXTERNAL</auth>\n"
                                           "  <policy context=\"default\">\n"
                                           "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                                           "    <allow eavesdrop=\"true\"/>\n"
                                           "    <allow own=\"*\"/>\n"
                                           "  </policy>\n"
                                           "</busconfig>\n");
    // With --nofork the daemon stays the process that m_bus started. If it went to the background,
    // running() would report an exit and stop() would miss it.
    if (!m_bus.start({daemon, "--config-file=" + config, "--nofork", "--nopidfile", "--nosyslog"}, m_dir.file("bus.log"))) {
        m_error = "dbus-daemon did not start";
        return false;
    }
    const auto until = std::chrono::steady_clock::now() + kStartLimit;
    while (!socketAnswers(socket)) {
        // A daemon that exits, for example over a bad configuration, ends the wait at once instead
        // of using up the 15 seconds.
        if (!m_bus.running() || std::chrono::steady_clock::now() > until) {
            m_error = "dbus-daemon does not listen: " + readFile(m_dir.file("bus.log"));
            return false;
        }
        // Waiting for a program we do not control.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Characters with a meaning in D-Bus addresses, such as the comma between keys, are
    // percent-escaped. The sockets calls above need the plain path.
    gchar* escaped = g_dbus_address_escape_value(socket.c_str());
    m_address = std::string("unix:path=") + escaped;
    g_free(escaped);
    return true;
}

// The object keeps ownership, so callers must not unref the result. It is null before startBus has
// succeeded or when connecting fails; a failure is not remembered, and the next call tries again.
GDBusConnection* SecretServiceSession::connection() {
    if (!m_connection && !m_address.empty()) {
        // An address connection does neither step by default: the first flag runs the client's
        // side of authentication, the second sends the Hello that a message bus expects before
        // other calls.
        const auto flags = static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                             G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION);
        m_connection = g_dbus_connection_new_for_address_sync(m_address.c_str(), flags, nullptr, nullptr, nullptr);
    }
    return m_connection;
}

bool SecretServiceSession::startKeyring(bool unlock) {
    const std::string daemon = program("gnome-keyring-daemon");
    if (daemon.empty()) {
        m_error = "gnome-keyring-daemon is not installed (deps/debian-packages.txt lists it)";
        return false;
    }
    if (m_address.empty()) {
        m_error = "the bus is not started";
        return false;
    }
    const std::string home = m_dir.file("home");
    const std::string runtime = m_dir.file("run");
    // The result is ignored because the folders exist already when the daemon is started a second
    // time. It then finds the keyrings of the first run. Mode 0700 is what XDG_RUNTIME_DIR
    // requires.
    for (const std::string& d : {home, runtime, m_dir.file("data"), m_dir.file("config"), m_dir.file("cache")})
        ::mkdir(d.c_str(), 0700);
    std::vector<std::string> argv = {daemon, "--foreground", "--components=secrets"};
    std::string input;
    if (unlock) {
        argv.push_back("--unlock");
        input = m_dir.write("keyring-password", kKeyringPassword);
    }
    // These replace inherited variables of the same name, which keeps the daemon off the user's
    // bus and folders. The empty values also withhold the user's display and any running keyring's
    // control folder.
    const std::vector<std::string> env = {"DBUS_SESSION_BUS_ADDRESS=" + m_address,
                                          "HOME=" + home,
                                          "XDG_DATA_HOME=" + m_dir.file("data"),
                                          "XDG_CONFIG_HOME=" + m_dir.file("config"),
                                          "XDG_CACHE_HOME=" + m_dir.file("cache"),
                                          "XDG_RUNTIME_DIR=" + runtime,
                                          "GNOME_KEYRING_CONTROL=",
                                          "DISPLAY=",
                                          "WAYLAND_DISPLAY="};
    if (!m_keyring.start(argv, m_dir.file("keyring.log"), env, input)) {
        m_error = "gnome-keyring-daemon did not start";
        return false;
    }
    GDBusConnection* bus = connection();
    const auto until = std::chrono::steady_clock::now() + kStartLimit;
    while (true) {
        bool owned = false;
        if (bus) {
            // The question goes to the bus itself, so it is answered even while the daemon is
            // still starting, and it does not activate the service. A null reply counts as not
            // owned and is asked again.
            GVariant* reply = g_dbus_connection_call_sync(
                bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
                g_variant_new("(s)", "org.freedesktop.secrets"), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, 5000,
                nullptr, nullptr);
            if (reply) {
                // g_variant_get writes a gboolean, which is an int; passing the address of a bool
                // would overwrite its neighbours.
                gboolean has = FALSE;
                g_variant_get(reply, "(b)", &has);
                owned = has;
                g_variant_unref(reply);
            }
        }
        if (owned) return true;
        if (!m_keyring.running() || std::chrono::steady_clock::now() > until) {
            m_error = "gnome-keyring-daemon did not take the Secret Service's name: " + keyringLog();
            m_keyring.stop();
            return false;
        }
        // Waiting for a program we do not control.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void SecretServiceSession::stopKeyring() {
    // A process halted by SIGSTOP does not act on SIGTERM until it is continued. Without this,
    // stopping a paused daemon would take the full five seconds and end in SIGKILL.
    pauseKeyring(false);
    m_keyring.stop();
}

void SecretServiceSession::pauseKeyring(bool paused) {
    // The guard matters because pid() is -1 when nothing runs, and kill with -1 signals every
    // process the user may signal.
    if (m_keyring.pid() > 0) ::kill(m_keyring.pid(), paused ? SIGSTOP : SIGCONT);
}

// The daemon makes this folder under the XDG_DATA_HOME that startKeyring sets, so the two must
// change together.
std::string SecretServiceSession::keyringDir() const { return m_dir.file("data") + "/keyrings"; }

std::string SecretServiceSession::keyringLog() const { return readFile(m_dir.file("keyring.log")); }

std::string SecretServiceSession::deadAddress() const { return "unix:path=" + m_dir.file("dead"); }

// Zero means the search worked and found nothing, while -1 means no connection, an error or no
// answer within five seconds, as with a paused daemon.
int SecretServiceSession::countItems(const std::map<std::string, std::string>& attributes) {
    GDBusConnection* bus = connection();
    if (!bus) return -1;
    GVariantBuilder builder;
    g_variant_builder_init(&builder, G_VARIANT_TYPE("a{ss}"));
    for (const auto& kv : attributes) g_variant_builder_add(&builder, "{ss}", kv.first.c_str(), kv.second.c_str());
    GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.secrets", "/org/freedesktop/secrets",
                                                  "org.freedesktop.Secret.Service", "SearchItems",
                                                  g_variant_new("(a{ss})", &builder), G_VARIANT_TYPE("(aoao)"),
                                                  G_DBUS_CALL_FLAGS_NO_AUTO_START, 5000, nullptr, nullptr);
    if (!reply) return -1;
    // The reply holds two lists of object paths, unlocked items first and locked ones second.
    // Adding both makes the count independent of the lock state: two unlocked and one locked give
    // 3.
    GVariant* unlocked = g_variant_get_child_value(reply, 0);
    GVariant* locked = g_variant_get_child_value(reply, 1);
    const int n = static_cast<int>(g_variant_n_children(unlocked) + g_variant_n_children(locked));
    g_variant_unref(unlocked);
    g_variant_unref(locked);
    g_variant_unref(reply);
    return n;
}

} // namespace tillora::test
