#pragma once
// The debug-build check that user-interface state is touched only on the thread that
// runs RunLoop::main(): views, screens and their appearance, and the app's server
// client. Touching them from another thread is a race that shows only now and then;
// here it stops the process at once, naming the place and printing the stack, so the
// test that did it fails where it happened. Release builds (NDEBUG) check nothing and
// pay nothing.

namespace platform {

#ifdef NDEBUG
inline void assertOnMainThread(const char* /*where*/) {}
#else
// Returns on the run loop's thread; elsewhere logs `where` and the stack to stderr
// and aborts.
void assertOnMainThread(const char* where);
#endif

}  // namespace platform
