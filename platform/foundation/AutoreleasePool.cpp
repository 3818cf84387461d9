/*
 * Defines the autorelease scope's constructor, which does nothing.
 */
#include "foundation/AutoreleasePool.h"

AutoreleasePool::AutoreleasePool() = default;
