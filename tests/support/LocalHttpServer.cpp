/*
 * Serves canned HTTP replies on the loopback address from one background thread, whose poll loop
 * owns the accepted connections. The setters and requests() work on state behind mutex_, and the
 * loop looks at that state when a request is complete, so a reply has to be set before the client
 * sends. Bytes gather per connection until the head and the declared body are there; the request
 * is then recorded, and its connection is answered and closed, or held. The destructor wakes the
 * loop through a pipe and joins the thread before it closes the descriptors the loop polls.
 */
#include "LocalHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>

namespace dl::testkit {

namespace {

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // tolower is undefined for negative values other than EOF, so a char of 0x80 or above has
        // to pass through unsigned char.
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// A TCP socket bound to 127.0.0.1 on a port the OS picks; -1 on failure.
int BindLocal(int& port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // The port in addr is still 0, which makes bind choose a free one. getsockname then writes the
    // chosen port into addr, in network byte order.
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        close(fd);
        return -1;
    }
    port = ntohs(addr.sin_port);
    return fd;
}

// The request line and headers in `head`, which ends before the blank line.
ReceivedRequest ParseHead(std::string_view head) {
    ReceivedRequest request;
    std::size_t lineEnd = head.find("\r\n");
    const std::string_view requestLine = head.substr(0, lineEnd);
    const std::size_t space1 = requestLine.find(' ');
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the path is the 6 - 3 - 1 = 2 characters
    // from 4. Without a space, npos + 1 wraps to 0, this search finds nothing either, and the
    // whole line becomes the method.
    const std::size_t space2 = requestLine.find(' ', space1 + 1);
    request.method = requestLine.substr(0, space1);
    if (space1 != std::string_view::npos) {
        request.path = requestLine.substr(space1 + 1, space2 - space1 - 1);
    }
    // lineEnd is the line break before the next header. On the last header find returns npos,
    // substr cuts the oversized count at the end of head, and the loop ends after that line.
    while (lineEnd != std::string_view::npos) {
        const std::size_t start = lineEnd + 2;
        lineEnd = head.find("\r\n", start);
        const std::string_view line = head.substr(start, lineEnd - start);
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        request.headers.emplace_back(line.substr(0, colon), Trim(line.substr(colon + 1)));
    }
    return request;
}

// False once the peer is gone or the send timed out.
bool SendAll(int fd, std::string_view data) {
    while (!data.empty()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error; otherwise SIGPIPE would end
        // the test program. send may take only part of the data, hence the loop.
        const ssize_t n = send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (n <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// `bytes` of body from one reused piece, so that a long stream costs the
// server no memory. A client that stops reading ends it after a few seconds.
void Stream(int fd, std::size_t bytes) {
    // The limit holds for each send, not for the whole stream, so a slow client that keeps reading
    // still gets everything. Until this function returns, the server thread handles no other
    // connection.
    const timeval stall{3, 0};
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &stall, sizeof stall);
    static const std::string piece(64 * 1024, 'x');
    while (bytes > 0) {
        // 150000 bytes go out as 65536, 65536 and 18928; 0 bytes send nothing.
        const std::size_t n = std::min(bytes, piece.size());
        if (!SendAll(fd, std::string_view(piece).substr(0, n))) return;
        bytes -= n;
    }
}

}  // namespace

std::string ReceivedRequest::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (EqualIgnoringCase(key, name)) return value;
    }
    return {};
}

