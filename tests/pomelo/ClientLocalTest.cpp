// The client without a pomelo server on the other end.
// Cases: requests are refused before the client works (state 1, connecting
// with no thread yet, connected without a handshake reply) and the connect
// callback still gets -1 on destroy; a connect to a closed port reports -1 and
// closes; the blocking connect returns -1 there; a client that never ran or
// whose start failed is destroyed without waiting; listeners run in
// registration order, can be removed, may add listeners while called, and
// cannot be added once closed; reconnect delays must be positive; a cancelled
// write of a connection that is gone does not reset a reconnecting client
// again.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <uv.h>

#include <string>
#include <vector>

#include "ClientHarness.h"
#include "ClosedPort.h"
#include "pc_client_impl.h"

using namespace pctest;

namespace {

class ClientLocal : public ::testing::Test {
 protected:
  void SetUp() override { recorder().clear(); }
};

// A listener that completes TCP connects (the kernel's backlog) but never speaks.
class MuteServer {
 public:
  MuteServer() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    struct sockaddr_in addr {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(fd_, 4);
    socklen_t len = sizeof addr;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
  }
  ~MuteServer() { close(fd_); }
  int port() const { return port_; }

 private:
  int fd_;
  int port_;
};

TEST_F(ClientLocal, RequestRefusedBeforeWorking) {
  pc_client_t* idle = pc_client_new();
  EXPECT_EQ(request(idle, "a.b", "{}"), -1) << "state 1";
  pc_client_destroy(idle);

  MuteServer mute;
  pc_client_t* connecting = pc_client_new();
  struct sockaddr_in addr;
  uv_ip4_addr("127.0.0.1", mute.port(), &addr);
  pc_connect_t* req = pc_connect_req_new(&addr);
  ASSERT_EQ(pc_connect(connecting, req, nullptr, onConnect), 0);
  EXPECT_EQ(pc_client_get_state(connecting), PC_ST_CONNECTING);
  EXPECT_EQ(request(connecting, "a.b", "{}"), -1) << "state 2";
  EXPECT_EQ(notify(connecting, "a.b", "{}"), -1);
  pc_client_destroy(connecting);  // the loop never ran
  EXPECT_EQ(recorder().of("connect").size(), 1u);
  pc_connect_req_destroy(req);

  pc_client_t* connected = pc_client_new();
  pc_connect_t* req2 = pc_connect_req_new(&addr);
  ASSERT_EQ(pc_client_connect2(connected, req2, onConnect), 0);
  ASSERT_TRUE(waitForState(connected, PC_ST_CONNECTED));
  EXPECT_EQ(request(connected, "a.b", "{}"), -1) << "state 3";
  pc_client_destroy(connected);
  auto connects = recorder().of("connect");
  ASSERT_EQ(connects.size(), 2u);
  EXPECT_EQ(connects[1].status, -1) << "a connect that never finished still gets its answer";
  pc_connect_req_destroy(req2);
}

TEST_F(ClientLocal, ConnectToClosedPortFails) {
  int status = 0;
  ClosedPort closed;
  pc_client_t* c = connectTo(closed.port(), {}, &status);
  EXPECT_EQ(status, -1);
  EXPECT_TRUE(waitForState(c, PC_ST_CLOSED));
  EXPECT_EQ(pc_add_listener(c, "onChat", onEvent), -1);
  pc_client_destroy(c);
}

TEST_F(ClientLocal, BlockingConnectFailsOnClosedPort) {
  pc_client_t* c = pc_client_new();
  struct sockaddr_in addr;
  ClosedPort closed;
  uv_ip4_addr("127.0.0.1", closed.port(), &addr);
  EXPECT_EQ(pc_client_connect(c, &addr), -1);
  pc_client_destroy(c);
}

TEST_F(ClientLocal, StartFailureLeavesClientDestroyable) {
  pc_client_t* c = pc_client_new();
  pc_connect_t* noAddress = pc_connect_req_new(nullptr);
  EXPECT_EQ(pc_client_connect2(c, noAddress, onConnect), -1);
  EXPECT_EQ(pc_client_get_state(c), PC_ST_INITED);
  // The game asks a client whose start failed to close, then destroys it.
  pc_client_disconnect(c);
  pc_client_destroy(c);
  pc_connect_req_destroy(noAddress);
  EXPECT_TRUE(recorder().of("connect").empty());
}

std::vector<std::string> g_calls;

void first(pc_client_t*, const char*, void*, int) { g_calls.push_back("first"); }
void second(pc_client_t*, const char*, void*, int) { g_calls.push_back("second"); }
void third(pc_client_t*, const char*, void*, int) { g_calls.push_back("third"); }
void adder(pc_client_t* c, const char* name, void*, int) {
  g_calls.push_back("adder");
  pc_add_listener(c, name, third);
}

TEST_F(ClientLocal, ListenersRunInRegistrationOrder) {
  g_calls.clear();
  pc_client_t* c = pc_client_new();
  ASSERT_EQ(pc_add_listener(c, "onChat", first), 0);
  ASSERT_EQ(pc_add_listener(c, "onChat", second), 0);
  ASSERT_EQ(pc_add_listener(c, "onChat", first), 0);
  ASSERT_EQ(pc_add_listener(c, "onMail", third), 0);
  pc_emit_event(c, "onChat", nullptr, 0);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"first", "second", "first"}));

  g_calls.clear();
  EXPECT_EQ(pc_remove_listener(c, "onChat", first), 0);
  EXPECT_EQ(pc_remove_listener(c, "onChat", third), -1);
  pc_emit_event(c, "onChat", nullptr, 0);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"second", "first"}));

  g_calls.clear();
  pc_add_listener(c, "onGift", adder);
  pc_emit_event(c, "onGift", nullptr, 0);
  pc_emit_event(c, "onGift", nullptr, 0);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"adder", "adder", "third"}));

  pc_client_stop(c);  // closed with the loop never run
  EXPECT_EQ(pc_client_get_state(c), PC_ST_CLOSED);
  EXPECT_EQ(pc_add_listener(c, "onChat", first), -1);
  pc_client_destroy(c);
}

