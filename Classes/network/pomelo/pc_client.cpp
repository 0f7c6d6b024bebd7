// Client lifecycle: creation, the network thread, stopping, destroying and
// the automatic-reconnect mode.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "pc_client_impl.h"

namespace {

// Ends the process, so pc_client_new never returns null or a half-built client.
void abortWith(const char* what) {
  pc_lib_log("Fail to create Pomelo client: %s.\n", what);
  std::abort();
}

// The request map runs this for entries still waiting when it is cleared or destroyed: each is
// answered with -1 and no response. The record itself is not freed here.
void freeRequestEntry(pc_map_t*, const char*, void* value) {
  pc_request_t* req = static_cast<pc_request_t*>(value);
  if (req && req->cb) req->cb(req, -1, nullptr);
}

// The callbacks of one event name, kept as the value in the listeners map. Allocated zeroed, so a
// new list has no array until the first callback is added.
struct ListenerList {
  size_t count;
  size_t capacity;
  pc_event_cb* cbs;
};

void freeListenerEntry(pc_map_t*, const char*, void* value) {
  ListenerList* list = static_cast<ListenerList*>(value);
  if (!list) return;
  std::free(list->cbs);
  std::free(list);
}

// The socket lies inside the pc_transport_t that data points to, so the memory may go only here,
// once libuv has finished with the handle.
void freeTransport(uv_handle_t* handle) { std::free(handle->data); }

// Starts the close and returns; the transport stays allocated until freeTransport runs on the
// loop. The check matters because libuv does not allow a second uv_close on a handle.
void closeTransport(pc_transport_t* tp) {
  if (tp && !uv_is_closing(reinterpret_cast<uv_handle_t*>(&tp->socket))) {
    uv_close(reinterpret_cast<uv_handle_t*>(&tp->socket), freeTransport);
  }
}

void closeHandle(uv_handle_t* handle) {
  if (!uv_is_closing(handle)) uv_close(handle, nullptr);
}

// uv_run returns only when no active handle is left. The wakeup handle alone would keep the loop
// running, so closing these is what lets the network thread end.
void closeClientHandles(pc_client_t* c) {
  closeHandle(reinterpret_cast<uv_handle_t*>(&c->heartbeat_timer));
  closeHandle(reinterpret_cast<uv_handle_t*>(&c->timeout_timer));
  closeHandle(reinterpret_cast<uv_handle_t*>(&c->reconnect_timer));
  closeHandle(reinterpret_cast<uv_handle_t*>(&c->wakeup));
}

// Clears conn_req before the callback, so the request is answered once and the callback's owner
// may free it.
void failPendingConnect(pc_client_t* c) {
  pc_connect_t* req = c->conn_req;
  c->conn_req = nullptr;
  if (req && req->cb) req->cb(req, -1);
}

// Runs on the network thread. Several uv_async_send calls may arrive as one wake-up, so it works
// from the queue and the state, not from a count of signals. Hand-offs are dealt with before a
// requested close.
void wakeupCb(uv_async_t* handle) {
  pc_client_t* c = static_cast<pc_client_t*>(handle->data);
  pc__drain_handoffs(c);
  if (pc__state(c) == PC_ST_CLOSING) pc_client_stop(c);
}

// The network thread's body. Setting thread_done under mutex and broadcasting wakes a blocking
// connect even when no connect result came.
void workerMain(void* arg) {
  pc_client_t* c = static_cast<pc_client_t*>(arg);
  pc_run(c);
  uv_mutex_lock(&c->state_mutex);
  c->state = PC_ST_CLOSED;
  uv_mutex_unlock(&c->state_mutex);
  uv_mutex_lock(&c->mutex);
  c->thread_done = true;
  uv_cond_broadcast(&c->cond);
  uv_mutex_unlock(&c->mutex);
}

// Seconds to wait before attempt n, which starts at 1 because resetForReconnect counts first. With
// delay 5 and maximum 60, backoff gives 10, 20, 40, then 60; without it 5, 10, 15 and so on up to
// 60. The limit of 30 keeps the shift within a long long.
int reconnectDelaySeconds(pc_client_t* c) {
  int n = c->reconnects;
  if (n >= c->max_reconnects_incr) return c->reconnect_delay_max;
  long long delay;
  if (c->reconnect_exp_backoff) {
    delay = n >= 30 ? c->reconnect_delay_max : static_cast<long long>(c->reconnect_delay) << n;
  } else {
    delay = static_cast<long long>(c->reconnect_delay) * n;
  }
  return delay > c->reconnect_delay_max ? c->reconnect_delay_max : static_cast<int>(delay);
}

// Claims the attempt by moving INITED to CONNECTING under the lock. A disconnect during the wait
// has set CLOSING, so the timer then does nothing. A failed start goes through pc_client_stop,
// which schedules the next attempt.
void reconnectTimerCb(uv_timer_t* timer) {
  pc_client_t* c = static_cast<pc_client_t*>(timer->data);
  uv_mutex_lock(&c->state_mutex);
  bool idle = c->state == PC_ST_INITED;
  if (idle) c->state = PC_ST_CONNECTING;
  uv_mutex_unlock(&c->state_mutex);
  if (!idle) return;
  c->reconnecting = true;
  if (pc__start_tcp(c) != 0) pc_client_stop(c);
}

// A stop that nobody asked for, in reconnect mode: forget the connection and
// try the saved address again after a delay.
void resetForReconnect(pc_client_t* c) {
  // The transport is detached before it is closed, so that its late connect and write callbacks
  // see that it is no longer the current one.
  uv_mutex_lock(&c->state_mutex);
  pc_transport_t* tp = c->transport;
  c->transport = nullptr;
  if (tp) tp->state = PC_TP_ST_CLOSED;
  c->state = PC_ST_INITED;
  uv_mutex_unlock(&c->state_mutex);
  closeTransport(tp);
  uv_timer_stop(&c->heartbeat_timer);
  uv_timer_stop(&c->timeout_timer);
  failPendingConnect(c);
  // Their responses cannot arrive on another connection, so waiting requests are answered with -1
  // now.
  pc_map_clear(c->requests);
  // Closed, not reset: the rest of the current read belongs to the lost connection.
  pc_pkg_parser_close(&c->pkg_parser);
  pc__clear_handshake_data(c);
  pc_emit_event(c, "reconnect_start", nullptr, 0);
  // Counted before the delay is worked out; ackWritten sets it back to 0 once a reconnect
  // succeeds.
  c->reconnects++;
  uv_timer_start(&c->reconnect_timer, reconnectTimerCb,
                 static_cast<uint64_t>(reconnectDelaySeconds(c)) * 1000, 0);
}

}  // namespace