LocalHttpServer::LocalHttpServer() {
    int pipeFds[2];
    listenFd_ = BindLocal(port_);
    // The thread starts only when all three steps worked. After a failure the wake descriptors are
    // still -1, and the destructor skips the join and closes just what was opened.
    if (listenFd_ < 0 || listen(listenFd_, 16) != 0 || pipe2(pipeFds, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "cannot start the local HTTP server: " << std::strerror(errno);
        return;
    }
    wakeRead_ = pipeFds[0];
    wakeWrite_ = pipeFds[1];
    thread_ = std::thread([this] { Run(); });
}

LocalHttpServer::~LocalHttpServer() {
    if (thread_.joinable()) {
        // The value of the byte is irrelevant: Run stops as soon as the pipe is readable.
        const char stop = 0;
        (void)!write(wakeWrite_, &stop, 1);
        thread_.join();
    }
    for (const int fd : {listenFd_, wakeRead_, wakeWrite_}) {
        if (fd >= 0) close(fd);
    }
}

// Also ends the effect of NeverAnswer and StreamReply, but a connection already held stays held.
void LocalHttpServer::SetReply(int status, std::string body) {
    std::lock_guard lock(mutex_);
    status_ = status;
    body_ = std::move(body);
    answer_ = true;
    stream_ = false;
}

void LocalHttpServer::NeverAnswer() {
    std::lock_guard lock(mutex_);
    answer_ = false;
}

void LocalHttpServer::StreamReply(std::size_t bytes) {
    std::lock_guard lock(mutex_);
    answer_ = true;
    stream_ = true;
    streamBytes_ = bytes;
}

std::string LocalHttpServer::url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

int LocalHttpServer::port() const {
    return port_;
}

std::vector<ReceivedRequest> LocalHttpServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void LocalHttpServer::Run() {
    std::vector<Connection> connections;
    for (;;) {
        // Slot 0 is the wake pipe, slot 1 the listening socket, and slot i + 2 belongs to
        // connections[i]. To keep that pairing, closed connections are only marked with -1 during
        // the loop below and erased after it, and a new one is added last.
        std::vector<pollfd> fds{{wakeRead_, POLLIN, 0}, {listenFd_, POLLIN, 0}};
        for (const Connection& c : connections) fds.push_back({c.fd, POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (fds[0].revents != 0) break;
        for (std::size_t i = 0; i < connections.size(); ++i) {
            // Any event counts, not just POLLIN: a hangup or an error also has to reach Serve,
            // where recv reports it and the connection gets closed.
            if (fds[i + 2].revents != 0 && !Serve(connections[i])) {
                close(connections[i].fd);
                connections[i].fd = -1;
            }
        }
        std::erase_if(connections, [](const Connection& c) { return c.fd < 0; });
        if (fds[1].revents & POLLIN) {
            const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) connections.push_back({fd, {}, false});
        }
    }
    for (const Connection& c : connections) close(c.fd);
}

bool LocalHttpServer::Serve(Connection& connection) {
    char buffer[4096];
    const ssize_t n = recv(connection.fd, buffer, sizeof buffer, 0);
    if (n <= 0) return false;
    // Held connections are still read and their bytes dropped, since unread input would make poll
    // return at once every time. The read also notices when the client closes.
    if (connection.held) return true;
    connection.input.append(buffer, static_cast<std::size_t>(n));

    const std::size_t headEnd = connection.input.find("\r\n\r\n");
    if (headEnd == std::string::npos) return true;
    ReceivedRequest request = ParseHead(std::string_view(connection.input).substr(0, headEnd));
    // from_chars leaves bodySize at 0 when the header is absent or not a number, and the request
    // then ends at the blank line. With a head of 60 bytes and a length of 5, it is complete at 60
    // + 4 + 5 = 69 bytes; until then each arrival parses the head afresh.
    const std::string length = request.header("Content-Length");
    std::size_t bodySize = 0;
    std::from_chars(length.data(), length.data() + length.size(), bodySize);
    if (connection.input.size() < headEnd + 4 + bodySize) return true;
    request.body = connection.input.substr(headEnd + 4, bodySize);

    std::string reply;
    std::size_t streamed = 0;
    {
        // Recording comes before sending, so a test whose client has its answer finds the request
        // in requests(). The lock ends before the send, so a slow client does not block the
        // setters.
        std::lock_guard lock(mutex_);
        requests_.push_back(std::move(request));
        if (!answer_) {
            connection.held = true;
            return true;
        }
        if (stream_) {
            reply = "HTTP/1.1 200 Test\r\nConnection: close\r\n\r\n";
            streamed = streamBytes_;
        } else {
            reply = "HTTP/1.1 " + std::to_string(status_) + " Test\r\nConnection: close\r\n";
            // HTTP allows a 204 neither a body nor a Content-Length.
            if (status_ != 204) reply += "Content-Length: " + std::to_string(body_.size()) + "\r\n";
            reply += "\r\n";
            if (status_ != 204) reply += body_;
        }
    }
    if (SendAll(connection.fd, reply)) Stream(connection.fd, streamed);
    return false;
}

// The socket is closed without ever listening. Nothing reserves the port after that.
int UnusedLocalPort() {
    int port = 0;
    const int fd = BindLocal(port);
    if (fd < 0) {
        ADD_FAILURE() << "cannot bind a local port: " << std::strerror(errno);
        return 0;
    }
    close(fd);
    return port;
}

}  // namespace dl::testkit
