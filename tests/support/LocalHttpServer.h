#pragma once
// A minimal HTTP/1.1 server on 127.0.0.1 for tests of HTTP clients, on an
// OS-chosen port and one background thread. It records every request it
// reads and answers each with the reply set last (200 "ok" at first), then
// closes the connection. After NeverAnswer() it reads requests but holds
// their connections open and silent until the server goes away. After
// StreamReply(n) it answers 200 with n bytes of body sent piece by piece
// without a Content-Length (the close ends the body), and stops early once
// the client closes or stops reading for a few seconds.
//
//   testkit::LocalHttpServer server;
//   server.SetReply(404, "not here");
//   auto request = client.Send({"GET", server.url("/skins?page=2")});
//   ...
//   EXPECT_EQ(server.requests().at(0).path, "/skins?page=2");
//
// Every member may be called from any thread.

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace dl::testkit {

struct ReceivedRequest {
    std::string method;
    std::string path;  // as in the request line, query included
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;  // the Content-Length bytes after the headers

    // The value of the first header called `name` in any case; empty when
    // there is none.
    std::string header(std::string_view name) const;
};

class LocalHttpServer {
public:
    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // The reply to every later request; a 204 goes without a body.
    void SetReply(int status, std::string body);
    void NeverAnswer();
    void StreamReply(std::size_t bytes);

    // "http://127.0.0.1:PORT" + path.
    std::string url(std::string_view path) const;
    int port() const;
    std::vector<ReceivedRequest> requests() const;

private:
    struct Connection {
        int fd = -1;
        std::string input;
        bool held = false;  // read a request that gets no answer
    };

    void Run();
    // Reads what arrived; false once the connection is to be closed.
    bool Serve(Connection& connection);

    int listenFd_ = -1;
    int wakeRead_ = -1;  // a byte on this pipe stops the thread
    int wakeWrite_ = -1;
    int port_ = 0;

    mutable std::mutex mutex_;
    int status_ = 200;
    std::string body_ = "ok";
    bool answer_ = true;
    std::size_t streamBytes_ = 0;
    bool stream_ = false;
    std::vector<ReceivedRequest> requests_;

    std::thread thread_;
};

// A 127.0.0.1 port on which nothing listens, so connecting is refused.
int UnusedLocalPort();

}  // namespace dl::testkit
