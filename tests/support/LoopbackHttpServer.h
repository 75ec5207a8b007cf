#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests, on a port the system picks. Each path answers
// as its Route says: a status and a body, sent whole, trickled in small pieces, or cut off
// with a connection reset halfway through the body. One thread accepts, one thread serves each
// connection; Stop() (and the destructor) ends them all within a fraction of a second.
//
//   fh::test::LoopbackHttpServer server;
//   server.Route("/switch", {200, R"({"com.fernhollow.game":"1.5"})"});
//   std::string url = server.Url("/switch");
//
// A path without a route answers 404. ClosedPortUrl() names a port nothing listens on.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fh::test {

class LoopbackHttpServer {
 public:
  enum class Mode {
    Whole,        // headers and body at once
    Trickle,      // the body a few bytes at a time, trickleDelay apart
    ResetInBody,  // announces the whole body, sends half of it, then resets the connection
    Delayed,      // waits trickleDelay before answering at all
  };
  struct Response {
    int status = 200;
    std::string body;
    Mode mode = Mode::Whole;
    std::chrono::milliseconds trickleDelay{10};
    std::size_t trickleBytes = 4;
  };

  LoopbackHttpServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0) std::abort();
    int one = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) std::abort();
    if (::listen(listener_, 16) != 0) std::abort();
    socklen_t len = sizeof addr;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    acceptor_ = std::thread([this] { AcceptLoop(); });
  }
  ~LoopbackHttpServer() { Stop(); }
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  void Route(const std::string& path, Response response) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(response);
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int Requests() const { return requests_; }

  // A loopback address on which nothing listens (a port bound and released at once).
  static std::string ClosedPortUrl() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(s);
    return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";
  }

  void Stop() {
    if (stopping_.exchange(true)) return;
    if (acceptor_.joinable()) acceptor_.join();
    ::close(listener_);
    std::vector<std::thread> workers;
    {
      std::lock_guard lock(mutex_);
      workers.swap(workers_);
    }
    for (auto& w : workers) w.join();
  }

 private:
  static const char* Reason(int status) {
    switch (status) {
      case 200: return "OK";
      case 404: return "Not Found";
      case 500: return "Internal Server Error";
      default: return "Status";
    }
  }

  void AcceptLoop() {
    while (!stopping_) {
      pollfd p{listener_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      int c = ::accept(listener_, nullptr, nullptr);
      if (c < 0) continue;
      std::lock_guard lock(mutex_);
      workers_.emplace_back([this, c] { Serve(c); });
    }
  }

  // Reads the request head (bounded in time), then answers once and closes.
  void Serve(int c) {
    std::string head;
    char buf[4096];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (head.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < deadline && !stopping_) {
      pollfd p{c, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const ssize_t n = ::recv(c, buf, sizeof buf, 0);
      if (n <= 0) break;
      head.append(buf, static_cast<std::size_t>(n));
    }
    ++requests_;
    std::string path = "/";
    if (auto sp = head.find(' '); sp != std::string::npos) path = head.substr(sp + 1, head.find(' ', sp + 1) - sp - 1);
    Response r{404, "not found"};
    {
      std::lock_guard lock(mutex_);
      if (auto it = routes_.find(path); it != routes_.end()) r = it->second;
    }
    if (r.mode == Mode::Delayed) Sleep(r.trickleDelay);
    const std::string headers = "HTTP/1.1 " + std::to_string(r.status) + " " + Reason(r.status) +
                                "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(r.body.size()) +
                                "\r\nConnection: close\r\n\r\n";
    SendAll(c, headers);
    switch (r.mode) {
      case Mode::Whole:
      case Mode::Delayed:
        SendAll(c, r.body);
        break;
      case Mode::Trickle:
        for (std::size_t at = 0; at < r.body.size() && !stopping_; at += r.trickleBytes) {
          SendAll(c, r.body.substr(at, r.trickleBytes));
          Sleep(r.trickleDelay);
        }
        break;
      case Mode::ResetInBody: {
        SendAll(c, r.body.substr(0, r.body.size() / 2));
        Sleep(std::chrono::milliseconds(50));
        linger reset{1, 0};  // close with RST instead of FIN
        ::setsockopt(c, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        break;
      }
    }
    ::close(c);
  }

  void Sleep(std::chrono::milliseconds d) {
    const auto until = std::chrono::steady_clock::now() + d;
    while (!stopping_ && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }

  // Gives up when the server stops, so a client that stopped reading cannot hold Stop().
  void SendAll(int c, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size() && !stopping_) {
      pollfd p{c, POLLOUT, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const ssize_t n = ::send(c, data.data() + sent, data.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) continue;
      if (n <= 0) return;
      sent += static_cast<std::size_t>(n);
    }
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> requests_{0};
  std::mutex mutex_;
  std::map<std::string, Response> routes_;
  std::thread acceptor_;
  std::vector<std::thread> workers_;
};

}  // namespace fh::test
