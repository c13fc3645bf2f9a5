// The shader program resource and its named program descriptions. The resource holds
// every GLSL source once, in a shared table; each description names a vertex and a
// fragment source and binds attribute and uniform names to the engine's slots.
// ovix_ShaderProgram compiles a description on first use.
#pragma once

#include "engine/graphics/Forward.h"
#include "runtime/Object.h"

struct ovix_Program : java_lang_Object {
  OVIX_CLASS(ovix_Program, java_lang_Object)

  // How loadAll opens the resource: nativeOpenResource, unless a test installed
  // another opener. A null reader counts as a missing resource.
  using ResourceOpener = ovix_DataReader__ref (*)(const java_lang_String__ref& name);
  static ResourceOpener resourceOpener;

  // Does nothing here.
  virtual void prepare() {}

  // Reads the program resource and replaces the three statics. A missing or damaged
  // resource (a count, length, source index or slot outside its range, or bytes that
  // end early) is logged and leaves no programs at all.
  static void loadAll();
  // The same from an open reader, which it closes; false (with the statics emptied)
  // for a damaged resource.
  static bool loadFrom(const ovix_DataReader__ref& reader);
  // The first program with that name, prepared on its first return; null for none.
  static ovix_ShaderProgram__ref get(const java_lang_String__ref& name);
  // Source text i as a new string, one character per byte; null for an index outside
  // the table.
  static java_lang_String__ref getSource(jint index);
  // One description. Throws RuntimeException for bytes that end early, a negative count
  // or a slot above 15.
  void read(const ovix_DataReader__ref& reader);

  java_lang_String__ref name;
  jint vertexSource = 0;
  jint fragmentSource = 0;
  java_lang_String__array__ref attributeNames;
  int__array__ref attributeEntries;  // (high byte << 8) | slot
  java_lang_String__array__ref uniformNames;
  int__array__ref uniformEntries;
  bool prepared = false;

  static StaticRef<ovix_ShaderProgram__array__ref> programs;
  static StaticRef<byte__array__ref> sourceBytes;
  static StaticRef<int__array__ref> sourceTable;  // offset | length << 16
};
