#pragma once
// The help program's cursor: what mapping the help program costs a fresh process, as a full
// library and as a data file, taken by the probe program itself.

namespace bench {

// One run of the probe: the milliseconds it took to load the help program, or kNoSample.
double HelpLoadRun(bool full);

}  // namespace bench
