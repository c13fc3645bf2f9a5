// The codec between a save record's payload and its file "RMS<n>": a header (magic
// 0xFACE, the used length L, a CRC-32 over offsets 8 .. L-1), the record version byte 7,
// the payload, and the whole file enciphered with CAST-128 (ECB) under a key bound to the
// device. A file that fails any check reads as missing and is first set aside, so that
// the next save cannot destroy it. One working buffer serves as writer and reader: a
// caller finishes with one record before it touches the next. Main thread only.
#pragma once

#include "game/core/Forward.h"
#include "runtime/Object.h"

struct game_RecordStore : java_lang_Object {
  OVIX_CLASS(game_RecordStore, java_lang_Object)

  static constexpr jint kMagic = 0xFACE;
  // The version byte written with every record.
  static constexpr jint kVersion = 7;
  // Magic, used length and CRC-32; the version byte stands at this offset.
  static constexpr jint kHeaderSize = 8;
  static constexpr jint kPayloadOffset = 9;

  // Keeps the application identifier text.
  static void clinit();

  // A store whose files are `capacity` raised to whole cipher blocks long (at most 65535
  // bytes: the used length is 16 bits), keyed for this device. version 0.
  explicit game_RecordStore(jint capacity);

  // The writer: the buffer cleared, positioned after the header and the version byte 7.
  // A payload that passes the buffer's end throws RuntimeException from the write.
  ovix_DataBuffer__ref begin();
  // Frames, enciphers and writes the payload written since begin as record n, replacing
  // the file atomically. False when the file could not be written (the old one stays)
  // or begin did not come first (logged). Afterwards the buffer holds ciphertext.
  bool save(jint n);
  // Record n's reader, positioned at the payload with the used length as its limit, and
  // `version` its version byte; null and `version` -1 when the file is missing, empty or
  // fails a check (too short, too long, magic, used length, CRC-32, a version above 7).
  // A non-empty file that fails is set aside first.
  ovix_DataBuffer__ref load(jint n);
  // Sets record n's file aside (its payload is damaged), logging why.
  static void setAside(jint n, const java_lang_String__ref& why);

  // The version byte of the last record that loaded; -1 after a failed load.
  jint version = 0;
  byte__array__ref bytes;
  ovix_DataBuffer__ref buffer;
  ovix_CAST128__ref cipher;

  // Identifies the application: part of the record key and the online service's name
  // for it. Changing it makes every saved record foreign.
  static StaticRef<java_lang_String__ref> appIdText;

 private:
  // Sets the file aside for `why` and answers null with `version` -1.
  ovix_DataBuffer__ref refuse(jint n, const java_lang_String__ref& why);
};
