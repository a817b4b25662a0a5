/*
 * Only debug builds compile the check: it compares the calling thread with the main run loop's,
 * and off that thread prints the caller's place and a demangled stack to stderr, then aborts.
 */
#include "core/MainThread.h"

#ifndef NDEBUG

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/RunLoop.h"

namespace platform {

namespace {

// "binary(_ZN8platform5Label7setTextE...+0x1c) [0x...]" with the name demangled;
// frames without a name (a binary built without exported symbols) stay as they are.
std::string readableFrame(const char* frame) {
  std::string text(frame);
  const auto open = text.find('(');
  const auto plus = text.find('+', open);
  // With no "(" or "+", or nothing between them, there is no name to demangle and the frame stays
  // raw.
  if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return text;
  const std::string mangled = text.substr(open + 1, plus - open - 1);
  int status = 0;
  char* name = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
  // A nonzero status covers names that are not mangled C++, such as C functions, which stay as
  // printed; the demangled buffer comes from malloc, hence free below.
  if (status != 0 || name == nullptr) return text;
  text.replace(open + 1, mangled.size(), name);
  std::free(name);
  return text;
}

}  // namespace

void assertOnMainThread(const char* where) {
  if (RunLoop::main().isLoopThread()) return;
  std::fprintf(stderr, "%s called off the user-interface thread\n", where);
  void* frames[48];
  const int count = backtrace(frames, 48);
  char** symbols = backtrace_symbols(frames, count);
  // Starting at 1 leaves out this function's own frame.
  for (int i = 1; symbols != nullptr && i < count; ++i) std::fprintf(stderr, "  %s\n", readableFrame(symbols[i]).c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace platform

#endif
