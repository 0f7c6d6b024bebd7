// The allocator behind the client's JSON trees: small blocks sorted into size
// classes, kept by each thread for reuse and traded between threads in whole
// batches through a locked shelf. A tree is built on the network thread and
// released on the game's thread, node by node; in the steady state neither
// side goes to the C library's allocator, whose per-thread cache holds only a
// handful of blocks of each size and is overrun by one reply.
//
// Every block is a malloc'd block with one 8-byte class word in front of what
// the caller gets, so each copy of the pool in a process (libgame and a test
// program may each hold one) can take back the blocks of the others. A pointer
// from plain malloc must never be passed to pc_json_pool_free, nor one from
// here to free().
#pragma once

#include <cstddef>

// At least size bytes, aligned for any of the JSON library's nodes (8 bytes);
// nullptr when memory runs out.
void* pc_json_pool_malloc(size_t size);
// Takes back a block of pc_json_pool_malloc (nullptr is ignored), on any thread.
void pc_json_pool_free(void* ptr);
// Moves the calling thread's kept blocks to the shelf, as its end does.
void pc_json_pool_flush_thread();
