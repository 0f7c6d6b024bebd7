// TcpRelay: a loopback TCP relay on a port of its own that forwards each
// connection to a target port that can change, so a client keeps one
// address while the server behind it is stopped and started on new ports.
// With no target (or a target that refuses) an accepted connection is
// closed at once, as a server that is down would refuse it.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace zr::test {

class TcpRelay {
 public:
  TcpRelay() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listener_, 8) != 0) return;
    socklen_t len = sizeof addr;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { run(); });
  }
  ~TcpRelay() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    dropAll();
    if (listener_ >= 0) close(listener_);
  }
  TcpRelay(const TcpRelay&) = delete;
  TcpRelay& operator=(const TcpRelay&) = delete;

  int port() const { return port_; }
  // New connections go to this port (-1: refused); open ones are closed.
  void setTarget(int port) {
    target_ = port;
    std::lock_guard<std::mutex> guard(lock_);
    dropAll();
  }

 private:
  static int connectTo(int port) {
    if (port <= 0) return -1;
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
      close(fd);
      return -1;
    }
    return fd;
  }
  void dropAll() {
    for (auto& [a, b] : pairs_) {
      close(a);
      close(b);
    }
    pairs_.clear();
  }
  void run() {
    char buffer[16384];
    while (!stop_) {
      std::vector<pollfd> fds{{listener_, POLLIN, 0}};
      {
        std::lock_guard<std::mutex> guard(lock_);
        for (auto& [a, b] : pairs_) {
          fds.push_back({a, POLLIN, 0});
          fds.push_back({b, POLLIN, 0});
        }
      }
      if (poll(fds.data(), fds.size(), 20) <= 0) continue;
      std::lock_guard<std::mutex> guard(lock_);
      if (fds[0].revents & POLLIN) {
        int client = accept(listener_, nullptr, nullptr);
        int server = client >= 0 ? connectTo(target_) : -1;
        if (server >= 0) {
          pairs_.emplace_back(client, server);
        } else if (client >= 0) {
          close(client);
        }
      }
      for (size_t i = 1; i < fds.size(); ++i) {
        if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        size_t pair = (i - 1) / 2;
        if (pair >= pairs_.size()) break;
        int from = fds[i].fd;
        int to = from == pairs_[pair].first ? pairs_[pair].second : pairs_[pair].first;
        ssize_t n = read(from, buffer, sizeof buffer);
        if (n <= 0 || write(to, buffer, static_cast<size_t>(n)) != n) {
          close(pairs_[pair].first);
          close(pairs_[pair].second);
          pairs_.erase(pairs_.begin() + static_cast<long>(pair));
          break;  // the indexes moved: poll again
        }
      }
    }
  }

  int listener_ = -1;
  int port_ = -1;
  std::atomic<int> target_{-1};
  std::atomic<bool> stop_{false};
  std::mutex lock_;
  std::vector<std::pair<int, int>> pairs_;
  std::thread thread_;
};

}  // namespace zr::test
