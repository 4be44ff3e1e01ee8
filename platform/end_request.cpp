/*
 * Keeps one signal number that a handler may set at any moment and ordinary code polls later, so
 * the stop happens outside the handler.
 */
#include "platform/end_request.h"

#include <csignal>

#include "platform/fatal_stop.h"

namespace crew {
namespace {

volatile std::sig_atomic_t g_request = 0;

}  // namespace

void note_end_request(int sig) noexcept {
  if (g_request == 0) g_request = sig;
}

int end_request() noexcept { return g_request; }

void forget_end_request() noexcept { g_request = 0; }

void act_on_end_request(const char* file, const char* where) {
  if (g_request != 0) fatal_stop("Interrupted", file, where);
}

}  // namespace crew
