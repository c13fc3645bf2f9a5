// Reference types of the engine foundation's classes, for headers that only hold or
// pass references.
#pragma once

#include "runtime/Forward.h"

// Events, threads, collections, the system facade, hash maps.
OVIX_REF(java_lang_Object__array, Object);
OVIX_REF(ovix_EventListener, java_lang_Object);
OVIX_REF(ovix_EventListener__array, Object);
OVIX_REF(ovix_Object, ovix_EventListener);
OVIX_REF(ovix_EventSource, ovix_Object);
OVIX_REF(ovix_EventListenerList, java_lang_Object);
OVIX_REF(ovix_DeferredEvent, ovix_Object);
OVIX_REF(ovix_Thread, java_lang_Object);
OVIX_REF(ovix_Lock, java_lang_Object);
OVIX_REF(ovix_ObjectList, java_lang_Object);
OVIX_REF(ovix_IntList, java_lang_Object);
OVIX_REF(ovix_ObjectQueue, java_lang_Object);
OVIX_REF(ovix_HandleTable, java_lang_Object);
OVIX_REF(ovix_HashBase, java_lang_Object);
OVIX_REF(ovix_IntIntMap, ovix_HashBase);
OVIX_REF(ovix_ObjectMap, ovix_HashBase);

// Buffers, text building, the buddy allocator.
OVIX_REF(ovix_BuddyAllocator, java_lang_Object);
OVIX_REF(ovix_DataBuffer, java_lang_Object);
OVIX_REF(ovix_StringBuilder, ovix_Object);

// Data reading, loadable objects and the object table, screen profiles.
OVIX_REF(ovix_DataReader, ovix_Object);
OVIX_REF(ovix_Loadable, ovix_EventSource);
OVIX_REF(ovix_Loadable__array, Object);
OVIX_REF(ovix_LoadContext, ovix_Loadable);
OVIX_REF(ovix_ScreenProfiles, java_lang_Object);
OVIX_REF(ovix_ScreenSetup, ovix_ScreenProfiles);

// Screens and the display.
OVIX_REF(ovix_Displayable, ovix_Loadable);
OVIX_REF(ovix_ScreenTransition, ovix_Displayable);
OVIX_REF(ovix_Display, ovix_EventSource);

// Ciphers, digests, signatures.
OVIX_REF(ovix_CAST128, java_lang_Object);
OVIX_REF(ovix_MessageDigest, java_lang_Object);
OVIX_REF(ovix_SHA1Digest, ovix_MessageDigest);
OVIX_REF(ovix_SHA256Digest, ovix_MessageDigest);
OVIX_REF(ovix_Signer, java_lang_Object);
OVIX_REF(ovix_HMac, ovix_Signer);
OVIX_REF(ovix_RSAPublicKey, java_lang_Object);
OVIX_REF(ovix_RSASigner, ovix_Signer);
OVIX_REF(ovix_DigestRandom, java_lang_Object);
