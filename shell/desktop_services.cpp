#include "desktop_services.h"

#include <dbus/dbus.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

struct ConnectionCloser {
    void operator()(DBusConnection* connection) const
    {
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
    }
};
using Connection = std::unique_ptr<DBusConnection, ConnectionCloser>;

struct MessageUnref {
    void operator()(DBusMessage* message) const { dbus_message_unref(message); }
};
using Message = std::unique_ptr<DBusMessage, MessageUnref>;

class Error final {
public:
    Error() { dbus_error_init(&error_); }
    ~Error() { dbus_error_free(&error_); }
    Error(const Error&) = delete;
    Error& operator=(const Error&) = delete;

    DBusError* get() { return &error_; }
    [[nodiscard]] bool is(const char* name) const { return dbus_error_has_name(&error_, name) != 0; }

private:
    DBusError error_;
};

enum class Answer { Replied, Refused, Silent };

// One method call, waiting no longer than the deadline. A service that is not running is not
// started for it (it answers "unknown service" at once), nor is a bus that refuses us waited on.
Answer call(DBusConnection* connection, const char* service, const char* path, const char* interface,
            const char* method, Clock::time_point deadline, Message* reply = nullptr)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) {
        return Answer::Silent;
    }
    const Message message(dbus_message_new_method_call(service, path, interface, method));
    if (!message) {
        return Answer::Refused;
    }
    dbus_message_set_auto_start(message.get(), FALSE);
    Error error;
    Message answer(dbus_connection_send_with_reply_and_block(connection, message.get(),
                                                             static_cast<int>(left.count()), error.get()));
    if (error.is(DBUS_ERROR_NO_REPLY) || error.is(DBUS_ERROR_TIMEOUT)) {
        return Answer::Silent;
    }
    if (!answer) {
        return Answer::Refused;
    }
    if (reply) {
        *reply = std::move(answer);
    }
    return Answer::Replied;
}

struct AddressEntriesFree {
    int count;
    void operator()(DBusAddressEntry** entries) const { dbus_address_entries_free(entries); }
};

class Socket final {
public:
    Socket()
        : fd_(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0))
    {
    }
    ~Socket()
    {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    [[nodiscard]] int fd() const { return fd_; }

private:
    int fd_;
};

// The first words of a connection to a bus on a local socket: libdbus waits for the bus's
// answer to them without a bound, whatever the timeout of the call that set them off, so they
// are said here first on a socket of our own. Any answer, even a refusal, is an answer.
Answer greet(const char* path, bool abstract, Clock::time_point deadline)
{
    sockaddr_un where{};
    where.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;
    const std::size_t length = std::strlen(path);
    if (offset + length >= sizeof where.sun_path) {
        return Answer::Refused;
    }
    std::memcpy(where.sun_path + offset, path, length);
    const Socket socket;
    const auto size
        = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + length + (abstract ? 0 : 1));
    if (socket.fd() < 0 || ::connect(socket.fd(), reinterpret_cast<const sockaddr*>(&where), size) != 0) {
        // A listener whose queue is full takes no one: as silent as one that never answers.
        return errno == EAGAIN ? Answer::Silent : Answer::Refused;
    }
    // D-Bus's authentication starts with a nul byte; the user is named by the number in hex digits.
    std::string greeting(1, '\0');
    greeting += "AUTH EXTERNAL ";
    for (const char digit : std::to_string(getuid())) {
        static const char hex[] = "0123456789abcdef";
        greeting += hex[(digit >> 4) & 0xf];
        greeting += hex[digit & 0xf];
    }
    greeting += "\r\n";
    if (send(socket.fd(), greeting.data(), greeting.size(), MSG_NOSIGNAL)
        != static_cast<ssize_t>(greeting.size())) {
        return Answer::Refused;
    }
    pollfd answer{socket.fd(), POLLIN, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    const int ready = left.count() > 0 ? poll(&answer, 1, static_cast<int>(left.count())) : 0;
    return ready > 0 ? Answer::Replied : ready == 0 ? Answer::Silent : Answer::Refused;
}