// calloc leaves pointers null and flags false, so only the other starting values are set below.
// Nothing runs yet: the loop starts with pc_run or the worker thread.
pc_client_t* pc_client_new() {
  pc_client_t* c = static_cast<pc_client_t*>(std::calloc(1, sizeof(pc_client_t)));
  if (!c) abortWith("out of memory");
  c->state = PC_ST_INITED;
  if (uv_loop_init(&c->loop) != 0) abortWith("event loop");
  c->listeners = pc_map_new(256, freeListenerEntry);
  c->requests = pc_map_new(256, freeRequestEntry);
  if (!c->listeners || !c->requests) abortWith("out of memory");
  pc_pkg_parser_init(&c->pkg_parser, pc__pkg_cb, c);
  c->heartbeat = -1;
  c->timeout = -1;
  c->parse_msg = pc__default_msg_parse_cb;
  c->parse_msg_done = pc__default_msg_parse_done_cb;
  c->encode_msg = pc__default_msg_encode_cb;
  c->encode_msg_done = pc__default_msg_encode_done_cb;
  if (uv_timer_init(&c->loop, &c->heartbeat_timer) || uv_timer_init(&c->loop, &c->timeout_timer) ||
      uv_timer_init(&c->loop, &c->reconnect_timer) || uv_async_init(&c->loop, &c->wakeup, wakeupCb)) {
    abortWith("event loop handles");
  }
  // The loop callbacks find their client through data.
  c->heartbeat_timer.data = c;
  c->timeout_timer.data = c;
  c->reconnect_timer.data = c;
  c->wakeup.data = c;
  c->handles_open = true;
  if (uv_mutex_init(&c->mutex) || uv_cond_init(&c->cond) || uv_mutex_init_recursive(&c->listener_mutex) ||
      uv_mutex_init(&c->state_mutex) || uv_mutex_init(&c->handoff_mutex)) {
    abortWith("locks");
  }
  return c;
}

