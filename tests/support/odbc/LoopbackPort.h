#pragma once

namespace testsupport {

// A loopback port that nobody listens on at the moment of the call (0 when none is found):
// a closed port for connection failures, or a port for a test server to take.
int freeLoopbackPort();

}  // namespace testsupport
