#include "foundation/AutoreleasePool.h"

AutoreleasePool::AutoreleasePool() = default;

AutoreleasePool::~AutoreleasePool() = default;
