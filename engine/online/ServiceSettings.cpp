#include "engine/online/ServiceSettings.h"

// Made on the first call and kept for the life of the process.
ServiceSettings& serviceSettings() {
  static ServiceSettings settings;
  return settings;
}
