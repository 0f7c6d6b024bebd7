// The connection: TCP connect, reading into the package parser, writing
// packages, the handshake and the heartbeat.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "pc_client_impl.h"
#include "pc_map.h"

namespace {

// With the directory "cache", protoVersion becomes "cache/protoVersion". Without a directory the
// bare name is used, relative to the working directory.
std::string protoPath(const pc_client_t* c, const char* name) {
  if (!c->proto_dir) return name;
  std::string path = c->proto_dir;
  if (!path.empty() && path.back() != '/') path += '/';
  return path + name;
}

// A file that is missing, unreadable or not a JSON object gives an empty reference, so callers
// treat them all as nothing cached.
JsonRef loadJsonFile(const pc_client_t* c, const char* name) {
  json_error_t error;
  JsonRef v(json_load_file(protoPath(c, name).c_str(), 0, &error));
  if (!json_is_object(v.get())) return JsonRef();
  return v;
}

// Written beside the target and renamed over it, so a reader (or the next
// run, after a crash mid-write) sees the old file or the new one, never a
// part of it. false when the file could not be written.
bool saveJsonFile(const pc_client_t* c, const char* name, const json_t* v) {
  std::string path = protoPath(c, name);
  std::string tmp = path + ".XXXXXX";
  // mkstemp replaces the six X's with a unique ending and opens the file. Keeping it in the
  // target's directory lets rename replace the target in one step on the same file system.
  int fd = mkstemp(tmp.data());
  bool ok = fd >= 0;
  if (ok) {
    ok = json_dumpfd(v, fd, JSON_COMPACT) == 0;
    // close stands first so that it runs even after a failed write, and its own error also counts
    // as failure.
    ok = close(fd) == 0 && ok;
    ok = ok && std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(tmp.c_str());
  }
  if (!ok) pc_lib_log("Fail to write %s.\n", name);
  return ok;
}

// The result is ignored: a file that was never there is as good as forgotten.
void forgetJsonFile(const pc_client_t* c, const char* name) { std::remove(protoPath(c, name).c_str()); }

void allocCb(uv_handle_t* handle, size_t suggested, uv_buf_t* buf) {
  pc_transport_t* tp = static_cast<pc_transport_t*>(handle->data);
  // One read at a time on this loop, so one buffer per client serves them all.
  *buf = uv_buf_init(tp->client->read_buf, sizeof tp->client->read_buf);
  (void)suggested;
}

// Feeds the received bytes to the package parser, which calls pc__pkg_cb. End of stream, a read
// error and a parser failure all end in pc_client_stop.
void readCb(uv_stream_t* stream, ssize_t nread, const uv_buf_t* buf) {
  pc_transport_t* tp = static_cast<pc_transport_t*>(stream->data);
  pc_client_t* c = tp->client;
  if (nread < 0) {
    if (nread != UV_EOF) pc_lib_log("Fail to read from server: %s.\n", uv_strerror(static_cast<int>(nread)));
    pc_client_stop(c);
    return;
  }
  // Zero means there is nothing to read now; the end of the stream comes as UV_EOF.
  if (nread == 0) return;
  if (pc_pkg_parser_feed(&c->pkg_parser, buf->base, static_cast<size_t>(nread)) != 0) {
    pc_lib_log("Fail to process data from server.\n");
    pc_client_stop(c);
  }
}

// Runs when the TCP connect has succeeded, failed or been cancelled by a close. On success it
// starts reading and sends the handshake; the client is not usable until the acknowledgement has
// been written.
void tcpConnected(uv_connect_t* creq, int status) {
  pc_transport_t* tp = static_cast<pc_transport_t*>(creq->data);
  pc_client_t* c = tp->client;
  uv_mutex_lock(&c->state_mutex);
  bool current = c->transport == tp;
  int state = c->state;
  uv_mutex_unlock(&c->state_mutex);
  // The client has already let go of this transport, so stopping here would hit whatever
  // connection came after it.
  if (!current) return;  // closed while connecting
  if (status < 0 || state != PC_ST_CONNECTING) {
    if (status < 0) pc_lib_log("Fail to connect to server: %s.\n", uv_strerror(status));
    pc_client_stop(c);
    return;
  }
  pc_pkg_parser_reset(&c->pkg_parser);  // a new stream starts with a header
  if (uv_read_start(reinterpret_cast<uv_stream_t*>(&tp->socket), allocCb, readCb) != 0) {
    pc_client_stop(c);
    return;
  }
  // Checked again because a disconnect on another thread may have set CLOSING since the first
  // look; writing CONNECTED over it would lose that request.
  uv_mutex_lock(&c->state_mutex);
  bool connected = c->state == PC_ST_CONNECTING;
  if (connected) {
    c->state = PC_ST_CONNECTED;
    tp->state = PC_TP_ST_WORKING;
  }
  uv_mutex_unlock(&c->state_mutex);
  if (!connected || pc__handshake_req(c) != 0) pc_client_stop(c);
}

// The uv_write_t is the first member of pc_write_t, so the cast gives back the whole record. The
// body goes back to its owner first; the record is freed last because pc__write_done still reads
// it.
void writeCb(uv_write_t* req, int status) {
  pc_write_t* w = reinterpret_cast<pc_write_t*>(req);
  if (w->owns_msg) {
    w->client->encode_msg_done(w->client, w->buf);
  } else {
    std::free(w->buf.base);
  }
  pc__write_done(w, status);
  std::free(w);
}

// The connection counts as working once the acknowledgement is written, and only then does the
// connect request get its 0. The request is taken out of the client first, because its callback
// may lead the owner to free it.
void ackWritten(pc_client_t* c, int status) {
  if (status < 0) {
    pc_client_stop(c);
    return;
  }
  if (!pc__state_cas(c, PC_ST_CONNECTED, PC_ST_WORKING)) return;  // closing: the stop answers
  pc_connect_t* req = c->conn_req;
  c->conn_req = nullptr;
  if (c->reconnecting) {
    c->reconnecting = false;
    // The next loss starts again from the shortest delay.
    c->reconnects = 0;
    pc_emit_event(c, "reconnect", nullptr, 0);
  }
  if (req && req->cb) req->cb(req, 0);
}

// Routes one decoded message: a non-zero id is the response to a waiting request, id 0 with a
// route is a push emitted under that route. The message goes back to the codec after the callbacks
// return, so they must take what they need before then.
void handleData(pc_client_t* c, const char* data, size_t len) {
  pc_msg_t* msg = c->parse_msg(c, data, len);
  if (!msg) {
    pc_lib_log("Fail to parse data message from server.\n");
    pc_client_stop(c);
    return;
  }
  if (msg->id) {
    char key[24];
    pc_map_number_key(key, msg->id);
    // Taken out of the map before the callback, so that a later write failure, a second response
    // or a clear cannot answer it again.
    pc_request_t* req = static_cast<pc_request_t*>(pc_map_del(c->requests, key));
    if (req) {
      if (req->cb) req->cb(req, 0, msg->msg);
    } else {
      pc_lib_log("Fail to get pending request for response: %u.\n", msg->id);
    }
  } else if (msg->route) {
    pc_emit_event(c, msg->route, msg->msg, 0);
  }
  c->parse_msg_done(c, msg);
}

}  // namespace

