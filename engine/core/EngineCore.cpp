#include "engine/core/EngineCore.h"

#include <iterator>

#include "engine/core/Base64.h"
#include "engine/core/CAST128.h"
#include "engine/core/DataBuffer.h"
#include "engine/core/DataReader.h"
#include "engine/core/MessageDigest.h"
#include "engine/core/RSASigner.h"
#include "engine/core/System.h"
#include "runtime/ClassRegistry.h"

namespace {

// The initialisers of this library that do work; their order comes from InitOrder.def.
const ovix_rt::ClassInit kInits[] = {
    {ovix_rt::ClassId::ovix_System, &ovix_System::clinit},
    {ovix_rt::ClassId::ovix_DataBuffer, &ovix_DataBuffer::clinit},
    {ovix_rt::ClassId::ovix_DataReader, &ovix_DataReader::clinit},
    {ovix_rt::ClassId::ovix_CAST128, &ovix_CAST128::clinit},
    {ovix_rt::ClassId::ovix_RSASigner, &ovix_RSASigner::clinit},
    {ovix_rt::ClassId::ovix_SHA256Digest, &ovix_SHA256Digest::clinit},
    {ovix_rt::ClassId::ovix_Base64, &ovix_Base64::clinit},
    {ovix_rt::ClassId::ovix_NumberText, nullptr},
};

}  // namespace

void registerEngineCoreClasses() {
  for (const auto& init : kInits) {
    if (init.clinit) ovix_rt::addClassInitialisers(&init, 1);
  }
}
