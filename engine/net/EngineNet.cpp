#include "engine/net/EngineNet.h"

#include <iterator>

#include "engine/core/System.h"
#include "engine/net/HTTPConnection.h"
#include "engine/net/HTTPRequest.h"
#include "engine/net/HTTPResponse.h"
#include "engine/net/JSONTokener.h"
#include "engine/net/PacketBuffer.h"
#include "engine/net/SocketAddress.h"
#include "runtime/ClassRegistry.h"

namespace {

// The initialisers of this library that do work; their order comes from InitOrder.def.
const ovix_rt::ClassInit kInits[] = {
    OVIX_CLASS_INIT(ovix_net_HTTPRequest),
    OVIX_CLASS_INIT(ovix_net_SocketAddress),
    OVIX_CLASS_INIT(ovix_PacketBuffer),
    OVIX_CLASS_INIT(ovix_net_JSONTokener),
};

// A transaction over a request and a response; null unless both are of their kinds.
ovix_EventSource__ref newHTTP(const java_lang_Object__ref& request,
                              const java_lang_Object__ref& response) {
  if (!isInstanceOf<ovix_net_HTTPRequest>(request) ||
      !isInstanceOf<ovix_net_HTTPResponse>(response)) {
    return nullptr;
  }
  return make<ovix_HTTP>(ref_cast<ovix_net_HTTPRequest__ref>(request),
                         ref_cast<ovix_net_HTTPResponse__ref>(response));
}

}  // namespace

void registerEngineNetClasses() {
  ovix_rt::addClassInitialisers(kInits, std::size(kInits));
  ovix_System::services().newHTTP = &newHTTP;
}
