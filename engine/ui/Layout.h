// The base of the layout managers, and the two rules they all share: how a child's
// style turns an offered cell into an outer size (margins included), and where the
// child sits in its cell. Sizes travel in an ovix_Rect used as a pair (x = width,
// y = height). A layout keeps no state per container, so one instance serves many.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Forward.h"

struct ovix_Layout : ovix_Object {
  OVIX_CLASS(ovix_Layout, ovix_Object)

  // The size rectangle of placeChild.
  static void clinit();

  // The size the children need within the offer, the container's own padding
  // left out (measureChild adds it one level up). The fill layout answers the offer.
  virtual void preferredSize(const ovix_Container__ref& container, const ovix_Rect__ref& size,
                             jint maxWidth, jint maxHeight) = 0;
  // Places the children inside the container's padded area.
  virtual void doLayout(const ovix_Container__ref& container) = 0;

  // The child's outer size for the offered cell: a fixed or percentage size includes
  // the padding; a measured one gets it added. Written after all inner measuring, so
  // nested measuring may share one rectangle.
  static void measureChild(const ovix_Widget__ref& child, const ovix_Rect__ref& size,
                           jint offeredWidth, jint offeredHeight);
  // Sets the child's bounds inside the cell by its style's alignments and margins; an
  // alignment that does not belong to its axis leaves the child where it was.
  static void placeChild(const ovix_Widget__ref& child, jint x, jint y, jint cellWidth,
                         jint cellHeight);

  // Writes a size pair.
  static void setSize(const ovix_Rect__ref& size, jint width, jint height);

  // The container's padded area.
  struct Area {
    jint x, y, width, height;
  };
  static Area paddedArea(const ovix_Container& container) noexcept;

  static StaticRef<ovix_Rect__ref> sharedSize;
};
