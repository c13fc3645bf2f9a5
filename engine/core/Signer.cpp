#include "engine/core/Signer.h"

// Allocates getSize bytes and fills them from offset zero.
byte__array__ref ovix_Signer::doFinal() {
  byte__array__ref out = newByteArray(getSize());
  doFinal(out, 0);
  return out;
}
