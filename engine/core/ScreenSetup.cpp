/*
 * Loads the data file's profile table, refusing larger sizes, then selects.
 */
#include "engine/core/ScreenSetup.h"

#include "engine/core/DataFile.h"

bool ovix_ScreenSetup::choose(jint width, jint height, float dpi) {
  setTable(ovix_DataFile::getProfiles(), false);
  return select(width, height, dpi);
}
