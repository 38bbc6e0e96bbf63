#pragma once

#include <algorithm>
#include <optional>

// Position of the progress bar (0..100) for a progress event of the browser:
// nothing to change when the maximum is 0 and the progress is not; otherwise
// progress x 100 / maximum, truncated toward zero and kept within 0..100.
inline std::optional<int> PositionProgression(long long progression, long long maximum) {
  if (progression == 0) return 0;
  if (maximum == 0) return std::nullopt;
  return static_cast<int>(std::clamp(progression * 100 / maximum, 0LL, 100LL));
}
