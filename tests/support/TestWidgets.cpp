/*
 * Defines the destruction counter that SizedWidget and CountedContainer increment.
 */
#include "tests/support/TestWidgets.h"

namespace ovix_test {
int g_widgetsDestroyed = 0;
}  // namespace ovix_test
