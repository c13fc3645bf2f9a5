// Host names the game can tell apart without asking a name server.
#pragma once

#include <string_view>

// Whether the host name lies under the reserved .invalid domain (the name "invalid"
// itself included, in any case, a final dot ignored). No such name resolves, so none is
// ever looked up: asking would only send the name to a name server.
bool isUnderInvalidDomain(std::string_view host);
