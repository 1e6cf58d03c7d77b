#pragma once

namespace velmor {

// Keeps freed memory in the process for the next reply instead of giving it
// back to the system at once: large replies (the rows of a select, a file's
// bytes) are built on worker threads and freed on the UI thread, and glibc
// would otherwise hand their pages back and fault them in again at every
// call (the window gives them back once a burst of commands is over); all
// threads share two arenas. Call once at start, before any thread.
// Thread: main
void reglerAllocateur();

}  // namespace velmor
