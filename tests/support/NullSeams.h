// A table of seams for the tests of their null back ends: each row names a seam and
// checks that, with its slot emptied, the seam answers with its null back end.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

namespace ovix_test {

struct NullSeam {
  const char* seam;
  bool (*answersNull)();
};

inline void expectNullAnswers(std::initializer_list<NullSeam> seams) {
  for (const NullSeam& s : seams) EXPECT_TRUE(s.answersNull()) << s.seam;
}

}  // namespace ovix_test
