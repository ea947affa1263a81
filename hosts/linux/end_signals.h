// The signals a full-screen program is ended by, read as events of its loop:
// SIGTERM, SIGINT, SIGHUP and SIGQUIT ask it to end cleanly (status 0, no core
// file), except that one ignored when the program started stays ignored (a
// background job, nohup). SIGPIPE, SIGUSR1 and SIGUSR2 mean nothing to the show
// and are ignored; a broken connection is seen by the loop itself.
#pragma once

namespace noctiva {

// Blocks the ending signals and returns a descriptor that becomes readable when
// one arrives, or -1 when none can be made (the signals then keep their defaults).
int OpenEndSignals();

// Reads the pending signal from that descriptor; 0 when none was pending.
int ReadEndSignal(int fd);

}  // namespace noctiva