// Copies the address. With a null one the family stays 0, which pc_connect refuses.
pc_connect_t* pc_connect_req_new(const struct sockaddr_in* address) {
  pc_connect_t* req = static_cast<pc_connect_t*>(std::calloc(1, sizeof(pc_connect_t)));
  if (!req) return nullptr;
  if (address) req->address = *address;
  return req;
}

void pc_connect_req_destroy(pc_connect_t* req) { std::free(req); }

// Must run where the loop may be touched: on the network thread, or before that thread is started.
// A return of 0 means only that connecting has begun; tcpConnected gets the result.
int pc__start_tcp(pc_client_t* c) {
  pc_transport_t* tp = static_cast<pc_transport_t*>(std::calloc(1, sizeof(pc_transport_t)));
  if (!tp) return -1;
  tp->client = c;
  tp->state = PC_TP_ST_INITED;
  if (uv_tcp_init(&c->loop, &tp->socket) != 0) {
    // The handle was never registered with the loop, so the memory can be freed directly. After a
    // successful init it has to go through uv_close instead.
    std::free(tp);
    return -1;
  }
  tp->socket.data = tp;
  tp->connect_req.data = tp;
  int rc = uv_tcp_connect(&tp->connect_req, &tp->socket, reinterpret_cast<const sockaddr*>(&c->addr), tcpConnected);
  if (rc != 0) {
    pc_lib_log("Fail to start TCP connection: %s.\n", uv_strerror(rc));
    uv_close(reinterpret_cast<uv_handle_t*>(&tp->socket), [](uv_handle_t* h) { std::free(h->data); });
    return -1;
  }
  // tcpConnected is called from the loop, not from uv_tcp_connect, so it cannot run before the
  // transport is stored here.
  uv_mutex_lock(&c->state_mutex);
  tp->state = PC_TP_ST_CONNECTING;
  c->transport = tp;
  uv_mutex_unlock(&c->state_mutex);
  return 0;
}

