// The framework's one timer: absolute, application and elapsed time in seconds on the
// performance counter, with stop and start so that paused time does not count.
#pragma once

enum FrameworkTimerCommand : int {
    FT_RESET = 0,            // application time starts at 0; the timer runs
    FT_START = 1,            // runs again; the stopped span does not count
    FT_STOP = 2,             // time stands still
    FT_ADVANCE = 3,          // a stopped timer moves on by a tenth of a second
    FT_ABSOLUTE_TIME = 4,    // seconds on the counter
    FT_APPLICATION_TIME = 5, // seconds since the reset, without stopped spans
    FT_ELAPSED_TIME = 6,     // seconds since the previous elapsed-time query (or start, stop)
};

// Runs one command: the time it asks for, 0.0 for commands 0 to 3, -1.0 for any other.
double FrameworkTimer(int command);
