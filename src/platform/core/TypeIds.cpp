/*
 * Hands out class numbers from 1 up, so 0 stays free for NONE.
 */
#include "platform/core/TypeIds.h"

#include <vector>

namespace pellora::type_ids {

namespace {

// Zero-initialised with NONE on the first call and shared by every Next.
TypeId& Counter() {
    static TypeId last = NONE;
    return last;
}

}  // namespace

TypeId Next() { return ++Counter(); }

}  // namespace pellora::type_ids