// Delays are in seconds and must both be positive, otherwise no client is made.
pc_client_t* pc_client_new_with_reconnect(int delay, int delay_max, int exp_backoff) {
  if (delay <= 0 || delay_max <= 0) {
    pc_lib_log("Invalid reconnect delays: %d, %d.\n", delay, delay_max);
    return nullptr;
  }
  pc_client_t* c = pc_client_new();
  c->reconnect_enable = true;
  c->reconnect_delay = delay;
  c->reconnect_delay_max = delay_max;
  c->reconnect_exp_backoff = exp_backoff != 0;
  // The attempt from which the wait is simply the maximum. Delay 5 and maximum 60 give a ratio of
  // 12: with backoff floor(log2 12) + 1 = 4, without it 12 + 1 = 13. A ratio below 1 is raised to
  // 1 so the logarithm is not negative.
  double ratio = static_cast<double>(delay_max) / delay;
  int incr = exp_backoff ? static_cast<int>(std::floor(std::log2(ratio > 1 ? ratio : 1))) + 1
                         : static_cast<int>(ratio) + 1;
  c->max_reconnects_incr = incr < 1 ? 1 : incr;
  return c;
}

// The copy is made before the old directory is freed, so a failed allocation keeps the old
// setting. Null or an empty string clears it, and the files are then named relative to the working
// directory.
int pc_client_set_proto_dir(pc_client_t* c, const char* dir) {
  if (!c) return -1;
  char* copy = nullptr;
  if (dir && *dir) {
    copy = strdup(dir);
    if (!copy) return -1;
  }
  std::free(c->proto_dir);
  c->proto_dir = copy;
  return 0;
}

void pc_client_set_handshake_opts(pc_client_t* c, json_t* opts) {
  if (c) pc__json_keep(c->handshake_opts, JsonRef::share(opts));
}

// A non-zero result from the callback makes pc__handshake_resp leave out the acknowledgement.
void pc_client_set_handshake_cb(pc_client_t* c, pc_handshake_cb cb) {
  if (c) c->handshake_cb = cb;
}

// Only a snapshot: another thread may change the state right after. Use pc__state_cas when a
// change depends on the value.
int pc__state(pc_client_t* c) {
  uv_mutex_lock(&c->state_mutex);
  int s = c->state;
  uv_mutex_unlock(&c->state_mutex);
  return s;
}

// Test and write share one lock, so a disconnect arriving in between is not overwritten.
bool pc__state_cas(pc_client_t* c, int from, int to) {
  uv_mutex_lock(&c->state_mutex);
  bool ok = c->state == from;
  if (ok) c->state = to;
  uv_mutex_unlock(&c->state_mutex);
  return ok;
}

// A client without a transport counts as closed.
int pc__transport_state(pc_client_t* c) {
  uv_mutex_lock(&c->state_mutex);
  int s = c->transport ? c->transport->state : PC_TP_ST_CLOSED;
  uv_mutex_unlock(&c->state_mutex);
  return s;
}

int pc_client_get_state(pc_client_t* c) { return c ? pc__state(c) : -1; }

void pc__clear_handshake_data(pc_client_t* c) {
  c->heartbeat = -1;
  c->timeout = -1;
  for (json_t** f : {&c->route_to_code, &c->code_to_route, &c->server_protos, &c->client_protos}) {
    pc__json_keep(*f, JsonRef());
  }
  // The compiled set and its source pointer go together: a later tree could be allocated at the
  // old address and would pass for the one already compiled.
  pc_pb_set_destroy(c->server_pb);
  c->server_pb = nullptr;
  c->server_pb_from = nullptr;
}

// Compares tree pointers, not contents, to see whether the compiled set is current. After a failed
// compile the source stays null, so the next call tries again. The client owns the result, which
// lasts until the definitions change or are cleared.
const pc_pb_set_t* pc__server_pb(pc_client_t* c) {
  if (!c) return nullptr;
  if (c->server_pb_from != c->server_protos) {
    pc_pb_set_destroy(c->server_pb);
    c->server_pb = pc_pb_compile(c->server_protos);
    c->server_pb_from = c->server_pb ? c->server_protos : nullptr;
  }
  return c->server_pb;
}

