#pragma once
// The end of the process, as a phone's application ends when it terminates. Called on
// the user-interface thread once the app's last command has run, before main returns:
//  1. every worker stops and is joined (the chat kit's thread and its relay client's,
//     the background queue, the image loader's threads, the server client's requests,
//     then the one HTTP transport and its network thread),
//     so no thread touches anything from here on;
//  2. on this thread, while everything the app's objects reach still stands: the
//     application lets go of its delegate and screens, the run loop drops its pending
//     replies and timers, and the notification centre forgets its observers.
// The run loop and the notification centre are never destroyed; the other
// process-wide objects go after main returns, in the reverse order of their making,
// with no thread left to reach them.

namespace app {

void endProcess();

}  // namespace app
