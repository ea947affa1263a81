// The signals a full-screen program is ended by, read as events of its loop:
// SIGTERM, SIGINT, SIGHUP and SIGQUIT ask it to end cleanly (no core file; the
// saver with status 0, the display mode by the signal itself), except that one
// ignored when the program started stays ignored (a background job, nohup).
// SIGPIPE, SIGUSR1 and SIGUSR2 mean nothing to the show and are ignored; a
// broken connection is seen by the loop itself.
#pragma once

namespace noctiva {

// Blocks the ending signals and returns a descriptor that becomes readable when
// one arrives, or -1 when none can be made (the signals then keep their defaults).
int OpenEndSignals();

// Reads the pending signal from that descriptor; 0 when none was pending.
int ReadEndSignal(int fd);

// Ends the process by `signal` itself, with its default action, as a program
// killed by it would end: whoever started it sees the signal, not a status.
[[noreturn]] void EndBySignal(int signal);

}  // namespace noctiva