// Greets the first local socket of the address that takes the connection, as libdbus tries the
// address's entries in turn. An address of another kind (TCP) is left to libdbus.
Answer greet(const std::string& address, Clock::time_point deadline)
{
    DBusAddressEntry** entries = nullptr;
    int count = 0;
    if (!dbus_parse_address(address.c_str(), &entries, &count, nullptr)) {
        return Answer::Refused;
    }
    const std::unique_ptr<DBusAddressEntry*, AddressEntriesFree> owned(entries, {count});
    for (int i = 0; i < count; ++i) {
        if (std::strcmp(dbus_address_entry_get_method(entries[i]), "unix") != 0) {
            return Answer::Replied;
        }
        const char* path = dbus_address_entry_get_value(entries[i], "path");
        const char* abstract = dbus_address_entry_get_value(entries[i], "abstract");
        if (!path && !abstract) {
            continue;
        }
        const Answer answer = greet(path ? path : abstract, !path, deadline);
        if (answer != Answer::Refused) {
            return answer;
        }
    }
    return Answer::Refused;
}

// Connects to a bus and says hello to it, as every client of a bus must before anything else.
std::optional<Connection> connect(const std::string& address, Clock::time_point deadline, bool& silent)
{
    const Answer greeting = greet(address, deadline);
    silent = greeting == Answer::Silent;
    if (greeting != Answer::Replied) {
        return std::nullopt;
    }
    Error error;
    Connection connection(dbus_connection_open_private(address.c_str(), error.get()));
    if (!connection) {
        return std::nullopt;
    }
    const Answer hello
        = call(connection.get(), DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "Hello", deadline);
    silent = hello == Answer::Silent;
    if (hello != Answer::Replied) {
        return std::nullopt;
    }
    return connection;
}

// Where libdbus looks for the session bus: the environment, or the user's runtime folder.
std::optional<std::string> sessionBusAddress()
{
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) {
        return address;
    }
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        const std::filesystem::path socket = std::filesystem::path(runtime) / "bus";
        std::error_code error;
        if (std::filesystem::is_socket(socket, error)) {
            return "unix:path=" + socket.string();
        }
    }
    return std::nullopt;
}

// The accessibility bus as Qt finds it: named in the environment, or by the launcher's service
// on the session bus.
std::optional<std::string> accessibilityBusAddress(DBusConnection* session, Clock::time_point deadline,
                                                   bool& silent)
{
    if (const char* address = std::getenv("AT_SPI_BUS_ADDRESS"); address && *address) {
        return address;
    }
    Message reply;
    const Answer answer
        = call(session, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", deadline, &reply);
    silent = answer == Answer::Silent;
    const char* address = nullptr;
    if (answer != Answer::Replied
        || !dbus_message_get_args(reply.get(), nullptr, DBUS_TYPE_STRING, &address, DBUS_TYPE_INVALID)
        || !*address) {
        return std::nullopt;
    }
    return address;
}

} // namespace

std::optional<std::string> silentDesktopService(std::chrono::milliseconds bound)
{
    const Clock::time_point deadline = Clock::now() + bound;
    const std::optional<std::string> sessionAddress = sessionBusAddress();
    if (!sessionAddress) {
        return std::nullopt;
    }
    bool silent = false;
    const std::optional<Connection> session = connect(*sessionAddress, deadline, silent);
    if (silent) {
        return "the session bus (D-Bus)";
    }
    if (!session) {
        return std::nullopt;
    }
    const std::optional<std::string> accessibilityAddress
        = accessibilityBusAddress(session->get(), deadline, silent);
    if (silent) {
        return "the accessibility bus launcher (at-spi-bus-launcher)";
    }
    if (!accessibilityAddress) {
        return std::nullopt;
    }
    const std::optional<Connection> accessibility = connect(*accessibilityAddress, deadline, silent);
    if (silent) {
        return "the accessibility bus";
    }
    if (!accessibility) {
        return std::nullopt;
    }
    // Qt registers the window with the registry, and hands it every key before taking it.
    if (call(accessibility->get(), "org.a11y.atspi.Registry", "/org/a11y/atspi/registry", DBUS_INTERFACE_PEER,
             "Ping", deadline)
        == Answer::Silent) {
        return "the accessibility registry (at-spi2-registryd)";
    }
    return std::nullopt;
}

bool startWithoutSilentServices(std::chrono::milliseconds bound)
{
    const std::optional<std::string> silent = silentDesktopService(bound);
    if (!silent) {
        return false;
    }
    // An address of no known kind, which D-Bus refuses at once: Qt then finds no session bus, and
    // leaves the accessibility bridge off for the whole run.
    setenv("DBUS_SESSION_BUS_ADDRESS", "none:", 1);
    unsetenv("AT_SPI_BUS_ADDRESS");
    std::fprintf(stderr,
                 "project1: %s does not answer, so the program starts without its accessibility bridge: "
                 "the window, the field and the keys work, but no screen reader can follow them.\n",
                 silent->c_str());
    std::fflush(stderr);
    return true;
}
