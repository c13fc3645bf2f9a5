// The record natives of these tests run over the Linux record back end, as the
// program's start-up installs it.
#include "engine/core/RecordBackend.h"
#include "platform/linux/files/RecordFiles.h"
#include "tests/support/TestMain.h"

namespace {
ovix_test::StartupHook g_records([] { setRecordBackend(&ovix_platform::linuxRecordBackend()); });
}  // namespace