// Ends the connection on the loop's thread. In reconnect mode an unrequested stop resets the
// client and plans a new attempt; a requested one, or a client without that mode, closes for good.
// A repeated final stop finds no transport, handles or connect request left to deal with.
void pc_client_stop(pc_client_t* c) {
  uv_mutex_lock(&c->state_mutex);
  bool requested = c->state == PC_ST_CLOSING;
  if (c->reconnect_enable && !requested && c->handles_open && c->state != PC_ST_CLOSED) {
    uv_mutex_unlock(&c->state_mutex);
    resetForReconnect(c);
    return;
  }
  c->state = PC_ST_CLOSED;
  pc_transport_t* tp = c->transport;
  c->transport = nullptr;
  if (tp) tp->state = PC_TP_ST_CLOSED;
  bool closeHandles = c->handles_open;
  // Cleared under the same lock that pc_client_disconnect holds while signalling, so no signal is
  // sent to a wakeup handle that is being closed.
  c->handles_open = false;
  uv_mutex_unlock(&c->state_mutex);

  // Whatever is left of the current read must not be acted on.
  pc_pkg_parser_close(&c->pkg_parser);
  closeTransport(tp);
  if (closeHandles) closeClientHandles(c);
  // The caller always gets a connect result, however the connection ended.
  failPendingConnect(c);
}

// Callable from other threads: it only marks the client CLOSING and wakes the loop, where wakeupCb
// does the closing. It returns before the connection is down; pc_client_join waits for the end. A
// closed client stays closed.
void pc_client_disconnect(pc_client_t* c) {
  if (!c) return;
  uv_mutex_lock(&c->state_mutex);
  if (c->state != PC_ST_CLOSED) c->state = PC_ST_CLOSING;
  if (c->handles_open && c->worker_started) uv_async_send(&c->wakeup);
  uv_mutex_unlock(&c->state_mutex);
}

// Blocks the calling thread until the loop has no active handles left.
int pc_run(pc_client_t* c) {
  if (!c) return -1;
  return uv_run(&c->loop, UV_RUN_DEFAULT);
}

// The flag is set before the thread exists, so a disconnect during start-up already sends its
// signal; the loop picks it up when it runs.
int pc__start_worker(pc_client_t* c) {
  uv_mutex_lock(&c->state_mutex);
  c->worker_started = true;
  uv_mutex_unlock(&c->state_mutex);
  if (uv_thread_create(&c->worker, workerMain, c) != 0) abortWith("network thread");
  return 0;
}

// Returns at once on the network thread, which would otherwise wait for itself. worker_joined
// prevents a second join, which a thread does not allow.
void pc_client_join(pc_client_t* c) {
  if (!c || !c->worker_started || c->worker_joined) return;
  uv_thread_t self = uv_thread_self();
  if (uv_thread_equal(&self, &c->worker)) return;
  uv_thread_join(&c->worker);
  c->worker_joined = true;
}

// Must not run on the network thread, since that thread has to end before the record is freed. No
// other thread may use the client from here on.
void pc_client_destroy(pc_client_t* c) {
  if (!c) return;
  if (c->worker_started) {
    uv_thread_t self = uv_thread_self();
    if (uv_thread_equal(&self, &c->worker)) {
      pc_lib_log("Pomelo client can not be destroyed on its own network thread.\n");
      return;
    }
    if (pc__state(c) != PC_ST_CLOSED) pc_client_disconnect(c);
    pc_client_join(c);
  } else {
    // The loop never ran: close what was made and let the loop finish it here.
    uv_mutex_lock(&c->state_mutex);
    c->state = PC_ST_CLOSED;
    pc_transport_t* tp = c->transport;
    c->transport = nullptr;
    bool closeHandles = c->handles_open;
    c->handles_open = false;
    uv_mutex_unlock(&c->state_mutex);
    closeTransport(tp);
    if (closeHandles) closeClientHandles(c);
    // Delivers the close callbacks on this thread, including the one that frees the transport. A
    // pending tcpConnected sees that its transport is no longer current and returns.
    uv_run(&c->loop, UV_RUN_DEFAULT);
    failPendingConnect(c);
  }
  // Busy means some handle is still open. Closing it is not enough: the loop has to run once more
  // for the close to complete before it can be closed itself.
  if (uv_loop_close(&c->loop) == UV_EBUSY) {
    uv_walk(&c->loop, [](uv_handle_t* h, void*) { closeHandle(h); }, nullptr);
    uv_run(&c->loop, UV_RUN_DEFAULT);
    uv_loop_close(&c->loop);
  }
  // The network thread has ended, so what is still queued or waiting is answered with -1 on this
  // thread, while the locks and listeners still exist.
  pc__fail_handoffs(c);
  pc_map_destroy(c->requests);
  c->requests = nullptr;
  uv_mutex_lock(&c->listener_mutex);
  pc_map_destroy(c->listeners);
  c->listeners = nullptr;
  uv_mutex_unlock(&c->listener_mutex);
  pc_pkg_parser_close(&c->pkg_parser);
  pc__clear_handshake_data(c);
  pc__json_keep(c->handshake_opts, JsonRef());
  std::free(c->proto_dir);
  uv_mutex_destroy(&c->handoff_mutex);
  uv_mutex_destroy(&c->state_mutex);
  uv_mutex_destroy(&c->listener_mutex);
  uv_cond_destroy(&c->cond);
  uv_mutex_destroy(&c->mutex);
  std::free(c);
}

