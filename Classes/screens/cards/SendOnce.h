// SendOnce: a request that spends or changes the player's goods goes out
// once. From the send until any answer to its route arrives (a refusal or
// the client's own time-out included) a second send does nothing, so a
// double tap cannot sell, lock or buy twice. A request the network manager
// could not send but keeps for its resend counts as in flight while it is
// kept.
#pragma once
#include <functional>
#include <string>

class SendOnce {
 public:
  explicit SendOnce(std::string route);
  ~SendOnce();
  SendOnce(const SendOnce&) = delete;
  SendOnce& operator=(const SendOnce&) = delete;

  // Calls send (which returns the request id, below 1 when nothing went out)
  // unless a request is in flight; true when one went out (or was kept for
  // the resend) now.
  bool send(const std::function<int()>& send);
  bool isInFlight() const;
  const std::string& getRoute() const { return m_route; }
  // An answer to the route arrived: for an owner whose observer sees it
  // before this one does and sends again from there.
  void answered();

 private:

  std::string m_route;
  bool m_inFlight = false;
  bool m_queued = false;
};
