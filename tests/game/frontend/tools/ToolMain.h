// The start and end of the small programs that the front-end's tests run as processes of
// their own: the test process's set-up, the runtime's registries and a fixed count of
// arguments; the exit status says whether a step failed (the game host reports a failed
// step as a test failure, which the framework prints).
#pragma once

#include <functional>

namespace ovix_test {
// Runs `body` on argv when there are `arguments` arguments; else prints "usage: PROGRAM
// `usage`" and answers 2. Answers 1 when a step failed, 0 otherwise.
int runTool(int argc, char** argv, int arguments, const char* usage,
            const std::function<void(char** argv)>& body);
}  // namespace ovix_test
