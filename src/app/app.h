#pragma once

namespace runway {
// The whole program: parses the command line, sets up the backends and runs
// the frame loop. Returns the process exit code.
int runApp(int argc, char** argv);
}  // namespace runway
