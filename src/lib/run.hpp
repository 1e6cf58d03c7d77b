#pragma once

namespace velmor {

// The program's entry: makes the invoke key, registers the services, builds
// the application context on its own thread, opens the window "main" and runs
// the event loop until the window is gone. Gives the process's exit status:
// 0 once the window is destroyed, 101 on a launch failure.
// `--automation` lets WebKitWebDriver drive the window. Thread: main
int run(int argc, char** argv);

}  // namespace velmor