// ---- listeners ------------------------------------------------------------

int pc_add_listener(pc_client_t* c, const char* event, pc_event_cb cb) {
  // The same callback may be added twice and is then called twice. A closed client takes no
  // listeners.
  if (!c || !event || !cb) return -1;
  if (pc__state(c) == PC_ST_CLOSED) {
    pc_lib_log("Pomelo client has closed.\n");
    return -1;
  }
  uv_mutex_lock(&c->listener_mutex);
  ListenerList* list = static_cast<ListenerList*>(pc_map_get(c->listeners, event));
  if (!list) {
    list = static_cast<ListenerList*>(std::calloc(1, sizeof(ListenerList)));
    if (!list || pc_map_set(c->listeners, event, list) != 0) {
      std::free(list);
      uv_mutex_unlock(&c->listener_mutex);
      return -1;
    }
  }
  // Capacity goes 0, 4, 8, 16. If realloc fails the old array is untouched, so the existing
  // listeners stay registered.
  if (list->count == list->capacity) {
    size_t capacity = list->capacity ? list->capacity * 2 : 4;
    pc_event_cb* grown = static_cast<pc_event_cb*>(std::realloc(list->cbs, capacity * sizeof(pc_event_cb)));
    if (!grown) {
      uv_mutex_unlock(&c->listener_mutex);
      return -1;
    }
    list->cbs = grown;
    list->capacity = capacity;
  }
  list->cbs[list->count++] = cb;
  uv_mutex_unlock(&c->listener_mutex);
  return 0;
}

// Removes the first match only and keeps the others in order; -1 when there is none. An emptied
// list stays in the map for later use.
int pc_remove_listener(pc_client_t* c, const char* event, pc_event_cb cb) {
  if (!c || !event) return -1;
  int found = -1;
  uv_mutex_lock(&c->listener_mutex);
  ListenerList* list = static_cast<ListenerList*>(pc_map_get(c->listeners, event));
  for (size_t i = 0; list && i < list->count; ++i) {
    if (list->cbs[i] == cb) {
      std::memmove(list->cbs + i, list->cbs + i + 1, (list->count - i - 1) * sizeof(pc_event_cb));
      list->count--;
      found = 0;
      break;
    }
  }
  uv_mutex_unlock(&c->listener_mutex);
  return found;
}

// Calls the listeners on the emitting thread with listener_mutex held, so another thread that
// adds, removes or emits waits until they return. A listener removed during the round still gets
// this event, and one added during it does not.
void pc_emit_event(pc_client_t* c, const char* event, void* data, int length) {
  if (!c || !event) return;
  uv_mutex_lock(&c->listener_mutex);
  ListenerList* list = static_cast<ListenerList*>(pc_map_get(c->listeners, event));
  if (list && list->count > 0) {
    // A snapshot: listeners may add or remove listeners while we call them.
    size_t n = list->count;
    pc_event_cb* cbs = static_cast<pc_event_cb*>(std::malloc(n * sizeof(pc_event_cb)));
    if (cbs) {
      std::memcpy(cbs, list->cbs, n * sizeof(pc_event_cb));
      for (size_t i = 0; i < n; ++i) cbs[i](c, event, data, length);
      std::free(cbs);
    }
  }
  uv_mutex_unlock(&c->listener_mutex);
}
