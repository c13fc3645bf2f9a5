#include "platform/linux/net/NetConfig.h"

namespace ovix_platform {

NetConfig& netConfig() {
  static NetConfig config;
  return config;
}

}  // namespace ovix_platform