TEST_F(ClientLocal, ReconnectDelaysMustBePositive) {
  EXPECT_EQ(pc_client_new_with_reconnect(0, 10, 1), nullptr);
  EXPECT_EQ(pc_client_new_with_reconnect(1, 0, 0), nullptr);
  pc_client_t* c = pc_client_new_with_reconnect(1, 8, 1);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->max_reconnects_incr, 4);
  pc_client_destroy(c);
  c = pc_client_new_with_reconnect(2, 9, 0);
  EXPECT_EQ(c->max_reconnects_incr, 5);
  pc_client_destroy(c);
}

TEST_F(ClientLocal, StaleWriteFailureLeavesReconnectingClientAlone) {
  pc_client_t* c = pc_client_new_with_reconnect(1, 4, 0);
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(pc_add_listener(c, "reconnect_start", onEvent), 0);
  // Closing a lost connection cancels its pending writes after the reset has
  // already put the client back in state 1.
  pc_transport_t lost{};
  lost.client = c;
  for (pc_write_kind kind : {PC_WRITE_HEARTBEAT, PC_WRITE_HANDSHAKE, PC_WRITE_HANDSHAKE_ACK}) {
    pc_write_t w{};
    w.client = c;
    w.transport = &lost;
    w.kind = kind;
    pc__write_done(&w, UV_ECANCELED);
  }
  EXPECT_TRUE(recorder().of("push", "reconnect_start").empty());
  EXPECT_EQ(c->reconnects, 0);
  EXPECT_EQ(pc_client_get_state(c), PC_ST_INITED);
  pc_client_destroy(c);
}

}  // namespace