// Starts a connection without running the loop: the caller follows with pc_run or uses
// pc_client_connect2. The request must stay alive until its callback has been called; on -1 the
// callback is not called and the caller still owns the request.
int pc_connect(pc_client_t* c, pc_connect_t* req, json_t* handshake_opts, pc_connect_cb cb) {
  if (!c || !req) return -1;
  uv_mutex_lock(&c->state_mutex);
  if (c->state != PC_ST_INITED) {
    pc_lib_log("Invalid Pomelo client state: %d.\n", c->state);
    uv_mutex_unlock(&c->state_mutex);
    return -1;
  }
  // A reconnecting client is back in state 1 with its loop running on the
  // network thread: starting a connection from here would touch that loop from
  // a second thread and start a second network thread.
  if (c->worker_started) {
    pc_lib_log("Pomelo client is already running.\n");
    uv_mutex_unlock(&c->state_mutex);
    return -1;
  }
  if (req->address.sin_family != AF_INET) {
    uv_mutex_unlock(&c->state_mutex);
    pc_lib_log("Connect request has no address.\n");
    return -1;
  }
  // Set under the same lock as the check, so of two simultaneous callers only one gets past it.
  c->state = PC_ST_CONNECTING;
  uv_mutex_unlock(&c->state_mutex);

  // Null options or a null callback leave the earlier ones in place.
  if (handshake_opts) pc_client_set_handshake_opts(c, handshake_opts);
  if (cb) req->cb = cb;
  req->client = c;
  c->addr = req->address;
  c->conn_req = req;
  if (pc__start_tcp(c) != 0) {
    c->conn_req = nullptr;
    // Back to initialised: nothing runs, so the client can be destroyed at once.
    pc__state_cas(c, PC_ST_CONNECTING, PC_ST_INITED);
    return -1;
  }
  req->transport = c->transport;
  return 0;
}

// Sets up the connection first and starts the network thread afterwards, so that only one thread
// at a time touches the loop. The result arrives through cb on the network thread.
int pc_client_connect2(pc_client_t* c, pc_connect_t* req, pc_connect_cb cb) {
  if (!c || !req) return -1;
  if (pc_connect(c, req, nullptr, cb) != 0) {
    pc_lib_log("Fail to connect server.\n");
    return -1;
  }
  return pc__start_worker(c);
}

namespace {

// Shared by the waiting caller, on whose stack it lives, and the callback on the network thread;
// done and status are guarded by the client's mutex.
struct BlockingConnect {
  pc_client_t* client;
  bool done;
  int status;
};

// Sets the result under the mutex the caller waits with, so the wake-up cannot fall between the
// caller's check and its wait.
void blockingConnectCb(pc_connect_t* req, int status) {
  BlockingConnect* bc = static_cast<BlockingConnect*>(req->data);
  uv_mutex_lock(&bc->client->mutex);
  bc->status = status;
  bc->done = true;
  uv_cond_broadcast(&bc->client->cond);
  uv_mutex_unlock(&bc->client->mutex);
}

}  // namespace

// Blocks until the handshake has been acknowledged or the attempt has failed. It must not be
// called on the network thread, which has to deliver the result.
int pc_client_connect(pc_client_t* c, const struct sockaddr_in* address) {
  if (!c || !address) return -1;
  pc_connect_t* req = pc_connect_req_new(address);
  if (!req) return -1;
  // Starting from -1, a thread that ends without an answer counts as a failure.
  BlockingConnect bc{c, false, -1};
  req->data = &bc;
  if (pc_client_connect2(c, req, blockingConnectCb) != 0) {
    pc_connect_req_destroy(req);
    return -1;
  }
  uv_mutex_lock(&c->mutex);
  while (!bc.done && !c->thread_done) uv_cond_wait(&c->cond, &c->mutex);
  bool done = bc.done;
  int status = bc.status;
  uv_mutex_unlock(&c->mutex);
  // The client forgets the request before it answers, so it is ours again.
  if (done) pc_connect_req_destroy(req);
  return done && status == 0 ? 0 : -1;
}

