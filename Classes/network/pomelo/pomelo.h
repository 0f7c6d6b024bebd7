// The pomelo protocol client: one TCP connection to a game server with its own
// network thread running an event loop. The caller's thread creates the
// client, connects, adds listeners, sends requests and notifies and asks for a
// close; the network thread reads, writes, parses and runs the heartbeat.
//
// Who calls the callbacks, and when:
// - The network thread, while the client runs: the connect result, each reply
//   and each failed write (request -1), each written notify, every push
//   listener ("onKick" and "timeout" included) and the handshake callback. In
//   automatic-reconnect mode it also answers the pending requests with -1 when
//   a connection is lost.
// - The thread that calls pc_client_destroy, after the network thread has
//   ended: every request still pending (a sent request without its reply, or
//   one handed over but not yet written) gets -1 with no reply; every notify
//   not yet written gets -1; a connect whose loop never ran gets -1.
// - pc_emit_event calls the listeners on whichever thread calls it.
// So a callback may run on either thread; one that touches the caller's data
// must hand it over under a lock, as the game's wrapper does.
#pragma once

#include <jansson.h>
#include <netinet/in.h>

#include <cstdint>

#include "pc_buf.h"
#include "pc_json.h"
#include "pc_log.h"
#include "pc_map.h"
#include "pc_msg.h"
#include "pc_pkg.h"
#include "pc_protobuf.h"

struct pc_client_t;
struct pc_transport_t;
struct pc_connect_t;
struct pc_request_t;
struct pc_notify_t;

enum pc_client_state {
  PC_ST_INITED = 1,
  PC_ST_CONNECTING = 2,
  PC_ST_CONNECTED = 3,
  PC_ST_WORKING = 4,
  PC_ST_CLOSING = 5,
  PC_ST_CLOSED = 6
};

enum pc_transport_state {
  PC_TP_ST_INITED = 1,
  PC_TP_ST_CONNECTING = 2,
  PC_TP_ST_WORKING = 3,
  PC_TP_ST_CLOSED = 4
};

enum pc_req_type { PC_REQUEST = 1, PC_NOTIFY = 2 };

// Status 0 once the client is working, -1 when the connection failed.
typedef void (*pc_connect_cb)(pc_connect_t* req, int status);
// Status 0 with the reply, or -1 with none (on the destroying thread for a
// request still pending at pc_client_destroy). The reply belongs to the client
// and is released after the call: keep a reference to hold on to it.
typedef void (*pc_request_cb)(pc_request_t* req, int status, json_t* resp);
// Status 0 once written, -1 when the notify could not be sent.
typedef void (*pc_notify_cb)(pc_notify_t* req, int status);
// A push: data is the JSON body (length 0) for server pushes, the raw bytes
// for "onKick", nullptr for "timeout". It stays owned by the client.
typedef void (*pc_event_cb)(pc_client_t* client, const char* event, void* data, int length);
// Receives the handshake reply's "user" member; non-zero skips the acknowledgement.
typedef int (*pc_handshake_cb)(pc_client_t* client, json_t* user);

struct pc_connect_t {
  pc_client_t* client;
  pc_transport_t* transport;
  struct sockaddr_in address;
  pc_connect_cb cb;
  void* data;  // the caller's
};

struct pc_request_t {
  pc_client_t* client;
  pc_transport_t* transport;
  int type;  // PC_REQUEST
  char* route;
  json_t* msg;  // the caller's; must stay unchanged until the callback
  uint32_t id;
  pc_request_cb cb;
  void* data;  // the caller's
};

struct pc_notify_t {
  pc_client_t* client;
  pc_transport_t* transport;
  int type;  // PC_NOTIFY
  char* route;
  json_t* msg;  // the caller's; must stay unchanged until the callback
  pc_notify_cb cb;
  void* data;  // the caller's
};

// ---- client lifecycle (caller's thread) -------------------------------------

// A client in state 1. Aborts the process when memory or the loop cannot be had.
pc_client_t* pc_client_new();
// Automatic-reconnect mode: delays in seconds, both positive (nullptr otherwise).
pc_client_t* pc_client_new_with_reconnect(int delay, int delay_max, int exp_backoff);
// Where "protoVersion", "serverProtos" and "clientProtos" are kept; the
// current directory by default. Set before connecting. 0, or -1 on failure.
int pc_client_set_proto_dir(pc_client_t* client, const char* dir);
// Handshake options: the "user" member goes into the handshake request.
// The client takes a reference. Set before connecting.
void pc_client_set_handshake_opts(pc_client_t* client, json_t* opts);
void pc_client_set_handshake_cb(pc_client_t* client, pc_handshake_cb cb);

pc_connect_t* pc_connect_req_new(const struct sockaddr_in* address);
void pc_connect_req_destroy(pc_connect_t* req);

// Starts the connection and the network thread; 0 when started, -1 otherwise.
int pc_client_connect2(pc_client_t* client, pc_connect_t* req, pc_connect_cb cb);
// Blocking connect: 0 once the client is working, -1 when it failed.
int pc_client_connect(pc_client_t* client, const struct sockaddr_in* address);
// Starts only the TCP connection (no network thread yet); used by the two above.
int pc_connect(pc_client_t* client, pc_connect_t* req, json_t* handshake_opts, pc_connect_cb cb);

int pc_client_get_state(pc_client_t* client);
// Asks the network thread to stop the client (any thread, any state).
void pc_client_disconnect(pc_client_t* client);
// Waits for the network thread to end.
void pc_client_join(pc_client_t* client);
// Stops the client, waits for its network thread, then frees it. Pending
// requests and unwritten notifies get -1, and a connect without its result
// gets -1, on this (the destroying) thread. Never from a callback.
void pc_client_destroy(pc_client_t* client);
// Runs the client's loop until no handle is left (the network thread's body).
int pc_run(pc_client_t* client);

// ---- listeners ----------------------------------------------------------

// 0, or -1 when the client is closed or memory runs out.
int pc_add_listener(pc_client_t* client, const char* event, pc_event_cb cb);
// Removes one registration of cb for the event; 0 when one was found.
int pc_remove_listener(pc_client_t* client, const char* event, pc_event_cb cb);
// Calls the event's listeners in registration order.
void pc_emit_event(pc_client_t* client, const char* event, void* data, int length);

// ---- requests and notifies --------------------------------------------------

pc_request_t* pc_request_new();
// 0 when handed to the network thread (the callback follows), -1 when refused
// (no callback comes; the caller destroys the record). Once handed over, the
// record belongs to the network thread until its callback, which may run (and
// destroy it) before this returns: take the id from pc_request_with_id.
int pc_request(pc_client_t* client, pc_request_t* req, const char* route, json_t* msg, pc_request_cb cb);
// The same, writing the request's id to *id (when given) before the hand-off.
int pc_request_with_id(pc_client_t* client, pc_request_t* req, const char* route, json_t* msg, pc_request_cb cb,
                       uint32_t* id);
// Frees the route copy and the record, not the message.
void pc_request_destroy(pc_request_t* req);

pc_notify_t* pc_notify_new();
int pc_notify(pc_client_t* client, pc_notify_t* req, const char* route, json_t* msg, pc_notify_cb cb);
void pc_notify_destroy(pc_notify_t* req);
