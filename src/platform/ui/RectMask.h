#pragma once

// Clips the elements below to this element's rectangle: outside it they are neither drawn nor
// hit (the rows of a scrolling list that stick out of its window).

#include "platform/core/Component.h"

namespace pellora {

class RectMask : public Component {};

}  // namespace pellora