namespace {

// Writes a package header and body (which may be empty) as two buffers. The
// body is the codec's message (given back to its done callback) or heap bytes
// of ours; either way it is released once written, or at once on failure.
int writePackage(pc_client_t* c, pc_pkg_type type, pc_buf_t body, bool codecOwned, pc_write_kind kind, uint32_t id,
                 pc_notify_t* notify) {
  // The transport may be read without the lock on this thread, but its state is read through the
  // locked helper. Without a working transport no record is made and the body is released below.
  pc_transport_t* tp = c->transport;  // written only on this thread
  pc_write_t* w = nullptr;
  if (tp && pc__transport_state(c) == PC_TP_ST_WORKING) w = static_cast<pc_write_t*>(std::calloc(1, sizeof(pc_write_t)));
  if (w) {
    w->client = c;
    w->transport = tp;
    w->buf = body;
    w->owns_msg = codecOwned;
    w->kind = kind;
    w->id = id;
    w->notify = notify;
    // libuv does not copy the bytes: the header lies in the write record and the body belongs to
    // it, so both last until writeCb. An empty body is sent as the header alone.
    uv_buf_t bufs[2] = {uv_buf_init(w->head, PC_PKG_HEAD_BYTES),
                        uv_buf_init(body.base, static_cast<unsigned>(body.len))};
    if (pc_pkg_head(type, static_cast<size_t>(body.len), w->head) &&
        uv_write(&w->req, reinterpret_cast<uv_stream_t*>(&tp->socket), bufs, body.len > 0 ? 2 : 1, writeCb) == 0) {
      return 0;
    }
    // The write never started, so writeCb will not come: the record is freed here and the body
    // just below. The caller reports the failure.
    std::free(w);
  }
  if (codecOwned) {
    c->encode_msg_done(c, body);
  } else {
    std::free(body.base);
  }
  return -1;
}

}  // namespace

// Copies the body, so the caller may free its own bytes as soon as this returns. A null body is
// allowed only with length 0, as heartbeats and the acknowledgement use it.
int pc__write_pkg(pc_client_t* c, pc_pkg_type type, const char* body, size_t len, pc_write_kind kind, uint32_t id,
                  pc_notify_t* notify) {
  if (len > 0 && !body) return -1;
  pc_buf_t copy{nullptr, 0};
  if (len > 0) {
    copy.base = static_cast<char*>(std::malloc(len));
    if (!copy.base) return -1;
    std::memcpy(copy.base, body, len);
    copy.len = static_cast<ssize_t>(len);
  }
  return writePackage(c, type, copy, false, kind, id, notify);
}

int pc__write_msg(pc_client_t* c, pc_buf_t msg, pc_write_kind kind, uint32_t id, pc_notify_t* notify) {
  return writePackage(c, PC_PKG_DATA, msg, true, kind, id, notify);
}

// Decides what a finished write means for its kind of package. Runs from writeCb, which frees the
// record afterwards.
void pc__write_done(pc_write_t* w, int status) {
  pc_client_t* c = w->client;
  // A connection that was closed cancels its pending writes; that says nothing
  // about the current one (in reconnect mode it would reset the client again).
  bool stale = w->transport != c->transport;
  switch (w->kind) {
    case PC_WRITE_HANDSHAKE:
    case PC_WRITE_HEARTBEAT:
      if (status < 0 && !stale) pc_client_stop(c);
      break;
    case PC_WRITE_HANDSHAKE_ACK:
      if (!stale) ackWritten(c, status);
      break;
    case PC_WRITE_REQUEST:
      // A successful write answers nothing, since the request still waits for its response. A
      // failure is reported even from an old connection, because the lookup by id finds only
      // requests not yet answered.
      if (status < 0) pc__request_failed(c, w->id);
      break;
    case PC_WRITE_NOTIFY:
      // A notify has no response, so the end of its write is its result: 0 when written, -1 when
      // not.
      if (w->notify && w->notify->cb) w->notify->cb(w->notify, status < 0 ? -1 : 0);
      break;
  }
}

// Goes by id because the response or a reset may already have removed the record; then nothing is
// found and no callback runs.
void pc__request_failed(pc_client_t* c, uint32_t id) {
  char key[24];
  pc_map_number_key(key, id);
  pc_request_t* req = static_cast<pc_request_t*>(pc_map_del(c->requests, key));
  if (req && req->cb) req->cb(req, -1, nullptr);
}

