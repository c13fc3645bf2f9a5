// The demo bundle's shader programs: the standard render state's four variants.
#include "tools/bundle/PackedResource.h"
#include "tools/bundle/ProgramResource.h"
#include "tools/bundlegen/DemoBundle.h"

namespace ovix_bundlegen {

void addPrograms(Content& content) {
  ovix_bundle::writeResource(content.folder, "shaders.prg",
                             ovix_bundle::writeProgramResource(ovix_bundle::standardPrograms()));
}

}  // namespace ovix_bundlegen
