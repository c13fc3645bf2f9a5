#include "engine/net/EngineNet.h"

#include <iterator>

#include "engine/core/System.h"
#include "engine/net/HTTPConnection.h"
#include "engine/net/HTTPRequest.h"
#include "engine/net/HTTPResponse.h"
#include "engine/net/JSONTokener.h"
#include "engine/net/LANSession.h"
#include "engine/net/OnlineSession.h"
#include "engine/net/PacketBuffer.h"
#include "engine/net/SocketAddress.h"
#include "runtime/ClassRegistry.h"

namespace {

// The initialisers of this library that do work; the registry runs them by rank.
const ovix_rt::ClassInit kInits[] = {
#include "engine/net/Inits.def"
};

// A transaction over a request and a response; null unless both are given.
ovix_HTTP__ref newHTTP(const ovix_net_HTTPRequest__ref& request,
                       const ovix_net_HTTPResponse__ref& response) {
  if (!request || !response) return nullptr;
  return make<ovix_HTTP>(request, response);
}

}  // namespace

void registerEngineNetClasses() {
  ovix_rt::addClassInitialisers(kInits, std::size(kInits));
  ovix_SystemServices& s = ovix_System::services();
  s.lanSession.install([](const java_lang_String__ref& name) -> ovix_net_Session__ref {
    return ovix_net_LANSession::getInstance(name);
  });
  s.onlineSession.install([](const java_lang_String__ref& name) -> ovix_net_Session__ref {
    return ovix_net_OnlineSession::getInstance(name);
  });
  s.newHTTP.install(&newHTTP);
}
