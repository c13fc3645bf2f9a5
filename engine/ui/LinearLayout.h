// Children in a row or a column, each sized along the axis by its style: fixed,
// percentage of the space, wrap content, or a weight sharing what is left. Across the
// axis every child gets the whole cell.
#pragma once

#include "engine/ui/Layout.h"
#include "runtime/Array.h"

// The scratch stack of the size arrays.
OVIX_ARRAY_REF(int__array);
OVIX_REF_ARRAY(int__array);

struct ovix_LinearLayout : ovix_Layout {
  OVIX_CLASS(ovix_LinearLayout, ovix_Layout)

  static constexpr jint kHorizontal = 1;
  static constexpr jint kVertical = 2;

  // The measuring rectangle and the empty scratch stack.
  static void clinit();

  ovix_LinearLayout() = default;
  ovix_LinearLayout(jint spacing, jint orientation) : spacing(spacing), orientation(orientation) {}

  void preferredSize(const ovix_Container__ref& container, const ovix_Rect__ref& size,
                     jint maxWidth, jint maxHeight) override;
  void doLayout(const ovix_Container__ref& container) override;

  // Each child's size along the axis into `sizes` (replaced by an array of exactly n
  // entries when shorter); returns their sum. The space is given as width and height,
  // whatever the orientation: every caller passes it so, the gaps taken off the axis.
  // A mode outside 0 to 2 leaves its entry as it was and adds nothing.
  jint computeSizes(const ovix_Container__ref& container, jint availWidth, jint availHeight,
                    int__array__ref& sizes);

  jint spacing = 0;
  jint orientation = kHorizontal;

  static StaticRef<ovix_Rect__ref> measureSize;

 private:
  // One call's sizes. Measuring a child may lay out a nested container with this or
  // another linear layout, so the sizes of one call cannot live in the instance: each
  // nesting depth has its own array, kept and reused, so that nothing is allocated
  // once the deepest level has been seen.
  class SizesFrame {
   public:
    SizesFrame();
    ~SizesFrame();
    SizesFrame(const SizesFrame&) = delete;
    SizesFrame& operator=(const SizesFrame&) = delete;
    int__array__ref sizes;

   private:
    jint depth_;
  };

  static StaticRef<int__array__array__ref> sizesStack;
  static jint sizesDepth;
};
