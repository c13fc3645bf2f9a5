#include "engine/core/RecordBackend.h"

namespace {

NullRecordBackend& nullRecordBackend() {
  static NullRecordBackend* instance = new NullRecordBackend();  // kept for the process
  return *instance;
}

constinit RecordBackend* g_installed = nullptr;

}  // namespace

RecordBackend& recordBackend() { return g_installed ? *g_installed : nullRecordBackend(); }

RecordBackend* setRecordBackend(RecordBackend* backend) {
  RecordBackend* previous = g_installed ? g_installed : &nullRecordBackend();
  g_installed = backend;
  return previous;
}
