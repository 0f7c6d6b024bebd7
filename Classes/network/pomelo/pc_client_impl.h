// The client record and the network-thread helpers shared by the client's
// source files. Not for the wrapper: everything it needs is in pomelo.h.
#pragma once

#include <uv.h>

#include "pc_json_ref.h"
#include "pc_pb_table.h"
#include "pomelo.h"

struct pc_transport_t {
  pc_client_t* client;
  uv_tcp_t socket;
  uv_connect_t connect_req;
  int state;  // pc_transport_state, under the client's state lock
};

// One request or notify on its way from the caller's thread to the network thread.
struct pc_handoff_t {
  int type;  // PC_REQUEST or PC_NOTIFY
  void* req;
  pc_handoff_t* next;
};

enum pc_write_kind {
  PC_WRITE_HANDSHAKE,
  PC_WRITE_HANDSHAKE_ACK,
  PC_WRITE_HEARTBEAT,
  PC_WRITE_REQUEST,
  PC_WRITE_NOTIFY
};

struct pc_write_t {
  uv_write_t req;
  pc_client_t* client;
  pc_transport_t* transport;  // the connection it was written on
  // The package body written after head: the codec's message (owns_msg),
  // given back to the codec once written, or heap bytes of ours.
  pc_buf_t buf;
  bool owns_msg;
  char head[PC_PKG_HEAD_BYTES];
  pc_write_kind kind;
  uint32_t id;          // requests: looked up again, the record may be gone
  pc_notify_t* notify;  // notifies: answered only here
};

struct pc_client_t {
  int state;  // under state_mutex
  uv_loop_t loop;
  pc_transport_t* transport;  // under state_mutex
  pc_map_t* listeners;        // under listener_mutex
  pc_map_t* requests;         // network thread (and destroy, after it ended)
  pc_pkg_parser_t pkg_parser;
  int heartbeat;  // ms, -1 for none
  int timeout;    // ms, -1 for none
  // Heartbeats of this client so far (server packages, our own sent), for diagnostics; under state_mutex.
  int heartbeats_received;
  int heartbeats_sent;
  json_t* handshake_opts;
  pc_handshake_cb handshake_cb;
  pc_connect_t* conn_req;
  json_t* route_to_code;
  json_t* code_to_route;
  json_t* server_protos;
  json_t* client_protos;
  // server_protos compiled for decoding, and the tree it was compiled from.
  pc_pb_set_t* server_pb;
  const json_t* server_pb_from;
  char* proto_dir;

  pc_msg_parse_cb parse_msg;
  pc_msg_parse_done_cb parse_msg_done;
  pc_msg_encode_cb encode_msg;
  pc_msg_encode_done_cb encode_msg_done;

  uv_timer_t heartbeat_timer;
  uv_timer_t timeout_timer;
  // The one handle other threads may touch (uv_async_send): it drains the
  // hand-off queue and carries a requested close. Only sent while
  // handles_open, which the network thread clears before closing it.
  uv_async_t wakeup;
  bool handles_open;  // under state_mutex

  pc_handoff_t* handoff_head;  // under handoff_mutex
  pc_handoff_t* handoff_tail;

  uv_mutex_t mutex;  // with cond: the blocking connect and the thread's end
  uv_cond_t cond;
  bool thread_done;
  uv_mutex_t listener_mutex;  // recursive: listeners may add listeners
  uv_mutex_t state_mutex;
  uv_mutex_t handoff_mutex;
  uv_thread_t worker;
  bool worker_started;
  bool worker_joined;

  char read_buf[64 * 1024];

  // Automatic-reconnect mode.
  bool reconnect_enable;
  bool reconnecting;  // the current connection is a reconnect
  int reconnects;
  int max_reconnects_incr;
  int reconnect_delay;
  int reconnect_delay_max;
  bool reconnect_exp_backoff;
  uv_timer_t reconnect_timer;
  struct sockaddr_in addr;
};

// Network-thread operations.
// Makes the transport and starts the TCP connection to client->addr.
int pc__start_tcp(pc_client_t* client);
int pc__start_worker(pc_client_t* client);
void pc_client_stop(pc_client_t* client);
int pc__state(pc_client_t* client);
// Moves from `from` to `to`; false when the state was something else.
bool pc__state_cas(pc_client_t* client, int from, int to);
int pc__transport_state(pc_client_t* client);
// The heartbeat counts (either pointer may be null), read under the state lock.
void pc__heartbeat_counts(pc_client_t* client, int* received, int* sent);
int pc__write_pkg(pc_client_t* client, pc_pkg_type type, const char* body, size_t len, pc_write_kind kind,
                  uint32_t id, pc_notify_t* notify);
// Writes a data package around a message from the client's codec without
// copying it; the message is handed back to the codec's done callback once
// written, or at once on failure (-1).
int pc__write_msg(pc_client_t* client, pc_buf_t msg, pc_write_kind kind, uint32_t id, pc_notify_t* notify);
void pc__pkg_cb(pc_pkg_type type, const char* data, size_t len, void* attach);
int pc__handshake_req(pc_client_t* client);
int pc__handshake_resp(pc_client_t* client, const char* data, size_t len);
void pc__heartbeat(pc_client_t* client);
void pc__heartbeat_cb(uv_timer_t* timer);
void pc__timeout_cb(uv_timer_t* timer);
void pc__drain_handoffs(pc_client_t* client);
void pc__write_done(pc_write_t* w, int status);
void pc__request_failed(pc_client_t* client, uint32_t id);
// Answers every queued hand-off with -1 (the client can no longer send).
void pc__fail_handoffs(pc_client_t* client);
void pc__clear_handshake_data(pc_client_t* client);
// The server's definitions compiled, compiling them first when server_protos
// has changed since; nullptr without definitions.
const pc_pb_set_t* pc__server_pb(pc_client_t* client);
// Drops the reference a client field holds and keeps value's there instead.
inline void pc__json_keep(json_t*& field, JsonRef value) {
  JsonRef old(field);
  field = value.release();
}