// The parser hands each package to this function, with the client as attach. It runs inside
// readCb, so a stop made here also closes the parser that is being fed.
void pc__pkg_cb(pc_pkg_type type, const char* data, size_t len, void* attach) {
  pc_client_t* c = static_cast<pc_client_t*>(attach);
  switch (type) {
    case PC_PKG_HANDSHAKE:
      // Only the reply to our own handshake is expected.
      if (pc__state(c) != PC_ST_CONNECTED || pc__handshake_resp(c, data, len) != 0) pc_client_stop(c);
      break;
    case PC_PKG_HEARTBEAT:
      pc__heartbeat(c);
      break;
    case PC_PKG_DATA:
      handleData(c, data, len);
      break;
    case PC_PKG_KICK:
      // Listeners get the raw bytes and must use the length. The client is not stopped here; that
      // is left to the listeners or the server.
      pc_emit_event(c, "onKick", const_cast<char*>(data), static_cast<int>(len));
      break;
    default:
      pc_lib_log("Unknown Pomelo package type: %d.\n", static_cast<int>(type));
      pc_client_stop(c);
      break;
  }
}

// Sends the opening JSON, for example {"sys":{"type":"c","version":"0.0.1"}}, with the cached
// protoVersion inside sys and the "user" part of the handshake options beside it when they exist.
int pc__handshake_req(pc_client_t* c) {
  JsonRef body(json_object());
  JsonRef sys(json_object());
  if (!body || !sys) return -1;
  json_object_set_new(sys.get(), "type", json_string("c"));
  json_object_set_new(sys.get(), "version", json_string("0.0.1"));
  if (JsonRef cached = loadJsonFile(c, "protoVersion")) {
    if (json_t* v = json_object_get(cached.get(), "protoVersion")) json_object_set(sys.get(), "protoVersion", v);
  }
  json_object_set_new(body.get(), "sys", sys.release());
  if (json_t* user = json_object_get(c->handshake_opts, "user")) json_object_set(body.get(), "user", user);
  pc_buf_t text = pc__json_encode(body.get());
  if (text.len < 0) return -1;
  // pc__write_pkg copies the text, so it can be freed right after, whether the write started or
  // not.
  int rc = pc__write_pkg(c, PC_PKG_HANDSHAKE, text.base, static_cast<size_t>(text.len), PC_WRITE_HANDSHAKE, 0,
                         nullptr);
  pc_jsonp_free(text.base);
  return rc;
}

// Takes over the server's settings in order: heartbeat, route table, message definitions, then the
// callback and the acknowledgement. A non-zero result makes pc__pkg_cb stop the client.
int pc__handshake_resp(pc_client_t* c, const char* data, size_t len) {
  JsonRef res(pc__json_decode(data, 0, len));
  if (!json_is_object(res.get())) {
    pc_lib_log("Handshake fail, the reply is not a JSON object.\n");
    return -1;
  }
  json_t* code = json_object_get(res.get(), "code");
  if (!json_is_integer(code) || json_integer_value(code) != 200) {
    pc_lib_log("Handshake fail, code: %d.\n", json_is_integer(code) ? static_cast<int>(json_integer_value(code)) : -1);
    return -1;
  }
  json_t* sys = json_object_get(res.get(), "sys");

  json_t* hb = json_object_get(sys, "heartbeat");
  json_int_t seconds = json_is_integer(hb) ? json_integer_value(hb) : 0;
  // Beyond this the doubled time-out in milliseconds would not fit an int.
  constexpr json_int_t kMaxHeartbeatSeconds = 1000000;
  if (seconds > kMaxHeartbeatSeconds) seconds = kMaxHeartbeatSeconds;
  // A heartbeat of 3 seconds gives 3000 ms and a time-out of 6000 ms. At the limit the time-out is
  // 2,000,000,000, still below the int maximum of 2,147,483,647. A missing, non-integer or
  // non-positive value turns heartbeats off.
  if (seconds > 0) {
    c->heartbeat = static_cast<int>(seconds * 1000);
    c->timeout = c->heartbeat * 2;
  } else {
    c->heartbeat = -1;
    c->timeout = -1;
  }

  json_t* dict = json_object_get(sys, "dict");
  if (json_is_object(dict)) {
    // Built before either table is replaced, so a failure leaves the old pair in place and the two
    // directions match.
    JsonRef reverse(pc__build_code_to_route(dict));
    if (!reverse) return -1;
    pc__json_keep(c->route_to_code, JsonRef::share(dict));
    pc__json_keep(c->code_to_route, std::move(reverse));
  }

  json_t* protos = json_object_get(sys, "protos");
  JsonRef server;
  JsonRef client;
  if (json_is_object(protos)) {
    json_t* s = json_object_get(protos, "server");
    json_t* k = json_object_get(protos, "client");
    if (json_is_object(s)) server = JsonRef::share(s);
    if (json_is_object(k)) client = JsonRef::share(k);
    // The version last, and only over definitions that were kept: a cached
    // version makes the server leave the definitions out next time.
    bool kept = (!server || saveJsonFile(c, "serverProtos", server.get())) &&
                (!client || saveJsonFile(c, "clientProtos", client.get()));
    // If a definition could not be saved, the cached version is removed too. The next handshake
    // then names no version, and the server is not led to leave out definitions this side does not
    // have.
    JsonRef version(kept ? json_pack("{sO?}", "protoVersion", json_object_get(protos, "version")) : nullptr);
    if (!version || !saveJsonFile(c, "protoVersion", version.get())) forgetJsonFile(c, "protoVersion");
  } else {
    // The reply carried no definitions, so those saved by an earlier handshake are used; a missing
    // file leaves that side without any.
    server = loadJsonFile(c, "serverProtos");
    client = loadJsonFile(c, "clientProtos");
  }
  pc__json_keep(c->server_protos, std::move(server));
  pc__json_keep(c->client_protos, std::move(client));
  pc__server_pb(c);  // compiled now, not on the first message

  // A non-zero result skips the acknowledgement. ackWritten then does not run from here, so the
  // state stays PC_ST_CONNECTED.
  int skipAck = c->handshake_cb ? c->handshake_cb(c, json_object_get(res.get(), "user")) : 0;
  if (skipAck) return 0;
  return pc__write_pkg(c, PC_PKG_HANDSHAKE_ACK, nullptr, 0, PC_WRITE_HANDSHAKE_ACK, 0, nullptr);
}

