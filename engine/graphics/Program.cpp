/*
 * Loads the shader program resource in two passes over one reader. The first pass validates each
 * source length and records its offset and length in the packed table. The second pass rewinds and
 * copies the sources back to back into one byte array, after which the program descriptions are
 * read and their source indexes checked. Only a fully read resource replaces the three statics,
 * and any RuntimeException empties them and is reported. get then finds descriptions by name, and
 * getSource cuts text out of the shared bytes.
 */
#include "engine/graphics/Program.h"

#include "engine/core/DataReader.h"
#include "engine/core/ResourceNative.h"
#include "engine/core/System.h"
#include "engine/graphics/ShaderProgram.h"
#include "runtime/Exceptions.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "runtime/StringConstants.h"
#include "engine/graphics/Strings.h"

ovix_Program::ResourceOpener ovix_Program::resourceOpener = &nativeOpenResource;
StaticRef<ovix_ShaderProgram__array__ref> ovix_Program::programs;
StaticRef<byte__array__ref> ovix_Program::sourceBytes;
StaticRef<int__array__ref> ovix_Program::sourceTable;

namespace {

// The source table packs offset | length << 16 into one int.
constexpr jint kMaxSourceLength = 0x7FFF;
// A source's offset must fit the low 16 bits; the length, at most 0x7FFF, keeps bit 31 clear once
// shifted.
constexpr jint kMaxSourceStart = 0xFFFF;
constexpr jint kMaxSlot = 15;

[[noreturn]] void damaged() { throwNew<java_lang_RuntimeException>(); }

void readVariables(const ovix_DataReader__ref& reader, java_lang_String__array__ref& names,
                   int__array__ref& entries) {
  jint n = reader->readCount<java_lang_RuntimeException>();
  names = newStringArray(n);
  entries = newIntArray(n);
  for (jint i = 0; i < n; ++i) {
    names->data[i] = reader->readString();
    jint high = reader->readUnsignedByte();
    jint slot = reader->readUnsignedByte();
    if (slot > kMaxSlot) damaged();
    // High byte 2 with slot 5 packs as 0x205.
    entries->data[i] = slot | (high << 8);
  }
}

void clearPrograms() {
  // Empty arrays rather than null: get then finds nothing, and getSource answers null for any
  // index.
  ovix_Program::programs = make<ovix_ShaderProgram__array>(0);
  ovix_Program::sourceBytes = newByteArray(0);
  ovix_Program::sourceTable = newIntArray(0);
}

}  // namespace

void ovix_Program::loadAll() {
  ovix_DataReader__ref reader =
      resourceOpener ? resourceOpener(strings::programResourceName) : ovix_DataReader__ref();
  if (!reader) {
    clearPrograms();
    // Nothing can be drawn without them: the start ends here.
    ovix_System::reportFailure(strings::programResourceMissing->concat(
        nativeResourceProblem(strings::programResourceName)));
    return;
  }
  loadFrom(reader);
}

bool ovix_Program::loadFrom(const ovix_DataReader__ref& reader) {
  try {
    // First pass: the table of offsets and lengths.
    jint sourceCount = reader->readUnsignedShort();
    int__array__ref table = newIntArray(sourceCount);
    jint total = 0;
    for (jint i = 0; i < sourceCount; ++i) {
      jint length = reader->readInt();
      // total is checked before this length is added, so every stored offset is at most 0xFFFF
      // while the store itself may reach 0xFFFF + 0x7FFF bytes.
      if (length < 0 || length > kMaxSourceLength || total > kMaxSourceStart) damaged();
      table->data[i] = total | (length << 16);
      reader->skip(length);
      total += length;
    }

    // Second pass: the sources back to back.
    reader->setPosition(2);
    byte__array__ref store = newByteArray(total);
    for (jint i = 0, offset = 0; i < sourceCount; ++i) {
      jint length = reader->readInt();
      reader->readFully(store, offset, length);
      offset += length;
    }

    jint programCount = reader->readCount<java_lang_RuntimeException>();
    auto table2 = make<ovix_ShaderProgram__array>(programCount);
    reader->skip(2 * programCount + 2);
    for (jint i = 0; i < programCount; ++i) {
      auto program = make<ovix_ShaderProgram>();
      program->read(reader);
      // read takes the indexes as signed shorts, so both bounds are checked here before a
      // description is kept.
      if (program->vertexSource < 0 || program->vertexSource >= sourceCount ||
          program->fragmentSource < 0 || program->fragmentSource >= sourceCount) {
        damaged();
      }
      table2->data[i] = program;
    }

    reader->close();
    // The statics change only here, after every read has succeeded.
    programs = table2;
    sourceBytes = store;
    sourceTable = table;
    return true;
  } catch (const java_lang_RuntimeException__ref& e) {
    reader->addSourceTo(e);
    reader->close();
    clearPrograms();
    ovix_System::reportFailure(strings::programResourceDamaged->concat(e->getMessage()));
    return false;
  }
}

void ovix_Program::read(const ovix_DataReader__ref& reader) {
  name = reader->readString();
  vertexSource = reader->readShort();
  fragmentSource = reader->readShort();
  readVariables(reader, attributeNames, attributeEntries);
  readVariables(reader, uniformNames, uniformEntries);
}

ovix_ShaderProgram__ref ovix_Program::get(const java_lang_String__ref& name) {
  if (!programs) return nullptr;
  for (jint i = 0; i < programs->length; ++i) {
    const ovix_ShaderProgram__ref& p = programs->data[i];
    if (!ovix_System::equals(p->name, name)) continue;
    // prepared is set before prepare runs, so a prepare that throws is not retried by a later get.
    if (!p->prepared) {
      p->prepared = true;
      p->prepare();
    }
    return p;
  }
  return nullptr;
}

java_lang_String__ref ovix_Program::getSource(jint index) {
  if (!sourceTable || index < 0 || index >= sourceTable->length) return nullptr;
  jint entry = sourceTable->data[index];
  // Entry 100 | 300 << 16 gives the 300 bytes starting at byte 100.
  return make<java_lang_String>(sourceBytes.ref(), entry & 0xFFFF,
                                static_cast<jint>(static_cast<uint32_t>(entry) >> 16));
}
