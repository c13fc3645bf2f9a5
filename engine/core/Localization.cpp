/*
 * Defines the language reference and fills it from the engine's default-language string constant.
 */
#include "engine/core/Localization.h"

#include "runtime/String.h"
#include "runtime/StringConstants.h"
#include "engine/core/Strings.h"

StaticRef<java_lang_String__ref> ovix_Localization::language;

void ovix_Localization::initLanguage() { language = strings::defaultLanguage.ref(); }