// A heartbeat from the server ends the wait for it and schedules ours. With 3000 ms, one received
// at 0 leads to ours at 3000, and the time-out strikes at 9000 unless another arrives. It is
// counted even when heartbeats are off.
void pc__heartbeat(pc_client_t* c) {
  uv_mutex_lock(&c->state_mutex);
  c->heartbeats_received += 1;
  uv_mutex_unlock(&c->state_mutex);
  if (c->heartbeat <= 0) return;
  uv_timer_stop(&c->timeout_timer);
  uv_timer_start(&c->heartbeat_timer, pc__heartbeat_cb, static_cast<uint64_t>(c->heartbeat), 0);
}

// Sends our heartbeat, then starts waiting for the server's. The conditions run in this order, so
// the time-out starts only after the write has been accepted; a failure in any of them stops the
// client.
void pc__heartbeat_cb(uv_timer_t* timer) {
  pc_client_t* c = static_cast<pc_client_t*>(timer->data);
  uv_timer_stop(timer);
  if (pc__state(c) != PC_ST_WORKING ||
      pc__write_pkg(c, PC_PKG_HEARTBEAT, nullptr, 0, PC_WRITE_HEARTBEAT, 0, nullptr) != 0 ||
      uv_timer_start(&c->timeout_timer, pc__timeout_cb, static_cast<uint64_t>(c->timeout), 0) != 0) {
    pc_client_stop(c);
    return;
  }
  uv_mutex_lock(&c->state_mutex);
  // Counted once the write is queued, not when it has reached the socket.
  c->heartbeats_sent += 1;
  uv_mutex_unlock(&c->state_mutex);
}

// Both counts are read under one lock, so they belong to the same moment.
void pc__heartbeat_counts(pc_client_t* c, int* received, int* sent) {
  uv_mutex_lock(&c->state_mutex);
  if (received) *received = c->heartbeats_received;
  if (sent) *sent = c->heartbeats_sent;
  uv_mutex_unlock(&c->state_mutex);
}

// No heartbeat package came in time; other packages do not stop this timer. The event goes out
// before the stop, so in reconnect mode listeners hear "timeout" before "reconnect_start".
void pc__timeout_cb(uv_timer_t* timer) {
  pc_client_t* c = static_cast<pc_client_t*>(timer->data);
  uv_timer_stop(timer);
  pc_emit_event(c, "timeout", nullptr, 0);
  pc_lib_log("Pomelo client heartbeat timeout.\n");
  pc_client_stop(c);
}
