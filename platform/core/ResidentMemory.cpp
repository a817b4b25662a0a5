/*
 * Reads the status file word by word, taking the number after each label; writing "5" to
 * clear_refs is the kernel's request to reset the peak.
 */
#include "core/ResidentMemory.h"

#include <fstream>
#include <string>

namespace platform {

ResidentMemory residentMemory() {
  ResidentMemory memory;
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    if (word == "VmRSS:") status >> memory.nowKB;
    if (word == "VmHWM:") status >> memory.peakKB;
  }
  return memory;
}

bool resetPeakResidentMemory() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.flush();
  return static_cast<bool>(clear);
}

}  // namespace platform
