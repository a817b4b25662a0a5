#pragma once
// The process's resident memory as Linux counts it (/proc/self/status), for the
// benchmarks and tests that show what an operation costs in memory.

namespace platform {

struct ResidentMemory {
  long nowKB = -1;   // VmRSS; -1 when it cannot be read
  long peakKB = -1;  // VmHWM: the most since the process started or the peak was reset
};

ResidentMemory residentMemory();

// Starts the peak again from the memory resident now; false when the system refuses.
bool resetPeakResidentMemory();

}  // namespace platform
